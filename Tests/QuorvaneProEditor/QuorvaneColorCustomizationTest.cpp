/*
 * Builds the details rows for a colour record on one or more holder objects and checks what they
 * show and what they write back. FColorRows builds the rows and picks out the widgets, while the
 * fixture creates the holders and keeps them alive. The tests then change a holder, the loaded
 * style or the panel, and read the same widgets again without rebuilding. Widgets may be used only
 * after Switch has been found valid, because a failed build leaves the pointers null.
 */
#include "DetailsCustomizationTestTypes.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Modules/ModuleManager.h"
#include "PropertyDetailsRows.h"
#include "PropertyEditorModule.h"
#include "QuorvaneProEditorTestFixture.h"
#include "QuorvaneProUISettings.h"
#include "QuorvaneUISubsystem.h"
#include "SlateWidgetTree.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SSearchableComboBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	// ReinterpretAsLinear divides each byte by 255 without decoding sRGB: the red byte 169 becomes
	// 0.6627, where constructing an FLinearColor from the FColor would give about 0.3968. Swapping
	// one for the other would break the exact comparisons below.
	const FLinearColor Purple = FColor::Purple.ReinterpretAsLinear();
	const FLinearColor Magenta(1.f, 0.f, 1.f, 1.f);

	using HostTest::FindWidgets;

	/** Whether the widget and every parent on the way down from Root are visible. */
	bool ShownUnder(const TSharedRef<SWidget>& Root, const TSharedRef<SWidget>& Target)
	{
		// Tested before the match, so a target that is itself hidden does not count as shown. Only
		// EVisibility::Visible passes: a widget set to SelfHitTestInvisible is drawn but counts as
		// not shown here.
		if (Root->GetVisibility() != EVisibility::Visible)
		{
			return false;
		}
		if (Root == Target)
		{
			return true;
		}
		TArray<TSharedRef<SWidget>> Children;
		Root->GetAllChildren(Children);
		for (const TSharedRef<SWidget>& Child : Children)
		{
			if (ShownUnder(Child, Target))
			{
				return true;
			}
		}
		// A target that is nowhere under Root also ends up here, so false means hidden or absent.
		return false;
	}

	FLinearColor Swatch(const TSharedRef<SBorder>& Border) { return Border->GetBorderBackgroundColor().GetSpecifiedColor(); }

	/** The details rows of the "Color" property of some holders, with the parts of the "Color" row the tests use. */
	struct FColorRows
	{
		explicit FColorRows(const TArray<UObject*>& Objects, FName Property = TEXT("Color"))
		{
			bBuilt = Rows.Build(Objects, Property);
			const FPropertyDetailsRows::FRow* ColorRow = Rows.FindRow(TEXT("ColorID"));
			// Returning early leaves every widget pointer null. The tests assert on Switch before
			// they use any of them.
			if (!bBuilt || !ColorRow)
			{
				return;
			}
			Value = ColorRow->Widgets.ValueWidget.Widget;
			const TArray<TSharedRef<SButton>> Buttons = FindWidgets<SButton>(Value.ToSharedRef(), TEXT("SButton"));
			const TArray<TSharedRef<SSearchableComboBox>> Combos = FindWidgets<SSearchableComboBox>(Value.ToSharedRef(), TEXT("SSearchableComboBox"));
			// The search goes through the whole value widget and may find further buttons, so only
			// the first one matters, while the two lists must be exactly two.
			if (Buttons.Num() > 0 && Combos.Num() == 2)
			{
				// The widgets are told apart by position alone: the first button is the contrast
				// switch, its first two borders are the regular and the contrast swatch, and the
				// style list comes before the simple list. Reordering them in the customization
				// means changing the indices here.
				Switch = Buttons[0];
				const TArray<TSharedRef<SBorder>> SwitchSwatches = FindWidgets<SBorder>(Switch.ToSharedRef(), TEXT("SBorder"));
				RegularSwatch = SwitchSwatches[0];
				ContrastSwatch = SwitchSwatches[1];
				StyleCombo = Combos[0];
				SimpleCombo = Combos[1];
			}
			HeaderSwatch = FindWidgets<SBorder>(Rows.GetHeader().ValueWidget.Widget, TEXT("SBorder"))[0];
		}

		/** What a list offers when it is opened: the options it was built with. */
		static TArray<FString> Options(const TSharedPtr<SSearchableComboBox>& Combo)
		{
			// The list must be open while its options are read, and it is closed again so that
			// each call starts from a freshly opened list.
			Combo->SetIsOpen(true);
			TArray<FString> Texts;
			for (const TSharedPtr<FString>& Option : Combo->GetFilteredOptions())
			{
				Texts.Add(*Option);
			}
			Combo->SetIsOpen(false);
			return Texts;
		}

		FString ComboText() const { return FindWidgets<STextBlock>(StyleCombo.ToSharedRef(), TEXT("STextBlock"))[0]->GetText().ToString(); }
		// The walk starts at the value widget of the "ColorID" row, so a hidden row does not make
		// its widgets count as hidden.
		bool Shown(const TSharedPtr<SWidget>& Widget) const { return ShownUnder(Value.ToSharedRef(), Widget.ToSharedRef()); }

		FPropertyDetailsRows Rows;
		bool bBuilt = false;
		TSharedPtr<SWidget> Value;
		TSharedPtr<SButton> Switch;
		TSharedPtr<SBorder> RegularSwatch;
		TSharedPtr<SBorder> ContrastSwatch;
		TSharedPtr<SBorder> HeaderSwatch;
		TSharedPtr<SSearchableComboBox> StyleCombo;
		TSharedPtr<SSearchableComboBox> SimpleCombo;
	};

	class FQuorvaneColorCustomizationTest : public FQuorvaneProEditorFixture
	{
	protected:
		UQrvColorHolder* MakeHolder(EColorHandlerMode Mode = EColorHandlerMode::ECHM_ColorStyle, const TCHAR* ColorID = TEXT("Primary"), bool bContrast = false)
		{
			// Without RF_Transactional the undo buffer would not record the holder, and the undo
			// and redo checks would have nothing to restore.
			UQrvColorHolder* Holder = NewObject<UQrvColorHolder>(GetTransientPackage(), NAME_None, RF_Transactional);
			// Nothing else is sure to reference an object in the transient package, so the strong
			// pointer keeps garbage collection from taking it in mid-test.
			Held.Add(TStrongObjectPtr<UObject>(Holder));
			Holder->Color.ColorMode = Mode;
			Holder->Color.ColorID = ColorID;
			Holder->Color.bUseContrast = bContrast;
			return Holder;
		}

		// Asks the subsystem rather than using literals, so the expected colours follow whichever
		// style is configured.
		static FLinearColor StyleColor(const TCHAR* ID, bool bContrast) { return UQuorvaneUISubsystem::Get()->GetQuorvaneColorByID(ID, bContrast); }

		void TearDown() override
		{
			// Lets the holders go before the base teardown. As a member, the array would otherwise
			// keep them until the fixture is destroyed, which is after TearDown.
			Held.Empty();
			FQuorvaneProEditorFixture::TearDown();
		}

		TArray<TStrongObjectPtr<UObject>> Held;
	};
}

