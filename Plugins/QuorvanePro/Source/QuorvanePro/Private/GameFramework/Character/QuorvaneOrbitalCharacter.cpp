/*
 * Moves a pawn around a scene: pan input shifts the actor itself, the control rotation turns the
 * view, and a spring arm sets the distance. A pan step is applied as it arrives and can then be
 * held inside a box measured at begin play. Automatic turning runs from Tick, gated by flags in
 * AutoOrbitSettings and MoveToConfig that other calls merely set. The orbit writes the control
 * rotation before the timed move does, so the move's rotation stands while both run. Activity
 * reports from the input subsystem stop or restart the orbit.
 */
#include "GameFramework/Character/QuorvaneOrbitalCharacter.h"

#include "Components/CapsuleComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "GameFramework/Character/OrbitalViewConfig.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "Input/QuorvaneInputSubsystem.h"
#include "QuorvaneProTags.h"

AQuorvaneOrbitalCharacter::AQuorvaneOrbitalCharacter(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	ViewConfig = CreateDefaultSubobject<UOrbitalViewConfig>(TEXT("OrbitalViewConfig"));
	// Tick compares these two pointers, so the automatic down limit can act from the start and
	// pauses while another configuration is current.
	CurrentViewConfig = ViewConfig;
	// The arm is handed over first because UQuorvaneViewConfig::EdSpringValues writes the starting
	// length and angle only to an arm it already holds.
	ViewConfig->SetupSpringArm(SpringArmObject);
	ViewConfig->EdSpringValues();

	SwitchPawnTag = TAG_QuorvanePawnOrbital;

	// The flag and GravityScale belong together: the flag picks the path in MoveCharacter, the
	// scale decides whether the pawn falls. Code that changes one at run time has to change the
	// other.
	bUsePawnGravity = false;
	MovementMultiplier = 4.5f;
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->GravityScale = 0.f;
	}
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		// Radius and half height are equal, which makes the capsule a sphere.
		Capsule->SetCapsuleSize(20.f, 20.f);
	}
}

void AQuorvaneOrbitalCharacter::PostLoad()
{
	Super::PostLoad();
}

void AQuorvaneOrbitalCharacter::BeginPlay()
{
	Super::BeginPlay();
	if (bUsePanMovement && bClampPanMovement)
	{
		// The box is centred on where the pawn stands now, so the pawn must be in its place before
		// play begins.
		StoreInitialClamp();
	}
	if (UQuorvaneInputSubsystem* Activity = UQuorvaneInputSubsystem::Get(this))
	{
		// The unique binding keeps a repeated BeginPlay from running the handler twice for one
		// report.
		Activity->OnUserIsActivatedChange.AddUniqueDynamic(this, &AQuorvaneOrbitalCharacter::OnInputInactive);
	}
}

void AQuorvaneOrbitalCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// The orbit and a move to a rotation turn the view while they are set: the pawn's own tick drives them.
	Orbit(DeltaSeconds);
	Internal_MoveToControlRotation(DeltaSeconds);
	// Only under its own configuration: a configuration handed over by an interactive spot keeps its limits.
	if (bEnableAutoFixedClampAngle && ViewConfig && GetCurrentViewConfig() == ViewConfig)
	{
		ViewConfig->AutoFixDownClampAngle(ViewConfig->AutoFixDownOptions);
	}
}

void AQuorvaneOrbitalCharacter::Destroyed()
{
	// This clears the persistent debug lines of the whole world, including the cones that
	// UQuorvaneViewConfig::EdSpringValues draws.
	FlushPersistentDebugLines(GetWorld());
	Super::Destroyed();
}

#if WITH_EDITOR
void AQuorvaneOrbitalCharacter::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	if (PropertyChangedEvent.GetPropertyName() == FName(TEXT("bUsePawnGravity")))
	{
		if (UCharacterMovementComponent* Movement = GetCharacterMovement())
		{
			// An edit changes only the flag, so the scale is brought into line here.
			Movement->GravityScale = bUsePawnGravity ? 1.f : 0.f;
		}
	}
}
#endif

