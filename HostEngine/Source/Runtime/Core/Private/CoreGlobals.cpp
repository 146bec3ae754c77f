/*
 * Defines shared globals, starting with no transaction and frame zero.
 */
#include "CoreGlobals.h"
#include "Misc/ITransaction.h"

ITransaction* GUndo = nullptr;

bool GIsEditor = false;
bool GIsPlayInEditorWorld = false;
uint64 GFrameCounter = 0;
