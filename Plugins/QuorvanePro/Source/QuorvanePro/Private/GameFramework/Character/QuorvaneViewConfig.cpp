/*
 * Keeps the zoom, view limits and smoothing of a camera and applies them to a spring arm, a
 * controller and the camera manager of player 0. ClampSettings holds the authored limits;
 * BeginPlayViewConfig copies them into CurrentClampSettings, which the clamp uses and the ground
 * check may narrow. LastControllerRot links the phases: deactivation stores the view in it,
 * delayed activation restores the view from it, and yaw limits are measured from it. After
 * BeginPlayViewConfig the arm stays still until an activation call. The bits in
 * ViewConfigProperties switch zoom, clamping and smoothing.
 */
#include "GameFramework/Character/QuorvaneViewConfig.h"

#include "Camera/PlayerCameraManager.h"
#include "DrawDebugHelpers.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/SpringArmComponent.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"

namespace
{
	constexpr float DefaultPitchLimit = 85.f;
	constexpr float ReleasedPitchLimit = 90.f;
	constexpr float YawRangeMax = 359.f;
	constexpr float UpdateRotationDelay = 0.05f;
	constexpr float ViewSmoothTrackDelay = 0.5f;

	/** A pitch rotation that keeps the rotator's yaw and roll. */
	FRotator WithPitch(const FRotator& Rotation, double Pitch)
	{
		return FRotator(Pitch, Rotation.Yaw, Rotation.Roll);
	}
}

// Runs before the object receives its template or saved values, so what is derived here is derived
// again in PostInitProperties and PostLoad.
UQuorvaneViewConfig::UQuorvaneViewConfig(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	ScanOwnerActor();
	ZoomTarget = InitialZoom;
	LastControllerRot = ClampSettings.StartViewRot;
}

void UQuorvaneViewConfig::PostInitProperties()
{
	Super::PostInitProperties();
	EdSpringValues();
}

void UQuorvaneViewConfig::PostLoad()
{
	Super::PostLoad();
	// Saved values arrive only after construction, so the arm is looked up again and the dependent
	// values are recomputed.
	ScanOwnerActor();
	EdSpringValues();
}

#if WITH_EDITOR
void UQuorvaneViewConfig::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	EdSpringValues();
}
#endif

// Properties

void UQuorvaneViewConfig::AddViewConfigProperty(EViewConfigProperties PropertyToCheck)
{
	ViewConfigProperties |= static_cast<int32>(PropertyToCheck);
}

void UQuorvaneViewConfig::RemoveViewConfigProperty(EViewConfigProperties PropertyToCheck)
{
	ViewConfigProperties &= ~static_cast<int32>(PropertyToCheck);
}

// Needs every bit asked for: a stored 2 does not satisfy a request for 6. A request with no bits
// set is true for any configuration.
bool UQuorvaneViewConfig::HasViewConfigProperty(EViewConfigProperties PropertyToCheck) const
{
	const int32 Bits = static_cast<int32>(PropertyToCheck);
	return (ViewConfigProperties & Bits) == Bits;
}

// Spring arm

USpringArmComponent* UQuorvaneViewConfig::GetSpringArm() const
{
	return SpringArm.Get();
}

void UQuorvaneViewConfig::SetupSpringArm(USpringArmComponent* InSpringArm)
{
	SpringArm = InSpringArm ? TSoftObjectPtr<USpringArmComponent>(InSpringArm) : TSoftObjectPtr<USpringArmComponent>();
}

void UQuorvaneViewConfig::SetActivateSpringArm(bool bActivate, bool bPawnControlRotation) const
{
	if (USpringArmComponent* Arm = GetSpringArm())
	{
		Arm->bUsePawnControlRotation = bActivate && bPawnControlRotation;
		Arm->SetComponentTickEnabled(bActivate);
	}
}

// Prefers the first spring arm found on the owning actor and falls back to an arm that is itself
// an outer of this object. If neither exists, an arm set earlier stays in use.
void UQuorvaneViewConfig::ScanOwnerActor()
{
	AActor* OwnerActor = GetTypedOuter<AActor>();
	if (OwnerActor == nullptr)
	{
		return;
	}
	USpringArmComponent* Arm = OwnerActor->FindComponentByClass<USpringArmComponent>();
	if (Arm == nullptr)
	{
		Arm = GetTypedOuter<USpringArmComponent>();
	}
	if (Arm)
	{
		SetupSpringArm(Arm);
		UpdateViewConfig();
	}
}

