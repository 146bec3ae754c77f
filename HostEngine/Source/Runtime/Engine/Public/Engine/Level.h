#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Level.generated.h"

class AActor;
class UWorld;

/**
 * The actors of a world, placed or spawned, in the order they joined it. The list is a reflected property, so
 * the collector keeps every actor in it; a destroyed actor leaves an empty slot until the world compacts the list.
 */
UCLASS(Transient)
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TArray<TObjectPtr<AActor>> Actors;

	UPROPERTY()
	TObjectPtr<UWorld> OwningWorld;

	virtual UWorld* GetWorld() const override;
};
