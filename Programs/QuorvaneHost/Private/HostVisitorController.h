#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "HostVisitorController.generated.h"

/** The visitor's controller in the sample level: it carries the pawn switcher, as the twin's own controller will. */
UCLASS()
class AHostVisitorController : public APlayerController
{
	GENERATED_BODY()

public:
	AHostVisitorController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		Switcher = CreateDefaultSubobject<USwitcherPawnComponent>(TEXT("Switcher"));
	}

	UPROPERTY()
	TObjectPtr<USwitcherPawnComponent> Switcher;
};

UCLASS()
class AHostVisitorGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AHostVisitorGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		PlayerControllerClass = AHostVisitorController::StaticClass();
	}
};