// The arm only supplies the world. The result is the controller of player 0's pawn, which need not
// be the actor that owns the arm.
AController* UQuorvaneViewConfig::GetPawnController() const
{
	const USpringArmComponent* Arm = GetSpringArm();
	const APawn* Pawn = Arm ? UGameplayStatics::GetPlayerPawn(Arm, 0) : nullptr;
	return Pawn ? Pawn->GetController() : nullptr;
}

void UQuorvaneViewConfig::UpdateControllerRot(AController* PawnController) const
{
	if (PawnController)
	{
		PawnController->SetControlRotation(LastControllerRot);
	}
}

void UQuorvaneViewConfig::InitializeCameraRotation()
{
	LastControllerRot = CurrentClampSettings.StartViewRot;
}

// Zoom

void UQuorvaneViewConfig::ApplyZoomDelta(float ZoomDelta)
{
	const float Sign = bInvertZoomDirection ? -1.f : 1.f;
	SetZoomTarget(Sign * ZoomDelta * StepZoom + ZoomTarget);
}

void UQuorvaneViewConfig::SetZoomTarget(float InZoomTarget)
{
	// The minimum is applied last, so that it wins over a maximum below it.
	ZoomTarget = FMath::Max(FMath::Min(InZoomTarget, MaxZoom), MinZoom);
}

void UQuorvaneViewConfig::ResetZoomToInitial()
{
	// No clamp is needed here, since EdSpringValues widens the range until it contains
	// InitialZoom.
	ZoomTarget = InitialZoom;
}

void UQuorvaneViewConfig::ResetRotationToInitial()
{
	if (USpringArmComponent* Arm = GetSpringArm())
	{
		Arm->SetRelativeRotation(CurrentClampSettings.StartViewRot);
		// The controller itself is not turned here; it takes this rotation when
		// UpdateControllerRot or the delayed activation hands it over.
		LastControllerRot = CurrentClampSettings.StartViewRot;
	}
}

void UQuorvaneViewConfig::ResetInitialValues()
{
	ZoomTarget = InitialZoom;
	ResetRotationToInitial();
}

void UQuorvaneViewConfig::UpdateViewConfigTick()
{
	USpringArmComponent* Arm = GetSpringArm();
	if (Arm == nullptr || !HasViewConfigProperty(EViewConfigProperties::EVCP_UseZoom))
	{
		return;
	}
	const UWorld* World = Arm->GetWorld();
	const float DeltaSeconds = World ? World->GetDeltaSeconds() : 0.f;
	// Each call covers a share of the remaining distance: with 1000 units left, a speed of 5 and a
	// frame of 0.02 seconds, the arm moves 100. A speed of zero or less jumps to the target.
	Arm->TargetArmLength = FMath::FInterpTo(Arm->TargetArmLength, ZoomTarget, DeltaSeconds, InterpZoom);
}

// Limits

void UQuorvaneViewConfig::ClampCameraRotation(bool bClamp)
{
	UWorld* World = GetWorld();
	APlayerCameraManager* CameraManager = World ? UGameplayStatics::GetPlayerCameraManager(World, 0) : nullptr;
	if (CameraManager == nullptr)
	{
		return;
	}
	const FClampSettings& Limits = CurrentClampSettings;
	// Only a pair of zeros means that no limit was given. With Up at 0 and Down at 40, the pitch
	// is held between 0 and 40.
	const bool bDefaultPitch = Limits.UpClampAngle == 0.f && Limits.DownClampAngle == 0.f;
	CameraManager->ViewPitchMin = bClamp ? (bDefaultPitch ? -DefaultPitchLimit : -Limits.UpClampAngle) : -ReleasedPitchLimit;
	CameraManager->ViewPitchMax = bClamp ? (bDefaultPitch ? DefaultPitchLimit : Limits.DownClampAngle) : ReleasedPitchLimit;

	float YawMin = 0.f;
	float YawMax = YawRangeMax;
	if (bClamp && (Limits.LeftClampAngle != 0.f || Limits.RightClampAngle != 0.f))
	{
		// LastControllerRot must be current before this point. With a reference of 30 and 75 to
		// each side, the minimum of -45 becomes 315 and the maximum is 105: a minimum above the
		// maximum means that the range runs through zero.
		const float ReferenceYaw = static_cast<float>(LastControllerRot.Yaw);
		YawMin = ReferenceYaw - Limits.LeftClampAngle;
		YawMin += YawMin < 0.f ? 360.f : 0.f;
		YawMax = ReferenceYaw + Limits.RightClampAngle;
		YawMax -= YawMax > 360.f ? 360.f : 0.f;
	}
	CameraManager->ViewYawMin = YawMin;
	CameraManager->ViewYawMax = YawMax;
}

