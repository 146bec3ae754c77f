// The settings widgets over the engine's game user settings: items in each apply mode (with how often the settings
// were applied and saved), the dropdown's options and the way it maps them to levels, the screen percentage
// command, the page's confirm flow, the saved settings read back by a second start of the engine, and the sample page's
// layout.
#include "QuorvaneProUITestFixture.h"
#include "QuorvaneProUITestTypes.h"
#include "QrvButtonOnScreen.h"

#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "HostEngineBlueprintEvents.h"
#include "HostEngineSlate.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Logging/HostEngineLog.h"
#include "Settings/QuorvaneSettingCommand.h"
#include "Settings/QuorvaneSettingDropdown.h"
#include "Settings/QuorvaneSettingGeneral.h"
#include "Settings/QuorvaneSettingToggle.h"

#include <limits>

namespace
{
	using HostEngine::GetGameUserSettingsCalls;

	// The root is named SettingWidget because that is the member through which the tests reach the
	// check box or combo box. RootClass has to suit the parent, as in the pairs SetUp writes.
	FString ItemPackage(const TCHAR* Parent, const TCHAR* RootClass)
	{
		return FString::Printf(TEXT(R"({ "Blueprint": { "ParentClass": "/Script/QuorvaneProUI.%s",
			"DesignerTree": { "Root": { "Class": "%s", "Name": "SettingWidget" } } } })"), Parent, RootClass);
	}

	/** A page with a full-screen toggle, a vertical-sync toggle, a resolution and an overall-quality dropdown, and its confirm button. */
	FString PagePackage(const TCHAR* ApplyType, bool bVSyncAutoApplies)
	{
		// The two dropdowns sit in a nested row, so the page has to search its whole tree to find
		// four items. Only the vertical-sync toggle takes the auto-apply flag; the others keep
		// their class default. The item classes have to be written before this page is loaded.
		return FString::Printf(TEXT(R"({ "Blueprint": { "ParentClass": "/Script/QuorvaneProUI.QuorvaneSettingGeneral",
			"Defaults": { "SettingsApplyType": "%s" },
			"DesignerTree": { "Root": { "Class": "VerticalBox", "Name": "Column", "Children": [
				{ "Class": "/Game/UI/WBP_Toggle.WBP_Toggle_C", "Name": "FullScreen", "Properties": { "SettingType": "ESTT_FullScreen" } },
				{ "Class": "/Game/UI/WBP_Toggle.WBP_Toggle_C", "Name": "VSync", "Properties": { "SettingType": "ESTT_VSync", "bAutoApplyOnChange": %s } },
				{ "Class": "HorizontalBox", "Name": "Row", "Children": [
					{ "Class": "/Game/UI/WBP_Dropdown.WBP_Dropdown_C", "Name": "Resolution", "Properties": { "SettingType": "ESTD_Resolution" } },
					{ "Class": "/Game/UI/WBP_Dropdown.WBP_Dropdown_C", "Name": "Quality", "Properties": { "SettingType": "ESTD_General" } } ] },
				{ "Class": "/Script/QuorvaneProUI.QrvButton", "Name": "Btn_ApplyConfirmation", "Properties": { "ButtonID": "Apply" } } ] } } } })"),
			ApplyType, bVSyncAutoApplies ? TEXT("true") : TEXT("false"));
	}

	/** Clicks a check box laid out alone, as the visitor would. */
	void ClickCheckBox(UCheckBox* Box)
	{
		const TSharedRef<SWidget> Slate = Box->TakeWidget();
		// Pointer input is resolved against the laid-out geometry, so the layout has to come
		// before the first move. The point (5, 10) used below lies inside this 40 by 20 area.
		HostEngine::LayoutWidgetTree(Slate, FVector2D(40, 20));
		HostEngine::FSlatePointerInput Pointer(Slate);
		// The pointer is moved over the box first, and pressed and released at the same place,
		// which makes a full click and not just a press.
		Pointer.MouseMove(FVector2D(5, 10));
		Pointer.MouseButtonDown(EKeys::LeftMouseButton);
		Pointer.MouseButtonUp(EKeys::LeftMouseButton);
	}

	class FQuorvaneSettingsTest : public FQuorvaneProUIFixture
	{
	protected:
		void SetUp() override
		{
			// The base starts the engine; the resets and content packages below depend on it.
			FQuorvaneProUIFixture::SetUp();
			// That the stored settings were loaded is remembered beyond a single item. Forgetting
			// it here keeps a load in one test from suppressing the load another test counts.
			UQuorvaneTestSettingItem::ForgetLoadedSettings();
			HostEngine::ResetExecutedConsoleCommands();
			// Pages refer to the toggle and dropdown classes by path, and Create loads all three
			// by name, so they are written before a test builds anything.
			ASSERT_TRUE(WriteContentPackage(TEXT("UI/WBP_Toggle"), ItemPackage(TEXT("QuorvaneSettingToggle"), TEXT("CheckBox"))));
			ASSERT_TRUE(WriteContentPackage(TEXT("UI/WBP_Dropdown"), ItemPackage(TEXT("QuorvaneSettingDropdown"), TEXT("ComboBoxString"))));
			ASSERT_TRUE(WriteContentPackage(TEXT("UI/WBP_Command"), ItemPackage(TEXT("QuorvaneSettingCommand"), TEXT("TextBlock"))));
		}

		// Looked up at each call and not kept, so that no pointer outlives a restart of the
		// engine.
		UGameUserSettings* Settings() const { return UGameUserSettings::GetGameUserSettings(); }

		// Creates and initialises a widget but does not construct it. Package serves as both asset
		// and class name: "WBP_Toggle" gives /Game/UI/WBP_Toggle.WBP_Toggle_C. On failure the test
		// is marked failed and null is returned, which callers have to expect.
		template <typename WidgetT>
		WidgetT* Create(const TCHAR* Package)
		{
			const FString Path = FString::Printf(TEXT("/Game/UI/%s.%s_C"), Package, Package);
			WidgetT* Widget = CreateWidget<WidgetT>(GetGameWorld(), LoadClass<UUserWidget>(nullptr, *Path));
			EXPECT_NE(Widget, nullptr) << *Path;
			if (Widget)
			{
				Widget->Initialize();
			}
			return Widget;
		}

		/** A page of the given apply mode, constructed (its items and confirm button bound). */
		UQuorvaneSettingGeneral* MakePage(const TCHAR* ApplyType, bool bVSyncAutoApplies = false)
		{
			// A new name for each page, since the apply mode is a class default: two pages in
			// different modes need two classes.
			const FString Package = FString::Printf(TEXT("WBP_Page%d"), ++PageCount);
			EXPECT_TRUE(WriteContentPackage(TEXT("UI/") + Package, PagePackage(ApplyType, bVSyncAutoApplies)));
			UQuorvaneSettingGeneral* Page = Create<UQuorvaneSettingGeneral>(*Package);
			if (Page)
			{
				// Construction follows initialisation; from here on a change to an item reaches
				// the page.
				Page->TakeWidget();
			}
			return Page;
		}

		template <typename ItemT>
		static ItemT* Item(UQuorvaneSettingGeneral* Page, const TCHAR* Name)
		{
			// Finds the item by its name anywhere in the page. The result is null when the name is
			// absent or the widget is of another type.
			return Cast<ItemT>(Page->GetWidgetFromName(Name));
		}

		/** A dropdown item whose Blueprint sets the type, initialised and constructed as a page would make it. */
		UQuorvaneSettingDropdown* MakeDropdown(ESettingTypeDropdown Type, bool bAutoApply = false)
		{
			const FString TypeName = StaticEnum<ESettingTypeDropdown>()->GetNameStringByValue(static_cast<int64>(Type));
			// The name carries the type and the flag, for example WBP_Dropdown_ESTD_Texture_Auto,
			// so that variants with different defaults do not share a class.
			const FString Package = FString::Printf(TEXT("WBP_Dropdown_%s%s"), *TypeName, bAutoApply ? TEXT("_Auto") : TEXT(""));
			EXPECT_TRUE(WriteContentPackage(TEXT("UI/") + Package, FString::Printf(TEXT(R"({ "Blueprint": {
				"ParentClass": "/Script/QuorvaneProUI.QuorvaneSettingDropdown",
				"Defaults": { "SettingType": "%s", "bAutoApplyOnChange": %s },
				"DesignerTree": { "Root": { "Class": "ComboBoxString", "Name": "SettingWidget" } } } })"), *TypeName, bAutoApply ? TEXT("true") : TEXT("false"))));
			UQuorvaneSettingDropdown* Dropdown = Create<UQuorvaneSettingDropdown>(*Package);
			if (Dropdown)
			{
				Dropdown->TakeWidget();
			}
			return Dropdown;
		}

		int32 PageCount = 0;
	};
}

