#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneSettingGeneral.generated.h"

class UQrvButton;
class UQuorvaneSettingItem;

/** How a settings page's items apply their changes. */
UENUM(BlueprintType)
enum class ESettingApplyType : uint8
{
	ESAT_Confirmation = 0 UMETA(DisplayName = "Confirmation"),
	ESAT_AutoApply = 1 UMETA(DisplayName = "Auto Apply"),
	ESAT_Custom = 2 UMETA(DisplayName = "Custom Apply"),
};

/**
 * A whole settings page: it finds the setting items of its layout, tells them how to apply, listens for their
 * changes, and applies and saves the game user settings in one step when the visitor confirms with the optional
 * button "Btn_ApplyConfirmation".
 */
UCLASS(EditInlineNew)
class QUORVANEPROUI_API UQuorvaneSettingGeneral : public UUserWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSettingGeneral")
	ESettingApplyType SettingsApplyType = ESettingApplyType::ESAT_Confirmation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSettingGeneral", meta = (BindWidgetOptional))
	TObjectPtr<UQrvButton> Btn_ApplyConfirmation;

	/** Applies and saves every pending setting and refreshes the items, whether or not anything changed. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneSettingGeneral")
	void ApplySettings();

	/** ApplySettings when some change is pending; false (doing nothing) otherwise. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneSettingGeneral")
	bool ApplySettingsIfMarkedAsDirty();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QuorvaneSettingGeneral")
	bool IsSettingsMarkAsDirty() const;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneSettingGeneral")
	void MarkSettingsAsDirty();

	/** Every item shows the current value again. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneSettingGeneral")
	void RefreshChildrenSettingsItems();

	/** The page's items, in the order of its widget tree. */
	const TArray<UQuorvaneSettingItem*>& GetSettingItems() const { return SettingItems; }

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativeConstruct() override;

	UFUNCTION()
	void ReceivedApplyConfirmation(FName InId);

	UFUNCTION()
	void ReceivedSettingItemDirty(UQuorvaneSettingItem* Item);

private:
	/** Held by the widget tree. */
	TArray<UQuorvaneSettingItem*> SettingItems;
	bool bSettingsMarkDirty = false;
};
