/*
 * Connects a local player to the game: it sets up input objects, passes keys and touches to them,
 * possesses pawns, turns the view and traces from the cursor into the world. SetPlayer starts the
 * input system, and possession restarts the pawn so that it can add its own input component. On
 * each player tick, input is processed first and the rotation it gathered is then applied to the
 * control rotation and the pawn. Cursor traces need a viewport and a camera manager and report
 * failure without them.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"
#include "Engine/HitResult.h"
#include "Slate/SceneViewport.h"

#include <cmath>

// Input modes

const FString& FInputModeUIOnly::GetDebugDisplayName() const
{
	static const FString Name(TEXT("UIOnly"));
	return Name;
}

// The viewport ignores input for the game in this mode and leaves the mouse uncaptured, so that
// the UI can use it.
void FInputModeUIOnly::ApplyInputMode(UGameViewportClient& GameViewportClient) const
{
	GameViewportClient.SetMouseLockMode(MouseLockMode);
	GameViewportClient.SetIgnoreInput(true);
	GameViewportClient.SetMouseCaptureMode(EMouseCaptureMode::NoCapture);
}

const FString& FInputModeGameAndUI::GetDebugDisplayName() const
{
	static const FString Name(TEXT("GameAndUI"));
	return Name;
}

void FInputModeGameAndUI::ApplyInputMode(UGameViewportClient& GameViewportClient) const
{
	GameViewportClient.SetMouseLockMode(MouseLockMode);
	GameViewportClient.SetIgnoreInput(false);
	GameViewportClient.SetHideCursorDuringCapture(bHideCursorDuringCapture);
	// The mouse is captured only while a button is held, which leaves the cursor free for the UI
	// the rest of the time.
	GameViewportClient.SetMouseCaptureMode(EMouseCaptureMode::CaptureDuringMouseDown);
}

const FString& FInputModeGameOnly::GetDebugDisplayName() const
{
	static const FString Name(TEXT("GameOnly"));
	return Name;
}

void FInputModeGameOnly::ApplyInputMode(UGameViewportClient& GameViewportClient) const
{
	GameViewportClient.SetMouseLockMode(EMouseLockMode::LockOnCapture);
	GameViewportClient.SetIgnoreInput(false);
	// The click that captures the mouse is kept from the game if bConsumeCaptureMouseDown is set;
	// otherwise the game receives that click as well.
	GameViewportClient.SetMouseCaptureMode(
		bConsumeCaptureMouseDown ? EMouseCaptureMode::CapturePermanently : EMouseCaptureMode::CapturePermanently_IncludingInitialMouseDown);
}

// Player controller

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
	ClickEventKeys.Add(EKeys::LeftMouseButton);
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(Player);
}

// False until SetPlayer has stored a player, and false for a player that is not a ULocalPlayer.
bool APlayerController::IsLocalController() const
{
	return Player && Player->IsA(ULocalPlayer::StaticClass());
}

// Player has to be stored before the test, since IsLocalController looks at it. The input system
// is then ready by the time the player switches to this controller.
void APlayerController::SetPlayer(UPlayer* InPlayer)
{
	if (InPlayer == nullptr)
	{
		return;
	}
	Player = InPlayer;
	if (IsLocalController())
	{
		InitInputSystem();
	}
	InPlayer->SwitchController(this);
}

// Existing input objects are reused, so calling this again does not drop bindings.
void APlayerController::InitInputSystem()
{
	if (PlayerInput == nullptr)
	{
		InitPlayerInput();
	}
	SetupInputComponent();
}

void APlayerController::InitPlayerInput()
{
	PlayerInput = NewObject<UPlayerInput>(this, UInputSettings::GetDefaultPlayerInputClass());
}

void APlayerController::TickPlayerInput(const float DeltaSeconds, const bool bGamePaused)
{
	ProcessPlayerInput(DeltaSeconds, bGamePaused);
}

void APlayerController::BuildInputStack(TArray<UInputComponent*>& InputStack)
{
	// Read from the top down: the controller's component comes last so that it gets the input first.
	APawn* ControlledPawn = GetPawn();
	if (ControlledPawn && ControlledPawn->InputComponent)
	{
		InputStack.Add(ControlledPawn->InputComponent);
	}
	if (InputComponent)
	{
		InputStack.Add(InputComponent);
	}
}

// The stack is rebuilt on each call, so a newly possessed pawn's component takes part without
// being registered anywhere.
void APlayerController::ProcessPlayerInput(const float DeltaTime, const bool bGamePaused)
{
	if (PlayerInput == nullptr)
	{
		return;
	}
	TArray<UInputComponent*> InputStack;
	BuildInputStack(InputStack);
	PlayerInput->ProcessInputStack(InputStack, DeltaTime, bGamePaused);
}

bool APlayerController::InputKey(const FInputKeyParams& Params)
{
	// A click on a component does not use up the key: it still goes to PlayerInput below, and the
	// return value depends on PlayerInput alone.
	if (bEnableClickEvents && Params.Event == IE_Pressed && (ClickEventKeys.Contains(Params.Key) || ClickEventKeys.Contains(EKeys::AnyKey)))
	{
		FHitResult Hit;
		if (GetHitResultUnderCursor(DefaultClickTraceChannel, true, Hit))
		{
			if (UPrimitiveComponent* Clicked = Hit.GetComponent())
			{
				Clicked->DispatchOnClicked(Params.Key);
			}
		}
	}
	return PlayerInput && PlayerInput->InputKey(Params);
}

bool APlayerController::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, uint32 TouchpadIndex)
{
	return PlayerInput && bEnableTouchEvents && PlayerInput->InputTouch(Handle, Type, TouchLocation, Force, TouchpadIndex);
}

void APlayerController::GetInputTouchState(ETouchIndex::Type FingerIndex, float& LocationX, float& LocationY, bool& bIsCurrentlyPressed) const
{
	// The index is checked before it reaches the Touches array; an invalid finger reads as
	// position 0, 0 and not pressed.
	if (PlayerInput && FingerIndex >= 0 && FingerIndex < EKeys::NUM_TOUCH_KEYS)
	{
		const FVector& Touch = PlayerInput->Touches[FingerIndex];
		LocationX = static_cast<float>(Touch.X);
		LocationY = static_cast<float>(Touch.Y);
		// UPlayerInput::InputTouch sets Z to 1 when a touch begins and to 0 when it ends, so Z
		// serves as the pressed flag.
		bIsCurrentlyPressed = Touch.Z != 0.0;
	}
	else
	{
		LocationX = 0.f;
		LocationY = 0.f;
		bIsCurrentlyPressed = false;
	}
}

void APlayerController::SetupInputComponent()
{
	if (InputComponent == nullptr)
	{
		InputComponent = NewObject<UInputComponent>(this, UInputSettings::GetDefaultInputComponentClass(), FName(TEXT("PC_InputComponent0")));
		if (InputComponent)
		{
			InputComponent->RegisterComponent();
		}
	}
}

void APlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// The Super call may have destroyed this controller, in which case no camera manager should be
	// spawned for it.
	if (IsValid(this))
	{
		SpawnPlayerCameraManager();
	}
}

void APlayerController::SpawnPlayerCameraManager()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Owner = this;
	SpawnInfo.ObjectFlags = (EObjectFlags)(SpawnInfo.ObjectFlags | RF_Transient);
	// An unset camera class falls back to the engine's base camera manager.
	UClass* CameraClass = PlayerCameraManagerClass ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
	PlayerCameraManager = World->SpawnActor<APlayerCameraManager>(CameraClass, SpawnInfo);
	if (PlayerCameraManager)
	{
		PlayerCameraManager->InitializeFor(this);
	}
}

// The order matters: both old links are undone first, then PossessedBy sets the pawn's Controller,
// and only then does ClientRestart run. PawnClientRestart checks that Controller to decide whether
// to create the input component, so an earlier restart would leave the pawn without input.
void APlayerController::OnPossess(APawn* PawnToPossess)
{
	if (PawnToPossess == nullptr)
	{
		return;
	}
	if (GetPawn() && GetPawn() != PawnToPossess)
	{
		UnPossess();
	}
	// This also holds when the pawn is already this controller's own; it is then released and
	// possessed afresh.
	if (PawnToPossess->Controller)
	{
		PawnToPossess->Controller->UnPossess();
	}
	PawnToPossess->PossessedBy(this);
	// The view starts out facing the way the pawn does, so a pawn that follows the control
	// rotation does not snap to an old direction.
	SetControlRotation(PawnToPossess->GetActorRotation());
	SetPawn(PawnToPossess);
	if (PawnToPossess->PrimaryActorTick.bStartWithTickEnabled)
	{
		PawnToPossess->SetActorTickEnabled(true);
	}
	ClientRestart(PawnToPossess);
}

void APlayerController::OnUnPossess()
{
	// The pawn is told while it is still this controller's pawn; the link from this side is cut
	// afterwards.
	if (APawn* OldPawn = GetPawn())
	{
		OldPawn->UnPossessed();
	}
	SetPawn(nullptr);
}

void APlayerController::ClientRestart(APawn* NewPawn)
{
	AcknowledgedPawn = NewPawn;
	if (NewPawn)
	{
		NewPawn->PawnClientRestart();
	}
}

void APlayerController::PawnPendingDestroy(APawn* InPawn)
{
	// The player stays, without a pawn.
	if (InPawn == GetPawn())
	{
		UnPossess();
	}
}

void APlayerController::Destroyed()
{
	if (PlayerCameraManager)
	{
		PlayerCameraManager->Destroy();
		PlayerCameraManager = nullptr;
	}
	// A player that has already moved to another controller must not be disconnected from it.
	if (Player && Player->PlayerController == this)
	{
		Player->SwitchController(nullptr);
	}
	Super::Destroyed();
}

void APlayerController::PlayerTick(float DeltaTime)
{
	// A tick with zero time is treated as paused. Input goes before UpdateRotation, so rotation
	// added while it is processed takes effect in the same tick.
	TickPlayerInput(DeltaTime, DeltaTime == 0.f);
	UpdateRotation(DeltaTime);
}

// The camera manager, if there is one, works out the new view rotation and may alter it; without
// one the input is simply added.
void APlayerController::UpdateRotation(float DeltaTime)
{
	FRotator DeltaRot = RotationInput;
	FRotator ViewRotation = GetControlRotation();
	if (PlayerCameraManager)
	{
		PlayerCameraManager->ProcessViewRotation(DeltaTime, ViewRotation, DeltaRot);
	}
	else
	{
		ViewRotation += DeltaRot;
	}
	SetControlRotation(ViewRotation);
	// The gathered input has been used; keeping it would turn the view again on the next tick.
	RotationInput = FRotator::ZeroRotator;
	if (APawn* ControlledPawn = GetPawn())
	{
		ControlledPawn->FaceRotation(ViewRotation, DeltaTime);
	}
}

// With legacy scales on, the input is multiplied by the yaw scale: a value of 0.5 and a scale of 2
// add 1 degree, against 0.5 with them off. Calls within one tick add up.
void APlayerController::AddYawInput(float Val)
{
	RotationInput.Yaw += Val * (GetDefault<UInputSettings>()->bEnableLegacyInputScales ? InputYawScale_DEPRECATED : 1.f);
}

void APlayerController::AddPitchInput(float Val)
{
	RotationInput.Pitch += Val * (GetDefault<UInputSettings>()->bEnableLegacyInputScales ? InputPitchScale_DEPRECATED : 1.f);
}

void APlayerController::AddRollInput(float Val)
{
	RotationInput.Roll += Val * (GetDefault<UInputSettings>()->bEnableLegacyInputScales ? InputRollScale_DEPRECATED : 1.f);
}

// The mode is applied at once and not remembered, so calling this before a local player with a
// viewport exists has no effect.
void APlayerController::SetInputMode(const FInputModeDataBase& InData)
{
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	if (LocalPlayer && LocalPlayer->ViewportClient)
	{
		InData.ApplyInputMode(*LocalPlayer->ViewportClient);
	}
}

// The mouse and the view

namespace
{
	/** Where the engine's perspective views put their near plane. */
	constexpr double NearClippingPlane = 10.0;
}