TEST_F(FQuorvaneSettingsTest, AToggleChangeIsReportedOrAppliedAccordingToThePagesModeAndTheItemsOwnFlag)
{
	struct FCase
	{
		const TCHAR* ApplyType;
		bool bItemAutoApplies;
		bool bPageDirty;
		int32 NonResolutionApplies;
		int32 Saves;
	};
	// Confirmation and AutoApply overrule the item: its flag is set in the first row and clear in
	// the second, yet the page's mode decides. Only in Custom mode does the item's own flag choose
	// between marking the page dirty and applying at once.
	const FCase Cases[] = {
		{TEXT("ESAT_Confirmation"), true, true, 0, 0},
		{TEXT("ESAT_AutoApply"), false, false, 1, 1},
		{TEXT("ESAT_Custom"), false, true, 0, 0},
		{TEXT("ESAT_Custom"), true, false, 1, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf(TEXT("%s, item auto-apply %d"), Case.ApplyType, Case.bItemAutoApplies));
		UQuorvaneSettingGeneral* Page = MakePage(Case.ApplyType, Case.bItemAutoApplies);
		ASSERT_NE(Page, nullptr);
		ASSERT_EQ(Page->GetSettingItems().Num(), 4) << "found anywhere in the tree";
		UQuorvaneSettingToggle* VSync = Item<UQuorvaneSettingToggle>(Page, TEXT("VSync"));
		// The settings object is shared by all cases, and each click flips what the one before
		// left. The expected value is therefore the opposite of this one and not a fixed state.
		const bool bBefore = Settings()->IsVSyncEnabled();
		// The call counters keep running across cases, so only differences from this copy are
		// meaningful.
		const HostEngine::FGameUserSettingsCalls Before = GetGameUserSettingsCalls();

		ClickCheckBox(VSync->SettingWidget);
		EXPECT_EQ(Settings()->IsVSyncEnabled(), !bBefore);
		EXPECT_TRUE(VSync->bSettingMarkDirty) << "applying does not clear the item's flag";
		EXPECT_EQ(Page->IsSettingsMarkAsDirty(), Case.bPageDirty);
		EXPECT_EQ(GetGameUserSettingsCalls().ApplyNonResolutionSettings - Before.ApplyNonResolutionSettings, Case.NonResolutionApplies);
		EXPECT_EQ(GetGameUserSettingsCalls().SaveSettings - Before.SaveSettings, Case.Saves);
		EXPECT_EQ(GetGameUserSettingsCalls().ApplySettings, Before.ApplySettings);
		// Reading the setting back is what clears the item's flag. Applying leaves it set, even in
		// the cases where the page is not dirty.
		VSync->RefreshSetting();
		EXPECT_FALSE(VSync->bSettingMarkDirty);
	}
}