TEST_F(FQuorvaneColorCustomizationTest, TheEditorRegistersItForTheColourRecord)
{
	FPropertyEditorModule& Module = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	EXPECT_TRUE(Module.IsCustomizedPropertyType(FQuorvaneColorHandler::StaticStruct()->GetFName()));
}

TEST_F(FQuorvaneColorCustomizationTest, TheModeDecidesRowsSwatchesAndList)
{
	struct FCase
	{
		EColorHandlerMode Mode;
		TArray<FString> Rows;
		bool bContrastSwatch;
		bool bStyleList;
		bool bSimpleList;
	};
	const TArray<FString> ColorRows = {TEXT("ColorMode"), TEXT("ColorID"), TEXT("OpacityOverride")};
	// Custom mode swaps the "ColorID" row for "ColorCustom", yet still expects the contrast swatch
	// and style list as shown: Shown looks only inside the value widget, not at the row around it.
	// Disable behaves exactly like the style mode.
	const FCase Cases[] = {
		{EColorHandlerMode::ECHM_ColorStyle, ColorRows, true, true, false},
		{EColorHandlerMode::ECHM_ColorSimple, ColorRows, false, false, true},
		{EColorHandlerMode::ECHM_ColorCustom, {TEXT("ColorMode"), TEXT("ColorCustom"), TEXT("OpacityOverride")}, true, true, false},
		{EColorHandlerMode::ECHM_Disable, ColorRows, true, true, false},
	};
	UQrvColorHolder* Holder = MakeHolder();
	FColorRows Rows({Holder});
	ASSERT_TRUE(Rows.bBuilt);
	ASSERT_TRUE(Rows.Switch.IsValid());
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(static_cast<int32>(Case.Mode));
		// The mode changes through the panel's own row, and the rows follow without a rebuild.
		ASSERT_EQ(Rows.Rows.FindRow(TEXT("ColorMode"))->Handle->SetValue(static_cast<uint8>(Case.Mode)), FPropertyAccess::Success);
		EXPECT_EQ(Rows.Rows.GetVisibleRowNames(), Case.Rows);
		EXPECT_EQ(Rows.Shown(Rows.ContrastSwatch), Case.bContrastSwatch);
		EXPECT_EQ(Rows.Shown(Rows.StyleCombo), Case.bStyleList);
		EXPECT_EQ(Rows.Shown(Rows.SimpleCombo), Case.bSimpleList);
		// The contrast swatch of every option row follows the mode too.
		const TArray<TSharedRef<SWidget>> OptionRows = Rows.StyleCombo->GenerateRowWidgets();
		ASSERT_FALSE(OptionRows.IsEmpty());
		const TArray<TSharedRef<SBorder>> OptionSwatches = FindWidgets<SBorder>(OptionRows[0], TEXT("SBorder"));
		ASSERT_EQ(OptionSwatches.Num(), 2);
		// The walk starts at the option row, so this tests the swatch's own visibility and not
		// that of the list around it.
		EXPECT_EQ(ShownUnder(OptionRows[0], OptionSwatches[1]), Case.bContrastSwatch);
	}
	EXPECT_EQ(Rows.Rows.GetHeader().NameWidget.Widget->GetType(), FName(TEXT("STextBlock")));
}

