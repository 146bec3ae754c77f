#pragma once

#include "CoreMinimal.h"

/** Names one key of a curve for as long as the key exists, whatever keys are added or removed around it. */
struct ENGINE_API FKeyHandle
{
	/** A new handle, distinct from every other made before. */
	FKeyHandle();
	static FKeyHandle Invalid();

	bool operator==(const FKeyHandle& Other) const { return Index == Other.Index; }
	bool operator!=(const FKeyHandle& Other) const { return Index != Other.Index; }
	friend uint32 GetTypeHash(const FKeyHandle& Handle) { return Handle.Index; }

private:
	explicit FKeyHandle(uint32 InIndex) : Index(InIndex) {}

	uint32 Index;
};
