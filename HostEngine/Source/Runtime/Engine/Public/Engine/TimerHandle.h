#pragma once

#include "CoreMinimal.h"
#include "TimerHandle.generated.h"

/** Names one timer of a timer manager; invalid until a timer was set through it. */
USTRUCT(BlueprintType)
struct ENGINE_API FTimerHandle
{
	GENERATED_BODY()

	FTimerHandle() = default;

	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }

	bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }

	FString ToString() const { return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Handle)); }

	friend uint32 GetTypeHash(const FTimerHandle& InHandle) { return GetTypeHash(InHandle.Handle); }

private:
	friend class FTimerManager;

	UPROPERTY(Transient)
	uint64 Handle = 0;
};