// On failure the two outputs keep whatever the caller put in them.
bool APlayerController::GetMousePosition(float& LocationX, float& LocationY) const
{
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	FVector2D Position;
	if (LocalPlayer && LocalPlayer->ViewportClient && LocalPlayer->ViewportClient->GetMousePosition(Position))
	{
		LocationX = static_cast<float>(Position.X);
		LocationY = static_cast<float>(Position.Y);
		return true;
	}
	return false;
}

// Without a viewport both sizes are 0, which DeprojectScreenPositionToWorld takes as a failure.
void APlayerController::GetViewportSize(int32& SizeX, int32& SizeY) const
{
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	FVector2D Size = FVector2D::ZeroVector;
	if (LocalPlayer && LocalPlayer->ViewportClient)
	{
		LocalPlayer->ViewportClient->GetViewportSize(Size);
	}
	SizeX = static_cast<int32>(Size.X);
	SizeY = static_cast<int32>(Size.Y);
}

// Builds a ray in view space and rotates it into the world. For a 1920x1080 viewport and a field
// of view of 90, HalfWidth is 1 and HalfHeight 0.5625; the centre (960, 540) gives the ray (1, 0,
// 0) and the top left corner (0, 0) gives (1, -1, 0.5625).
bool APlayerController::DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation, FVector& WorldDirection) const
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	GetViewportSize(SizeX, SizeY);
	if (SizeX <= 0 || SizeY <= 0 || PlayerCameraManager == nullptr)
	{
		return false;
	}
	const FMinimalViewInfo& View = PlayerCameraManager->GetCameraCacheView();
	// Keeps the tangent finite and above zero; at 180 degrees the half angle would reach 90, where
	// the tangent has no finite value.
	const double FOV = FMath::Clamp(static_cast<double>(View.FOV), 0.001, 179.9);
	const double HalfWidth = std::tan(FMath::DegreesToRadians(FOV) * 0.5);
	const double HalfHeight = HalfWidth * SizeY / SizeX;
	// The engine keeps the horizontal field of view: X forward, Y right, Z up in the view's space.
	const double NormalisedX = 2.0 * ScreenX / SizeX - 1.0;
	// Screen Y grows downwards and view Z upwards, so the sign is turned round: the top row gives
	// 1 and the bottom edge -1.
	const double NormalisedY = 1.0 - 2.0 * ScreenY / SizeY;
	const FVector ViewRay(1.0, NormalisedX * HalfWidth, NormalisedY * HalfHeight);
	const FVector WorldRay = View.Rotation.RotateVector(ViewRay);
	// The ray's forward part is 1 before normalising, so this scaling puts the point on the near
	// plane wherever it is on the screen. Using the normalised direction would pull the corners
	// closer than the plane.
	WorldLocation = View.Location + WorldRay * NearClippingPlane;
	WorldDirection = WorldRay.GetSafeNormal();
	return true;
}

