#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Features/InteractSpotPlacement/QrvISPTypes.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"
#include "QrvInteractiveSpot.generated.h"

class APawn;
class ATriggerBase;
class UBillboardComponent;
class UQrvISPActionsBase;
class UQrvISPFocusInteractComponent;
class UQrvISPPayLoad;
class UQrvISPPayLoadList;
class UQuorvaneViewConfig;
class UStaticMeshComponent;
class UWidgetComponent;

/**
 * A point of interest placed in a level: it carries a payload, may show the payload's widget and a translucent
 * box, is selected by a click or by code through the world's spot subsystem, focuses the camera on itself when
 * selected, and tells its actions object when the visitor's pawn enters or leaves its volume or its trigger volumes.
 */
UCLASS(Config = Engine, meta = (DisplayName = "Interactive Spot", PrioritizeCategories = "Interact Spot"))
class QUORVANEPRO_API AQrvInteractiveSpot : public AActor
{
	GENERATED_BODY()

	friend class UQrvISPWorldSubsystem;

public:
	AQrvInteractiveSpot(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Whether the spot is shown when play begins. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interact Spot")
	bool bStartVisible = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interact Spot")
	FGameplayTag ISPGroup;

	/** Bits of EISPActorProperties: the behaviours and components the spot uses. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interact Spot", meta = (Bitmask, BitmaskEnum = "/Script/QuorvanePro.EISPActorProperties"))
	int32 ISPActorProperties = 0;

	UPROPERTY(EditAnywhere, Category = "Interact Spot|ISP Payload")
	EISPPayloadConstruct PayloadConstructMode = EISPPayloadConstruct::EISPC_FromInstance;

	UPROPERTY(EditAnywhere, Category = "Interact Spot|ISP Payload", meta = (EditCondition = "PayloadConstructMode == EISPPayloadConstruct::EISPC_FromList", EditConditionHides))
	FGameplayTag PayloadIDInList;

	UPROPERTY(EditAnywhere, Category = "Interact Spot|ISP Payload", meta = (EditCondition = "PayloadConstructMode == EISPPayloadConstruct::EISPC_FromList", EditConditionHides))
	TObjectPtr<UQrvISPPayLoadList> PayLoadList;

	UPROPERTY(EditAnywhere, Instanced, Category = "Interact Spot|ISP Payload", meta = (EditInline, EditCondition = "PayloadConstructMode == EISPPayloadConstruct::EISPC_FromInstance", EditConditionHides))
	TObjectPtr<UQrvISPPayLoad> InstancedPayload;

	/** The Blueprint class whose instance reacts to the spot's events. */
	UPROPERTY(EditAnywhere, Category = "Interact Spot")
	TSoftClassPtr<UQrvISPActionsBase> ISPActions;

	/** Further volumes where the visitor counts as being at the spot. */
	UPROPERTY(EditAnywhere, Category = "Interact Spot")
	TArray<TObjectPtr<ATriggerBase>> ISPTriggerVolumes;

	/** Asks the world's spot subsystem to select the spot, when it is selectable and not selected yet. */
	UFUNCTION(BlueprintCallable, Category = "Interact Spot")
	void SelectISP();

	/** Asks the world's spot subsystem to unselect the spot, when it is selectable and selected. */
	UFUNCTION(BlueprintCallable, Category = "Interact Spot")
	void UnSelectISP();

	UFUNCTION(BlueprintPure, Category = "Interact Spot")
	bool IsISPSelected() const { return bIsSelected; }

	/** Focuses the camera on the spot through its focus component, whatever the flags and the selection. */
	UFUNCTION(BlueprintCallable, Category = "Interact Spot")
	void FocusISPActor();

	/** Tells the world's spot subsystem the visitor is at this spot, then the actions object (OnPawnEnter). */
	UFUNCTION(BlueprintCallable, Category = "Interact Spot")
	void SetAsPlayerLocationISP();

	/** Tells the world's spot subsystem the visitor left this spot, then the actions object (OnPawnExit). */
	UFUNCTION(BlueprintCallable, Category = "Interact Spot")
	void PlayerLeaveLocationISP();

	/** Makes InPayload the spot's payload and raises OnPayloadLoaded; null, or the current payload, changes nothing. */
	UFUNCTION(BlueprintCallable, Category = "Interact Spot")
	void SetPayload(UQrvISPPayLoad* InPayload);

	/** The payload resolved at play start or set since; null when there is none. */
	UFUNCTION(BlueprintPure, Category = "Interact Spot")
	UQrvISPPayLoad* GetPayloadFromSpot() const { return PayLoad; }

	/** Replaces the spot's own view configuration (null is ignored); the focus component keeps its own. */
	UFUNCTION(BlueprintCallable, Category = "Interact Spot")
	void SetViewConfig(UQuorvaneViewConfig* InViewConfig);

	UFUNCTION(BlueprintPure, Category = "Interact Spot")
	UQuorvaneViewConfig* GetViewConfig() const { return ViewConfig; }

	/** Whether a sphere swept from the visitor's pawn to Component first hits the pawn; false without a pawn. */
	UFUNCTION(BlueprintCallable, Category = "Interact Spot")
	bool CheckVisionLineWithPawn(USceneComponent* Component, ETraceTypeQuery Channel, float Radius = 20.f);

	/** The distance from the visitor's pawn to Component; -1 without a pawn. */
	UFUNCTION(BlueprintPure, Category = "Interact Spot")
	float GetDistanceToCamera(USceneComponent* Component) const;

	/** Places a preview camera on the focus component. */
	UFUNCTION(CallInEditor, Category = "Interact Spot")
	void PlaceCamera();

	/** Removes the focus component's preview camera. */
	UFUNCTION(CallInEditor, Category = "Interact Spot")
	void RemoveCamera();

	/** The spot was selected (bSelected) or unselected; nothing by default. */
	UFUNCTION(BlueprintNativeEvent, Category = "Interact Spot")
	void OnChangeISPSelection(bool bSelected);

	/** The spot's payload was resolved or set. */
	UFUNCTION(BlueprintImplementableEvent, Category = "Interact Spot")
	void OnPayloadLoaded(const UQrvISPPayLoad* InPayload);

	/** Bound to the begin overlap of each trigger volume. */
	UFUNCTION()
	void NotifyTriggerVolumeBeginOverlap(AActor* OverlappedActor, AActor* OtherActor);

	/** Bound to the end overlap of each trigger volume. */
	UFUNCTION()
	void NotifyTriggerVolumeEndOverlap(AActor* OverlappedActor, AActor* OtherActor);

	/** Resolves the payload from the instance or from the list (see the class comment); warns when its source is missing. */
	void LoadPayloadFromConstruct();
	/** Listens to the begin and end overlaps of the trigger volumes. */
	void BindTriggerVolumes();
	/** Whether the visitor's pawn overlaps the spot or any of its trigger volumes. */
	bool CheckForPawnInTriggerVolume() const;
	/** Creates or destroys the focus, mesh and widget components to match ISPActorProperties. */
	void UpdateUseComponents();

	bool HasISPProperty(EISPActorProperties Property) const { return (ISPActorProperties & static_cast<int32>(Property)) != 0; }
	UQrvISPFocusInteractComponent* GetFocusInteractComponent() const { return FocusInteractComponent; }
	UWidgetComponent* GetWidgetComponent() const { return WidgetComponent; }
	UStaticMeshComponent* GetMeshComponent() const { return MeshComponent; }
	UQrvISPActionsBase* GetActions() const { return Actions; }

	virtual void OnChangeISPSelection_Implementation(bool bSelected) {}

#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif
	virtual void NotifyActorBeginOverlap(AActor* OtherActor) override;
	virtual void NotifyActorEndOverlap(AActor* OtherActor) override;
	virtual void NotifyActorOnClicked(FKey ButtonPressed = EKeys::LeftMouseButton) override;
	virtual void PostActorCreated() override;
	virtual void Tick(float DeltaSeconds) override;

protected:
	virtual void BeginPlay() override;

	/** Gives the widget component the payload's widget class, then hands the widget its spot. */
	virtual void InitializeWidget();
	/** The widget component takes the payload's widget class; warns when it cannot be loaded. */
	void SetWidgetFromPayload() const;
	/** The pawn of player 0 of the spot's world, or null. */
	APawn* GetVisitorPawn() const;
	/** Has the editor show the spot's components again after they changed. */
	void RefreshEditorSelection();
	/** Builds the visual volume: a cube that only the visibility and pawn channels hit, with the spot material. */
	static void SetupVisualVolume(UStaticMeshComponent& Mesh);
	/** The screen-space widget's rendering: what a marker over the scene needs. */
	static void SetupSpotWidget(UWidgetComponent& Widget);

	UPROPERTY(EditAnywhere, Instanced, Category = "Interact Spot", meta = (EditInline))
	TObjectPtr<UQuorvaneViewConfig> ViewConfig;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Interact Spot")
	TObjectPtr<UQrvISPFocusInteractComponent> FocusInteractComponent;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Interact Spot")
	TObjectPtr<UWidgetComponent> WidgetComponent;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Interact Spot")
	TObjectPtr<UStaticMeshComponent> MeshComponent;

private:
	/** Only the world's spot subsystem changes the selection: raises the events, focuses, lights the volume. */
	void ChangeSelection(bool bSelected);

	UPROPERTY()
	TObjectPtr<UQrvISPPayLoad> PayLoad;

	UPROPERTY()
	TObjectPtr<UQrvISPActionsBase> Actions;

	bool bIsSelected = false;
};
