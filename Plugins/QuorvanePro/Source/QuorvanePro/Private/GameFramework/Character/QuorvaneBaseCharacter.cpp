/*
 * A character that turns look, move, zoom and touch input into controller rotation, movement and
 * calls on a view configuration, which drives the spring arm of its camera. Move, look and zoom go
 * from the input component through the _Received methods straight to the _Implementation ones.
 * Touch takes a longer way: its receivers broadcast the pawn's own events, and BeginPlay binds the
 * implementations to those. CurrentViewConfig is the configuration in force; it starts as the
 * pawn's ViewConfig, and SetViewConfig and ResetViewConfig swap it.
 */
#include "GameFramework/Character/QuorvaneBaseCharacter.h"

#include "AIController.h"
#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "Input/QuorvaneInputComponent.h"
#include "TimerManager.h"

namespace
{
	/**
	 * Axis values within 0.1 of exactly 1.0 are dropped: they come from inputs that report a held key as 1. The band
	 * includes its ends (1.1 - 1.0 is a hair above 0.1 in binary).
	 */
	bool IsOutsideDeadBand(double AxisValue)
	{
		// For example, 0.95 and 1.1 are dropped, while 0.85 and 1.2 pass.
		return FMath::Abs(AxisValue - 1.0) > 0.1 + 1e-9;
	}

	// The smooth-track step has to come before the lag settings are loaded, so the first delay
	// must stay the shorter one.
	constexpr float CharacterSmoothTrackDelay = 0.05f;
	constexpr float SpringArmParamsDelay = 0.5f;
}

AQuorvaneBaseCharacter::AQuorvaneBaseCharacter(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
	// Ticking starts off and follows possession: PossessedBy turns it on for a controller that is
	// not an AI one, UnPossessed turns it off.
	PrimaryActorTick.bStartWithTickEnabled = false;

	// The body turns with the controller's yaw but does not tilt with its pitch; looking up or
	// down is left to the spring arm.
	bUseControllerRotationPitch = false;
	bUseControllerRotationYaw = true;
	AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;

	QuorvaneInputComponent = CreateDefaultSubobject<UQuorvaneInputComponent>(TEXT("QuorvaneInputs"));
	QuorvaneInputComponent->bRegisterMovementInputs = true;
	bAutoRegisterPawnToSwitcher = true;

	SpringArmObject = CreateDefaultSubobject<USpringArmComponent>(TEXT("SpringCamera"));
	SpringArmObject->SetupAttachment(GetRootComponent());
	CameraCharObject = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraCharacter"));
	// Attached to the arm's end socket, so the camera follows the arm's length and lag.
	CameraCharObject->SetupAttachment(SpringArmObject, USpringArmComponent::SocketName);

	ViewConfig = CreateDefaultSubobject<UQuorvaneViewConfig>(TEXT("ViewConfig"));
	CurrentViewConfig = ViewConfig;
	// The configuration needs the arm, so the arm is created first. The arm settings below come
	// afterwards and therefore have the last word in this constructor.
	ViewConfig->SetupSpringArm(SpringArmObject);

	SpringArmObject->CameraLagSpeed = 10.f;
	SpringArmObject->CameraRotationLagSpeed = 6.f;
	SpringArmObject->bDoCollisionTest = false;
	SpringArmObject->bInheritPitch = true;
	SpringArmObject->bInheritYaw = true;
	SpringArmObject->bInheritRoll = false;

	SphereCameraCollision = CreateDefaultSubobject<USphereComponent>(TEXT("SphereCameraCollision"));
	SphereCameraCollision->SetupAttachment(CameraCharObject);
	SphereCameraCollision->SetSphereRadius(15.f, true);
	SphereCameraCollision->SetCanEverAffectNavigation(false);
	SphereCameraCollision->SetCollisionObjectType(ECC_Pawn);
	// The sphere takes part in queries only and pushes nothing. It ignores every channel except
	// the camera channel, which it blocks, so just those traces and sweeps hit it.
	SphereCameraCollision->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	SphereCameraCollision->SetCollisionResponseToAllChannels(ECR_Ignore);
	SphereCameraCollision->SetCollisionResponseToChannel(ECC_Camera, ECR_Block);

	// The walk speed MovementSpeedMultiplier scales: a slow, steady visit.
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->MaxWalkSpeed = 140.f;
	}
}