TEST_F(FQuorvaneSettingsTest, AFullScreenToggleShowsBothFullScreenModesCheckedAndOnlyEverSelectsWindowedFullScreen)
{
	UQuorvaneSettingGeneral* Page = MakePage(TEXT("ESAT_Confirmation"));
	UQuorvaneSettingToggle* FullScreen = Item<UQuorvaneSettingToggle>(Page, TEXT("FullScreen"));
	EXPECT_FALSE(FullScreen->SettingWidget->IsChecked()) << "shown from initialisation on: windowed by default";
	const struct
	{
		EWindowMode::Type Mode;
		bool bChecked;
	} Cases[] = {{EWindowMode::Fullscreen, true}, {EWindowMode::WindowedFullscreen, true}, {EWindowMode::Windowed, false}};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(static_cast<int32>(Case.Mode));
		Settings()->SetFullscreenMode(Case.Mode);
		// The mode was set directly on the settings, not through the toggle, so the toggle is told
		// to read it again.
		FullScreen->RefreshSetting();
		EXPECT_EQ(FullScreen->SettingWidget->IsChecked(), Case.bChecked);
	}
	Settings()->SetFullscreenMode(EWindowMode::Fullscreen);
	FullScreen->RefreshSetting();
	// The box starts checked because of exclusive full screen. The first click unchecks it and
	// gives windowed; the second checks it and gives windowed full screen, so the exclusive mode
	// is not restored.
	ClickCheckBox(FullScreen->SettingWidget);
	EXPECT_EQ(Settings()->GetFullscreenMode(), EWindowMode::Windowed);
	ClickCheckBox(FullScreen->SettingWidget);
	EXPECT_EQ(Settings()->GetFullscreenMode(), EWindowMode::WindowedFullscreen);
}

TEST_F(FQuorvaneSettingsTest, OnlyTheFirstItemThatAsksReadsTheStoredSettings)
{
	const FString Package = TEXT(R"({ "Blueprint": { "ParentClass": "/Script/QuorvaneProUI.QuorvaneSettingToggle", "Defaults": { "bUseLoadSetting": true },
		"DesignerTree": { "Root": { "Class": "CheckBox", "Name": "SettingWidget" } } } })");
	ASSERT_TRUE(WriteContentPackage(TEXT("UI/WBP_LoadingToggle"), Package));
	// Fetches the settings object before the count is taken, so that a load made by creating it
	// stays out of the difference.
	Settings();
	const int32 Before = GetGameUserSettingsCalls().LoadSettings;
	// The first of these asks for a load and gets it, the second asks and is passed over, and the
	// third does not have the flag set. Together they make one load.
	Create<UQuorvaneSettingToggle>(TEXT("WBP_LoadingToggle"));
	Create<UQuorvaneSettingToggle>(TEXT("WBP_LoadingToggle"));
	Create<UQuorvaneSettingToggle>(TEXT("WBP_Toggle"));
	EXPECT_EQ(GetGameUserSettingsCalls().LoadSettings - Before, 1);
}

