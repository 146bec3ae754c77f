/*
 * Gives the default behaviour of a switchable pawn: empty hooks before possession changes, an
 * empty tag, and registration with the switcher component on the first player's controller.
 */
#include "GameFramework/PawnSwitchInterface.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "Kismet/GameplayStatics.h"

void IPawnSwitchInterface::OnPreUnPossessSwitchPawn_Implementation()
{
}

void IPawnSwitchInterface::OnPrePossessSwitchPawn_Implementation()
{
}

FGameplayTag IPawnSwitchInterface::GetSwitchPawnTag_Implementation() const
{
	// An empty tag is invalid and the switcher skips or refuses it, so a pawn has to override this
	// to become switchable.
	return FGameplayTag();
}

// False without player 0's controller, without a switcher on it, or when the switcher refuses the pawn's tag.
bool IPawnSwitchInterface::AutoRegisterPawn_Implementation(APawn* OwnPawn)
{
	APlayerController* Controller = OwnPawn ? UGameplayStatics::GetPlayerController(OwnPawn, 0) : nullptr;
	if (Controller == nullptr)
	{
		return false;
	}
	USwitcherPawnComponent* Switcher = Controller->FindComponentByClass<USwitcherPawnComponent>();
	if (Switcher == nullptr)
	{
		return false;
	}
	return Switcher->RegisterPawnWithTag(IPawnSwitchInterface::Execute_GetSwitchPawnTag(OwnPawn), OwnPawn);
}
