#pragma once

#include "CoreMinimal.h"
#include "Settings/QuorvaneSettingItem.h"
#include "Types/SlateEnums.h"
#include "QuorvaneSettingDropdown.generated.h"

class UComboBoxString;

/** The multi-valued option a dropdown edits. */
UENUM(BlueprintType)
enum class ESettingTypeDropdown : uint8
{
	ESTD_General = 0 UMETA(DisplayName = "General"),
	ESTD_Resolution = 1 UMETA(DisplayName = "Resolution"),
	ESTD_Shadow = 2 UMETA(DisplayName = "Shadow"),
	ESTD_Shading = 3 UMETA(DisplayName = "Shading"),
	ESTD_Foliage = 4 UMETA(DisplayName = "Foliage"),
	ESTD_Texture = 5 UMETA(DisplayName = "Texture"),
	ESTD_Reflection = 6 UMETA(DisplayName = "Reflection"),
	ESTD_AA = 7 UMETA(DisplayName = "Anti Aliasing"),
	ESTD_Audio = 8 UMETA(DisplayName = "Audio"),
	ESTD_VFX = 9 UMETA(DisplayName = "Visual Effect"),
	ESTD_GIllumination = 10 UMETA(DisplayName = "Global Ilumination"),
	ESTD_PostProcess = 11 UMETA(DisplayName = "Post Process"),
	ESTD_ViewDistance = 12 UMETA(DisplayName = "View Distance"),
};

/**
 * A setting item whose combo box "SettingWidget" picks the screen resolution, the overall quality, one scalability
 * group's quality or the audio quality. Quality levels are shown with the texts of OptionsToDisplay.
 */
UCLASS(Abstract)
class QUORVANEPROUI_API UQuorvaneSettingDropdown : public UQuorvaneSettingItem
{
	GENERATED_BODY()

public:
	UQuorvaneSettingDropdown();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSettingDropdown", meta = (ExposeOnSpawn = "true"))
	ESettingTypeDropdown SettingType = ESettingTypeDropdown::ESTD_General;

	UPROPERTY(meta = (BindWidget))
	TObjectPtr<UComboBoxString> SettingWidget;

	/** The option text of each quality level. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSettingDropdown",
		meta = (EditCondition = "SettingType!=ESettingTypeDropdown::ESTD_Resolution", EditConditionHides))
	TMap<int32, FText> OptionsToDisplay;

	/** The text of a resolution's option: "<width>x<height>". */
	UFUNCTION(BlueprintNativeEvent, Category = "QuorvaneSettingDropdown")
	FString GetResolutionFormatString(FIntPoint InValueRes);
	virtual FString GetResolutionFormatString_Implementation(FIntPoint InValueRes);

	virtual void RefreshSetting_Implementation() override;
	virtual void ApplySetting_Implementation() override;
	virtual void SetSetting_Implementation() override;
	virtual void LoadSetting_Implementation() override;

	/** Builds the combo box's options: the supported resolutions (once), or the quality texts. */
	void FillUpOptions();

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativeConstruct() override;

	/** Any selection change of the combo box, by the visitor or by code, writes the selection. */
	UFUNCTION()
	void ReceivedSettingChange(FString SelectedItem, ESelectInfo::Type SelectionType);

	/** The resolution at the combo box's selected index; (0, 0) when the index lies outside the list. */
	FIntPoint GetResolutionFromSelection();
	/** The quality level whose text matches, ignoring case; -1 when none does. */
	int32 GetValueFromSetting(const FString& InValue) const;

	/** The offered resolutions, in the combo box's order. */
	TArray<FIntPoint> SupportedResolutions;
};
