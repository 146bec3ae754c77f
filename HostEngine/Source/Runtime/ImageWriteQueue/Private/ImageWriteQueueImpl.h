#pragma once

#include "CoreMinimal.h"
#include "ImageWriteQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace HostEngine::Private
{
	/**
	 * One worker thread, started with the first task, runs the tasks in order. The completion callbacks never
	 * leave the game thread: the worker reports only a task's id and outcome.
	 */
	class FImageWriteQueue final : public IImageWriteQueue
	{
	public:
		FImageWriteQueue() = default;
		virtual ~FImageWriteQueue() override;

		virtual void Enqueue(TUniquePtr<FImageWriteTask> InTask) override;
		virtual int32 GetNumPendingTasks() const override;
		virtual void Flush() override;
		virtual void ProcessCompletions() override;

		/** Finishes every queued write and stops the worker; completions not delivered yet are dropped. */
		void Shutdown();

	private:
		void WorkerLoop();
		void WaitUntilIdle();

		mutable std::mutex Mutex;
		std::condition_variable WorkAvailable;
		std::condition_variable WorkFinished;
		std::deque<std::pair<uint64, TUniquePtr<FImageWriteTask>>> Queued;
		std::vector<std::pair<uint64, bool>> Finished;
		bool bRunningTask = false;
		bool bStopping = false;
		std::thread Worker;

		// Game thread only.
		TMap<uint64, TFunction<void(bool)>> Callbacks;
		uint64 NextTaskId = 0;
	};
}