void AQuorvaneBaseCharacter::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// A configuration copied from a Blueprint's defaults or set in the level still names the arm of the template
	// it came from, or none: it drives this pawn's own arm.
	if (ViewConfig && ViewConfig->GetSpringArm() != SpringArmObject)
	{
		ViewConfig->SetupSpringArm(SpringArmObject);
		ViewConfig->EdSpringValues();
	}
	// Fills in a missing configuration only; one that is already set stays until BeginPlay.
	if (!CurrentViewConfig.IsValid())
	{
		CurrentViewConfig = ViewConfig;
	}
}

void AQuorvaneBaseCharacter::BeginPlay()
{
	Super::BeginPlay();
	// Play starts from the pawn's own configuration, whatever was current before.
	CurrentViewConfig = ViewConfig;
	if (ViewConfig)
	{
		ViewConfig->BeginPlayViewConfig();
	}
	// These bindings close the touch path: without them the touch receivers would broadcast, but
	// the pawn itself would not turn.
	OnPlayerTouchMoveEvent.AddUniqueDynamic(this, &AQuorvaneBaseCharacter::TouchOneMove_Implementation);
	OnPlayerTouchEvent.AddUniqueDynamic(this, &AQuorvaneBaseCharacter::TouchTab_Implementation);
	if (bAutoRegisterPawnToSwitcher)
	{
		AutoRegisterPawn_Implementation(this);
	}
}

void AQuorvaneBaseCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
	UQuorvaneInputComponent* Inputs = QuorvaneInputComponent;
	if (Inputs == nullptr)
	{
		return;
	}
	// Each possession sets the input up again: binding twice would double every input.
	Inputs->OnMoveAction.AddUniqueDynamic(this, &AQuorvaneBaseCharacter::MoveCharacter_Received);
	Inputs->OnLookAction.AddUniqueDynamic(this, &AQuorvaneBaseCharacter::LookCharacter_Received);
	Inputs->OnZoomAction.AddUniqueDynamic(this, &AQuorvaneBaseCharacter::Zoom_Received);
	Inputs->OnTouchTab.AddUniqueDynamic(this, &AQuorvaneBaseCharacter::TouchTab_Received);
	Inputs->OnOneTouchMove.AddUniqueDynamic(this, &AQuorvaneBaseCharacter::TouchOneMove_Received);
}

void AQuorvaneBaseCharacter::PossessedBy(AController* NewController)
{
	Super::PossessedBy(NewController);
	// Placed or spawned pawns get an AI controller through AutoPossessAI. For it the pawn stays
	// idle: no tick, no unblocked input and no activated view.
	if (Cast<AAIController>(NewController))
	{
		return;
	}
	// The view configuration is updated from Tick, so it stands still until this is on.
	SetActorTickEnabled(true);
	if (QuorvaneInputComponent)
	{
		QuorvaneInputComponent->BlockComponentInputs(false);
	}
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		Current->ActivateViewConfigWithDelay(NewController);
	}
}

void AQuorvaneBaseCharacter::UnPossessed()
{
	// Undoes PossessedBy before the base class clears the controller, so the configuration is
	// deactivated while the pawn still has one. When an AI controller gives way to a player, this
	// runs first and PossessedBy then turns everything on.
	SetActorTickEnabled(false);
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		Current->DeactivateViewConfig();
	}
	if (QuorvaneInputComponent)
	{
		QuorvaneInputComponent->BlockComponentInputs(true);
	}
	Super::UnPossessed();
}

void AQuorvaneBaseCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		Current->UpdateViewConfigTick();
	}
}

#if WITH_EDITOR
void AQuorvaneBaseCharacter::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	// Reacts when the ViewConfig property itself changes; an edit inside the configuration arrives
	// under the inner property's name. The arm is set before the update, which would otherwise
	// work on the old one.
	if (PropertyChangedEvent.GetPropertyName() == FName(TEXT("ViewConfig")) && ViewConfig)
	{
		ViewConfig->SetupSpringArm(SpringArmObject);
		ViewConfig->UpdateViewConfig();
	}
}
#endif

// View configuration

void AQuorvaneBaseCharacter::ApplyCurrentViewConfig() const
{
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		// A configuration from elsewhere may still name another arm, so it is pointed at this
		// pawn's arm before it is activated.
		Current->SetupSpringArm(SpringArmObject);
		Current->ActivateViewConfig(true);
	}
}

void AQuorvaneBaseCharacter::SetViewConfig(UQuorvaneViewConfig* InViewConfig)
{
	// Null is ignored and the current configuration stays; ResetViewConfig is the way back to the
	// pawn's own.
	if (InViewConfig == nullptr)
	{
		return;
	}
	CurrentViewConfig = InViewConfig;
	ApplyCurrentViewConfig();
}

void AQuorvaneBaseCharacter::ResetViewConfig()
{
	CurrentViewConfig = ViewConfig;
	ApplyCurrentViewConfig();
}

void AQuorvaneBaseCharacter::ClampCameraRotation(bool bClamp)
{
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		Current->ClampCameraRotation(bClamp);
	}
}

void AQuorvaneBaseCharacter::ResetCameraParams()
{
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		Current->SetActivateSpringArm(false, true);
	}
}

void AQuorvaneBaseCharacter::ActiveSmoothTrackCamera(bool bActivate)
{
	UWorld* World = GetWorld();
	UQuorvaneViewConfig* Current = CurrentViewConfig.Get();
	if (!bActivate)
	{
		// The present rotation becomes the start view before the clamp is released. Without a
		// controller GetControlRotation returns zero, which would overwrite the start view, hence
		// the check.
		if (Current && GetController())
		{
			Current->SetStartViewRotation(GetControlRotation());
		}
		if (Current)
		{
			Current->SetActivateSpringArm(false, true);
			Current->ClampCameraRotation(false);
		}
		return;
	}
	if (World == nullptr)
	{
		return;
	}
	FTimerManager& TimerManager = World->GetTimerManager();
	// Clearing both timers makes a repeated call restart the sequence, so only the latest call's
	// steps run.
	TimerManager.ClearTimer(SpringArmParamsTimer);
	TimerManager.ClearTimer(SmoothTrackTimer);
	// The weak lambda does not run once the pawn is gone. The configuration and controller are
	// read when the timer fires, so a change made during the delay is respected.
	TimerManager.SetTimer(SmoothTrackTimer, FTimerDelegate::CreateWeakLambda(this, [this]()
		{
			UQuorvaneViewConfig* Config = CurrentViewConfig.Get();
			if (Config == nullptr || !Config->bUseSmoothCamera || GetController() == nullptr)
			{
				return;
			}
			// The controller is turned first, then clamped if the configuration asks for it, and
			// only then does the arm start to follow the control rotation.
			Config->UpdateControllerRot(GetController());
			if (Config->HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle))
			{
				Config->ClampCameraRotation(true);
			}
			SpringArmObject->SetComponentTickEnabled(true);
			SpringArmObject->bUsePawnControlRotation = true;
		}), CharacterSmoothTrackDelay, false);
	// Runs 0.5 seconds after the call, even when the step above left early, and reads the
	// configuration that is current by then.
	TimerManager.SetTimer(SpringArmParamsTimer, FTimerDelegate::CreateWeakLambda(this, [this]() { LoadSpringArmParams(); }), SpringArmParamsDelay, false);
}

