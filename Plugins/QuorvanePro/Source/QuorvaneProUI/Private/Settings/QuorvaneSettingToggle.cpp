/*
 * Ties a check box to full screen or to vertical sync. Loading sets the box from the game user
 * settings, and a click writes the box back through SetSetting, after which the base class applies
 * the change or reports it as dirty.
 */
#include "Settings/QuorvaneSettingToggle.h"

#include "Components/CheckBox.h"
#include "GameFramework/GameUserSettings.h"

void UQuorvaneSettingToggle::NativeConstruct()
{
	Super::NativeConstruct();
	if (SettingWidget)
	{
		SettingWidget->OnCheckStateChanged.AddDynamic(this, &UQuorvaneSettingToggle::ReceivedSettingChange);
	}
}

void UQuorvaneSettingToggle::ReceivedSettingChange(bool bIsChecked)
{
	SetSetting();
}

void UQuorvaneSettingToggle::LoadSetting_Implementation()
{
	// The base may load the settings from disk, so it has to run before the box is filled from
	// them.
	Super::LoadSetting_Implementation();
	RefreshSetting();
}

void UQuorvaneSettingToggle::RefreshSetting_Implementation()
{
	UGameUserSettings* Settings = GetGameUserSetting();
	if (Settings && SettingWidget)
	{
		// Every mode but windowed counts as checked, so exclusive full screen also shows as on.
		// Any type other than full screen is treated as vertical sync.
		const bool bChecked = SettingType == ESettingToggleType::ESTT_FullScreen ? Settings->GetFullscreenMode() != EWindowMode::Windowed
																					: Settings->IsVSyncEnabled();
		SettingWidget->SetIsChecked(bChecked);
	}
	Super::RefreshSetting_Implementation();
}

void UQuorvaneSettingToggle::SetSetting_Implementation()
{
	UGameUserSettings* Settings = GetGameUserSetting();
	if (Settings && SettingWidget)
	{
		const bool bChecked = SettingWidget->IsChecked();
		if (SettingType == ESettingToggleType::ESTT_FullScreen)
		{
			// A visitor's full screen is the borderless one; exclusive full screen is never chosen here.
			Settings->SetFullscreenMode(bChecked ? EWindowMode::WindowedFullscreen : EWindowMode::Windowed);
		}
		else
		{
			Settings->SetVSyncEnabled(bChecked);
		}
	}
	Super::SetSetting_Implementation();
}

void UQuorvaneSettingToggle::ApplySetting_Implementation()
{
	if (UGameUserSettings* Settings = GetGameUserSetting())
	{
		// The window mode belongs to the resolution settings and vertical sync to the others, so
		// only the half that this toggle changed is applied.
		if (SettingType == ESettingToggleType::ESTT_FullScreen)
		{
			Settings->ApplyResolutionSettings(false);
		}
		else
		{
			Settings->ApplyNonResolutionSettings();
		}
	}
	// Saving is left to the base and follows the apply.
	Super::ApplySetting_Implementation();
}
