/*
 * Forwards delegate calls by function name to a caller that SetUFunctionCaller installs, so this
 * code needs no direct link to the object system. Until then, calls log an error and return false.
 */
#include "Delegates/DelegateInstancesImpl.h"

#include "Logging/LogMacros.h"

#include <atomic>

namespace
{
	std::atomic<HostEngine::Private::Delegates::FUFunctionCaller> GUFunctionCaller{nullptr};
}

namespace HostEngine::Private::Delegates
{
	void SetUFunctionCaller(FUFunctionCaller Caller)
	{
		GUFunctionCaller.store(Caller);
	}

	bool CallUFunction(UObject* Object, FName FunctionName, void* const* Args, const int32* ArgSizes, int32 NumArgs, void* ReturnValue, int32 ReturnSize)
	{
		// Loaded once, so the pointer tested is the one called.
		const FUFunctionCaller Caller = GUFunctionCaller.load();
		if (!Caller)
		{
			UE_LOG(LogTemp, Error, TEXT("A delegate bound to function %s ran without the object system"), *FunctionName.ToString());
			return false;
		}
		return Caller(Object, FunctionName, Args, ArgSizes, NumArgs, ReturnValue, ReturnSize);
	}
}
