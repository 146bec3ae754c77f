#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

class UObject;

/** Identifies one binding, so that it can be removed from a multicast delegate later. */
class CORE_API FDelegateHandle
{
public:
	enum EGenerateNewHandleType { GenerateNewHandle };

	FDelegateHandle() = default;
	explicit FDelegateHandle(EGenerateNewHandleType);

	bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }

	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FDelegateHandle& Other) const { return ID != Other.ID; }

	friend uint32 GetTypeHash(const FDelegateHandle& Handle) { return GetTypeHash(Handle.ID); }

private:
	uint64 ID = 0;
};

/** One binding of a delegate: a target and, for object-bound targets, the object it is held weakly by. */
class IDelegateInstance
{
public:
	virtual ~IDelegateInstance() = default;

	virtual FDelegateHandle GetHandle() const = 0;
	/** False once the object the binding depends on is gone. */
	virtual bool IsSafeToExecute() const = 0;
	virtual bool HasSameObject(const void* InUserObject) const = 0;
	virtual UObject* GetUObject() const = 0;
	/** The function's name for bindings made by name (dynamic delegates); None otherwise. */
	virtual FName TryGetBoundFunctionName() const { return FName(); }

	bool IsCompactable() const { return !IsSafeToExecute(); }
};

template <typename FuncType>
class IBaseDelegateInstance;

template <typename RetType, typename... ArgTypes>
class IBaseDelegateInstance<RetType(ArgTypes...)> : public IDelegateInstance
{
public:
	/** The owner must be alive. */
	virtual RetType Execute(ArgTypes... Args) const = 0;
	/** Calls the target only if its owner is alive, keeping the owner alive for the call; any result is dropped. */
	virtual bool ExecuteIfSafe(ArgTypes... Args) const = 0;
};
