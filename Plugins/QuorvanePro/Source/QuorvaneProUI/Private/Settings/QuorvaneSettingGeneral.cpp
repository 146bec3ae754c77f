/*
 * Gathers the setting items of a settings page and decides when their changes are applied. Each
 * item reports a change through OnSettingItemDirty, which raises one shared dirty mark; the
 * confirmation button or ApplySettingsIfMarkedAsDirty then applies and saves everything together.
 * Items that apply themselves do not report, so they leave the mark alone.
 */
#include "Settings/QuorvaneSettingGeneral.h"

#include "Blueprint/WidgetTree.h"
#include "GameFramework/GameUserSettings.h"
#include "Settings/QuorvaneSettingItem.h"
#include "Widgets/QrvButton.h"

void UQuorvaneSettingGeneral::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (WidgetTree)
	{
		TArray<UQuorvaneSettingItem*> Found;
		// Visits this widget's own tree; items inside a nested user widget are not found.
		WidgetTree->ForEachWidget([&Found](UWidget* Widget) {
			if (UQuorvaneSettingItem* Item = Cast<UQuorvaneSettingItem>(Widget))
			{
				Found.Add(Item);
			}
		});
		SettingItems = Found;
	}
	for (UQuorvaneSettingItem* Item : SettingItems)
	{
		// With the custom type each item keeps its own auto-apply flag; otherwise the page
		// overrides it.
		if (SettingsApplyType != ESettingApplyType::ESAT_Custom)
		{
			Item->bAutoApplyOnChange = SettingsApplyType == ESettingApplyType::ESAT_AutoApply;
		}
		Item->OnSettingItemDirty.AddDynamic(this, &UQuorvaneSettingGeneral::ReceivedSettingItemDirty);
	}
}

void UQuorvaneSettingGeneral::NativeConstruct()
{
	Super::NativeConstruct();
	if (Btn_ApplyConfirmation)
	{
		Btn_ApplyConfirmation->OnClickWithID.AddDynamic(this, &UQuorvaneSettingGeneral::ReceivedApplyConfirmation);
	}
}

void UQuorvaneSettingGeneral::ApplySettings()
{
	if (UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
	{
		// Applies the whole settings object, so the changes of all items take effect in one go.
		Settings->ApplySettings(false);
		Settings->SaveSettings();
	}
	bSettingsMarkDirty = false;
	RefreshChildrenSettingsItems();
}

// Returns whether anything was applied, so a caller can tell a real apply from an idle one.
bool UQuorvaneSettingGeneral::ApplySettingsIfMarkedAsDirty()
{
	if (!bSettingsMarkDirty)
	{
		return false;
	}
	ApplySettings();
	return true;
}

bool UQuorvaneSettingGeneral::IsSettingsMarkAsDirty() const
{
	return bSettingsMarkDirty;
}

void UQuorvaneSettingGeneral::MarkSettingsAsDirty()
{
	bSettingsMarkDirty = true;
}

void UQuorvaneSettingGeneral::RefreshChildrenSettingsItems()
{
	for (UQuorvaneSettingItem* Item : SettingItems)
	{
		if (Item)
		{
			// Reads the settings back into the widget, and the item drops its own dirty mark.
			Item->RefreshSetting();
		}
	}
}

void UQuorvaneSettingGeneral::ReceivedApplyConfirmation(FName InId)
{
	if (bSettingsMarkDirty)
	{
		ApplySettings();
	}
}

void UQuorvaneSettingGeneral::ReceivedSettingItemDirty(UQuorvaneSettingItem* Item)
{
	bSettingsMarkDirty = true;
}
