#pragma once

#include "CoreTypes.h"

/** Whether the program runs as the editor (set by the engine loop). */
extern CORE_API bool GIsEditor;
/** Whether a play-in-editor world is being played. */
extern CORE_API bool GIsPlayInEditorWorld;
/** Counts engine ticks. */
extern CORE_API uint64 GFrameCounter;
