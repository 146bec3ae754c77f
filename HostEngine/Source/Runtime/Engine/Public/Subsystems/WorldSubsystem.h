#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/Subsystem.h"
#include "WorldSubsystem.generated.h"

class UWorld;

/** One instance per world of a supported type, from the world's creation to its destruction. */
UCLASS(Abstract)
class ENGINE_API UWorldSubsystem : public USubsystem
{
	GENERATED_BODY()

public:
	/** Only in worlds whose type DoesSupportWorldType accepts. */
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override;
	/** When the world begins play, before its actors do. */
	virtual void OnWorldBeginPlay(UWorld& InWorld) {}
	UWorld& GetWorldRef() const;

protected:
	/** Game, editor and play-in-editor worlds. */
	virtual bool DoesSupportWorldType(const EWorldType::Type WorldType) const;
};
