#include "EngineGlobals.h"

UEngine* GEngine = nullptr;
bool GIsEditor = false;
bool GIsPlayInEditorWorld = false;
uint64 GFrameCounter = 0;
bool GAreScreenMessagesEnabled = true;
