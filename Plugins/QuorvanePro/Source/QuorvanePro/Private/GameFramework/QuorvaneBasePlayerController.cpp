/*
 * Keeps track of the interactive actor under the cursor and passes the player's primary and
 * secondary interaction to it. Ticks from the input component trace under the cursor, and the
 * result goes through InteractionTick_Implementation into StoreInteractActor, which tells the old
 * actor that it lost focus and the new one that it gained it. The interaction inputs act on that
 * stored actor, so what they reach is what the last tick found.
 */
#include "GameFramework/QuorvaneBasePlayerController.h"

#include "GameFramework/QuorvaneInteractionInterface.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "Input/QuorvaneInputComponent.h"

AQuorvaneBasePlayerController::AQuorvaneBasePlayerController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
	bEnableClickEvents = true;

	SwitcherComponent = CreateDefaultSubobject<USwitcherPawnComponent>(TEXT("SwitcherPawn"));
	QuorvaneInputComponent = CreateDefaultSubobject<UQuorvaneInputComponent>(TEXT("QuorvaneInputs"));
	QuorvaneInputComponent->bRegisterInteractionInputs = true;
	QuorvaneInputComponent->bRegisterTouchInputs = true;
	// The movement context stays with the pawns' own components; the controller's starts unblocked.
	QuorvaneInputComponent->bStartBlockInputs = false;
}

void AQuorvaneBasePlayerController::BeginPlay()
{
	Super::BeginPlay();

	SetControllerInputMode(PlayerControllerInputMode);
	// The flag decides here whether the delegates are bound at all, so turning it on after play
	// began connects nothing by itself; the trigger methods test it again so that it can be turned
	// off later.
	if (QuorvaneInputComponent && bUseInteractionSystem)
	{
		QuorvaneInputComponent->OnInteractionPrimary.AddDynamic(this, &AQuorvaneBasePlayerController::TriggerPrimaryInteraction);
		QuorvaneInputComponent->OnInteractionSecondary.AddDynamic(this, &AQuorvaneBasePlayerController::TriggerSecondaryInteraction);
		QuorvaneInputComponent->OnInteractionTick.AddDynamic(this, &AQuorvaneBasePlayerController::CheckInteractionTick);
	}
}

void AQuorvaneBasePlayerController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
}

void AQuorvaneBasePlayerController::SetupInputComponent()
{
	Super::SetupInputComponent();
}

void AQuorvaneBasePlayerController::SetControllerInputMode(EPlayerControllerInputMode NewInputMode)
{
	switch (NewInputMode)
	{
	case EPCIM_GameAndUI:
		SetInputMode(FInputModeGameAndUI());
		SetShowMouseCursor(true);
		break;
	case EPCIM_UIOnly:
		SetInputMode(FInputModeUIOnly());
		SetShowMouseCursor(true);
		break;
	case EPCIM_GameOnly:
		SetInputMode(FInputModeGameOnly());
		SetShowMouseCursor(false);
		break;
	default:
		break;
	}
}

void AQuorvaneBasePlayerController::SetInteractionChannel(ECollisionChannel CollisionChannel)
{
	InteractionTraceChannel = CollisionChannel;
	// An actor found on the old channel may not be reachable on the new one, so it loses focus now
	// and the next tick searches afresh.
	StoreInteractActor(nullptr);
}

bool AQuorvaneBasePlayerController::IsStoredActorInteractive() const
{
	// The stored actor may have been destroyed since it was hovered, or stored by a subclass without the interface.
	return IsValid(StoredInteractedActor) && StoredInteractedActor->GetClass()->ImplementsInterface(UQuorvaneInteractionInterface::StaticClass());
}

bool AQuorvaneBasePlayerController::PrimaryInteraction()
{
	// The check must come first: Execute_ asserts that its object implements the interface.
	return IsStoredActorInteractive() && IQuorvaneInteractionInterface::Execute_DoPrimaryInteraction(StoredInteractedActor.Get());
}

bool AQuorvaneBasePlayerController::SecondaryInteraction()
{
	return IsStoredActorInteractive() && IQuorvaneInteractionInterface::Execute_DoSecondaryInteraction(StoredInteractedActor.Get());
}

void AQuorvaneBasePlayerController::TriggerPrimaryInteraction()
{
	if (bUseInteractionSystem)
	{
		PrimaryInteraction();
	}
}

void AQuorvaneBasePlayerController::TriggerSecondaryInteraction()
{
	if (bUseInteractionSystem)
	{
		SecondaryInteraction();
	}
}

// ScreenPosition goes unused, since the trace reads the cursor itself.
void AQuorvaneBasePlayerController::CheckInteractionTick(FVector2D ScreenPosition)
{
	FHitResult HitResult;
	const bool bHit = GetHitResultUnderCursor(InteractionTraceChannel, true, HitResult);
	InteractionTick_Implementation(bHit, HitResult);
}

void AQuorvaneBasePlayerController::InteractionTick_Implementation(bool bResult, const FHitResult& HitResult)
{
	AActor* HitActor = bResult ? HitResult.GetActor() : nullptr;
	// An actor without the interface counts as no hit, so moving onto a plain wall clears the
	// focus.
	if (HitActor && !HitActor->GetClass()->ImplementsInterface(UQuorvaneInteractionInterface::StaticClass()))
	{
		HitActor = nullptr;
	}
	StoreInteractActor(HitActor);
}

void AQuorvaneBasePlayerController::StoreInteractActor(AActor* Actor)
{
	if (Actor == nullptr)
	{
		if (StoredInteractedActor)
		{
			// FocusInteractActor reads the stored pointer, so the call has to come before the
			// pointer is cleared or replaced.
			FocusInteractActor(false);
			StoredInteractedActor = nullptr;
		}
		return;
	}
	// Going from a door to a lamp sends false to the door and true to the lamp; staying on the
	// lamp sends nothing more, however many ticks pass.
	if (Actor == StoredInteractedActor)
	{
		return;
	}
	if (StoredInteractedActor)
	{
		FocusInteractActor(false);
	}
	StoredInteractedActor = Actor;
	FocusInteractActor(true);
}

void AQuorvaneBasePlayerController::FocusInteractActor(bool bFocus) const
{
	if (IsStoredActorInteractive())
	{
		IQuorvaneInteractionInterface::Execute_SetFocusActor(StoredInteractedActor.Get(), bFocus);
	}
}
