#include "Camera/PlayerCameraManager.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

APlayerCameraManager::APlayerCameraManager(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	UpdateCamera(0.f);
}

void APlayerCameraManager::SetViewTarget(AActor* NewViewTarget)
{
	ViewTarget = NewViewTarget;
}

AActor* APlayerCameraManager::GetViewTarget() const
{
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
	POV.FOV = DefaultFOV;
	if (AActor* Target = GetViewTarget())
	{
		Target->CalcCamera(DeltaTime, POV);
	}
	CameraCachePOV = POV;
}

void APlayerCameraManager::ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot)
{
	OutViewRotation += OutDeltaRot;
	OutDeltaRot = FRotator::ZeroRotator;
	LimitViewPitch(OutViewRotation, ViewPitchMin, ViewPitchMax);
	LimitViewYaw(OutViewRotation, ViewYawMin, ViewYawMax);
	LimitViewRoll(OutViewRotation, ViewRollMin, ViewRollMax);
}

void APlayerCameraManager::LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax)
{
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
