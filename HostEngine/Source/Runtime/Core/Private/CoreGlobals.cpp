#include "CoreGlobals.h"

bool GIsEditor = false;
bool GIsPlayInEditorWorld = false;
uint64 GFrameCounter = 0;