TEST_F(FQuorvaneSettingsTest, TheScreenPercentageCommandTruncatesAndKeepsOutValuesThatAreNoNumber)
{
	UQuorvaneSettingCommand* Command = Create<UQuorvaneSettingCommand>(TEXT("WBP_Command"));
	EXPECT_FLOAT_EQ(Command->GetScreenPercentageValue(), 100.f);
	// A null Line means that no command may run. Truncation is towards zero, so -3.5 gives -3
	// where rounding down would give -4. Finite values outside the 32-bit integer range end at its
	// limits, while NaN and infinity are dropped before any conversion.
	const struct
	{
		float Value;
		const TCHAR* Line;
	} Cases[] = {
		{75.9f, TEXT("r.ScreenPercentage 75")},
		{-3.5f, TEXT("r.ScreenPercentage -3")},
		{std::numeric_limits<float>::quiet_NaN(), nullptr},
		{std::numeric_limits<float>::infinity(), nullptr},
		{1e20f, TEXT("r.ScreenPercentage 2147483647")},
		{-1e20f, TEXT("r.ScreenPercentage -2147483648")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		// Emptied for each case, so the list holds this case's command or nothing, and a rejected
		// value cannot pass on an earlier command.
		HostEngine::ResetExecutedConsoleCommands();
		Command->SetScreenPercentageValue(Case.Value);
		EXPECT_EQ(HostEngine::GetExecutedConsoleCommands(), Case.Line ? TArray<FString>{Case.Line} : TArray<FString>());
	}
	// Set once more because the loop ended on an extreme value. The getter then returns 75 and not
	// 75.9, since the fraction was cut before the command was sent.
	Command->SetScreenPercentageValue(75.9f);
	EXPECT_FLOAT_EQ(Command->GetScreenPercentageValue(), 75.f) << "the console ran it";
}

TEST_F(FQuorvaneSettingsTest, TheResolutionDropdownOffersTheDisplaysResolutionsAndWritesOnlyAValidSelection)
{
	UQuorvaneSettingDropdown* Resolution = Item<UQuorvaneSettingDropdown>(MakePage(TEXT("ESAT_Confirmation")), TEXT("Resolution"));
	UComboBoxString* Combo = Resolution->SettingWidget;
	// The option texts are width, "x" and height, and these same texts are what a selection is
	// read back from.
	ASSERT_EQ(Combo->GetOptionCount(), 5);
	EXPECT_EQ(Combo->GetOptionAtIndex(2), FString(TEXT("1920x1080")));
	EXPECT_EQ(Combo->GetSelectedOption(), FString(TEXT("1280x720"))) << "the current resolution is selected";

	// The choice goes into the settings at once. The confirmed resolution stays behind because the
	// page is in confirmation mode and nothing has applied the change.
	Combo->SelectOptionByUser(TEXT("2560x1440"));
	EXPECT_EQ(Settings()->GetScreenResolution(), FIntPoint(2560, 1440));
	EXPECT_EQ(Settings()->GetLastConfirmedScreenResolution(), FIntPoint(1280, 720)) << "not yet applied";
	Combo->ClearSelection();
	// Called directly, with no text selected to read a size from; the earlier 2560 by 1440 has to
	// survive.
	Resolution->SetSetting();
	EXPECT_EQ(Settings()->GetScreenResolution(), FIntPoint(2560, 1440)) << "no selection writes no resolution";

	Settings()->SetScreenResolution(FIntPoint(1000, 700));
	Combo->SetSelectedIndex(1);
	Resolution->RefreshSetting();
	EXPECT_EQ(Combo->GetSelectedIndex(), 1) << "a resolution the display lacks leaves the selection";
}

TEST_F(FQuorvaneSettingsTest, ABlueprintFormatOfTheResolutionChangesEveryOptionText)
{
	// The override has to exist before the page does, because the option texts are made while the
	// page is built. It is tied to this scope and ends with the test.
	HostEngine::FScopedBlueprintEventOverride Format(TEXT("/Game/UI/WBP_Dropdown.WBP_Dropdown_C"), FName(TEXT("GetResolutionFormatString")),
		[](HostEngine::FBlueprintEventCall& Call) {
			const FIntPoint Resolution = Call.Param<FIntPoint>(TEXT("InValueRes"));
			Call.SetReturnValue(FString::Printf(TEXT("%d by %d"), Resolution.X, Resolution.Y));
		});
	UQuorvaneSettingDropdown* Resolution = Item<UQuorvaneSettingDropdown>(MakePage(TEXT("ESAT_Confirmation")), TEXT("Resolution"));
	EXPECT_EQ(Resolution->SettingWidget->GetOptionAtIndex(4), FString(TEXT("3840 by 2160")));
}

TEST_F(FQuorvaneSettingsTest, QualityOptionsAreSelectedByIndexAndWrittenBackByTheirTextIgnoringCase)
{
	UQuorvaneSettingGeneral* Page = MakePage(TEXT("ESAT_Confirmation"));
	UQuorvaneSettingDropdown* Quality = Item<UQuorvaneSettingDropdown>(Page, TEXT("Quality"));
	UComboBoxString* Combo = Quality->SettingWidget;
	EXPECT_EQ(Combo->GetOptionCount(), 5);
	EXPECT_EQ(Combo->GetSelectedOption(), FString(TEXT("Epic")));

	// "Medium" is the text of key 1, so level 1 is written, and the page learns of the change as
	// well.
	Combo->SelectOptionByUser(TEXT("Medium"));
	EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), 1);
	EXPECT_TRUE(Page->IsSettingsMarkAsDirty());

	// Groups that differ are custom: -1, an index outside the options.
	Settings()->SetShadowQuality(4);
	// With the level at -1 there is no option to select, so the refresh keeps "Medium" from the
	// choice above.
	Quality->RefreshSetting();
	EXPECT_EQ(Combo->GetSelectedOption(), FString(TEXT("Medium")));

	struct FCase
	{
		const TCHAR* Shown;
		int32 Level;
	};
	// Keys 1 to 3 only: reading selects the option at the level's index, writing maps the text back to its key.
	Quality->OptionsToDisplay = {{1, FText::FromString(TEXT("Medium"))}, {2, FText::FromString(TEXT("High"))}, {3, FText::FromString(TEXT("Epic"))}};
	// "medium" and "EPIC" match their keys 1 and 3 whatever the case. "Ultra" matches none, so -1
	// is written and the settings turn it into 0.
	const FCase Cases[] = {{TEXT("medium"), 1}, {TEXT("EPIC"), 3}, {TEXT("Ultra"), 0}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Shown);
		// A single option is put in by hand, so that the shown text can differ from the map in
		// case or be absent from it.
		Combo->ClearOptions();
		Combo->AddOption(Case.Shown);
		// A selection made from code runs the same write as one by the visitor; no call to
		// SetSetting is needed.
		Combo->SetSelectedIndex(0);
		EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), Case.Level) << "a text of no level writes -1, which the settings clamp";
	}
	// The cases left a single option in the box, so the three texts of the map are put back in key
	// order.
	Combo->ClearOptions();
	for (const TCHAR* Option : {TEXT("Medium"), TEXT("High"), TEXT("Epic")})
	{
		Combo->AddOption(Option);
	}
	Settings()->SetOverallScalabilityLevel(2);
	// Position and key differ by one here: level 2 selects position 2, "Epic", whose key is 3.
	// Since any selection writes, the refresh itself moves the level from 2 to 3.
	Quality->RefreshSetting();
	EXPECT_EQ(Combo->GetSelectedOption(), FString(TEXT("Epic"))) << "level 2 selects the third option";
	EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), 3) << "and the selection it caused wrote its text's key back";
	EXPECT_FALSE(Quality->bSettingMarkDirty) << "the refresh cleared the flag the write set";
}

