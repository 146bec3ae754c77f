/*
 * Carries a setting from load to save for the concrete items: SetSetting marks the change, then
 * either applies and saves it or tells its listeners. Derived classes move the value first and
 * call the base afterwards.
 */
#include "Settings/QuorvaneSettingItem.h"

#include "GameFramework/GameUserSettings.h"

// Shared by all items, so the settings are read from disk once per process.
bool UQuorvaneSettingItem::bLoadedSettings = false;

UGameUserSettings* UQuorvaneSettingItem::GetGameUserSetting()
{
	return UGameUserSettings::GetGameUserSettings();
}

void UQuorvaneSettingItem::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	LoadSetting();
}

void UQuorvaneSettingItem::LoadSetting_Implementation()
{
	if (!bUseLoadSetting || bLoadedSettings)
	{
		return;
	}
	if (UGameUserSettings* Settings = GetGameUserSetting())
	{
		Settings->LoadSettings(false);
		// Set only after a load, so a later item can try again if no settings object existed.
		bLoadedSettings = true;
	}
}

void UQuorvaneSettingItem::RefreshSetting_Implementation()
{
	bSettingMarkDirty = false;
}

void UQuorvaneSettingItem::SetSetting_Implementation()
{
	bSettingMarkDirty = true;
	if (bAutoApplyOnChange)
	{
		ApplySetting();
	}
	else
	{
		OnSettingItemDirty.Broadcast(this);
	}
}

void UQuorvaneSettingItem::ApplySetting_Implementation()
{
	SaveSetting();
}

void UQuorvaneSettingItem::SaveSetting_Implementation()
{
	if (UGameUserSettings* Settings = GetGameUserSetting())
	{
		Settings->SaveSettings();
	}
}
