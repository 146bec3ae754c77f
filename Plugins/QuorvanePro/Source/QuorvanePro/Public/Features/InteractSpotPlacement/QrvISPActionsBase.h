#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "QrvISPActionsBase.generated.h"

class AQrvInteractiveSpot;
class APawn;

/** What a spot does on its events, written as a Blueprint subclass; the native defaults do nothing. */
UCLASS(EditInlineNew, BlueprintType, Blueprintable)
class QUORVANEPRO_API UQrvISPActionsBase : public UObject
{
	GENERATED_BODY()

public:
	/** The spot was selected (bSelected) or unselected. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "InteractSpotPlacementActions")
	void OnSelection(AQrvInteractiveSpot* Spot, bool bSelected);

	/** Raised by Blueprint code only: the spot's volume is shown or hidden. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "InteractSpotPlacementActions")
	void OnChangeVisibilityVolume(AQrvInteractiveSpot* Spot, bool bVisible);

	/** Raised by Blueprint code only: the spot's title is shown or hidden. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "InteractSpotPlacementActions")
	void OnChangeVisibilityTitle(AQrvInteractiveSpot* Spot, bool bVisible);

	/** Raised by Blueprint code only: the spot is shown or hidden. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "InteractSpotPlacementActions")
	void OnChangeVisibility(AQrvInteractiveSpot* Spot, bool bVisible);

	/** The visitor's pawn (possibly null) left the spot. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "InteractSpotPlacementActions")
	void OnPawnExit(AQrvInteractiveSpot* Spot, APawn* InPawn);

	/** The visitor's pawn (possibly null) entered the spot. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "InteractSpotPlacementActions")
	void OnPawnEnter(AQrvInteractiveSpot* Spot, APawn* InPawn);

	virtual void OnSelection_Implementation(AQrvInteractiveSpot* Spot, bool bSelected) {}
	virtual void OnChangeVisibilityVolume_Implementation(AQrvInteractiveSpot* Spot, bool bVisible) {}
	virtual void OnChangeVisibilityTitle_Implementation(AQrvInteractiveSpot* Spot, bool bVisible) {}
	virtual void OnChangeVisibility_Implementation(AQrvInteractiveSpot* Spot, bool bVisible) {}
	virtual void OnPawnExit_Implementation(AQrvInteractiveSpot* Spot, APawn* InPawn) {}
	virtual void OnPawnEnter_Implementation(AQrvInteractiveSpot* Spot, APawn* InPawn) {}
};
