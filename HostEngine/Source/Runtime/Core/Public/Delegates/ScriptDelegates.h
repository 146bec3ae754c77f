#pragma once

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Delegates/MulticastDelegateBase.h"
#include "UObject/NameTypes.h"

#include <memory>

class UObject;

/**
 * Base of every dynamic single-cast delegate: one UObject, held weakly, and the name of the function
 * bound on it. Reflection recognises dynamic delegate properties by this base.
 */
class CORE_API FScriptDelegate
{
public:
	/** False once the object is destroyed or marked as garbage. */
	bool IsBound() const { return Instance && Instance->IsSafeToExecute(); }
	bool IsBoundToObject(const void* InUserObject) const { return InUserObject && Instance && Instance->HasSameObject(InUserObject); }
	bool IsCompactable() const { return !IsBound(); }
	void Unbind() { Instance.reset(); }
	void Clear() { Unbind(); }

	UObject* GetUObject() const { return Instance ? Instance->GetUObject() : nullptr; }
	FName GetFunctionName() const { return Instance ? Instance->TryGetBoundFunctionName() : FName(); }

	/** Same object and same function name, as the engine compares them. */
	bool operator==(const FScriptDelegate& Other) const { return GetUObject() == Other.GetUObject() && GetFunctionName() == Other.GetFunctionName(); }
	bool operator!=(const FScriptDelegate& Other) const { return !(*this == Other); }

protected:
	friend class FMulticastScriptDelegate;

	std::shared_ptr<const IDelegateInstance> Instance;
};

/**
 * Base of every dynamic multicast delegate: an ordered list of (UObject held weakly, function name).
 * Reflection recognises Blueprint-assignable delegate properties by this base.
 */
class CORE_API FMulticastScriptDelegate : public FMulticastDelegateBase
{
public:
	using FMulticastDelegateBase::Clear;
	using FMulticastDelegateBase::IsBound;
	using FMulticastDelegateBase::IsBoundToObject;

	bool Contains(const UObject* InObject, FName InFunctionName) const;
	bool Contains(const FScriptDelegate& InDelegate) const { return Contains(InDelegate.GetUObject(), InDelegate.GetFunctionName()); }

	/** Removes one binding of the function on the object. */
	void Remove(const UObject* InObject, FName InFunctionName);
	void Remove(const FScriptDelegate& InDelegate) { Remove(InDelegate.GetUObject(), InDelegate.GetFunctionName()); }
	/** Removes every binding on the object; returns how many. */
	int32 RemoveAll(const void* InObject) { return RemoveAllObject(InObject); }

protected:
	void AddScript(const FScriptDelegate& InDelegate) { AddInstance(InDelegate.Instance); }
	void AddUniqueScript(const FScriptDelegate& InDelegate);
};
