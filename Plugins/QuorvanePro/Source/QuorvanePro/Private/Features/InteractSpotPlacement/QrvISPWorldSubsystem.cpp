/*
 * Keeps the world's list of interactive spots, the current selection and the spot the visitor
 * stands in, and tells listeners when the last two change. The list is filled when the world
 * begins play, and the bulk visibility and focus calls walk it. Selecting the first spot stores
 * the pawn's pose, and emptying the selection puts the pawn back. Spots ask for a selection change
 * here and are called back through ChangeSelection, so both sides agree on who is selected.
 */
#include "Features/InteractSpotPlacement/QrvISPWorldSubsystem.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"

UQrvISPWorldSubsystem* UQrvISPWorldSubsystem::Get(const UWorld* World)
{
	return World ? World->GetSubsystem<UQrvISPWorldSubsystem>() : nullptr;
}

bool UQrvISPWorldSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	return Super::ShouldCreateSubsystem(Outer);
}

bool UQrvISPWorldSubsystem::DoesSupportWorldType(const EWorldType::Type WorldType) const
{
	return Super::DoesSupportWorldType(WorldType);
}

void UQrvISPWorldSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	UE_LOG(LogTemp, Warning, TEXT("Initalized ISP"));
}

void UQrvISPWorldSubsystem::Deinitialize()
{
	UE_LOG(LogTemp, Warning, TEXT("Deinitilized ISP"));
	Super::Deinitialize();
}

void UQrvISPWorldSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
	Super::OnWorldBeginPlay(InWorld);
	// The iterator also returns subclasses, so teleport points are listed too. The list is a
	// snapshot: this loop does not see spots spawned later.
	for (TActorIterator<AQrvInteractiveSpot> It(&InWorld); It; ++It)
	{
		ISPActors.Add(*It);
	}
}

APawn* UQrvISPWorldSubsystem::GetVisitorPawn() const
{
	// Player index 0 stands for the visitor, so in split screen the other local players are not
	// considered.
	return UGameplayStatics::GetPlayerPawn(GetWorld(), 0);
}

void UQrvISPWorldSubsystem::BroadcastSelection()
{
	// The check avoids building a copy of the selection when nobody listens.
	if (OnISPSelectionChanged.IsBound())
	{
		OnISPSelectionChanged.Broadcast(GetISPSelectionActors());
	}
}

// Selection

void UQrvISPWorldSubsystem::SelectISP(AQrvInteractiveSpot* InSelectSpot)
{
	if (InSelectSpot == nullptr || ISPSelection.Contains(InSelectSpot))
	{
		return;
	}
	// The pose is stored only when going from no selection to one. Moving from spot A to spot B
	// keeps the pose from before A, so clearing later returns the visitor to where they started,
	// not to A.
	if (ISPSelection.IsEmpty())
	{
		SavePawnTransform();
	}
	if (!bMultiSelection && !ISPSelection.IsEmpty())
	{
		// The previous spot lets go before the new one focuses; entries left by multi-selection stay selected.
		if (AQrvInteractiveSpot* Previous = ISPSelection[0]; IsValid(Previous))
		{
			Previous->ChangeSelection(false);
		}
		ISPSelection[0] = InSelectSpot;
	}
	else
	{
		ISPSelection.Add(InSelectSpot);
	}
	InSelectSpot->ChangeSelection(true);
	BroadcastSelection();
}

void UQrvISPWorldSubsystem::UnSelectISP(AQrvInteractiveSpot* InSelectSpot)
{
	if (InSelectSpot == nullptr || !ISPSelection.Contains(InSelectSpot))
	{
		return;
	}
	// The spot leaves the list before it is notified, so a handler that queries the selection no
	// longer finds it. The pawn returns only once the last spot is gone.
	ISPSelection.Remove(InSelectSpot);
	InSelectSpot->ChangeSelection(false);
	if (ISPSelection.IsEmpty())
	{
		ResetPawnTransform();
	}
	BroadcastSelection();
}

void UQrvISPWorldSubsystem::ClearISPSelection()
{
	// Iterating over a copy lets the selection be emptied first: handlers see no selection, and
	// changes they make cannot disturb this loop. The pawn is then reset once for the whole group,
	// and listeners are notified even if nothing was selected.
	const TArray<TObjectPtr<AQrvInteractiveSpot>> Selected = ISPSelection;
	ISPSelection.Reset();
	for (AQrvInteractiveSpot* Spot : Selected)
	{
		if (IsValid(Spot))
		{
			Spot->ChangeSelection(false);
		}
	}
	if (!Selected.IsEmpty())
	{
		ResetPawnTransform();
	}
	BroadcastSelection();
}

TArray<AQrvInteractiveSpot*> UQrvISPWorldSubsystem::GetISPActors() const
{
	TArray<AQrvInteractiveSpot*> Spots;
	// Entries are copied without a validity check, so callers must test each pointer before use.
	for (AQrvInteractiveSpot* Spot : ISPActors)
	{
		Spots.Add(Spot);
	}
	return Spots;
}

TArray<AQrvInteractiveSpot*> UQrvISPWorldSubsystem::GetISPSelectionActors() const
{
	TArray<AQrvInteractiveSpot*> Spots;
	for (AQrvInteractiveSpot* Spot : ISPSelection)
	{
		Spots.Add(Spot);
	}
	return Spots;
}