TEST_F(FQuorvaneColorCustomizationTest, SwatchesShowTheStyleColourOrTheirFallback)
{
	// Contrast is on, so the header must take the contrast colour, while the two swatches in the
	// switch show one variant each whatever the flag says.
	UQrvColorHolder* Holder = MakeHolder(EColorHandlerMode::ECHM_ColorStyle, TEXT("Primary"), true);
	FColorRows Rows({Holder});
	ASSERT_TRUE(Rows.Switch.IsValid());
	EXPECT_EQ(Swatch(Rows.HeaderSwatch.ToSharedRef()), StyleColor(TEXT("Primary"), true));
	EXPECT_EQ(Swatch(Rows.RegularSwatch.ToSharedRef()), StyleColor(TEXT("Primary"), false));
	EXPECT_EQ(Swatch(Rows.ContrastSwatch.ToSharedRef()), StyleColor(TEXT("Primary"), true));
	EXPECT_EQ(Rows.ComboText(), FString(TEXT("Primary")));
	EXPECT_EQ(FColorRows::Options(Rows.StyleCombo), TArray<FString>({TEXT("Primary"), TEXT("Secondary"), TEXT("Background")}));
	EXPECT_EQ(FColorRows::Options(Rows.SimpleCombo), TArray<FString>({TEXT("Success"), TEXT("Warning"), TEXT("Danger")}));
	// Generates the option rows anew on each call, so it sees the style as it is at that moment.
	// The parameter Swatch hides the helper of the same name, which is why the colour is read out
	// in full.
	const auto OptionSwatch = [&Rows](int32 Index, int32 Swatch) {
		const TSharedRef<SWidget> Row = Rows.StyleCombo->GenerateRowWidgets()[Index];
		return FindWidgets<SBorder>(Row, TEXT("SBorder"))[Swatch]->GetBorderBackgroundColor().GetSpecifiedColor();
	};

	// A style colour with some transparency: the record's swatches keep it, the option swatches are opaque.
	UQuorvaneUIStyleConfiguration* Style = LoadObject<UQuorvaneUIStyleConfiguration>(nullptr, TEXT("/QuorvanePro/Widgets/QrvUILightStyle.QrvUILightStyle"));
	ASSERT_NE(Style, nullptr);
	// Adding under an existing key replaces its value: the regular colour comes first, then the
	// contrast one. The loaded style is edited in place with no refresh call, so the open rows
	// must look the colour up each time.
	Style->ColorStyleMap.Add(TEXT("Primary"), FColorKeyValues(FLinearColor(0.2f, 0.4f, 0.6f, 0.5f), FLinearColor(0.1f, 0.1f, 0.1f, 0.25f)));
	EXPECT_EQ(Swatch(Rows.HeaderSwatch.ToSharedRef()), FLinearColor(0.1f, 0.1f, 0.1f, 0.25f));
	EXPECT_EQ(Swatch(Rows.RegularSwatch.ToSharedRef()), FLinearColor(0.2f, 0.4f, 0.6f, 0.5f));
	EXPECT_EQ(OptionSwatch(0, 0), FLinearColor(0.2f, 0.4f, 0.6f, 1.f));
	EXPECT_EQ(OptionSwatch(0, 1), FLinearColor(0.1f, 0.1f, 0.1f, 1.f));
	// An ID in both maps shows the colour style's colour.
	Style->ColorSimpleMap.Add(TEXT("Primary"), FLinearColor::Green);
	EXPECT_EQ(OptionSwatch(0, 0), FLinearColor(0.2f, 0.4f, 0.6f, 1.f));

	// An ID in neither map (here, gone from the style while the rows are open): purple for the record's swatches,
	// magenta for an option's; the list keeps its entry until the rows are built again.
	Style->ColorStyleMap.Remove(TEXT("Primary"));
	// The simple entry added above has to go as well, or the ID would still be in one of the two
	// maps.
	Style->ColorSimpleMap.Remove(TEXT("Primary"));
	EXPECT_EQ(Swatch(Rows.HeaderSwatch.ToSharedRef()), Purple);
	EXPECT_EQ(Swatch(Rows.RegularSwatch.ToSharedRef()), Purple);
	EXPECT_EQ(Swatch(Rows.ContrastSwatch.ToSharedRef()), Purple);
	EXPECT_EQ(OptionSwatch(0, 0), Magenta);
	EXPECT_EQ(FColorRows::Options(Rows.StyleCombo).Num(), 3);

	// Custom mode: the header shows the custom colour.
	Holder->Color.ColorMode = EColorHandlerMode::ECHM_ColorCustom;
	// These channels are exact both in binary and in a few decimals, so the comparison below holds
	// even if the value travels as text.
	Holder->Color.ColorCustom = FLinearColor(0.5f, 0.25f, 0.125f, 1.f);
	EXPECT_EQ(Swatch(Rows.HeaderSwatch.ToSharedRef()), FLinearColor(0.5f, 0.25f, 0.125f, 1.f));
}

