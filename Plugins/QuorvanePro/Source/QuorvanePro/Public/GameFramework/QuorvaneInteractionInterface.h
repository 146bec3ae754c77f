#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "QuorvaneInteractionInterface.generated.h"

UINTERFACE(BlueprintType)
class UQuorvaneInteractionInterface : public UInterface
{
	GENERATED_BODY()
};

/**
 * An actor the visitor can hover and click: the player controller tells it when the cursor comes onto it and leaves
 * it, and runs its primary or secondary interaction on a click. Level content implements it, usually in Blueprints.
 */
class QUORVANEPRO_API IQuorvaneInteractionInterface
{
	GENERATED_BODY()

public:
	/** Trigger primary interaction */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Interaction", meta = (ToolTip = "Trigger primary interaction"))
	bool DoPrimaryInteraction();

	/** Trigger secondary interaction */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Interaction", meta = (ToolTip = "Trigger secondary interaction"))
	bool DoSecondaryInteraction();

	/** Communicate to the actor if is focused or not to do visual effects. e.g. useful when actor is hover */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Interaction",
		meta = (ToolTip = "Communicate to the actor if is focused or not to do visual effects. e.g. useful when actor is hover"))
	void SetFocusActor(bool bFocus);

	virtual void SetFocusActor_Implementation(bool bFocus);
	virtual bool DoSecondaryInteraction_Implementation();
	virtual bool DoPrimaryInteraction_Implementation();
};
