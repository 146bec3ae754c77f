#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "QuorvaneProGameInstanceSubsystem.generated.h"

/**
 * Prepares the SDK when play starts (the console-variables preset, the editor's notifications set aside, a current
 * user) and puts the editor's notifications back when play ends.
 */
UCLASS()
class QUORVANEPRO_API UQuorvaneProGameInstanceSubsystem : public UGameInstanceSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;

	/** The subsystem of the context's game instance; null when the context has none. */
	static UQuorvaneProGameInstanceSubsystem* GetSubsystem(UObject* WorldContext);
};