TEST_F(FQuorvaneSettingsTest, EachQualityTypeShowsAndWritesItsOwnGameUserSetting)
{
	using FRead = int32 (UGameUserSettings::*)() const;
	using FWrite = void (UGameUserSettings::*)(int32);
	struct FCase
	{
		ESettingTypeDropdown Type;
		FRead Read;
		FWrite Write;
	};
	// Each row pairs a dropdown type with the getter and setter of the setting it has to follow.
	// Resolution is absent because it is a size and not an integer level.
	const FCase Cases[] = {
		{ESettingTypeDropdown::ESTD_General, &UGameUserSettings::GetOverallScalabilityLevel, &UGameUserSettings::SetOverallScalabilityLevel},
		{ESettingTypeDropdown::ESTD_Shadow, &UGameUserSettings::GetShadowQuality, &UGameUserSettings::SetShadowQuality},
		{ESettingTypeDropdown::ESTD_Shading, &UGameUserSettings::GetShadingQuality, &UGameUserSettings::SetShadingQuality},
		{ESettingTypeDropdown::ESTD_Foliage, &UGameUserSettings::GetFoliageQuality, &UGameUserSettings::SetFoliageQuality},
		{ESettingTypeDropdown::ESTD_Texture, &UGameUserSettings::GetTextureQuality, &UGameUserSettings::SetTextureQuality},
		{ESettingTypeDropdown::ESTD_Reflection, &UGameUserSettings::GetReflectionQuality, &UGameUserSettings::SetReflectionQuality},
		{ESettingTypeDropdown::ESTD_AA, &UGameUserSettings::GetAntiAliasingQuality, &UGameUserSettings::SetAntiAliasingQuality},
		{ESettingTypeDropdown::ESTD_Audio, &UGameUserSettings::GetAudioQualityLevel, &UGameUserSettings::SetAudioQualityLevel},
		{ESettingTypeDropdown::ESTD_VFX, &UGameUserSettings::GetVisualEffectQuality, &UGameUserSettings::SetVisualEffectQuality},
		{ESettingTypeDropdown::ESTD_GIllumination, &UGameUserSettings::GetGlobalIlluminationQuality, &UGameUserSettings::SetGlobalIlluminationQuality},
		{ESettingTypeDropdown::ESTD_PostProcess, &UGameUserSettings::GetPostProcessingQuality, &UGameUserSettings::SetPostProcessingQuality},
		{ESettingTypeDropdown::ESTD_ViewDistance, &UGameUserSettings::GetViewDistanceQuality, &UGameUserSettings::SetViewDistanceQuality},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*StaticEnum<ESettingTypeDropdown>()->GetNameStringByValue(static_cast<int64>(Case.Type)));
		// The dropdown stands alone, without a page, so only the item's own dirty flag can be
		// checked.
		UQuorvaneSettingDropdown* Dropdown = MakeDropdown(Case.Type);
		ASSERT_NE(Dropdown, nullptr);
		UComboBoxString* Combo = Dropdown->SettingWidget;
		ASSERT_EQ(Combo->GetOptionCount(), 5);
		(Settings()->*Case.Write)(3);
		// Level 3, set just above through the engine's own setter, has to show as the fourth
		// option, "Epic". The choice of "Medium" below then has to arrive as 1 at the matching
		// getter, which tests the other direction.
		Dropdown->RefreshSetting();
		EXPECT_EQ(Combo->GetSelectedOption(), FString(TEXT("Epic")));
		EXPECT_FALSE(Dropdown->bSettingMarkDirty);

		Combo->SelectOptionByUser(TEXT("Medium"));
		EXPECT_EQ((Settings()->*Case.Read)(), 1);
		EXPECT_TRUE(Dropdown->bSettingMarkDirty);
	}
}