void UQuorvaneViewConfig::SetDownClampAngle(float InDownClampAngle)
{
	// Changes the working copy alone. BeginPlayViewConfig overwrites it with the authored angle,
	// and so does AutoFixDownClampAngle when it applies its result.
	CurrentClampSettings.DownClampAngle = InDownClampAngle;
	if (HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle))
	{
		ClampCameraRotation(true);
	}
}

void UQuorvaneViewConfig::SetUpClampAngle(float InUpClampAngle)
{
	CurrentClampSettings.UpClampAngle = InUpClampAngle;
	if (HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle))
	{
		ClampCameraRotation(true);
	}
}

void UQuorvaneViewConfig::SetStartViewRotation(FRotator InStartViewRot)
{
	// Writes the authored settings; the working copy that the resets read stays as it is.
	ClampSettings.StartViewRot = InStartViewRot;
}

// Looks for ground near the camera and turns the highest point found into a down limit, so that
// the view stops before the camera sinks into it. Returns the measured angle, the authored one if
// no ground is found, or -1 without an arm or world.
float UQuorvaneViewConfig::AutoFixDownClampAngle(FAutoFixedAngleOptions Options)
{
	USpringArmComponent* Arm = GetSpringArm();
	UWorld* World = Arm ? Arm->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return -1.f;
	}
	// Options is a copy, so the caller's list stays intact, but its entries are not used: only the
	// arm's owner is ignored.
	Options.IgnoreActors.Reset();
	Options.IgnoreActors.Add(Arm->GetOwner());

	const auto SphereTrace = [&](const FVector& Start, const FVector& End, FHitResult& OutHit)
	{
		const bool bHit = UKismetSystemLibrary::SphereTraceSingle(Arm, Start, End, Options.VisionSphereRadius, Options.TraceChannel, Options.bTraceComplex,
			Options.IgnoreActors, Options.Debug, OutHit, true, FLinearColor::Red, FLinearColor::Green, 5.f);
		return bHit && OutHit.bBlockingHit;
	};
	// Sweeps down from above and ends at the point itself, so it reports ground that reaches up to
	// the point or covers it, not ground far below.
	const auto GroundTrace = [&](const FVector& Point, FHitResult& OutHit)
	{
		return SphereTrace(Point + FVector::UpVector * Options.ExtraOffsetHeight, Point, OutHit);
	};

	const FVector CameraPoint = Arm->GetUnfixedCameraPosition() - Arm->TargetArmLength * Arm->GetTargetRotation().Vector();
	FHitResult GroundAtCamera;
	const bool bGroundAtCamera = GroundTrace(CameraPoint, GroundAtCamera);

	FHitResult Sight;
	FHitResult GroundAtSight;
	bool bGroundAtSight = false;
	const FVector ArmLocation = Arm->GetComponentLocation();
	// Something between the arm and the camera point gives a second candidate, checked for ground
	// from above in the same way.
	if (SphereTrace(ArmLocation - Options.SafeStartSpringLocationOffset * Arm->GetForwardVector(), CameraPoint, Sight))
	{
		bGroundAtSight = GroundTrace(Sight.ImpactPoint, GroundAtSight);
	}

	// The zero vector stands for no ground found. Of two candidates the higher one is taken, as it
	// is the stricter limit.
	FVector Chosen = FVector::ZeroVector;
	if (bGroundAtCamera && bGroundAtSight)
	{
		Chosen = GroundAtSight.ImpactPoint.Z > GroundAtCamera.ImpactPoint.Z ? GroundAtSight.ImpactPoint : GroundAtCamera.ImpactPoint;
	}
	else if (bGroundAtCamera || bGroundAtSight)
	{
		Chosen = bGroundAtCamera ? GroundAtCamera.ImpactPoint : GroundAtSight.ImpactPoint;
	}

	const bool bClampOn = HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle);
	if (!Chosen.IsNearlyZero())
	{
		// Ground below the arm has a negative pitch, so the sign is turned: a point 1000 ahead and
		// 1000 below gives 45.
		const float Angle = static_cast<float>(-(Chosen - ArmLocation).Rotation().Pitch);
		if (Options.bApplyAngle)
		{
			// The ground can only tighten the authored limit: with 30 authored, an angle of 45
			// leaves 30 and an angle of 10 gives 10. The outer maximum keeps the upper pitch bound
			// from falling below the lower one: with Up at 10, an angle of -15 becomes -10.
			CurrentClampSettings.DownClampAngle = FMath::Max(FMath::Min(ClampSettings.DownClampAngle, Angle), -CurrentClampSettings.UpClampAngle);
			if (bClampOn)
			{
				ClampCameraRotation(true);
			}
		}
		return Angle;
	}
	if (Options.bApplyAngle)
	{
		// Without ground, a limit narrowed by an earlier call is opened again to the authored
		// angle.
		CurrentClampSettings.DownClampAngle = ClampSettings.DownClampAngle;
		if (bClampOn)
		{
			ClampCameraRotation(true);
		}
	}
	return ClampSettings.DownClampAngle;
}

