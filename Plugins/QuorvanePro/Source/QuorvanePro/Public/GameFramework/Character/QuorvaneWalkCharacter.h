#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "QuorvaneWalkCharacter.generated.h"

/**
 * The interior, first-person pawn: besides looking and moving, a tap on the screen walks it to the tapped floor
 * point through the level's navigation.
 */
UCLASS(Config = Game, HideCategories = (Navigation))
class QUORVANEPRO_API AQuorvaneWalkCharacter : public AQuorvaneBaseCharacter
{
	GENERATED_BODY()

public:
	AQuorvaneWalkCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Walks to the floor point under a screen position; taps on nothing, or off the navigation, are ignored. */
	UFUNCTION(BlueprintCallable)
	void TabTouchMove(FVector2D TouchPosition);

	virtual void TouchTab_Implementation(FVector2D TouchPosition) override;

protected:
	/** The world point under the screen position, or the zero vector when nothing is hit. */
	FVector RaycastFromTouchPos(FVector2D TouchPosition) const;
	/** Asks the controller to walk to the navigation point nearest Point. */
	void MoveToProjectedNavigationPoint(FVector Point) const;
};
