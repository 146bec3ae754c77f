/*
 * Links a pawn to the controller that drives it and gathers the movement input meant for it.
 * Possession sets the controller, a client restart then builds the input component for a local
 * player, and losing the controller removes that component and the pending input. Movement input
 * adds up in one vector until it is consumed. Pawns may also spawn their own AI controller at
 * initialization.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "EngineLog.h"
#include "GameFramework/Controller.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"

namespace
{
	/** The engine's AI controller class; it lives in a module above this one, so it is found by its path. */
	UClass* FindDefaultAIControllerClass()
	{
		// FindObject does not load anything, so the result is null while that module's class is
		// not in memory; SpawnDefaultController then does nothing.
		return FindObject<UClass>(nullptr, TEXT("/Script/AIModule.AIController"));
	}
}

APawn::APawn(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
	AIControllerClass = FindDefaultAIControllerClass();
}

bool APawn::IsPlayerControlled() const
{
	return Controller && Controller->IsPlayerController();
}

bool APawn::IsLocallyControlled() const
{
	return Controller && Controller->IsLocalController();
}

void APawn::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	UWorld* World = GetWorld();
	// The pawn may have been destroyed during the Super call, and worlds that are not game worlds
	// get no controllers.
	if (!IsValid(this) || World == nullptr || !World->IsGameWorld())
	{
		return;
	}
	// While the world is still starting up, its actors count as placed; later ones count as
	// spawned.
	const bool bPlacedInWorld = World->bStartup;
	if (AutoPossessAI == EAutoPossessAI::PlacedInWorldOrSpawned || (AutoPossessAI == EAutoPossessAI::PlacedInWorld && bPlacedInWorld)
		|| (AutoPossessAI == EAutoPossessAI::Spawned && !bPlacedInWorld))
	{
		SpawnDefaultController();
	}
}

void APawn::SpawnDefaultController()
{
	UWorld* World = GetWorld();
	// A pawn that already has a controller keeps it.
	if (Controller != nullptr || World == nullptr)
	{
		return;
	}
	UClass* ControllerClass = AIControllerClass.Get();
	if (ControllerClass == nullptr)
	{
		return;
	}
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = this;
	// Something overlapping the pawn's position must not stop the controller from spawning.
	SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	SpawnInfo.OverrideLevel = GetLevel();
	// The controller is created at run time and must not be saved with the level.
	SpawnInfo.ObjectFlags = (EObjectFlags)(SpawnInfo.ObjectFlags | RF_Transient);
	if (AController* NewController = World->SpawnActor<AController>(ControllerClass, GetActorLocation(), GetActorRotation(), SpawnInfo))
	{
		NewController->Possess(this);
	}
}

void APawn::PossessedBy(AController* NewController)
{
	SetOwner(NewController);
	Controller = NewController;
}

// Clears everything tied to the old controller, so that the next one starts without its bindings
// or leftover movement.
void APawn::UnPossessed()
{
	SetOwner(nullptr);
	Controller = nullptr;
	DestroyPlayerInputComponent();
	ConsumeMovementInputVector();
}

void APawn::Restart()
{
	if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
	{
		MovementComponent->StopMovementImmediately();
	}
	ConsumeMovementInputVector();
}

// Needs Controller to be set already, since only a local player controller gets an input
// component. An existing component is kept, so a second restart does not bind the input twice.
void APawn::PawnClientRestart()
{
	Restart();
	const APlayerController* PlayerController = Cast<APlayerController>(Controller);
	if (PlayerController && PlayerController->IsLocalController() && InputComponent == nullptr)
	{
		InputComponent = CreatePlayerInputComponent();
		if (InputComponent)
		{
			SetupPlayerInputComponent(InputComponent);
			InputComponent->RegisterComponent();
		}
	}
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
	return NewObject<UInputComponent>(this, UInputSettings::GetDefaultInputComponentClass(), FName(TEXT("PawnInputComponent0")));
}

void APawn::DestroyPlayerInputComponent()
{
	if (InputComponent)
	{
		InputComponent->DestroyComponent();
		InputComponent = nullptr;
	}
}

void APawn::Destroyed()
{
	// The controller is released before the base class handles the destruction, so it does not
	// keep a destroyed pawn.
	DetachFromControllerPendingDestroy();
	Super::Destroyed();
}

void APawn::DetachFromControllerPendingDestroy()
{
	if (Controller && Controller->GetPawn() == this)
	{
		Controller->PawnPendingDestroy(this);
		// PawnPendingDestroy may already have unpossessed this pawn, as the player controller's
		// version does, and UnPossessed clears Controller; hence the second test.
		if (Controller)
		{
			Controller->UnPossess();
			Controller = nullptr;
		}
	}
}

FRotator APawn::GetControlRotation() const
{
	return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

// Axes that do not follow the controller keep the actor's own angle. With only yaw enabled, a
// control rotation of pitch 10 and yaw 90 turns an actor at pitch 0 and yaw 45 to pitch 0 and yaw
// 90.
void APawn::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
	if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
	{
		return;
	}
	const FRotator CurrentRotation = GetActorRotation();
	if (!bUseControllerRotationPitch)
	{
		NewControlRotation.Pitch = CurrentRotation.Pitch;
	}
	if (!bUseControllerRotationYaw)
	{
		NewControlRotation.Yaw = CurrentRotation.Yaw;
	}
	if (!bUseControllerRotationRoll)
	{
		NewControlRotation.Roll = CurrentRotation.Roll;
	}
	SetActorRotation(NewControlRotation);
}

void APawn::AddControllerYawInput(float Val)
{
	if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
	{
		// IsLocalPlayerController has established the type, which is what allows the static cast.
		static_cast<APlayerController*>(Controller.Get())->AddYawInput(Val);
	}
}

void APawn::AddControllerPitchInput(float Val)
{
	if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
	{
		static_cast<APlayerController*>(Controller.Get())->AddPitchInput(Val);
	}
}

void APawn::AddControllerRollInput(float Val)
{
	if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
	{
		static_cast<APlayerController*>(Controller.Get())->AddRollInput(Val);
	}
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	if (UPawnMovementComponent* MovementComponent = GetMovementComponent())
	{
		MovementComponent->AddInputVector(WorldDirection * ScaleValue, bForce);
	}
	else
	{
		Internal_AddMovementInput(WorldDirection * ScaleValue, bForce);
	}
}

// Input is summed, not normalised: adding (1, 0, 0) and (0, 1, 0) leaves (1, 1, 0). bForce gets
// through even while move input is ignored.
void APawn::Internal_AddMovementInput(FVector WorldAccel, bool bForce)
{
	if (bForce || !IsMoveInputIgnored())
	{
		ControlInputVector += WorldAccel;
	}
}

// Hands over the sum and keeps it as the last input. A second call with no new input returns zero
// and makes the last input zero as well.
FVector APawn::Internal_ConsumeMovementInputVector()
{
	LastControlInputVector = ControlInputVector;
	ControlInputVector = FVector::ZeroVector;
	return LastControlInputVector;
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
	return FindComponentByClass<UPawnMovementComponent>();
}