// Activation

void UQuorvaneViewConfig::ActivateViewConfig(bool bEnableTick)
{
	USpringArmComponent* Arm = GetSpringArm();
	if (Arm == nullptr)
	{
		return;
	}
	// Called with false as well, so that limits left by another configuration are released when
	// this one does not clamp.
	ClampCameraRotation(HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle));
	if (HasViewConfigProperty(EViewConfigProperties::EVCP_UseSmoothCamera))
	{
		Arm->bEnableCameraLag = bUseSmoothCamera;
		Arm->bEnableCameraRotationLag = bUseRotationSmooth;
		Arm->CameraLagSpeed = LagMovement;
		Arm->CameraRotationLagSpeed = LagRotation;
	}
	if (bEnableTick)
	{
		Arm->bUsePawnControlRotation = true;
		Arm->SetComponentTickEnabled(true);
	}
}

void UQuorvaneViewConfig::UpdateViewConfig()
{
	USpringArmComponent* Arm = GetSpringArm();
	if (Arm == nullptr)
	{
		return;
	}
	if (HasViewConfigProperty(EViewConfigProperties::EVCP_UseZoom))
	{
		ZoomTarget = InitialZoom;
		// The length is set along with the target, so the arm jumps to it instead of being
		// interpolated by UpdateViewConfigTick.
		Arm->TargetArmLength = InitialZoom;
	}
	if (HasViewConfigProperty(EViewConfigProperties::EVCP_UseSmoothCamera))
	{
		Arm->bEnableCameraLag = bUseSmoothCamera;
		Arm->bEnableCameraRotationLag = bUseRotationSmooth;
		Arm->CameraLagSpeed = LagMovement;
		Arm->CameraRotationLagSpeed = LagRotation;
	}
}

void UQuorvaneViewConfig::ActivateViewConfigWithDelay(AController* PawnController)
{
	UWorld* World = PawnController ? PawnController->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	FTimerManager& TimerManager = World->GetTimerManager();
	TimerManager.ClearTimer(SmoothTrackTimer);
	TimerManager.ClearTimer(UpdateRotationTimer);
	// The controller may be gone by the time the timer fires: it is handed over weakly.
	const TWeakObjectPtr<AController> WeakController(PawnController);
	TimerManager.SetTimer(UpdateRotationTimer,
		FTimerDelegate::CreateWeakLambda(this, [this, WeakController]() { UpdateRotationTimerFunction(WeakController.Get()); }), UpdateRotationDelay, false);
	TimerManager.SetTimer(SmoothTrackTimer, FTimerDelegate::CreateWeakLambda(this, [this]() { SmoothTrackTimerFunction(); }), ViewSmoothTrackDelay, false);
}

// The stored rotation goes to the controller first, then the limits are measured from that same
// yaw, and last the arm begins to follow. If the controller is gone, the other two steps still
// take place.
void UQuorvaneViewConfig::UpdateRotationTimerFunction(AController* PawnController)
{
	if (IsValid(PawnController))
	{
		PawnController->SetControlRotation(LastControllerRot);
	}
	if (HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle))
	{
		ClampCameraRotation(true);
	}
	if (USpringArmComponent* Arm = GetSpringArm())
	{
		Arm->bUsePawnControlRotation = true;
		Arm->SetComponentTickEnabled(true);
	}
}

void UQuorvaneViewConfig::SmoothTrackTimerFunction() const
{
	if (USpringArmComponent* Arm = GetSpringArm())
	{
		Arm->bEnableCameraLag = bUseMovementSmooth;
		Arm->bEnableCameraRotationLag = bUseRotationSmooth;
	}
}