void AQuorvaneBaseCharacter::LoadSpringArmParams() const
{
	const UQuorvaneViewConfig* Current = CurrentViewConfig.Get();
	if (Current && SpringArmObject)
	{
		// Position lag and rotation lag are separate switches; their speeds were set in the
		// constructor.
		SpringArmObject->bEnableCameraLag = Current->bUseMovementSmooth;
		SpringArmObject->bEnableCameraRotationLag = Current->bUseRotationSmooth;
	}
}

// Look, move, zoom

void AQuorvaneBaseCharacter::LookCharacter_Implementation(FVector2D LookValue)
{
	const float Sign = bUsingTouch ? -1.f : 1.f;
	const float Yaw = Sign * MouseSensitivityScale_Yaw * static_cast<float>(LookValue.X);
	const float Pitch = Sign * MouseSensitivityScale_Pitch * static_cast<float>(LookValue.Y);
	// The dead band is tested on the raw axis value, before sensitivity and sign, so changing the
	// sensitivity does not move the band. Each axis is dropped on its own.
	if (IsOutsideDeadBand(LookValue.X))
	{
		AddControllerYawInput(Yaw);
	}
	if (IsOutsideDeadBand(LookValue.Y))
	{
		AddControllerPitchInput(Pitch);
	}
	LookCharacter(LookValue);
}

void AQuorvaneBaseCharacter::DoLookCharacter(FVector2D LookDelta, FVector2D Sensibility, FVector2D MaxSpeed)
{
	const float Sign = bUsingTouch ? -1.f : 1.f;
	const auto Axis = [Sign](double Delta, double Limit, double Scale)
	{
		// A limit of zero or less means no limit. A delta of 8 with limit 5 and scale 0.5 gives
		// 2.5, or -2.5 when touch is in use. The class sensitivities play no part here.
		const double Clamped = Limit > 0.0 ? FMath::Clamp(Delta, -Limit, Limit) : Delta;
		return Sign * static_cast<float>(Clamped * Scale);
	};
	if (IsOutsideDeadBand(LookDelta.X))
	{
		AddControllerYawInput(Axis(LookDelta.X, MaxSpeed.X, Sensibility.X));
	}
	if (IsOutsideDeadBand(LookDelta.Y))
	{
		AddControllerPitchInput(Axis(LookDelta.Y, MaxSpeed.Y, Sensibility.Y));
	}
}

void AQuorvaneBaseCharacter::TouchOneMove_Implementation(float DeltaMoveLength, FVector2D DeltaMove, FVector2D TouchPosition)
{
	// Two switches set the sign and cancel each other: with touch in use and no inversion, -1
	// times -1 gives +1; turning the inversion on gives -1.
	float Sign = bTouchLookInversion ? 1.f : -1.f;
	Sign *= bUsingTouch ? -1.f : 1.f;
	// Each axis is held to 5 per event so that a jump of the finger cannot spin the view: a move
	// of 12 at sensibility 0.4 gives 2, not 4.8. The dead band below still looks at the unclamped
	// move.
	const float Yaw = Sign * static_cast<float>(TouchLookSensibility.X * FMath::Clamp(DeltaMove.X, -5.0, 5.0));
	const float Pitch = Sign * static_cast<float>(TouchLookSensibility.Y * FMath::Clamp(DeltaMove.Y, -5.0, 5.0));
	if (IsOutsideDeadBand(DeltaMove.X))
	{
		AddControllerYawInput(Yaw);
	}
	if (IsOutsideDeadBand(DeltaMove.Y))
	{
		AddControllerPitchInput(Pitch);
	}
	TouchOneMove(DeltaMoveLength, DeltaMove, TouchPosition);
}

void AQuorvaneBaseCharacter::MoveCharacter_Implementation(FVector2D MoveValue)
{
	DoMoveCharacter(MoveValue);
	MoveCharacter(MoveValue);
}