TEST_F(FQuorvaneColorCustomizationTest, AMultipleSelectionReadsDifferencesAsTheDefaults)
{
	// The two holders differ in mode, ID and contrast at once. The steps below then make them
	// agree on one field at a time, so that each remaining difference can be checked alone.
	UQrvColorHolder* First = MakeHolder(EColorHandlerMode::ECHM_ColorSimple, TEXT("Primary"), false);
	UQrvColorHolder* Second = MakeHolder(EColorHandlerMode::ECHM_ColorStyle, TEXT("Secondary"), true);
	FColorRows Rows({First, Second});
	ASSERT_TRUE(Rows.Switch.IsValid());
	// Differing modes: as the style mode.
	EXPECT_TRUE(Rows.Shown(Rows.StyleCombo));
	EXPECT_FALSE(Rows.Shown(Rows.SimpleCombo));
	// Differing IDs: "None", and the fallback colours.
	EXPECT_EQ(Rows.ComboText(), FString(TEXT("None")));
	EXPECT_EQ(Swatch(Rows.RegularSwatch.ToSharedRef()), Purple);

	// Differing contrast: the regular colour; one click sets it on both.
	Second->Color.ColorID = TEXT("Primary");
	EXPECT_EQ(Swatch(Rows.HeaderSwatch.ToSharedRef()), StyleColor(TEXT("Primary"), false));
	// Differing contrast reads as off, so the click writes on to both. Toggling each holder
	// separately would have turned Second from true to false.
	Rows.Switch->SimulateClick();
	EXPECT_TRUE(First->Color.bUseContrast);
	EXPECT_TRUE(Second->Color.bUseContrast);

	// Differing custom colours in custom mode: the text of differing values parses as opaque black.
	First->Color.ColorMode = Second->Color.ColorMode = EColorHandlerMode::ECHM_ColorCustom;
	// Only First is changed. Second keeps its initial custom colour, which is what makes the two
	// values differ.
	First->Color.ColorCustom = FLinearColor::Red;
	EXPECT_EQ(Swatch(Rows.HeaderSwatch.ToSharedRef()), FLinearColor(0.f, 0.f, 0.f, 1.f));
}

