#pragma once

#include "CoreMinimal.h"
#include "Features/InteractSpotPlacement/QrvISPTypes.h"
#include "GameplayTagContainer.h"
#include "Subsystems/WorldSubsystem.h"
#include "QrvISPWorldSubsystem.generated.h"

class AQrvInteractiveSpot;
class APawn;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnISPSelectionChanged, const TArray<AQrvInteractiveSpot*>&, ISPSelection);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnISPPlayerLocationChanged, AQrvInteractiveSpot*, ISPActor);

/**
 * The interactive spots of one world: registered when the world begins play, selected one at a time (or several
 * with multi-selection), shown and hidden as a whole or by tag. The visitor's pawn goes back to where it stood
 * when the selection began once the selection is empty again.
 */
UCLASS(meta = (DisplayName = "InteractSpotPlacementSystem"))
class QUORVANEPRO_API UQrvISPWorldSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	/** The world's instance; null for a null world. */
	static UQrvISPWorldSubsystem* Get(const UWorld* World);

	/** The selection changed; with the spots now selected, in selection order. */
	UPROPERTY(BlueprintAssignable, Category = "InteractSpotPlacementSystem")
	FOnISPSelectionChanged OnISPSelectionChanged;

	/** The spot the visitor stands in changed; null when the visitor left it. */
	UPROPERTY(BlueprintAssignable, Category = "InteractSpotPlacementSystem")
	FOnISPPlayerLocationChanged OnISPPlayerLocationChanged;

	/** Selects the spot: added with multi-selection, else in place of the first selected. Null is ignored. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	void SelectISP(AQrvInteractiveSpot* InSelectSpot);

	/** Unselects the spot; the pawn goes back once nothing is selected. A spot not selected is ignored. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	void UnSelectISP(AQrvInteractiveSpot* InSelectSpot);

	/** Unselects every spot; always tells the listeners, with the empty selection. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	void ClearISPSelection();

	/** Whether later selections add to the current ones; the current selection stays as it is. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	void SetMultiSelection(bool bActiveMultiSelection) { bMultiSelection = bActiveMultiSelection; }

	UFUNCTION(BlueprintPure, Category = "InteractSpotPlacementSystem")
	bool IsMultiSelectionActive() const { return bMultiSelection; }

	UFUNCTION(BlueprintPure, Category = "InteractSpotPlacementSystem")
	TArray<AQrvInteractiveSpot*> GetISPActors() const;

	UFUNCTION(BlueprintPure, Category = "InteractSpotPlacementSystem")
	TArray<AQrvInteractiveSpot*> GetISPSelectionActors() const;

	/** The registered spots whose group is one of the tags or below one of them. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	TArray<AQrvInteractiveSpot*> GetISPActorsByGroup(const FGameplayTagContainer& GroupTags) const;

	/** The visitor now stands in ISPActor; null, or the spot already stored, is ignored. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	void SetISPPlayerLocation(AQrvInteractiveSpot* ISPActor);

	/** The visitor left ISPActor; nothing when another spot is the stored one. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	void PlayerLeaveLocationISP(AQrvInteractiveSpot* ISPActor);

	/** Puts the visitor's pawn back where it stood when the selection began, with its control rotation. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	void ResetPawnTransform();

	/** Sets or clears every spot's focus bit; no component is created or removed. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem", meta = (DisplayName = "Set All ISP Focusable"))
	void SetAllISPFocusable(bool bFocusable);

	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem")
	void VisibilityAllISPActor(bool bVisible);

	/** Shows or hides the spots whose tested tag (by FilterType) is one of Tags or below one of them. */
	UFUNCTION(BlueprintCallable, Category = "InteractSpotPlacementSystem", meta = (DisplayName = "Visibility ISP By Filter"))
	void VisibilityISPByFilter(const FGameplayTagContainer& Tags, bool bVisible, EISPFilterType FilterType);

	/** Remembers the visitor's pawn location and control rotation. */
	void SavePawnTransform();

	virtual bool ShouldCreateSubsystem(UObject* Outer) const override;
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;
	virtual void OnWorldBeginPlay(UWorld& InWorld) override;

protected:
	virtual bool DoesSupportWorldType(const EWorldType::Type WorldType) const override;

private:
	APawn* GetVisitorPawn() const;
	void BroadcastSelection();

	UPROPERTY()
	TObjectPtr<AQrvInteractiveSpot> ISPPlayerLocationActor;

	UPROPERTY()
	TArray<TObjectPtr<AQrvInteractiveSpot>> ISPActors;

	UPROPERTY()
	TArray<TObjectPtr<AQrvInteractiveSpot>> ISPSelection;

	bool bMultiSelection = false;
	FTransform SavedPawnTransform = FTransform::Identity;
	FRotator SavedControlRotation = FRotator::ZeroRotator;
};
