/*
 * Works out where the end of a camera arm lies behind the component and offers it as a socket.
 * Registration places it once without lag or trace; each tick then recomputes it from the target
 * rotation, the optional lag and a sphere sweep. The result is stored relative to the component,
 * and GetSocketTransform turns it back into world space. The Previous fields carry the lagged
 * state between updates, so registration must seed them before the first one.
 */
#include "GameFramework/SpringArmComponent.h"

#include "CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

const FName USpringArmComponent::SocketName(TEXT("SpringEndpoint"));

USpringArmComponent::USpringArmComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

FRotator USpringArmComponent::GetTargetRotation() const
{
	FRotator DesiredRot = GetComponentRotation();
	if (bUsePawnControlRotation)
	{
		if (const APawn* OwningPawn = Cast<APawn>(GetOwner()))
		{
			// A pawn without a controller looks where it faces, as its view rotation does.
			DesiredRot = OwningPawn->GetController() ? OwningPawn->GetControlRotation() : OwningPawn->GetActorRotation();
		}
	}
	// An axis that is not inherited takes the relative angle as a world angle: with bInheritPitch
	// off and a relative pitch of -30, the arm stays at -30 however the parent tilts.
	const FRotator LocalRelativeRotation = GetRelativeRotation();
	if (!bInheritPitch)
	{
		DesiredRot.Pitch = LocalRelativeRotation.Pitch;
	}
	if (!bInheritYaw)
	{
		DesiredRot.Yaw = LocalRelativeRotation.Yaw;
	}
	if (!bInheritRoll)
	{
		DesiredRot.Roll = LocalRelativeRotation.Roll;
	}
	return DesiredRot;
}

FTransform USpringArmComponent::GetSocketTransform(FName InSocketName) const
{
	if (InSocketName == SocketName)
	{
		return FTransform(RelativeSocketRotation, RelativeSocketLocation) * GetComponentTransform();
	}
	return Super::GetSocketTransform(InSocketName);
}

void USpringArmComponent::OnRegister()
{
	Super::OnRegister();
	TargetArmLength = FMath::Max(0.f, TargetArmLength);
	PreviousDesiredLoc = GetComponentLocation();
	PreviousArmOrigin = PreviousDesiredLoc;
	PreviousDesiredRot = GetComponentRotation();
	UpdateDesiredArmLocation(false, false, false, 0.f);
}

void USpringArmComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UpdateDesiredArmLocation(bDoCollisionTest, bEnableCameraLag, bEnableCameraRotationLag, DeltaTime);
}

void USpringArmComponent::UpdateDesiredArmLocation(bool bDoTrace, bool bDoLocationLag, bool bDoRotationLag, float DeltaTime)
{
	FRotator DesiredRot = GetTargetRotation();
	if (bDoRotationLag)
	{
		// A speed of 10 at 0.016 s gives 0.16 of the way. A 0.5 s hitch would give 5, so the clamp
		// stops the rotation at its target.
		const float Alpha = FMath::Clamp(DeltaTime * CameraRotationLagSpeed, 0.f, 1.f);
		DesiredRot = CameraRotationLagSpeed <= 0.f ? DesiredRot : FQuat::Slerp(PreviousDesiredRot.Quaternion(), DesiredRot.Quaternion(), Alpha).Rotator();
	}
	PreviousDesiredRot = DesiredRot;

	const FVector ArmOrigin = GetComponentLocation() + TargetOffset;
	FVector DesiredLoc = ArmOrigin;
	if (bDoLocationLag)
	{
		DesiredLoc = FMath::VInterpTo(PreviousDesiredLoc, DesiredLoc, DeltaTime, CameraLagSpeed);
	}
	PreviousArmOrigin = ArmOrigin;
	// Stored before arm length and socket offset are added, so the lag acts on the pivot and the
	// offsets don't pile up from frame to frame.
	PreviousDesiredLoc = DesiredLoc;

	// With zero rotation and a length of 300 this moves 300 units back along X. SocketOffset turns
	// with the arm, whereas TargetOffset was added in world axes.
	DesiredLoc -= DesiredRot.Vector() * TargetArmLength;
	DesiredLoc += DesiredRot.RotateVector(SocketOffset);
	UnfixedCameraPosition = DesiredLoc;

	FVector ResultLoc = DesiredLoc;
	bIsCameraFixed = false;
	const UWorld* World = GetWorld();
	if (bDoTrace && TargetArmLength != 0.f && World)
	{
		FCollisionQueryParams QueryParams(TEXT("SpringArm"), false, GetOwner());
		FHitResult Result;
		if (World->SweepSingleByChannel(Result, ArmOrigin, DesiredLoc, FQuat::Identity, ProbeChannel, FCollisionShape::MakeSphere(ProbeSize), QueryParams))
		{
			// The location of a sweep hit is the sphere's centre, which keeps the socket about
			// ProbeSize off the surface.
			ResultLoc = Result.Location;
			bIsCameraFixed = true;
		}
	}

	const FTransform WorldCamTM(DesiredRot.Quaternion(), ResultLoc);
	const FTransform& ComponentTM = GetComponentTransform();
	RelativeSocketLocation = ComponentTM.InverseTransformPosition(WorldCamTM.GetLocation());
	RelativeSocketRotation = ComponentTM.InverseTransformRotation(WorldCamTM.GetRotation());
	UpdateComponentToWorld();
}