void UQuorvaneViewConfig::BeginPlayViewConfig()
{
	// The copy comes first because the steps below read and change the working settings; limits
	// altered during an earlier run are dropped here.
	CurrentClampSettings = ClampSettings;
	ZoomTarget = InitialZoom;
	USpringArmComponent* Arm = GetSpringArm();
	if (Arm == nullptr)
	{
		return;
	}
	Arm->TargetArmLength = InitialZoom;
	if (HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle))
	{
		// StartAngle counts downwards: 30 becomes a pitch of -30, which puts the camera above the
		// arm's origin and looking down.
		Arm->SetRelativeRotation(WithPitch(Arm->GetRelativeRotation(), -CurrentClampSettings.StartAngle));
		// Control rotation is in world space, so the component's world rotation is stored, not the
		// relative one just set.
		LastControllerRot = Arm->GetComponentRotation();
		CurrentClampSettings.StartViewRot = LastControllerRot;
	}
	// Still until activation.
	Arm->bUsePawnControlRotation = false;
	Arm->SetComponentTickEnabled(false);
}

void UQuorvaneViewConfig::DeactivateViewConfig()
{
	AController* PawnController = GetPawnController();
	if (PawnController == nullptr)
	{
		return;
	}
	// Read before the arm is released, so that a later activation can return to the view the user
	// left.
	LastControllerRot = PawnController->GetControlRotation();
	if (USpringArmComponent* Arm = GetSpringArm())
	{
		Arm->bUsePawnControlRotation = false;
		Arm->SetComponentTickEnabled(false);
	}
	ClampCameraRotation(false);
}

// Editing

void UQuorvaneViewConfig::EdSpringValues()
{
	ZoomTarget = InitialZoom;
	MaxZoom = FMath::Max(MaxZoom, InitialZoom);
	MinZoom = FMath::Min(MinZoom, InitialZoom);

	USpringArmComponent* Arm = GetSpringArm();
	if (Arm == nullptr)
	{
		return;
	}
	Arm->TargetArmLength = InitialZoom;
	if (HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle))
	{
		Arm->SetRelativeRotation(WithPitch(Arm->GetRelativeRotation(), -ClampSettings.StartAngle));
		LastControllerRot = Arm->GetComponentRotation();
		ClampSettings.StartViewRot = LastControllerRot;
	}

	UWorld* World = Arm->GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// Flushed before the flag is checked, so switching the debug display off also removes the
	// cones already drawn.
	FlushPersistentDebugLines(World);
	if (!bDebugClampAngles || GEngine == nullptr)
	{
		return;
	}
	const FVector Origin = Arm->GetComponentLocation();
	const double Yaw = Arm->GetComponentRotation().Yaw;
	const FClampSettings& Limits = ClampSettings;
	// A pair of zeros means unlimited, so it is drawn as half a turn to each side for yaw and as
	// 90 degrees each way for pitch.
	const bool bNoYawLimit = Limits.LeftClampAngle == 0.f && Limits.RightClampAngle == 0.f;
	const bool bNoPitchLimit = Limits.UpClampAngle == 0.f && Limits.DownClampAngle == 0.f;
	const float Left = bNoYawLimit ? 180.f : Limits.LeftClampAngle;
	const float Right = bNoYawLimit ? 180.f : Limits.RightClampAngle;
	const float Down = bNoPitchLimit ? 90.f : Limits.DownClampAngle;
	const float Up = bNoPitchLimit ? 90.f : Limits.UpClampAngle;
	const auto Cone = [World, &Origin](const FRotator& Direction, float HalfWidth, float HalfHeight, const FColor& Color)
	{
		DrawDebugCone(World, Origin, Direction.Vector(), 30.f, FMath::DegreesToRadians(HalfWidth), FMath::DegreesToRadians(HalfHeight), 20, Color, true, 1.f, 10,
			0.f);
	};
	// Each cone points along the middle of its range: a left limit of 75 at yaw 0 is drawn around
	// -37.5.
	Cone(FRotator(0.0, Yaw - Left / 2.0, 0.0), Left / 2.f, 0.f, FColor::Turquoise);
	Cone(FRotator(0.0, Yaw + Right / 2.0, 0.0), Right / 2.f, 0.f, FColor::Cyan);
	Cone(FRotator(-Down / 2.0, Yaw, 0.0), 0.f, Down / 2.f, FColor::Green);
	Cone(FRotator(Up / 2.0, Yaw, 0.0), 0.f, Up / 2.f, FColor::Green);
}
