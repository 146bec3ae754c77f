/*
 * Runs image writes one at a time on a worker thread and hands their outcomes back to the game
 * thread. Enqueue files the callback under a new id and passes the task on; the worker returns id
 * and outcome through Finished, and ProcessCompletions matches them with the callbacks. The mutex
 * guards the queues and flags, not the callback map.
 */
#include "ImageWriteQueueImpl.h"
#include "ImageWriteQueueLog.h"

DEFINE_LOG_CATEGORY(LogImageWriteQueue);

namespace HostEngine::Private
{
	FImageWriteQueue::~FImageWriteQueue()
	{
		Shutdown();
	}

	void FImageWriteQueue::Enqueue(TUniquePtr<FImageWriteTask> InTask)
	{
		if (!InTask)
		{
			return;
		}
		const uint64 TaskId = ++NextTaskId;
		// Stored even when empty, as the entry is what GetNumPendingTasks and Flush count.
		Callbacks.Add(TaskId, MoveTemp(InTask->OnCompleted));
		InTask->OnCompleted = nullptr;
		std::lock_guard Lock(Mutex);
		if (bStopping)
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("Image write to '%s' refused: the queue has shut down"), *InTask->Filename);
			Finished.emplace_back(TaskId, false);
			return;
		}
		Queued.emplace_back(TaskId, MoveTemp(InTask));
		if (!Worker.joinable())
		{
			Worker = std::thread([this] { WorkerLoop(); });
		}
		WorkAvailable.notify_one();
	}

	int32 FImageWriteQueue::GetNumPendingTasks() const
	{
		return Callbacks.Num();
	}

	void FImageWriteQueue::WorkerLoop()
	{
		std::unique_lock Lock(Mutex);
		for (;;)
		{
			WorkAvailable.wait(Lock, [this] { return bStopping || !Queued.empty(); });
			if (Queued.empty())
			{
				return; // stopping, with every queued write done
			}
			std::pair<uint64, TUniquePtr<FImageWriteTask>> Entry = MoveTemp(Queued.front());
			Queued.pop_front();
			// Set before unlocking, or WaitUntilIdle could take the emptied queue for idle while a
			// write is running.
			bRunningTask = true;
			Lock.unlock();
			const bool bSuccess = Entry.second->RunTask();
			Entry.second.Reset();
			Lock.lock();
			bRunningTask = false;
			Finished.emplace_back(Entry.first, bSuccess);
			WorkFinished.notify_all();
		}
	}

	void FImageWriteQueue::ProcessCompletions()
	{
		std::vector<std::pair<uint64, bool>> Taken;
		{
			std::lock_guard Lock(Mutex);
			// Callbacks must run without the lock, because they may call Enqueue, which takes the
			// same mutex.
			Taken.swap(Finished);
		}
		for (const std::pair<uint64, bool>& Outcome : Taken)
		{
			TFunction<void(bool)> Callback;
			if (TFunction<void(bool)>* Found = Callbacks.Find(Outcome.first))
			{
				// Moved out and removed first: the callback may add to the map, which could
				// invalidate Found.
				Callback = MoveTemp(*Found);
				Callbacks.Remove(Outcome.first);
			}
			if (Callback)
			{
				Callback(Outcome.second);
			}
		}
	}

	void FImageWriteQueue::WaitUntilIdle()
	{
		std::unique_lock Lock(Mutex);
		WorkFinished.wait(Lock, [this] { return Queued.empty() && !bRunningTask; });
	}

	void FImageWriteQueue::Flush()
	{
		// A completion may queue another write; that one is flushed too.
		while (Callbacks.Num() > 0)
		{
			WaitUntilIdle();
			ProcessCompletions();
		}
	}

	void FImageWriteQueue::Shutdown()
	{
		{
			std::lock_guard Lock(Mutex);
			bStopping = true;
			WorkAvailable.notify_all();
		}
		if (Worker.joinable())
		{
			// Joined without holding the mutex, which the worker needs to finish its remaining
			// tasks.
			Worker.join();
		}
		if (Callbacks.Num() > 0)
		{
			UE_LOG(LogImageWriteQueue, Log, TEXT("Image write queue shut down; %d completion(s) not delivered"), Callbacks.Num());
			Callbacks.Empty();
		}
		std::lock_guard Lock(Mutex);
		Finished.clear();
	}
}
