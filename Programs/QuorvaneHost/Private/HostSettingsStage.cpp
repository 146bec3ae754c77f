/*
 * Works the sample settings page through its own widgets, so that the page's change tracking and
 * its confirm button do the applying and saving. The stage creates the page in the running game
 * world, picks two dropdown options, sets the screen percentage, clicks confirm and reads the
 * saved file back. It prints the state before, between and after these steps, and paints the page
 * once the changes are confirmed. The first step to fail leaves its reason in OutError and ends
 * the stage.
 */
#include "HostSettingsStage.h"
#include "HostStageContext.h"

#include "Blueprint/UserWidget.h"
#include "Components/ComboBoxString.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/FileManager.h"
#include "HostConsole.h"
#include "HostEngineLoop.h"
#include "HostEngineSlate.h"
#include "HostEngineWidgetSnapshot.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Settings/QuorvaneSettingCommand.h"
#include "Settings/QuorvaneSettingDropdown.h"
#include "Settings/QuorvaneSettingGeneral.h"
#include "Widgets/QrvButton.h"

namespace
{
	// The _C suffix names the class generated from the widget Blueprint, which is what LoadClass
	// needs, not the asset itself.
	const TCHAR* const SettingsPageClass = TEXT("/QuorvanePro/Samples/UI/WBP_SettingsSample.WBP_SettingsSample_C");
	const FIntPoint SettingsPageSize(460, 280);

	FString Describe(const UGameUserSettings& Settings)
	{
		const FIntPoint Resolution = Settings.GetScreenResolution();
		// The overall level is -1 when the single quality groups do not share one level.
		return FString::Printf(TEXT("%dx%d, overall quality %d, vertical sync %s"), Resolution.X, Resolution.Y, Settings.GetOverallScalabilityLevel(),
			Settings.IsVSyncEnabled() ? TEXT("on") : TEXT("off"));
	}

	/** Picks an option of a dropdown as the visitor would; false when the dropdown does not offer it. */
	bool Pick(UQuorvaneSettingGeneral& Page, const TCHAR* Item, const TCHAR* Option, FString& OutError)
	{
		// A missing widget and one of another type both give null here, and Combo then stays null
		// too, so the single test below covers these cases and a missing option.
		UQuorvaneSettingDropdown* Dropdown = Cast<UQuorvaneSettingDropdown>(Page.GetWidgetFromName(Item));
		UComboBoxString* Combo = Dropdown ? Dropdown->SettingWidget.Get() : nullptr;
		if (Combo == nullptr || Combo->FindOptionIndex(Option) == INDEX_NONE)
		{
			OutError = FString::Printf(TEXT("the settings page's %s offers no option %s"), Item, Option);
			return false;
		}
		// Read before the selection, which replaces it.
		const FString Before = Combo->GetSelectedOption();
		Combo->SelectOptionByUser(Option);
		HostConsole::PrintLine(FString::Printf(TEXT("%s: %s -> %s"), Item, *HostConsole::Escaped(Before), Option));
		return true;
	}

	/** Clicks the button with the pointer, laid out on its own. */
	void ClickSettingsButton(UQrvButton& Button)
	{
		const TSharedRef<SWidget> Slate = Button.TakeWidget();
		// Laid out alone at 120 by 36, the button needs no position on the page, and (60, 18) is
		// its centre. A change of this size has to move the pointer position with it.
		HostEngine::LayoutWidgetTree(Slate, FVector2D(120, 36));
		HostEngine::FSlatePointerInput Pointer(Slate);
		// The order matters: the pointer has to be over the button for the press, and a release
		// over the same button completes the click.
		Pointer.MouseMove(FVector2D(60, 18));
		Pointer.MouseButtonDown(EKeys::LeftMouseButton);
		Pointer.MouseButtonUp(EKeys::LeftMouseButton);
	}
}

