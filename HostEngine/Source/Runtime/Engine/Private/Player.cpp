/*
 * Keeps player and controller pointing at each other: a switch first releases the old controller,
 * if it still names this player, then links the new one.
 */
#include "Engine/Player.h"

#include "GameFramework/PlayerController.h"

void UPlayer::SwitchController(APlayerController* PC)
{
	if (PlayerController && PlayerController != PC && PlayerController->Player == this)
	{
		PlayerController->Player = nullptr;
	}
	if (PC)
	{
		PC->Player = this;
	}
	PlayerController = PC;
}

APlayerController* UPlayer::GetPlayerController(const UWorld* InWorld) const
{
	if (PlayerController && (InWorld == nullptr || PlayerController->GetWorld() == InWorld))
	{
		return PlayerController;
	}
	return nullptr;
}
