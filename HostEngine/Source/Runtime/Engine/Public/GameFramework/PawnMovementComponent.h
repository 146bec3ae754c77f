#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "PawnMovementComponent.generated.h"

class APawn;

/** Moves its pawn from the movement input the pawn collects; the input is pending until consumed. */
UCLASS(Abstract)
class ENGINE_API UPawnMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	APawn* GetPawnOwner() const;

	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	virtual void AddInputVector(FVector WorldVector, bool bForce = false);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	FVector GetPendingInputVector() const;
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	FVector GetLastInputVector() const;
	/** Takes the pending input, leaving none. */
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	virtual FVector ConsumeInputVector();
};