bool RunSettingsStage(FHostStageContext& Context, FString& OutError)
{
	const FString& OutputDir = Context.OutputDir;
	HostConsole::PrintSection(FString::Printf(TEXT("Settings page %s"), SettingsPageClass));
	// No running engine gives no world, and no world or no class gives no page, so the test of
	// Page below catches all of these.
	FHostEngineLoop* Engine = FHostEngineLoop::GetRunning();
	UWorld* World = Engine ? Engine->GetGameWorld() : nullptr;
	UClass* PageClass = LoadClass<UUserWidget>(nullptr, SettingsPageClass);
	UQuorvaneSettingGeneral* Page = World && PageClass ? CreateWidget<UQuorvaneSettingGeneral>(World, PageClass) : nullptr;
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	if (Page == nullptr || Settings == nullptr)
	{
		OutError = FString::Printf(TEXT("the settings page %s could not be created"), SettingsPageClass);
		return false;
	}
	// Builds the page's Slate widgets, which also runs its construction, before any item is looked
	// up or read.
	Page->TakeWidget();
	UQuorvaneSettingCommand* ScreenPercentage = Cast<UQuorvaneSettingCommand>(Page->GetWidgetFromName(TEXT("ScreenPercentage")));
	if (Page->Btn_ApplyConfirmation == nullptr || ScreenPercentage == nullptr)
	{
		OutError = TEXT("the settings page has no confirm button or no screen-percentage item");
		return false;
	}
	HostConsole::PrintLine(FString::Printf(TEXT("%d setting items; current: %s, screen percentage %.0f"), Page->GetSettingItems().Num(), *Describe(*Settings),
		ScreenPercentage->GetScreenPercentageValue()));

	// A failed first pick skips the second; Pick has already written the reason.
	if (!Pick(*Page, TEXT("Resolution"), TEXT("1920x1080"), OutError) || !Pick(*Page, TEXT("Quality"), TEXT("High"), OutError))
	{
		return false;
	}
	const float Before = ScreenPercentage->GetScreenPercentageValue();
	ScreenPercentage->SetScreenPercentageValue(75.f);
	// The value is read back from the item instead of printing 75, so the line shows what the item
	// really holds.
	HostConsole::PrintLine(FString::Printf(TEXT("ScreenPercentage: %.0f -> %.0f"), Before, ScreenPercentage->GetScreenPercentageValue()));
	HostConsole::PrintLine(FString::Printf(TEXT("Pending changes: %s"), Page->IsSettingsMarkAsDirty() ? TEXT("yes") : TEXT("no")));

	// The pending flag is printed on both sides of this click, which shows whether confirming
	// cleared it.
	ClickSettingsButton(*Page->Btn_ApplyConfirmation);
	HostConsole::PrintLine(FString::Printf(TEXT("Confirmed: %s (confirmed resolution %dx%d); pending changes: %s"), *Describe(*Settings),
		Settings->GetLastConfirmedScreenResolution().X, Settings->GetLastConfirmedScreenResolution().Y, Page->IsSettingsMarkAsDirty() ? TEXT("yes") : TEXT("no")));

	const FString File = UGameUserSettings::GetSettingsFilename();
	FString Saved;
	// Reading from disk shows what was stored, not what the settings object holds in memory. The
	// lines are printed and not compared with the picks, so only an unreadable file fails here.
	if (!FFileHelper::LoadFileToString(Saved, *File))
	{
		OutError = FString::Printf(TEXT("the confirmed settings were not saved to %s"), *File);
		return false;
	}
	HostConsole::PrintLine(FString::Printf(TEXT("Saved settings (%s):"), *File));
	TArray<FString> Lines;
	Saved.ParseIntoArrayLines(Lines, true);
	for (const FString& Line : Lines)
	{
		HostConsole::PrintLine(TEXT("  ") + HostConsole::Escaped(Line));
	}

	// Creates the output folder with its parents, as no earlier stage need have written there.
	IFileManager::Get().MakeDirectory(*OutputDir, true);
	const FString Snapshot = FPaths::Combine(OutputDir, TEXT("ui-settings-page.png"));
	if (!HostEngine::PaintWidgetSnapshot(Page, SettingsPageSize, Snapshot))
	{
		OutError = FString::Printf(TEXT("the settings page's snapshot could not be written to %s"), *Snapshot);
		return false;
	}
	HostConsole::PrintLine(FString::Printf(TEXT("Settings page (%dx%d) written to %s"), SettingsPageSize.X, SettingsPageSize.Y, *Snapshot));
	return true;
}
