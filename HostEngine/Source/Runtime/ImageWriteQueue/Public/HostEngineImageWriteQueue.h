#pragma once

#include "CoreTypes.h"

// Start-up and shut-down hooks the engine loop calls.
namespace HostEngine
{
	/** Called by the engine tick: delivers the finished writes' completions when the module is loaded. */
	IMAGEWRITEQUEUE_API void TickImageWriteQueue();
	/** Writes queued whose completion has not been delivered (0 when the module is not loaded). */
	IMAGEWRITEQUEUE_API int32 GetNumPendingImageWrites();
}
