/*
 * Computes the view of one player each time UpdateCamera runs, and keeps it in CameraCachePOV for
 * readers. The view comes from the target's CalcCamera, and the same call moves a running fade
 * forward. ProcessViewRotation is a separate path that turns input into a limited view rotation.
 */
#include "Camera/PlayerCameraManager.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

APlayerCameraManager::APlayerCameraManager(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer), bEnableFading(false), bFadeAudio(false), bHoldFadeWhenFinished(false), bAutoAnimateFade(false)
{
}

void APlayerCameraManager::StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color, bool bShouldFadeAudio, bool bHoldWhenFinished)
{
	bEnableFading = true;
	FadeColor = Color;
	FadeAlpha = FVector2D(FromAlpha, ToAlpha);
	FadeTime = Duration;
	FadeTimeRemaining = Duration;
	bFadeAudio = bShouldFadeAudio;
	bAutoAnimateFade = true;
	bHoldFadeWhenFinished = bHoldWhenFinished;
	// A fade without duration jumps to its end value here, because UpdateCamera does not
	// interpolate when FadeTime is 0.
	FadeAmount = Duration > 0.f ? FromAlpha : ToAlpha;
}

void APlayerCameraManager::StopCameraFade()
{
	if (bEnableFading)
	{
		FadeAmount = FadeAlpha.Y;
		bEnableFading = false;
		bAutoAnimateFade = false;
		// A held fade stays at its end value, any other goes back to 0.
		if (!bHoldFadeWhenFinished)
		{
			FadeAmount = 0.f;
		}
	}
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	// Fills the cached view at once, without moving time on, so that it can be read before the
	// first tick.
	UpdateCamera(0.f);
}

void APlayerCameraManager::SetViewTarget(AActor* NewViewTarget)
{
	ViewTarget = NewViewTarget;
}

AActor* APlayerCameraManager::GetViewTarget() const
{
	// The explicit target comes first, then the owner's pawn, then the controller itself.
	if (IsValid(ViewTarget))
	{
		return ViewTarget;
	}
	if (PCOwner && PCOwner->GetPawn())
	{
		return PCOwner->GetPawn();
	}
	return PCOwner;
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
	FMinimalViewInfo POV;
	// Set before CalcCamera, so it holds where the target leaves the FOV alone or there is no
	// target.
	POV.FOV = DefaultFOV;
	if (AActor* Target = GetViewTarget())
	{
		Target->CalcCamera(DeltaTime, POV);
	}
	CameraCachePOV = POV;

	if (bEnableFading && bAutoAnimateFade)
	{
		FadeTimeRemaining = FMath::Max(FadeTimeRemaining - DeltaTime, 0.f);
		if (FadeTime > 0.f)
		{
			// Fading from 0 to 1 over 2 seconds with 0.5 left gives 0 + (1 - 0.25) * 1 = 0.75.
			FadeAmount = static_cast<float>(FadeAlpha.X + (1.f - FadeTimeRemaining / FadeTime) * (FadeAlpha.Y - FadeAlpha.X));
		}
		if (!bHoldFadeWhenFinished && FadeTimeRemaining <= 0.f)
		{
			StopCameraFade();
		}
	}
}

void APlayerCameraManager::ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot)
{
	OutViewRotation += OutDeltaRot;
	// The delta is used up here; left in place, it could be applied a second time.
	OutDeltaRot = FRotator::ZeroRotator;
	LimitViewPitch(OutViewRotation, ViewPitchMin, ViewPitchMax);
	LimitViewYaw(OutViewRotation, ViewYawMin, ViewYawMax);
	LimitViewRoll(OutViewRotation, ViewRollMin, ViewRollMax);
}

void APlayerCameraManager::LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax)
{
	// ClampAxis brings the result into 0..360: with limits of -80 and 80, a pitch of -100 is
	// clamped to -80 and stored as 280.
	ViewRotation.Pitch = FRotator::ClampAxis(FMath::ClampAngle<double>(ViewRotation.Pitch, InViewPitchMin, InViewPitchMax));
}

void APlayerCameraManager::LimitViewYaw(FRotator& ViewRotation, float InViewYawMin, float InViewYawMax)
{
	ViewRotation.Yaw = FRotator::ClampAxis(FMath::ClampAngle<double>(ViewRotation.Yaw, InViewYawMin, InViewYawMax));
}

void APlayerCameraManager::LimitViewRoll(FRotator& ViewRotation, float InViewRollMin, float InViewRollMax)
{
	ViewRotation.Roll = FRotator::ClampAxis(FMath::ClampAngle<double>(ViewRotation.Roll, InViewRollMin, InViewRollMax));
}
