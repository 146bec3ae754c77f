/*
 * Brings players into the game. Login spawns a controller, which PostLogin then needs in order to
 * give the player a pawn through RestartPlayer. StartPlay has the world begin play for its actors.
 * The controller and pawn classes are settings, and where one is unset the spawn that needs it
 * does not take place.
 */
#include "GameFramework/GameModeBase.h"

#include "Engine/World.h"
#include "EngineLog.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PlayerControllerClass = APlayerController::StaticClass();
}

// Null signals failure, and only then is ErrorMessage written; it names the class, or None if no
// class is set.
APlayerController* AGameModeBase::Login(UPlayer* NewPlayer, FString& ErrorMessage)
{
	APlayerController* NewPlayerController = SpawnPlayerController();
	if (NewPlayerController == nullptr)
	{
		ErrorMessage = FString::Printf(TEXT("Failed to spawn player controller of class %s"),
			PlayerControllerClass ? *PlayerControllerClass->GetName() : TEXT("None"));
	}
	return NewPlayerController;
}

APlayerController* AGameModeBase::SpawnPlayerController()
{
	UWorld* World = GetWorld();
	UClass* ControllerClass = PlayerControllerClass.Get();
	if (World == nullptr || ControllerClass == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = nullptr;
	// Transient objects are not saved, so a controller spawned for a session stays out of the
	// level's data.
	SpawnInfo.ObjectFlags = (EObjectFlags)(SpawnInfo.ObjectFlags | RF_Transient);
	return World->SpawnActor<APlayerController>(ControllerClass, FVector::ZeroVector, FRotator::ZeroRotator, SpawnInfo);
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
	if (NewPlayer)
	{
		RestartPlayer(NewPlayer);
	}
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
	// Without a pawn class the player goes on with the pawn it has, or with none.
	if (NewPlayer == nullptr || NewPlayer->IsActorBeingDestroyed() || GetDefaultPawnClassForController(NewPlayer) == nullptr)
	{
		return;
	}
	// Identity puts the pawn at the world origin, unrotated and at unit scale.
	if (APawn* NewPawn = SpawnDefaultPawnAtTransform(NewPlayer, FTransform::Identity))
	{
		NewPlayer->Possess(NewPawn);
	}
}

APawn* AGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
	UWorld* World = GetWorld();
	UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
	// Tested here as well as in RestartPlayer, so the method can be called on its own.
	if (World == nullptr || PawnClass == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.ObjectFlags = (EObjectFlags)(SpawnInfo.ObjectFlags | RF_Transient);
	return World->SpawnActor<APawn>(PawnClass, SpawnTransform, SpawnInfo);
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController)
{
	return DefaultPawnClass.Get();
}

void AGameModeBase::StartPlay()
{
	if (UWorld* World = GetWorld())
	{
		World->NotifyActorsBeginPlay();
	}
}

bool AGameModeBase::HasMatchStarted() const
{
	const UWorld* World = GetWorld();
	// No state is kept for this: the world's own flag is the answer, and no world means false.
	return World && World->HasBegunPlay();
}
