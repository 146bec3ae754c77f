#pragma once

#include "CoreMinimal.h"
#include "ImageWriteTask.h"
#include "Modules/ModuleInterface.h"

/**
 * Writes images on a worker thread. Tasks run in the order queued; each task's OnCompleted runs on the game
 * thread, delivered by the engine tick.
 */
class IImageWriteQueue
{
public:
	virtual ~IImageWriteQueue() = default;

	virtual void Enqueue(TUniquePtr<FImageWriteTask> InTask) = 0;
	/** Tasks queued whose completion has not been delivered yet. */
	virtual int32 GetNumPendingTasks() const = 0;

	// HostEngine's own, for the engine loop and tests (game thread only).

	/** Waits until every queued task has been written, then delivers their completions on this thread. */
	virtual void Flush() = 0;
	/** Delivers the completions of the tasks finished so far. */
	virtual void ProcessCompletions() = 0;
};

/** The "ImageWriteQueue" module. */
class IImageWriteQueueModule : public IModuleInterface
{
public:
	virtual IImageWriteQueue& GetWriteQueue() = 0;
};