TArray<AQrvInteractiveSpot*> UQrvISPWorldSubsystem::GetISPActorsByGroup(const FGameplayTagContainer& GroupTags) const
{
	TArray<AQrvInteractiveSpot*> Spots;
	for (AQrvInteractiveSpot* Spot : ISPActors)
	{
		// MatchesAny also accepts child tags: a spot tagged A.B matches a container holding A, but
		// a spot tagged A does not match A.B. An empty container matches nothing.
		if (IsValid(Spot) && Spot->ISPGroup.MatchesAny(GroupTags))
		{
			Spots.Add(Spot);
		}
	}
	return Spots;
}

// The visitor

void UQrvISPWorldSubsystem::SavePawnTransform()
{
	// Without a pawn the previously stored pose stays in place.
	const APawn* Pawn = GetVisitorPawn();
	if (Pawn == nullptr)
	{
		return;
	}
	SavedPawnTransform = Pawn->GetRootComponent() ? Pawn->GetRootComponent()->GetComponentTransform() : FTransform::Identity;
	SavedControlRotation = Pawn->GetController() ? Pawn->GetController()->GetControlRotation() : FRotator::ZeroRotator;
}

void UQrvISPWorldSubsystem::ResetPawnTransform()
{
	APawn* Pawn = GetVisitorPawn();
	if (Pawn == nullptr)
	{
		return;
	}
	// Only the location is taken from the stored transform. The view direction comes back through
	// the control rotation, which lives on the controller.
	Pawn->SetActorLocation(SavedPawnTransform.GetLocation());
	if (AController* Controller = Pawn->GetController())
	{
		Controller->SetControlRotation(SavedControlRotation);
	}
	if (AQuorvaneBaseCharacter* Character = Cast<AQuorvaneBaseCharacter>(Pawn))
	{
		Character->ResetViewConfig();
	}
}

void UQrvISPWorldSubsystem::SetISPPlayerLocation(AQrvInteractiveSpot* ISPActor)
{
	// One spot at a time holds the visitor. Entering B while A is current replaces A with a single
	// broadcast of B.
	if (ISPActor == nullptr || ISPActor == ISPPlayerLocationActor)
	{
		return;
	}
	ISPPlayerLocationActor = ISPActor;
	if (OnISPPlayerLocationChanged.IsBound())
	{
		OnISPPlayerLocationChanged.Broadcast(ISPActor);
	}
}

void UQrvISPWorldSubsystem::PlayerLeaveLocationISP(AQrvInteractiveSpot* ISPActor)
{
	// Only the current spot can clear the location. If the visitor enters A, then B, then leaves
	// A, the current spot is B and this call changes nothing.
	if (ISPPlayerLocationActor == nullptr || ISPPlayerLocationActor != ISPActor)
	{
		return;
	}
	ISPPlayerLocationActor = nullptr;
	if (OnISPPlayerLocationChanged.IsBound())
	{
		OnISPPlayerLocationChanged.Broadcast(nullptr);
	}
}

// Visibility and flags

void UQrvISPWorldSubsystem::SetAllISPFocusable(bool bFocusable)
{
	for (AQrvInteractiveSpot* Spot : ISPActors)
	{
		if (IsValid(Spot))
		{
			const int32 Focus = static_cast<int32>(EISPActorProperties::EISPAP_Focus);
			// Only the focus bit changes. If that bit were 4, flags 3 would become 7 and then 3
			// again. No focus component is created here, so a spot without one still does not
			// focus.
			Spot->ISPActorProperties = bFocusable ? (Spot->ISPActorProperties | Focus) : (Spot->ISPActorProperties & ~Focus);
		}
	}
}

void UQrvISPWorldSubsystem::VisibilityAllISPActor(bool bVisible)
{
	for (AQrvInteractiveSpot* Spot : ISPActors)
	{
		if (IsValid(Spot))
		{
			// Hiding stops the drawing only; the spot keeps its collision and its tick.
			Spot->SetActorHiddenInGame(!bVisible);
		}
	}
}

void UQrvISPWorldSubsystem::VisibilityISPByFilter(const FGameplayTagContainer& Tags, bool bVisible, EISPFilterType FilterType)
{
	for (AQrvInteractiveSpot* Spot : ISPActors)
	{
		if (!IsValid(Spot))
		{
			continue;
		}
		const UQrvISPPayLoad* Payload = Spot->GetPayloadFromSpot();
		FGameplayTag Tested;
		switch (FilterType)
		{
		// Each case picks the tag to compare. Payload filters skip spots that have no payload yet,
		// and a tag that is not set matches nothing.
		case EISPFilterType::EFT_ISPGroup:
			Tested = Spot->ISPGroup;
			break;
		case EISPFilterType::EFT_PayloadGroup:
			if (Payload == nullptr)
			{
				continue;
			}
			Tested = Payload->PayloadGroup;
			break;
		case EISPFilterType::EFT_PayloadTag:
			if (Payload == nullptr)
			{
				continue;
			}
			Tested = Payload->PayloadID;
			break;
		}
		// Spots that do not match keep their current visibility, so showing one group does not
		// hide the others.
		if (Tested.MatchesAny(Tags))
		{
			Spot->SetActorHiddenInGame(!bVisible);
		}
	}
}