void AQuorvaneBaseCharacter::DoMoveCharacter(FVector2D MoveDelta)
{
	// With a multiplier of 1, a full input of 1 becomes 0.5, about 70 of the default walk speed of
	// 140. The movement component caps input at length 1, so for one full axis a multiplier above
	// 2 adds no speed.
	const float Scale = MovementSpeedMultiplier * 0.5f;
	const USceneComponent* Root = GetRootComponent();
	// X moves forward and Y to the right, along the root's own axes, which follow the controller's
	// yaw. Values near zero add no input.
	if (FMath::Abs(MoveDelta.X) > 1e-8)
	{
		AddMovementInput(Root ? Root->GetForwardVector() : FVector::ForwardVector, static_cast<float>(MoveDelta.X) * Scale, false);
	}
	if (FMath::Abs(MoveDelta.Y) > 1e-8)
	{
		AddMovementInput(Root ? Root->GetRightVector() : FVector::RightVector, static_cast<float>(MoveDelta.Y) * Scale, false);
	}
}

void AQuorvaneBaseCharacter::DoZoomCharacter(float ZoomDelta)
{
	// Changes the zoom directly, without the flag test that Zooming_Implementation makes and
	// without calling Zooming.
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		Current->ApplyZoomDelta(ZoomDelta);
	}
}

void AQuorvaneBaseCharacter::SetZoomValue(float InValue)
{
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		// Takes an absolute zoom target, where the other zoom methods pass a change.
		Current->SetZoomTarget(InValue);
	}
}

void AQuorvaneBaseCharacter::Zooming_Implementation(float ZoomValue)
{
	UQuorvaneViewConfig* Current = CurrentViewConfig.Get();
	// Without the zoom flag the input is dropped entirely: the zoom stays and Zooming is not
	// called.
	if (Current == nullptr || !Current->HasViewConfigProperty(EViewConfigProperties::EVCP_UseZoom))
	{
		return;
	}
	Current->ApplyZoomDelta(ZoomValue);
	Zooming(ZoomValue);
}

void AQuorvaneBaseCharacter::TouchPinch_Implementation(float DeltaMove, FVector2D CenterPosition)
{
	if (UQuorvaneViewConfig* Current = CurrentViewConfig.Get())
	{
		Current->ApplyZoomDelta(DeltaMove);
	}
	// Called even when no view configuration is set, unlike in Zooming_Implementation.
	Zooming(DeltaMove);
}

void AQuorvaneBaseCharacter::TouchTab_Implementation(FVector2D TouchPosition)
{
	TouchTab(TouchPosition);
}

// Receivers of the input component

void AQuorvaneBaseCharacter::MoveCharacter_Received(FVector2D MoveValue)
{
	MoveCharacter_Implementation(MoveValue);
}

void AQuorvaneBaseCharacter::LookCharacter_Received(FVector2D LookValue)
{
	LookCharacter_Implementation(LookValue);
}

void AQuorvaneBaseCharacter::Zoom_Received(float ZoomValue)
{
	Zooming_Implementation(ZoomValue);
}

void AQuorvaneBaseCharacter::TouchTab_Received(FVector2D TouchPosition)
{
	// Touches go through the pawn's public event so that other listeners receive them as well; the
	// binding from BeginPlay leads back to TouchTab_Implementation.
	if (OnPlayerTouchEvent.IsBound())
	{
		OnPlayerTouchEvent.Broadcast(TouchPosition);
	}
}

void AQuorvaneBaseCharacter::TouchOneMove_Received(float DeltaMoveLength, FVector2D DeltaMove, FVector2D TouchPosition)
{
	// Takes the same way as the tap: the view turns through the binding to
	// TouchOneMove_Implementation, so before BeginPlay a drag has no effect on it.
	if (OnPlayerTouchMoveEvent.IsBound())
	{
		OnPlayerTouchMoveEvent.Broadcast(DeltaMoveLength, DeltaMove, TouchPosition);
	}
}
