#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "GameInstanceSubsystem.generated.h"

class UGameInstance;

/** One instance per game instance: initialised when the game instance starts, deinitialised at its shut-down. */
UCLASS(Abstract)
class ENGINE_API UGameInstanceSubsystem : public USubsystem
{
	GENERATED_BODY()

public:
	UGameInstance* GetGameInstance() const;
};
