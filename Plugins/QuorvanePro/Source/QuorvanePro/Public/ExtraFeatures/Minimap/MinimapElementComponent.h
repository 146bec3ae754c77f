#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "GameplayTagContainer.h"
#include "StructUtils/InstancedStruct.h"
#include "MinimapElementComponent.generated.h"

class UMinimapWidget;
class UMinimapElementComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDynamicChanged, UMinimapElementComponent*, Component);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnIconElementInteract);

/** Puts its owner on the minimap as an icon of its type, styled by the minimap configuration. */
UCLASS(ClassGroup = "Quorvane", DefaultToInstanced, meta = (BlueprintSpawnableComponent))
class QUORVANEPRO_API UMinimapElementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMinimapElementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(BlueprintAssignable, meta = (ToolTip = "Event that notifies minimap widget that the icon dynamic parameter has changed"))
	FOnDynamicChanged OnDynamicChanged;

	/** Raised when the visitor interacts with the element's icon. */
	UPROPERTY(BlueprintAssignable)
	FOnIconElementInteract OnIconElementInteract;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MinimapElement", meta = (ToolTip = "Used to define the type of minimap icon and find its style in the Minimap Data Asset"))
	FGameplayTag MinimapIconType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapElement", meta = (InlineEditConditionToggle, ToolTip = "Allows to override the base dynamic mode of the component"))
	bool bOverrideDynamic = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapElement", meta = (EditCondition = "bOverrideDynamic"))
	bool bDynamicMinimapIcon = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapElement", meta = (EditCondition = "!bDynamicMinimapIcon", EditConditionHides, ToolTip = "If it's true the minimap icon will take the actor look (X axis) direction on display"))
	bool bUseActorLookDirection = false;

	/** Free payload for the icon widget; by default a title and a description. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapElement")
	FInstancedStruct IconElementData;

	UFUNCTION(BlueprintCallable, Category = "MinimapElement", meta = (ToolTip = "Overrides the dynamic mode with the provided one"))
	void SetDynamicIcon(bool bDynamic);

	void SetMinimapWidgetTarget(UMinimapWidget* InMinimapWidget) { MinimapWidgetTarget = InMinimapWidget; }
	/** Takes the element's dynamic mode from its icon type's settings, unless the element overrides it. */
	void InitializeMinimapElement();
	/** A copy of the settings of the element's icon type, or the defaults when there are none. */
	FMinimapIconSettings GetMinimapIcon() const;
	/** Whether the icon turns with its actor. */
	bool CanUseRotation() const { return bDynamicMinimapIcon || bUseActorLookDirection; }

protected:
	virtual void BeginPlay() override;

private:
	const UMinimapConfigAsset* GetMinimapConfig() const;

	UPROPERTY()
	TObjectPtr<UMinimapWidget> MinimapWidgetTarget;
};
