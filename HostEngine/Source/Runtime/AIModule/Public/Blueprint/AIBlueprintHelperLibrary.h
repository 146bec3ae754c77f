#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "AIBlueprintHelperLibrary.generated.h"

class AController;

UCLASS()
class AIMODULE_API UAIBlueprintHelperLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * Moves the controller's pawn to Goal with the controller's path following (made when the controller has none).
	 * Nothing (and a warning) without a controller, a pawn or a navigation system in the world.
	 */
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	static void SimpleMoveToLocation(AController* Controller, const FVector& Goal);
};
