#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneSettingItem.generated.h"

class UGameUserSettings;
class UQuorvaneSettingItem;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnSettingItemDirty, UQuorvaneSettingItem*, ItemReference);

/**
 * The base of a settings-screen item: one option of the game user settings, shown and edited by a Blueprint layout.
 * Setting the value marks the item dirty and then either applies it at once (bAutoApplyOnChange) or tells the
 * settings page through OnSettingItemDirty; refreshing shows the current value and clears the flag.
 */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQuorvaneSettingItem : public UUserWidget
{
	GENERATED_BODY()

public:
	/** The item's value was set since its last refresh. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "QuorvaneSettingItem")
	bool bSettingMarkDirty = false;

	/** The value was set and the item does not apply it by itself. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneSettingItem")
	FOnSettingItemDirty OnSettingItemDirty;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSettingItem",
		meta = (ToolTip = "Apply changes when the value of the item. Warning: if it's enabled could have a high cost. Recommended use a general apply"))
	bool bAutoApplyOnChange = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSettingItem",
		meta = (ToolTip = "Call the load settings from GameUserSettings on NativeOnInitialized process. Recommended use a general apply"))
	bool bUseLoadSetting = false;

	/** Shows the current value of the game user settings and clears the dirty flag. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "QuorvaneSettingItem")
	void RefreshSetting();

	/** Applies the pending value to the game and saves the settings. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "QuorvaneSettingItem")
	void ApplySetting();

	/** Writes the shown value into the game user settings (not yet applied), marks the item dirty, then applies or reports it. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "QuorvaneSettingItem")
	void SetSetting();

	/** Saves the game user settings. */
	UFUNCTION(BlueprintNativeEvent, Category = "QuorvaneSettingItem")
	void SaveSetting();

	/** Reads the stored game user settings once per process when bUseLoadSetting asks for it. */
	UFUNCTION(BlueprintNativeEvent, Category = "QuorvaneSettingItem")
	void LoadSetting();

	virtual void RefreshSetting_Implementation();
	virtual void ApplySetting_Implementation();
	virtual void SetSetting_Implementation();
	virtual void SaveSetting_Implementation();
	virtual void LoadSetting_Implementation();

	/** The engine's game user settings. */
	static UGameUserSettings* GetGameUserSetting();

protected:
	virtual void NativeOnInitialized() override;

	/** A setting item read the stored game user settings already, in this process. */
	static bool bLoadedSettings;
};