// Pan movement

void AQuorvaneOrbitalCharacter::MoveCharacter_Implementation(FVector2D MoveValue)
{
	if (!bUsePanMovement)
	{
		return;
	}
	if (bUsePawnGravity)
	{
		Super::MoveCharacter_Implementation(MoveValue);
	}
	else
	{
		NoGravityMovement(MoveValue);
	}
	if (bClampPanMovement)
	{
		FixClampedLocation();
	}
}

// Shifts the actor along the root's own axes, X forward and Y to the right, without a sweep, so
// geometry does not stop it. With both multipliers at their values of 1 and 4.5, an X of 0.5 moves
// the pawn 2.25 units in one call.
void AQuorvaneOrbitalCharacter::NoGravityMovement(const FVector2D& MoveValue)
{
	const USceneComponent* Root = GetRootComponent();
	const FVector Forward = Root ? Root->GetForwardVector() : FVector::ForwardVector;
	const FVector Right = Root ? Root->GetRightVector() : FVector::RightVector;
	if (FMath::Abs(MoveValue.X) > 1e-8)
	{
		AddActorWorldOffset(Forward * (MovementSpeedMultiplier * MoveValue.X * MovementMultiplier));
	}
	if (FMath::Abs(MoveValue.Y) > 1e-8)
	{
		AddActorWorldOffset(Right * (MovementSpeedMultiplier * MoveValue.Y * MovementMultiplier));
	}
}

// Spans the limits to both sides of the present location: a start X of 100 with an extent of 500
// gives bounds from -400 to 600. A negative extent gives an inverted box.
void AQuorvaneOrbitalCharacter::StoreInitialClamp()
{
	const FVector Start = GetRootComponent() ? GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	MovementBoundsMax = Start + ClampExtendMovementLimits;
	MovementBoundsMin = Start - ClampExtendMovementLimits;
}

// Treats each axis separately: with X bounds from -400 to 600, a pawn at 650 goes back to 600 and
// keeps its Y and Z if those are inside.
void AQuorvaneOrbitalCharacter::FixClampedLocation()
{
	USceneComponent* Root = GetRootComponent();
	if (Root == nullptr)
	{
		return;
	}
	FVector Location = Root->GetComponentLocation();
	// The minimum is applied last, so that it wins in an inverted box.
	Location.X = FMath::Max(FMath::Min(Location.X, MovementBoundsMax.X), MovementBoundsMin.X);
	Location.Y = FMath::Max(FMath::Min(Location.Y, MovementBoundsMax.Y), MovementBoundsMin.Y);
	Location.Z = FMath::Max(FMath::Min(Location.Z, MovementBoundsMax.Z), MovementBoundsMin.Z);
	SetActorLocation(Location, false, nullptr, ETeleportType::None);
}

// Orbit and activity

void AQuorvaneOrbitalCharacter::StartOrbit(bool bStartWithTransition)
{
	AutoOrbitSettings.bGettingToReferenceStartPoint = bStartWithTransition;
	if (bStartWithTransition)
	{
		AutoOrbitSettings.InitialControlRotation = GetControlRotation();
		AutoOrbitSettings.TransitionTime = 0.f;
		AutoOrbitSettings.TransitionStartArmLength = SpringArmObject ? SpringArmObject->TargetArmLength : 0.f;
		return;
	}
	AutoOrbitSettings.bAutoOrbitEnabled = true;
	// Seeding from the present view lets Orbit add to the current yaw instead of jumping to an old
	// one.
	OrbitRotation = GetControlRotation();
}

void AQuorvaneOrbitalCharacter::OnInputActive()
{
	OnInputInactive(true);
}