TEST_F(FQuorvaneSettingsTest, ADropdownThatAutoAppliesAppliesAndSavesAtTheVisitorsChoice)
{
	struct FCase
	{
		ESettingTypeDropdown Type;
		const TCHAR* Choice;
	};
	// One size and one quality level, to show that both kinds of dropdown take the same full
	// apply.
	const FCase Cases[] = {{ESettingTypeDropdown::ESTD_Resolution, TEXT("2560x1440")}, {ESettingTypeDropdown::ESTD_Texture, TEXT("Low")}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Choice);
		// No page surrounds the item, so its own flag alone makes it apply.
		UQuorvaneSettingDropdown* Dropdown = MakeDropdown(Case.Type, true);
		ASSERT_NE(Dropdown, nullptr);
		// Copied after the dropdown is built, so that calls made during its construction are not
		// counted.
		const HostEngine::FGameUserSettingsCalls Before = GetGameUserSettingsCalls();
		Dropdown->SettingWidget->SelectOptionByUser(Case.Choice);
		ASSERT_EQ(Dropdown->SettingWidget->GetSelectedOption(), FString(Case.Choice));
		EXPECT_EQ(GetGameUserSettingsCalls().ApplySettings - Before.ApplySettings, 1) << "everything pending, the resolution too";
		EXPECT_EQ(GetGameUserSettingsCalls().SaveSettings - Before.SaveSettings, 2) << "the settings' apply saves, then the item";
	}
	// The resolution was chosen in the first case, so this also shows that the second case's apply
	// kept it.
	EXPECT_EQ(Settings()->GetLastConfirmedScreenResolution(), FIntPoint(2560, 1440)) << "applied, not only set";
	EXPECT_EQ(Settings()->GetTextureQuality(), 0);
}

TEST_F(FQuorvaneSettingsTest, TheConfirmButtonAppliesAndSavesPendingChangesOnceAndThenDoesNothing)
{
	UQuorvaneSettingGeneral* Page = MakePage(TEXT("ESAT_Confirmation"));
	// Made once the page is constructed and its button bound; the same on-screen button serves
	// both clicks below.
	FButtonOnScreen Confirm(Page->Btn_ApplyConfirmation);
	UQuorvaneSettingDropdown* Resolution = Item<UQuorvaneSettingDropdown>(Page, TEXT("Resolution"));
	const HostEngine::FGameUserSettingsCalls Before = GetGameUserSettingsCalls();

	// Two changes of different kinds are left pending, a resolution and a toggle, so that a single
	// apply has to cover both.
	Resolution->SettingWidget->SelectOptionByUser(TEXT("1920x1080"));
	ClickCheckBox(Item<UQuorvaneSettingToggle>(Page, TEXT("VSync"))->SettingWidget);
	EXPECT_EQ(GetGameUserSettingsCalls().SaveSettings, Before.SaveSettings) << "nothing is saved before the confirmation";
	Confirm.Click();
	EXPECT_EQ(GetGameUserSettingsCalls().ApplySettings - Before.ApplySettings, 1);
	EXPECT_EQ(Settings()->GetLastConfirmedScreenResolution(), FIntPoint(1920, 1080));
	EXPECT_FALSE(Settings()->IsDirty());
	EXPECT_FALSE(Page->IsSettingsMarkAsDirty());
	EXPECT_FALSE(Resolution->bSettingMarkDirty) << "the items were refreshed";
	const HostEngine::FGameUserSettingsCalls AfterConfirm = GetGameUserSettingsCalls();
	// The first click left the page clean, so this one finds nothing pending and the counter stays
	// where it was.
	Confirm.Click();
	EXPECT_EQ(GetGameUserSettingsCalls().ApplySettings, AfterConfirm.ApplySettings);
	EXPECT_FALSE(Page->ApplySettingsIfMarkedAsDirty());
	// Unlike the conditional call above, which returned false, this one does not look at the dirty
	// flag.
	Page->ApplySettings();
	EXPECT_EQ(GetGameUserSettingsCalls().ApplySettings - AfterConfirm.ApplySettings, 1) << "applied even when nothing changed";
	// The flag alone decides: marked by hand, with no value changed, the conditional call applies
	// and returns true.
	Page->MarkSettingsAsDirty();
	EXPECT_TRUE(Page->ApplySettingsIfMarkedAsDirty());
}

