/*
 * Ties a local player to its viewport, subsystems and controller, and finds its game instance
 * through its outer chain and its world through that instance. Subsystems live from PlayerAdded to
 * PlayerRemoved, and hear of a controller only when it really changes.
 */
#include "Engine/LocalPlayer.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineLog.h"
#include "GameFramework/PlayerController.h"

void ULocalPlayer::PlayerAdded(UGameViewportClient* InViewportClient, int32 InControllerID)
{
	ViewportClient = InViewportClient;
	ControllerId = InControllerID;
	SubsystemCollection.Initialize(this);
}

void ULocalPlayer::PlayerRemoved()
{
	SubsystemCollection.Deinitialize();
}

bool ULocalPlayer::SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld)
{
	if (InWorld == nullptr)
	{
		OutError = TEXT("No world to spawn the player's controller in");
		return false;
	}
	return InWorld->SpawnPlayActor(this, OutError) != nullptr;
}

void ULocalPlayer::SwitchController(APlayerController* PC)
{
	// Compared before the base call, which overwrites PlayerController; afterwards the two would
	// always match and no subsystem would be told.
	const bool bChanged = PlayerController != PC;
	Super::SwitchController(PC);
	if (bChanged)
	{
		for (ULocalPlayerSubsystem* Subsystem : SubsystemCollection.GetSubsystemArray<ULocalPlayerSubsystem>(ULocalPlayerSubsystem::StaticClass()))
		{
			Subsystem->PlayerControllerChanged(PC);
		}
	}
}

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	return GetTypedOuter<UGameInstance>();
}

UWorld* ULocalPlayer::GetWorld() const
{
	const UGameInstance* GameInstance = GetGameInstance();
	return GameInstance ? GameInstance->GetWorld() : nullptr;
}
