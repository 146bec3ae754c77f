/*
 * Defines the engine pointer, null at start, and the screen message switch.
 */
#include "EngineGlobals.h"

UEngine* GEngine = nullptr;
bool GAreScreenMessagesEnabled = true;
