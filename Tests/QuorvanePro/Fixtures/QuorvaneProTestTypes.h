// Pawns, controller and game mode of the switcher tests: each records what happens to it.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/QuorvaneSwitchPawn.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "QuorvaneProTestTypes.generated.h"

inline TArray<FString>& SwitchEvents()
{
	static TArray<FString> Events;
	return Events;
}

inline void RecordSwitchEvent(const UObject* Who, const FString& What)
{
	SwitchEvents().Add((Who ? Who->GetName() : FString(TEXT("None"))) + TEXT(":") + What);
}

/** Player 0's controller with the switcher, as the visitor's controller carries it. */
UCLASS()
class ASwitchTestPlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	ASwitchTestPlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		Switcher = CreateDefaultSubobject<USwitcherPawnComponent>(TEXT("Switcher"));
	}

	virtual void BeginPlay() override
	{
		RecordSwitchEvent(this, TEXT("BeginPlay"));
		Super::BeginPlay();
	}

	UPROPERTY()
	TObjectPtr<USwitcherPawnComponent> Switcher;
};

UCLASS()
class ASwitchTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	ASwitchTestGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		PlayerControllerClass = ASwitchTestPlayerController::StaticClass();
	}
};

/** A camera pawn that registers itself with the switcher when it begins play, as the camera characters do. */
UCLASS()
class ASwitchTestPawn : public AQuorvaneSwitchPawn
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override
	{
		Super::BeginPlay();
		const bool bRegistered = AutoRegisterPawn_Implementation(this);
		RecordSwitchEvent(this, bRegistered ? TEXT("BeginPlay registered") : TEXT("BeginPlay not registered"));
	}
	virtual void OnPrePossessSwitchPawn_Implementation() override { RecordSwitchEvent(this, TEXT("OnPrePossessSwitchPawn")); }
	virtual void OnPreUnPossessSwitchPawn_Implementation() override { RecordSwitchEvent(this, TEXT("OnPreUnPossessSwitchPawn")); }
	virtual void PossessedBy(AController* NewController) override
	{
		Super::PossessedBy(NewController);
		RecordSwitchEvent(this, TEXT("PossessedBy"));
	}
	virtual void UnPossessed() override
	{
		RecordSwitchEvent(this, TEXT("UnPossessed"));
		Super::UnPossessed();
	}
};
