/*
 * Keeps a register of pawns by gameplay tag and lets the first player change between them. The
 * register is filled from the world at begin play and by later registration; it holds weak
 * pointers, so it keeps no pawn alive. A switch looks up the tag, moves the current and previous
 * tags, tells both pawns and then possesses the new one.
 */
#include "GameFramework/SwitcherPawnComponent.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PawnSwitchInterface.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

USwitcherPawnComponent::USwitcherPawnComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = false;
}

void USwitcherPawnComponent::BeginPlay()
{
	Super::BeginPlay();
	RefreshPawnActors();
}

void USwitcherPawnComponent::RefreshPawnActors()
{
	PawnList.Empty();
	TArray<AActor*> Actors;
	UGameplayStatics::GetAllActorsWithInterface(this, UPawnSwitchInterface::StaticClass(), Actors);
	for (AActor* Actor : Actors)
	{
		const FGameplayTag Tag = IPawnSwitchInterface::Execute_GetSwitchPawnTag(Actor);
		APawn* Pawn = Cast<APawn>(Actor);
		if (Tag.IsValid() && Pawn)
		{
			// One pawn per tag: Add replaces an earlier entry, so of two pawns with the same tag
			// the one found last stays.
			PawnList.Add(Tag, Pawn);
		}
	}
}

bool USwitcherPawnComponent::RegisterPawnWithTag(const FGameplayTag& PawnTag, APawn* PawnReference)
{
	if (!PawnTag.IsValid() || PawnReference == nullptr)
	{
		return false;
	}
	PawnList.Add(PawnTag, PawnReference);
	return true;
}

bool USwitcherPawnComponent::RemovePawnByTag(const FGameplayTag& PawnTag)
{
	return PawnTag.IsValid() && PawnList.Remove(PawnTag) > 0;
}

// False when no live pawn is registered under the tag or player 0 has no controller; the stored tags then stay as they were.
bool USwitcherPawnComponent::PossesPawnWithTag(FGameplayTag PawnTag)
{
	const TWeakObjectPtr<APawn>* Entry = PawnList.Find(PawnTag);
	APawn* NewPawn = Entry ? Entry->Get() : nullptr;
	if (NewPawn == nullptr)
	{
		return false;
	}
	// Without a controller nothing is possessed, so the switch history must not move either.
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return false;
	}
	// Going from a walk tag to a fly tag stores walk as previous; switching back possesses walk
	// and stores fly, so repeated calls alternate.
	PreviousPawnTag = CurrentPawnTag;
	CurrentPawnTag = PawnTag;

	// Read before Possess, after which the player's pawn is already the new one.
	APawn* OldPawn = UGameplayStatics::GetPlayerPawn(this, 0);
	if (NewPawn->GetClass()->ImplementsInterface(UPawnSwitchInterface::StaticClass()))
	{
		IPawnSwitchInterface::Execute_OnPrePossessSwitchPawn(NewPawn);
	}
	if (OldPawn && OldPawn->GetClass()->ImplementsInterface(UPawnSwitchInterface::StaticClass()))
	{
		IPawnSwitchInterface::Execute_OnPreUnPossessSwitchPawn(OldPawn);
	}
	Controller->Possess(NewPawn);
	return true;
}

bool USwitcherPawnComponent::SwitchWithPreviousPawn()
{
	if (!PreviousPawnTag.IsValid())
	{
		return false;
	}
	// The tag must be passed by value, because the callee overwrites PreviousPawnTag before it
	// copies its parameter into CurrentPawnTag.
	return PossesPawnWithTag(PreviousPawnTag);
}

TArray<FGameplayTag> USwitcherPawnComponent::GetRegisterList() const
{
	TArray<FGameplayTag> Tags;
	PawnList.GetKeys(Tags);
	return Tags;
}

TArray<FName> USwitcherPawnComponent::GetRegisterListNames() const
{
	TArray<FName> Names;
	for (const TPair<FGameplayTag, TWeakObjectPtr<APawn>>& Entry : PawnList)
	{
		Names.Add(Entry.Key.GetTagName());
	}
	return Names;
}
