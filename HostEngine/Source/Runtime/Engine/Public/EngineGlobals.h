#pragma once

#include "CoreTypes.h"

class UEngine;

/** The running engine; null before engine init and after exit. */
extern ENGINE_API UEngine* GEngine;

/** Whether the program runs as the editor (set by the engine loop). */
extern ENGINE_API bool GIsEditor;
/** Whether a play-in-editor world is being played. */
extern ENGINE_API bool GIsPlayInEditorWorld;
/** Counts engine ticks. */
extern ENGINE_API uint64 GFrameCounter;
/** Whether AddOnScreenDebugMessage records anything. */
extern ENGINE_API bool GAreScreenMessagesEnabled;