TEST_F(FQuorvaneColorCustomizationTest, EachClickIsOneUndoStepAndAChoiceWritesTheOptionText)
{
	UQrvColorHolder* First = MakeHolder();
	UQrvColorHolder* Second = MakeHolder();
	FColorRows Rows({First, Second});
	ASSERT_TRUE(Rows.Switch.IsValid());
	UTransBuffer* Trans = GEditor->Trans;
	// Making the holders may already have filled the buffer, so steps are counted relative to this
	// length.
	const int32 Before = Trans->GetQueueLength();

	// Contrast goes from false to true to false. Each click writes two holders but must add one
	// step, hence Before + 2 and not Before + 4. The first undo then gives true, the second false,
	// and the redo true again.
	Rows.Switch->SimulateClick();
	Rows.Switch->SimulateClick();
	EXPECT_EQ(Trans->GetQueueLength(), Before + 2);
	EXPECT_FALSE(First->Color.bUseContrast);
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_TRUE(First->Color.bUseContrast);
	EXPECT_TRUE(Second->Color.bUseContrast);
	EXPECT_EQ(Swatch(Rows.HeaderSwatch.ToSharedRef()), StyleColor(TEXT("Primary"), true));
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_FALSE(First->Color.bUseContrast);
	ASSERT_TRUE(GEditor->RedoTransaction());
	EXPECT_TRUE(Second->Color.bUseContrast);

	// A choice in the list writes exactly its text, to both, as one more step (which drops the redo).
	Rows.StyleCombo->SetIsOpen(true);
	// The search ignores case and leaves one of the three options: "sec" occurs in "Secondary",
	// but not in "Primary" or "Background".
	Rows.StyleCombo->SetSearchText(TEXT("sec"));
	const TArray<TSharedPtr<FString>> Shown = Rows.StyleCombo->GetFilteredOptions();
	ASSERT_EQ(Shown.Num(), 1);
	ASSERT_TRUE(Rows.StyleCombo->ChooseOption(Shown[0]));
	EXPECT_EQ(First->Color.ColorID, FName(TEXT("Secondary")));
	EXPECT_EQ(Second->Color.ColorID, FName(TEXT("Secondary")));
	EXPECT_EQ(Rows.ComboText(), FString(TEXT("Secondary")));
	// Two undos and one redo left one step that could still be redone, so this shows that the
	// choice really discarded it.
	EXPECT_FALSE(Trans->CanRedo());
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(First->Color.ColorID, FName(TEXT("Primary")));
}

TEST_F(FQuorvaneColorCustomizationTest, WithoutAStyleTheListsAreEmptyAndAReadOnlyRecordRefusesWrites)
{
	UQuorvaneProUISettings* Settings = GetMutableDefault<UQuorvaneProUISettings>();
	// The settings are the class default object, shared by every test in the process, so the path
	// is kept here and put back below.
	const FSoftObjectPath Saved = Settings->ProjectUIConfiguration.ToSoftObjectPath();
	Settings->ProjectUIConfiguration = TSoftObjectPtr<UQuorvaneUIStyleConfiguration>(FSoftObjectPath());
	UQuorvaneUISubsystem::Get()->RefreshSettingsReferences();

	UQrvColorHolder* Holder = MakeHolder();
	{
		// These rows live in their own block and are gone before the style returns, because a list
		// keeps the options it was built with.
		FColorRows Rows({Holder});
		ASSERT_TRUE(Rows.Switch.IsValid());
		EXPECT_TRUE(FColorRows::Options(Rows.StyleCombo).IsEmpty());
		EXPECT_TRUE(FColorRows::Options(Rows.SimpleCombo).IsEmpty());
		EXPECT_EQ(Swatch(Rows.HeaderSwatch.ToSharedRef()), Purple);
		EXPECT_TRUE(Rows.StyleCombo->GenerateRowWidgets().IsEmpty());
	}
	Settings->ProjectUIConfiguration = TSoftObjectPtr<UQuorvaneUIStyleConfiguration>(Saved);
	UQuorvaneUISubsystem::Get()->RefreshSettingsReferences();

	// Built with the style restored, so the refused click cannot be put down to the missing style.
	FColorRows Locked({Holder}, TEXT("LockedColor"));
	ASSERT_TRUE(Locked.Switch.IsValid());
	const int32 Before = GEditor->Trans->GetQueueLength();
	Locked.Switch->SimulateClick();
	EXPECT_FALSE(Holder->LockedColor.bUseContrast);
	// The refused click must not leave an empty step in the undo history either.
	EXPECT_EQ(GEditor->Trans->GetQueueLength(), Before);
}
