/*
 * Owns the image write queue for the module's lifetime and lets the engine loop reach it through
 * free functions that do nothing, or return 0, while no queue is running.
 */
#include "ImageWriteQueue.h"
#include "HostEngineImageWriteQueue.h"
#include "ImageWriteQueueImpl.h"
#include "Modules/ModuleManager.h"

namespace
{
	HostEngine::Private::FImageWriteQueue* GRunningQueue = nullptr;
}

class FImageWriteQueueModule : public IImageWriteQueueModule
{
public:
	virtual void StartupModule() override
	{
		Queue = MakeUnique<HostEngine::Private::FImageWriteQueue>();
		GRunningQueue = Queue.Get();
	}

	virtual void ShutdownModule() override
	{
		if (GRunningQueue == Queue.Get())
		{
			// Cleared before the queue is destroyed, so a later tick finds null instead of a
			// dangling pointer.
			GRunningQueue = nullptr;
		}
		Queue.Reset();
	}

	virtual IImageWriteQueue& GetWriteQueue() override
	{
		return *Queue;
	}

private:
	TUniquePtr<HostEngine::Private::FImageWriteQueue> Queue;
};

IMPLEMENT_MODULE(FImageWriteQueueModule, ImageWriteQueue);

void HostEngine::TickImageWriteQueue()
{
	if (GRunningQueue)
	{
		GRunningQueue->ProcessCompletions();
	}
}

int32 HostEngine::GetNumPendingImageWrites()
{
	return GRunningQueue ? GRunningQueue->GetNumPendingTasks() : 0;
}
