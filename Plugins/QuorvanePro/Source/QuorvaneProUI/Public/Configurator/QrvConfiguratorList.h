#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Configurator/QrvConfiguratorListElement.h"
#include "QrvConfiguratorList.generated.h"

class AQuorvaneLevelVariantSetsActor;
class UListView;
class UQuorvaneVariantHandler;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnConfiguratorElementSelected, UQrvConfiguratorListElement*, ItemSelected);

/**
 * The visitor's menu of finishes: one row per category, sub-category of the selected category or product of the
 * selected sub-category, from the level's variant handler. A category click shows its sub-categories; every click is
 * reported, and the Blueprint drives the deeper levels.
 */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQrvConfiguratorList : public UUserWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "ConfiguratorList", meta = (BindWidget))
	TObjectPtr<UListView> ListDisplay;

	/** The level shown. */
	UPROPERTY(BlueprintReadOnly, Category = "ConfiguratorList")
	EConfiguratorListElementType CurrentElementType = EConfiguratorListElementType::ECLET_Category;

	/** Every click on a row, after OnConfiguratorElementSelected. */
	UPROPERTY(BlueprintAssignable, Category = "ConfiguratorList")
	FOnConfiguratorElementSelected OnElementSelected;

	/** Back to the categories with the handler's selections cleared; waits for the handler, retrying every 0.1 s. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorList")
	void ResetToFirstLevel();

	/** Shows the given level of the current selection. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorList")
	void SetElementType(EConfiguratorListElementType ElementType);

	/** A row was clicked, before OnElementSelected. */
	UFUNCTION(BlueprintImplementableEvent, Category = "ConfiguratorList")
	void OnConfiguratorElementSelected(UQrvConfiguratorListElement* ItemSelected);

	/** Uses this level variant sets actor and goes back to the categories. */
	void SetQuorvaneLevelVariantActor(AQuorvaneLevelVariantSetsActor* Actor);

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativeConstruct() override;
	/** Lets go of the list view's clicks, so that the next construction binds them once again. */
	virtual void NativeDestruct() override;

	void CheckForLevelVariantActor();
	void RefreshDisplayList() const;
	void ReceivedItemClick(UObject* Item);

	UQuorvaneVariantHandler* GetVariantHandler() const;

	UPROPERTY(BlueprintReadOnly, Category = "QrvConfiguratorList")
	TObjectPtr<AQuorvaneLevelVariantSetsActor> QrvLevelVariantSetRef;
};