TEST_F(FQuorvaneSettingsTest, TheConfirmedSettingsAreReadBackByTheNextStartOfTheEngine)
{
	UQuorvaneSettingGeneral* Page = MakePage(TEXT("ESAT_Confirmation"));
	// Three kinds of value are changed, a size, a quality level and a window mode, so that each
	// has to survive the trip through the file.
	Item<UQuorvaneSettingDropdown>(Page, TEXT("Resolution"))->SettingWidget->SelectOptionByUser(TEXT("1600x900"));
	Item<UQuorvaneSettingDropdown>(Page, TEXT("Quality"))->SettingWidget->SelectOptionByUser(TEXT("Low"));
	ClickCheckBox(Item<UQuorvaneSettingToggle>(Page, TEXT("FullScreen"))->SettingWidget);
	FButtonOnScreen(Page->Btn_ApplyConfirmation).Click();
	// The file is checked before the restart, so that a failure to write can be told from a
	// failure to read. "Low" is level 0 in each quality group, and the shadow group stands for the
	// rest.
	const FString Saved = ReadProjectFile(TEXT("Saved/Config/Linux/GameUserSettings.ini"));
	EXPECT_TRUE(Saved.Contains(TEXT("ResolutionSizeX=1600"))) << *Saved;
	EXPECT_TRUE(Saved.Contains(TEXT("sg.ShadowQuality=0"))) << *Saved;

	// The page and its items belong to the engine run that ends here. From this point only the
	// settings object fetched afresh may be used.
	ASSERT_TRUE(RestartEngine());
	UGameUserSettings* Next = UGameUserSettings::GetGameUserSettings();
	ASSERT_NE(Next, nullptr);
	EXPECT_EQ(Next->GetScreenResolution(), FIntPoint(1600, 900));
	EXPECT_EQ(Next->GetLastConfirmedScreenResolution(), FIntPoint(1600, 900));
	EXPECT_EQ(Next->GetFullscreenMode(), EWindowMode::WindowedFullscreen);
	EXPECT_EQ(Next->GetOverallScalabilityLevel(), 0);
	// Vertical sync was not touched, so it keeps its default.
	EXPECT_FALSE(Next->IsVSyncEnabled());
}

