#pragma once

#include "CoreTypes.h"

#include <mutex>

/** Recursive lock, as the engine's critical section may be re-entered by its owner. */
class FCriticalSection
{
public:
	void Lock() { Mutex.lock(); }
	bool TryLock() { return Mutex.try_lock(); }
	void Unlock() { Mutex.unlock(); }
private:
	std::recursive_mutex Mutex;
};
