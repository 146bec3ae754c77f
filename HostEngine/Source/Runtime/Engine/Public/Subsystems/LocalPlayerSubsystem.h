#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "LocalPlayerSubsystem.generated.h"

class APlayerController;
class ULocalPlayer;

/** One instance per local player, for as long as the player is part of the game instance. */
UCLASS(Abstract)
class ENGINE_API ULocalPlayerSubsystem : public USubsystem
{
	GENERATED_BODY()

public:
	/** The local player got a new player controller (or lost it: null). */
	virtual void PlayerControllerChanged(APlayerController* NewPlayerController) {}

	template <typename LocalPlayerType = ULocalPlayer>
	LocalPlayerType* GetLocalPlayer() const
	{
		return Cast<LocalPlayerType>(GetOuter());
	}
};
