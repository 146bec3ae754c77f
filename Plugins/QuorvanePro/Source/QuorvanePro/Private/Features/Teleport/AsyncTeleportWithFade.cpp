/*
 * Moves an actor behind a camera fade. The factory only stores the inputs; Activate checks them
 * and starts a chain that covers the screen, moves the actor, waits, begins to clear the screen
 * and reports completion. RunAfter links the steps by timer or by direct call, so with zero times
 * the whole chain runs inside Activate. An invalid target or a missing world goes straight to
 * completion.
 */
#include "Features/Teleport/AsyncTeleportWithFade.h"

#include "Camera/PlayerCameraManager.h"
#include "GameFramework/Actor.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneProLog.h"
#include "TimerManager.h"
#include "UObject/Package.h"

// Nothing moves until Activate runs, which leaves the caller time to bind the delegates first.
UAsyncTeleportWithFade* UAsyncTeleportWithFade::TeleportWithFade(UObject* WorldContextObject, AActor* TargetActor, FVector TargetLocation,
	FRotator TargetRotation, float FadeInTime, float DelayAfterTeleport, float FadeOutTime, FLinearColor FadeColor)
{
	UAsyncTeleportWithFade* Action = NewObject<UAsyncTeleportWithFade>(GetTransientPackage());
	Action->WorldContextObject = WorldContextObject;
	Action->TargetActor = TargetActor;
	Action->TargetLocation = TargetLocation;
	Action->TargetRotation = TargetRotation;
	Action->FadeInTime = FadeInTime;
	Action->DelayAfterTeleport = DelayAfterTeleport;
	Action->FadeOutTime = FadeOutTime;
	Action->FadeColor = FadeColor;
	return Action;
}

void UAsyncTeleportWithFade::Activate()
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	if (!IsValid(TargetActor) || !World)
	{
		if (!World && TargetActor)
		{
			UE_LOG(LogQuorvanePro, Warning, TEXT("Teleport with fade: the context object has no world; nothing is moved"));
		}
		Complete();
		return;
	}
	// Nobody holds the action while its timers are pending: it stays registered until it completes.
	RegisterWithGameInstance(WorldContextObject.Get());
	StartFade();
}

void UAsyncTeleportWithFade::StartFade()
{
	FadePlayerCamera(0.f, 1.f, FadeInTime);
	// The move waits for the whole fade-in, so the jump happens behind the fade colour.
	RunAfter(FadeTimerHandle, FadeInTime, &UAsyncTeleportWithFade::DoTeleport);
}

void UAsyncTeleportWithFade::DoTeleport()
{
	// A target gone while the screen was covered is not moved, but the screen still clears and the action ends.
	if (IsValid(TargetActor))
	{
		// Sent before the move, so listeners still find the actor at its old place.
		OnPreTeleported.Broadcast();
		// Without a sweep, obstacles on the way do not stop the move, and the teleport flag keeps
		// physics from turning the jump into velocity.
		TargetActor->SetActorLocationAndRotation(TargetLocation, TargetRotation, false, nullptr, ETeleportType::TeleportPhysics);
		if (APawn* Pawn = Cast<APawn>(TargetActor))
		{
			if (AController* Controller = Pawn->GetController())
			{
				// A player's view usually follows the control rotation, not the pawn's, so it has
				// to be turned separately.
				Controller->SetControlRotation(TargetRotation);
			}
		}
		OnTeleported.Broadcast();
	}
	else
	{
		UE_LOG(LogQuorvanePro, Warning, TEXT("Teleport with fade: the target went before the move; the fade goes back without it"));
	}
	RunAfter(EndTimerHandle, DelayAfterTeleport, &UAsyncTeleportWithFade::EndFadeStep);
}

void UAsyncTeleportWithFade::EndFadeStep()
{
	EndFade();
}

void UAsyncTeleportWithFade::EndFade() const
{
	FadePlayerCamera(1.f, 0.f, FadeOutTime);
	// Completion is reported as the fade-out starts: with a FadeOutTime of 2, the screen goes on
	// clearing for two seconds after OnCompleted.
	Complete();
}

void UAsyncTeleportWithFade::Complete() const
{
	UAsyncTeleportWithFade* Self = const_cast<UAsyncTeleportWithFade*>(this);
	// Listeners are told first, because the next call gives up the registration that keeps the
	// action alive.
	Self->OnCompleted.Broadcast();
	Self->SetReadyToDestroy();
}

void UAsyncTeleportWithFade::RunAfter(FTimerHandle& Handle, float Delay, void (UAsyncTeleportWithFade::*Step)())
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	// The timer manager never fires a timer of no time, which would leave the screen covered: such a step runs now.
	if (Delay <= 0.f || !World)
	{
		(this->*Step)();
		return;
	}
	World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateUObject(this, Step), Delay, false);
}

void UAsyncTeleportWithFade::FadePlayerCamera(float FromAlpha, float ToAlpha, float Duration) const
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContextObject, 0);
	if (Controller && Controller->PlayerCameraManager)
	{
		// The last argument holds the final alpha, which keeps the screen covered between the end
		// of the fade-in and the start of the fade-out.
		Controller->PlayerCameraManager->StartCameraFade(FromAlpha, ToAlpha, Duration, FadeColor, false, true);
	}
}
