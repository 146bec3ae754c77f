#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputComponent.generated.h"

/**
 * Where an actor's input bindings live. The player controller and each possessed pawn have one, of the class the
 * input settings name (the input plug-in swaps in its own).
 */
UCLASS(Transient)
class ENGINE_API UInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	/** Components with higher priority get the input first. */
	int32 Priority = 0;
	/** Whether input this component received goes no further down the stack. */
	bool bBlockInput = false;
};