// Handles both directions: true means the user is active and stops the orbit, false starts it
// again from the current view.
void AQuorvaneOrbitalCharacter::OnInputInactive(bool bIsActive)
{
	AQuorvaneBasePlayerController* PlayerController = Cast<AQuorvaneBasePlayerController>(GetController());
	if (bIsActive)
	{
		AutoOrbitSettings.bAutoOrbitEnabled = false;
		AutoOrbitSettings.bGettingToReferenceStartPoint = false;
		if (PlayerController)
		{
			PlayerController->BP_OnInputActive(AutoOrbitSettings.bFirstTimeInputActive);
		}
		// Cleared only after the call above has passed it on, so the controller can tell the first
		// activity from later ones.
		AutoOrbitSettings.bFirstTimeInputActive = false;
		return;
	}
	AutoOrbitSettings.bAutoOrbitEnabled = true;
	AutoOrbitSettings.bGettingToReferenceStartPoint = false;
	OrbitRotation = GetControlRotation();
	if (PlayerController)
	{
		PlayerController->BP_OnInputInactive();
	}
}

// Keeps its own yaw in OrbitRotation but takes pitch and roll from the controller each time, so
// looking up or down still works during the orbit. At a speed of 10, a tick of 0.5 seconds adds 5
// degrees.
void AQuorvaneOrbitalCharacter::Orbit(float DeltaTime)
{
	if (!AutoOrbitSettings.bAutoOrbitEnabled)
	{
		return;
	}
	const FRotator Control = GetControlRotation();
	OrbitRotation.Pitch = Control.Pitch;
	OrbitRotation.Roll = Control.Roll;
	OrbitRotation.Yaw += DeltaTime * AutoOrbitSettings.RotationYawSpeed;
	if (AController* PawnController = GetController())
	{
		PawnController->SetControlRotation(OrbitRotation);
	}
}

// Move to a control rotation

void AQuorvaneOrbitalCharacter::MoveToControlRotation(FMoveToDesiredControlRotationConfig ControlRotationConfig)
{
	MoveToConfig = ControlRotationConfig;
	// The start values are captured once, because the blend is computed from them by Alpha and not
	// from the last frame's result. Without this flag the caller must supply StartRotation.
	if (MoveToConfig.bInitWithPawnControlRotation)
	{
		MoveToConfig.StartRotation = GetControlRotation();
	}
	MoveToConfig.StartArmLength = SpringArmObject ? SpringArmObject->TargetArmLength : 0.f;
	MoveToConfig.Alpha = 0.f;
	MoveToConfig.bMoving = true;
}

// Advances Alpha by the share of the duration that has passed: with 2 seconds and ticks of 0.5, it
// reaches 1 in four steps. At 0.25, an arm going from 1000 to 3000 stands at 1500.
void AQuorvaneOrbitalCharacter::Internal_MoveToControlRotation(float DeltaTime)
{
	if (!MoveToConfig.bMoving)
	{
		return;
	}
	// A move of no duration ends at once; the last step lands on the end instead of passing it.
	const float Seconds = MoveToConfig.SecondsToReachDesiredControlRotation;
	MoveToConfig.Alpha = Seconds <= 0.f ? 1.f : FMath::Min(1.f, MoveToConfig.Alpha + DeltaTime / Seconds);

	if (AController* PawnController = GetController())
	{
		// Blending quaternions takes the short way round: from yaw 350 to yaw 10 the view turns 20
		// degrees through zero, not 340 back.
		FQuat Blend = FQuat::Slerp(MoveToConfig.StartRotation.Quaternion(), MoveToConfig.FinalControlRotation.Quaternion(), MoveToConfig.Alpha);
		Blend.Normalize();
		PawnController->SetControlRotation(Blend.ContainsNaN() ? FRotator::ZeroRotator : Blend.Rotator());
	}
	if (SpringArmObject)
	{
		SpringArmObject->TargetArmLength = MoveToConfig.StartArmLength + (MoveToConfig.FinalArmLenght - MoveToConfig.StartArmLength) * MoveToConfig.Alpha;
	}
	if (MoveToConfig.Alpha >= 1.f)
	{
		MoveToConfig.bMoving = false;
		// The end length may lie outside the zoom range (the record's own 7,250 does); clamped, the zoom would pull
		// the arm back from where the move left it.
		if (UQuorvaneViewConfig* Current = GetCurrentViewConfig())
		{
			Current->HoldZoomTarget(MoveToConfig.FinalArmLenght);
		}
	}
}