bool APlayerController::DeprojectMousePositionToWorld(FVector& WorldLocation, FVector& WorldDirection) const
{
	float MouseX = 0.f;
	float MouseY = 0.f;
	return GetMousePosition(MouseX, MouseY) && DeprojectScreenPositionToWorld(MouseX, MouseY, WorldLocation, WorldDirection);
}

bool APlayerController::GetHitResultAtScreenPosition(const FVector2D ScreenPosition, const ECollisionChannel TraceChannel, bool bTraceComplex, FHitResult& HitResult) const
{
	FVector WorldOrigin;
	FVector WorldDirection;
	const UWorld* World = GetWorld();
	if (World == nullptr
		|| !DeprojectScreenPositionToWorld(static_cast<float>(ScreenPosition.X), static_cast<float>(ScreenPosition.Y), WorldOrigin, WorldDirection))
	{
		return false;
	}
	const FCollisionQueryParams Params(FName(TEXT("ClickableTrace")), bTraceComplex);
	// The trace starts at the near plane and not at the camera, and HitResultTraceDistance is
	// measured from there.
	return World->LineTraceSingleByChannel(HitResult, WorldOrigin, WorldOrigin + WorldDirection * HitResultTraceDistance, TraceChannel, Params);
}

bool APlayerController::GetHitResultUnderCursor(ECollisionChannel TraceChannel, bool bTraceComplex, FHitResult& HitResult) const
{
	float MouseX = 0.f;
	float MouseY = 0.f;
	const bool bHit = GetMousePosition(MouseX, MouseY) && GetHitResultAtScreenPosition(FVector2D(MouseX, MouseY), TraceChannel, bTraceComplex, HitResult);
	if (!bHit)
	{
		// Callers get an empty result, not one left from an earlier trace, when there is no mouse
		// position or nothing is hit.
		HitResult = FHitResult();
	}
	return bHit;
}

bool APlayerController::GetHitResultUnderCursorByChannel(ETraceTypeQuery TraceChannel, bool bTraceComplex, FHitResult& HitResult) const
{
	return GetHitResultUnderCursor(UEngineTypes::ConvertToCollisionChannel(TraceChannel), bTraceComplex, HitResult);
}
