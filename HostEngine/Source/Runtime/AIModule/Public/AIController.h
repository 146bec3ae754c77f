#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "AIController.generated.h"

/** The controller of a pawn no player plays: what pawns that want an AI controller get by default. */
UCLASS(BlueprintType, Blueprintable)
class AIMODULE_API AAIController : public AController
{
	GENERATED_BODY()

public:
	AAIController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
