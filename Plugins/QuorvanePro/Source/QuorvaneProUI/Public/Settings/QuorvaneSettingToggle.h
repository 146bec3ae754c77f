#pragma once

#include "CoreMinimal.h"
#include "Settings/QuorvaneSettingItem.h"
#include "QuorvaneSettingToggle.generated.h"

class UCheckBox;

/** The on/off option a toggle edits. */
UENUM(BlueprintType)
enum class ESettingToggleType : uint8
{
	ESTT_FullScreen = 0 UMETA(DisplayName = "Full Screen"),
	ESTT_VSync = 1 UMETA(DisplayName = "VSync"),
};

/** A setting item whose check box "SettingWidget" switches full screen (windowed full screen) or vertical sync. */
UCLASS(Abstract)
class QUORVANEPROUI_API UQuorvaneSettingToggle : public UQuorvaneSettingItem
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSettingToggle", meta = (ExposeOnSpawn = "true"))
	ESettingToggleType SettingType = ESettingToggleType::ESTT_FullScreen;

	UPROPERTY(BlueprintReadOnly, Category = "QuorvaneSettingToggle", meta = (BindWidget))
	TObjectPtr<UCheckBox> SettingWidget;

	virtual void RefreshSetting_Implementation() override;
	virtual void ApplySetting_Implementation() override;
	virtual void SetSetting_Implementation() override;
	virtual void LoadSetting_Implementation() override;

protected:
	virtual void NativeConstruct() override;

	/** The check box changed: its state goes into the game user settings. */
	UFUNCTION()
	void ReceivedSettingChange(bool bIsChecked);
};