TEST_F(FQuorvaneSettingsTest, AMissingOrDamagedSettingsFileLoadsTheDefaultsWithAWarning)
{
	// A complete file whose checked values all differ from the defaults: 1920 by 1080 against 1280
	// by 720, sync on against off, level 1 against 3, audio 2 against 0. Reading it can therefore
	// not be mistaken for falling back.
	const FString Good = TEXT("[/Script/Engine.GameUserSettings]\nVersion=1\nbUseVSync=True\nResolutionSizeX=1920\nResolutionSizeY=1080\n"
		"LastUserConfirmedResolutionSizeX=1920\nLastUserConfirmedResolutionSizeY=1080\nFullscreenMode=1\nLastConfirmedFullscreenMode=1\n"
		"AudioQualityLevel=2\n[ScalabilityGroups]\nsg.ViewDistanceQuality=1\nsg.AntiAliasingQuality=1\nsg.ShadowQuality=1\n"
		"sg.GlobalIlluminationQuality=1\nsg.ReflectionQuality=1\nsg.PostProcessQuality=1\nsg.TextureQuality=1\nsg.EffectsQuality=1\n"
		"sg.FoliageQuality=1\nsg.ShadingQuality=1\n");
	struct FCase
	{
		const TCHAR* Label;
		FString Contents;
		const TCHAR* Warning;
	};
	// Any one fault discards the whole file: with just the shading group missing, the resolution
	// is the default too. Replace changes every match, so the width case also alters the confirmed
	// width, while "Last" at the end of the mode pattern keeps LastConfirmedFullscreenMode as it
	// was.
	const FCase Cases[] = {
		{TEXT("whole"), Good, nullptr},
		{TEXT("missing"), FString(), TEXT("No game user settings in ")},
		{TEXT("not an ini"), TEXT("\x01\x02 garbage"), TEXT("has no [/Script/Engine.GameUserSettings] section")},
		{TEXT("another version"), Good.Replace(TEXT("Version=1"), TEXT("Version=7")), TEXT("it is of version 7, not 1")},
		{TEXT("unreadable width"), Good.Replace(TEXT("ResolutionSizeX=1920"), TEXT("ResolutionSizeX=wide")), TEXT("ResolutionSizeX=wide is not a number")},
		{TEXT("mode out of range"), Good.Replace(TEXT("FullscreenMode=1\nLast"), TEXT("FullscreenMode=9\nLast")), TEXT("FullscreenMode=9 is not a number from 0 to 2")},
		{TEXT("a group missing"), Good.Replace(TEXT("sg.ShadingQuality=1\n"), TEXT("")), TEXT("sg.ShadingQuality is missing")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		const FString File = TEXT("Saved/Config/Linux/GameUserSettings.ini");
		// Removes the file of the case before, which the "missing" case relies on.
		std::filesystem::remove((GetProjectDir() / File).ToStdString());
		// Empty contents stand for no file at all, not for a file of zero length.
		if (!Case.Contents.IsEmpty())
		{
			ASSERT_TRUE(WriteProjectFile(File, Case.Contents));
		}
		// The capture has to be in place before the restart, because the warning is logged while
		// the engine loads the settings.
		FLogCapture Log;
		ASSERT_TRUE(RestartEngine());
		UGameUserSettings* Loaded = UGameUserSettings::GetGameUserSettings();
		ASSERT_NE(Loaded, nullptr);
		// A case that names a warning is also one that expects the defaults, so this one field
		// drives all the checks below.
		const bool bDefaults = Case.Warning != nullptr;
		EXPECT_EQ(Loaded->GetScreenResolution(), bDefaults ? FIntPoint(1280, 720) : FIntPoint(1920, 1080));
		EXPECT_EQ(Loaded->IsVSyncEnabled(), !bDefaults);
		EXPECT_EQ(Loaded->GetOverallScalabilityLevel(), bDefaults ? 3 : 1);
		EXPECT_EQ(Loaded->GetAudioQualityLevel(), bDefaults ? 0 : 2);
		if (bDefaults)
		{
			EXPECT_TRUE(Log.ContainsMessage(Case.Warning)) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		}
	}
}

TEST_F(FQuorvaneSettingsTest, TheSamplePageShowsItsValuesInOneColumnBesideItsLabels)
{
	UClass* PageClass = LoadClass<UUserWidget>(nullptr, TEXT("/QuorvanePro/Samples/UI/WBP_SettingsSample.WBP_SettingsSample_C"));
	ASSERT_NE(PageClass, nullptr);
	UQuorvaneSettingGeneral* Page = CreateWidget<UQuorvaneSettingGeneral>(GetGameWorld(), PageClass);
	ASSERT_NE(Page, nullptr);
	// The cached geometry read below is filled by this layout; without it the positions would say
	// nothing about the page.
	HostEngine::LayoutWidgetTree(Page->TakeWidget(), FVector2D(460, 280));

	struct FRow
	{
		const TCHAR* Label;
		const TCHAR* Value;
	};
	// The labels differ in width, from "Resolution" to "Screen percentage".
	const FRow Rows[] = {
		{TEXT("FullScreenLabel"), TEXT("FullScreen")},
		{TEXT("VSyncLabel"), TEXT("VSync")},
		{TEXT("ResolutionLabel"), TEXT("Resolution")},
		{TEXT("QualityLabel"), TEXT("Quality")},
		{TEXT("ScreenPercentageLabel"), TEXT("ScreenPercentage")},
	};
	const UWidget* First = Page->GetWidgetFromName(Rows[0].Value);
	ASSERT_NE(First, nullptr);
	// The first row's value sets the column, and the other values have to start at exactly the
	// same X.
	const double Column = First->GetCachedGeometry().GetAbsolutePosition().X;
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Value);
		const UWidget* Label = Page->GetWidgetFromName(Row.Label);
		const UWidget* Value = Page->GetWidgetFromName(Row.Value);
		ASSERT_TRUE(Label && Value);
		EXPECT_EQ(Value->GetCachedGeometry().GetAbsolutePosition().X, Column);
		// The desired width is what the whole label text needs, not what its slot gave it, so a
		// label squeezed into too narrow a slot is noticed as well.
		EXPECT_LT(Label->GetCachedGeometry().GetAbsolutePosition().X + Label->GetDesiredSize().X, Column) << "the label ends before the values begin";
		// Top edge plus half the height. Comparing middles and not tops lets a low label sit
		// beside a taller combo box: a top of 14 with height 12 and a top of 8 with height 24 both
		// give 20.
		const double LabelMiddle = Label->GetCachedGeometry().GetAbsolutePosition().Y + Label->GetCachedGeometry().GetAbsoluteSize().Y / 2.0;
		const double ValueMiddle = Value->GetCachedGeometry().GetAbsolutePosition().Y + Value->GetCachedGeometry().GetAbsoluteSize().Y / 2.0;
		EXPECT_NEAR(LabelMiddle, ValueMiddle, 0.5) << "label and value share the row's middle";
	}
}
