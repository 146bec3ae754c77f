/*
 * Keeps the list of local players and ties the subsystems' lifetime to Init and Shutdown. Adding
 * and removing players both go through this list, and world lookups go through WorldContext, which
 * Shutdown clears last.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

void UGameInstance::Init()
{
	SubsystemCollection.Initialize(this);
}

void UGameInstance::Shutdown()
{
	// Runs backwards because RemoveLocalPlayer takes the entry out of this array.
	for (int32 Index = LocalPlayers.Num() - 1; Index >= 0; --Index)
	{
		if (ULocalPlayer* Player = LocalPlayers[Index])
		{
			RemoveLocalPlayer(Player);
		}
	}
	// The players go first, so the subsystems still exist while they are removed.
	SubsystemCollection.Deinitialize();
	WorldContext = nullptr;
}

UWorld* UGameInstance::GetWorld() const
{
	return WorldContext ? WorldContext->World() : nullptr;
}

ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController)
{
	for (const ULocalPlayer* Existing : LocalPlayers)
	{
		if (Existing && Existing->GetControllerId() == ControllerId)
		{
			OutError = FString::Printf(TEXT("A local player already exists for controller ID %d,"), ControllerId);
			return nullptr;
		}
	}
	ULocalPlayer* NewPlayer = NewObject<ULocalPlayer>(this);
	// Listed before the controller is spawned, because RemoveLocalPlayer refuses a player it can't
	// find and could not undo a failed spawn.
	LocalPlayers.Add(NewPlayer);
	NewPlayer->PlayerAdded(ViewportClient, ControllerId);
	UWorld* World = GetWorld();
	// Without a world, or before its actors are initialized, the player is returned without a
	// spawn attempt here.
	if (bSpawnPlayerController && World && World->AreActorsInitialized() && !NewPlayer->SpawnPlayActor(FString(), OutError, World))
	{
		RemoveLocalPlayer(NewPlayer);
		return nullptr;
	}
	return NewPlayer;
}

bool UGameInstance::RemoveLocalPlayer(ULocalPlayer* ExistingPlayer)
{
	if (ExistingPlayer == nullptr || !LocalPlayers.Contains(ExistingPlayer))
	{
		return false;
	}
	if (APlayerController* Controller = ExistingPlayer->PlayerController)
	{
		// A controller whose world is being torn down goes with it; one in a world that plays on leaves now.
		const UWorld* ControllerWorld = Controller->GetWorld();
		if (ControllerWorld && !ControllerWorld->IsTearingDown())
		{
			Controller->Destroy();
		}
		else
		{
			Controller->Player = nullptr;
		}
		ExistingPlayer->PlayerController = nullptr;
	}
	ExistingPlayer->PlayerRemoved();
	LocalPlayers.Remove(ExistingPlayer);
	return true;
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(const int32 Index) const
{
	return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index].Get() : nullptr;
}

APlayerController* UGameInstance::GetFirstLocalPlayerController(const UWorld* World) const
{
	// The search covers the given world, or this instance's own when null is passed, and skips
	// players without a controller there.
	const UWorld* InWorld = World ? World : GetWorld();
	for (const ULocalPlayer* Player : LocalPlayers)
	{
		if (APlayerController* Controller = Player ? Player->GetPlayerController(InWorld) : nullptr)
		{
			return Controller;
		}
	}
	return nullptr;
}
