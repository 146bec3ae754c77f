/*
 * Joins a controller to the pawn it drives and parts them again. Possess checks the pawn and
 * OnPossess makes the switch; UnPossess releases the pawn, also when the controller is destroyed
 * or its pawn is about to be. The controller joins the world's list after initialisation and
 * leaves it on destruction.
 */
#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "EngineLog.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

AController::AController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void AController::Possess(APawn* InPawn)
{
	// Null skips the checks on purpose: OnPossess then just releases the current pawn.
	if (InPawn)
	{
		if (InPawn->IsActorBeingDestroyed() || !IsValid(InPawn))
		{
			UE_LOG(LogActor, Warning, TEXT("Possess: %s cannot possess %s, which is being destroyed"), *GetName(), *InPawn->GetName());
			return;
		}
		if (InPawn->GetWorld() != GetWorld())
		{
			UE_LOG(LogActor, Warning, TEXT("Possess: %s cannot possess %s of another world"), *GetName(), *InPawn->GetName());
			return;
		}
	}
	OnPossess(InPawn);
}

void AController::UnPossess()
{
	if (Pawn)
	{
		OnUnPossess();
	}
}

void AController::OnPossess(APawn* InPawn)
{
	if (Pawn && Pawn != InPawn)
	{
		UnPossess();
	}
	if (InPawn == nullptr)
	{
		return;
	}
	// Whoever holds the pawn releases it before it is taken. Possessing one's own pawn again also
	// comes through here, so it is released and taken anew.
	if (InPawn->Controller)
	{
		InPawn->Controller->UnPossess();
	}
	InPawn->PossessedBy(this);
	SetPawn(InPawn);
	SetControlRotation(InPawn->GetActorRotation());
	InPawn->Restart();
}

void AController::OnUnPossess()
{
	if (Pawn)
	{
		// The pawn is told while Pawn still points at it; the pointer is cleared afterwards.
		Pawn->UnPossessed();
		SetPawn(nullptr);
	}
}

ACharacter* AController::GetCharacter() const
{
	return Cast<ACharacter>(Pawn);
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
	if (NewRotation.ContainsNaN())
	{
		UE_LOG(LogActor, Warning, TEXT("SetControlRotation: %s was given a rotation that is not a number"), *GetName());
		return;
	}
	ControlRotation = NewRotation;
}

bool AController::IsPlayerController() const
{
	return IsA(APlayerController::StaticClass());
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
	if (InPawn != Pawn)
	{
		return;
	}
	UnPossess();
	// A controller that plays for nobody has nothing left to do.
	Destroy();
}

void AController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UWorld* World = GetWorld(); World && IsValid(this))
	{
		World->AddController(this);
	}
}

void AController::Destroyed()
{
	// Finds no pawn when PawnPendingDestroy led here, as that has already released it.
	UnPossess();
	if (UWorld* World = GetWorld())
	{
		World->RemoveController(this);
	}
	Super::Destroyed();
}
