// The styled button driven by the pointer: what each selection mode broadcasts per click and hover, how its linked
// texts and icons follow, and how its style records reach its Slate button and box.
#include "QuorvaneProUITestFixture.h"
#include "QuorvaneProUITestTypes.h"
#include "QrvButtonOnScreen.h"

#include "Binding/States/WidgetStateBitfield.h"
#include "HostEngineSlate.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvFontIcon.h"
#include "Widgets/QrvText.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Common ground for the button tests. A test makes a button with MakeButton, which hooks it to
	// Trace, then puts it under the pointer with FButtonOnScreen; Trace->Events collects the
	// broadcasts as strings in the order they arrive. Expected colours are read from the same
	// style asset through StyleColor, so a palette edit does not break the tests. GoogleTest
	// builds a new fixture per test, so no trace carries over from one test to the next.
	class FQrvButtonTest : public FQuorvaneProUIFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProUIFixture::SetUp();
			Style = LoadObject<UQuorvaneUIStyleConfiguration>(nullptr, DefaultStylePath);
			// A fatal failure in SetUp keeps GoogleTest from running the test body, so StyleColor
			// can use Style without a null check.
			ASSERT_NE(Style, nullptr);
			Trace = NewObject<UQrvButtonTrace>();
		}

		// Several buttons made in one test share the single Trace, so their events land in one
		// list. Loops over cases therefore empty the list, or they would compare against leftovers
		// of the case before.
		UQrvButton* MakeButton(EButtonSelectionMode Mode, const TCHAR* Id = TEXT("A"))
		{
			UQrvButton* Button = NewObject<UQrvButton>();
			Button->ButtonID = Id;
			Button->SelectionMode = Mode;
			Trace->Listen(Button);
			return Button;
		}

		FLinearColor StyleColor(const TCHAR* Id, bool bContrast) const
		{
			// FindChecked halts on an id that the style lacks, where a plain lookup with a
			// fallback colour could let a comparison pass by accident.
			const FColorKeyValues& Values = Style->ColorStyleMap.FindChecked(Id);
			return bContrast ? Values.ContrastColor : Values.RegularColor;
		}

		/** A default text shows Secondary's contrast colour, and Secondary's regular colour while in contrast. */
		bool InContrast(UQrvText* Text) const
		{
			// Reads the live Slate block, so TakeWidget must have been called on Text beforehand.
			// The colours are compared exactly, which works because both come from the same style
			// entry.
			return Text->GetSlateTextBlock()->GetColorAndOpacity().GetSpecifiedColor() == StyleColor(TEXT("Secondary"), false);
		}

		UQuorvaneUIStyleConfiguration* Style = nullptr;
		UQrvButtonTrace* Trace = nullptr;
	};

	// Labels for SCOPED_TRACE; a mode other than toggle and blocked reads "none".
	const TCHAR* ModeName(EButtonSelectionMode Mode)
	{
		switch (Mode)
		{
		case EButtonSelectionMode::EBSM_Toggle: return TEXT("toggle");
		case EButtonSelectionMode::EBSM_Blocked: return TEXT("blocked");
		default: return TEXT("none");
		}
	}
}

TEST_F(FQrvButtonTest, TwoClicksBroadcastTheSelectionChangeBeforeTheClickInEachMode)
{
	struct FCase
	{
		EButtonSelectionMode Mode;
		// The complete list expected after two clicks, in order; an extra, missing or swapped
		// event fails the comparison.
		TArray<FString> Events;
		bool bSelectedAfter;
		bool bPressedAfter;
	};
	const FCase Cases[] = {
		{EButtonSelectionMode::EBSM_None, {TEXT("click A"), TEXT("click A")}, false, false},
		{EButtonSelectionMode::EBSM_Toggle, {TEXT("select A 1"), TEXT("click A"), TEXT("select A 0"), TEXT("click A")}, false, false},
		// The second click on a blocked, selected button is swallowed.
		{EButtonSelectionMode::EBSM_Blocked, {TEXT("select A 1"), TEXT("click A")}, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(ModeName(Case.Mode));
		UQrvButton* Button = MakeButton(Case.Mode);
		FButtonOnScreen Screen(Button);
		// Entering first and then emptying the trace takes the "hovered" event out of the way, so
		// that just the two clicks are compared.
		Screen.Enter();
		Trace->Events.Empty();
		Screen.Click();
		Screen.Click();
		EXPECT_EQ(Trace->Events, Case.Events) << "the engine's own click event never fires";
		EXPECT_EQ(Button->bSelectedButton, Case.bSelectedAfter);
		EXPECT_EQ(Screen.LooksPressed(), Case.bPressedAfter);
	}
}

// The block holds against the pointer but not against code. The second click adds nothing to the
// trace, SetSelectionState(false) adds "select A 0" without a click, and the third click then
// finds an unselected button and gives the usual pair again.
TEST_F(FQrvButtonTest, ABlockedButtonIsReleasedOnlyFromCodeAndThenSelectsAgainOnAClick)
{
	UQrvButton* Button = MakeButton(EButtonSelectionMode::EBSM_Blocked);
	FButtonOnScreen Screen(Button);
	Screen.Click();
	Screen.Click();
	Button->SetSelectionState(false);
	EXPECT_FALSE(Screen.LooksPressed());
	Screen.Click();
	// The leading "hovered" is there because Click brings the pointer over the button by itself
	// and this test does not empty the trace first.
	EXPECT_EQ(Trace->Events, (TArray<FString>{TEXT("hovered"), TEXT("select A 1"), TEXT("click A"), TEXT("select A 0"), TEXT("select A 1"), TEXT("click A")}));
	EXPECT_TRUE(Button->IsButtonSelected());
}

// Hover is watched on two channels at once: the button's own events in Trace, and the widget state
// broadcast that bindings listen to. Both must agree, also for the locked button, which stays
// silent on entry but reports the leave on both.
TEST_F(FQrvButtonTest, HoverEventsAndHoveredStatesPerModeAndSelection)
{
	struct FCase
	{
		const TCHAR* Label;
		EButtonSelectionMode Mode;
		bool bSelected;
		TArray<FString> Events;
		TArray<bool> HoveredStates;
		// The look while the pointer is over the button differs from the look afterwards for a
		// selected toggle: hovering takes the pressed look away and leaving brings it back. A
		// selected blocked button looks pressed throughout.
		bool bPressedWhileHovered;
		bool bPressedAfter;
	};
	const FCase Cases[] = {
		{TEXT("plain"), EButtonSelectionMode::EBSM_None, false, {TEXT("hovered"), TEXT("unhovered")}, {true, false}, false, false},
		{TEXT("plain, selected from code"), EButtonSelectionMode::EBSM_None, true, {TEXT("hovered"), TEXT("unhovered")}, {true, false}, false, false},
		{TEXT("toggle, selected"), EButtonSelectionMode::EBSM_Toggle, true, {TEXT("hovered"), TEXT("unhovered")}, {true, false}, false, true},
		{TEXT("blocked, unselected"), EButtonSelectionMode::EBSM_Blocked, false, {TEXT("hovered"), TEXT("unhovered")}, {true, false}, false, false},
		// Entering a locked button tells nobody; leaving it is told.
		{TEXT("blocked, selected"), EButtonSelectionMode::EBSM_Blocked, true, {TEXT("unhovered")}, {false}, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		UQrvButton* Button = MakeButton(Case.Mode);
		// The second argument, false, keeps this preparation silent; otherwise a "select" entry
		// would stand before the hover events.
		Button->SetSelectionState(Case.bSelected, false);
		TArray<bool> HoveredStates;
		// The handler writes to a local array by reference. Screen is declared after that array
		// and so is destroyed before it, which keeps the array alive for any state change during
		// the screen's teardown.
		Button->OnWidgetBinaryStateChanged().AddLambda([&HoveredStates](UWidget*, const FWidgetStateBitfield& States, bool bValue) {
			// The delegate also serves other binary states, so the hovered bit is picked out
			// before the value is recorded.
			if (States.HasBinaryStates(UWidgetHoveredStateRegistration::Bit))
			{
				HoveredStates.Add(bValue);
			}
		});
		FButtonOnScreen Screen(Button);
		Screen.Enter();
		EXPECT_EQ(Screen.LooksPressed(), Case.bPressedWhileHovered) << "while hovered";
		Screen.Leave();
		EXPECT_EQ(Trace->Events, Case.Events);
		EXPECT_EQ(HoveredStates, Case.HoveredStates);
		EXPECT_EQ(Screen.LooksPressed(), Case.bPressedAfter) << "after leaving";
		Trace->Events.Empty();
	}
}

// Selection is stored and reported separately. On a plain button SetSelectionState(true) sets
// bSelectedButton, yet IsButtonSelected stays false and the broadcast carries 0; on a toggle the
// stored and the reported values match.
TEST_F(FQrvButtonTest, ASelectionFromCodeNotifiesOnlyRealChangesAndAPlainButtonReportsFalse)
{
	struct FCase
	{
		const TCHAR* Label;
		EButtonSelectionMode Mode;
		// Whether the button builds its Slate widget and synchronises before the selection, which
		// is when the linked text is bound to the selection event.
		bool bSynchronised;
		TArray<FString> Events;
		bool bTextInContrast;
	};
	const FCase Cases[] = {
		// The linked text is bound once the button synchronises at run time: the false it then hears undoes the contrast.
		{TEXT("plain, bound"), EButtonSelectionMode::EBSM_None, true, {TEXT("select A 0")}, false},
		{TEXT("plain, not yet bound"), EButtonSelectionMode::EBSM_None, false, {TEXT("select A 0")}, true},
		{TEXT("toggle, bound"), EButtonSelectionMode::EBSM_Toggle, true, {TEXT("select A 1")}, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		UQrvButton* Button = MakeButton(Case.Mode);
		UQrvText* Text = NewObject<UQrvText>();
		// The text needs its Slate block before InContrast can read a colour from it.
		Text->TakeWidget();
		// The null entries play links left unset in the arrays; the button has to step over them
		// and still reach the text that follows.
		Button->ResponsiveText = {nullptr, Text};
		Button->ResponsiveIcons = {nullptr};
		if (Case.bSynchronised)
		{
			Button->TakeWidget();
			// TakeWidget has already synchronised the new widget once, so this call is a repeat.
			// It would bind the text a second time if the button did not guard against that.
			Button->SynchronizeProperties();
		}
		Button->SetSelectionState(true);
		// The repeated call must leave no trace, which is why the expected lists hold one entry
		// and not two.
		Button->SetSelectionState(true);
		EXPECT_TRUE(Button->bSelectedButton);
		EXPECT_EQ(Button->IsButtonSelected(), Case.Mode != EButtonSelectionMode::EBSM_None);
		EXPECT_EQ(Trace->Events, Case.Events) << "the same state again sends nothing";
		EXPECT_EQ(InContrast(Text), Case.bTextInContrast);
		// RemoveAll returns how many bindings it took off, so the call counts the text's bindings:
		// 1 after two synchronisations, 0 when the button was not synchronised.
		EXPECT_EQ(Button->OnButtonSelectionChange.RemoveAll(Text), Case.bSynchronised ? 1 : 0) << "bound once, however often it synchronised";
		Trace->Events.Empty();
	}
}

// Contrast is driven by two sources here, selection and hover, and the later one wins. Leaving
// turns the contrast off although the button is still selected, and it comes back with the next
// selection change.
TEST_F(FQrvButtonTest, WithHoverReactivityLeavingASelectedButtonDropsItsTextsContrastUntilTheNextChange)
{
	UQrvButton* Button = MakeButton(EButtonSelectionMode::EBSM_Toggle);
	// ReactivityMode is a set of bit flags, so hover is added to toggle with a bitwise or;
	// assigning hover alone would drop the reaction to selection.
	Button->ReactivityMode = static_cast<int32>(EButtonReactivityMode::EBRM_Toggle) | static_cast<int32>(EButtonReactivityMode::EBRM_Hover);
	UQrvText* Text = NewObject<UQrvText>();
	UQrvFontIcon* Icon = NewObject<UQrvFontIcon>();
	// The hover icon gets a glyph of its own, so reading the icon's text tells whether the hover
	// reaction is in force.
	Icon->IconHover.IconName = TEXT("star");
	Text->TakeWidget();
	Icon->TakeWidget();
	Button->ResponsiveText = {Text};
	Button->ResponsiveIcons = {Icon};
	FButtonOnScreen Screen(Button);

	Screen.Click();
	EXPECT_TRUE(InContrast(Text));
	EXPECT_EQ(Icon->GetText().ToString(), FString(TEXT("\u2605"))) << "the pointer is still over it";
	Screen.Leave();
	EXPECT_TRUE(Button->IsButtonSelected());
	EXPECT_FALSE(InContrast(Text));
	EXPECT_NE(Icon->GetText().ToString(), FString(TEXT("\u2605")));
	// Going through false is needed: the button is still selected, and setting true again would be
	// no change and would notify nobody.
	Button->SetSelectionState(false);
	Button->SetSelectionState(true);
	EXPECT_TRUE(InContrast(Text));
}

TEST_F(FQrvButtonTest, TheColourHandlerStylesTheBackgroundUnlessDisabledWhileCornersSizeAndPressedLookAlwaysApply)
{
	struct FCase
	{
		const TCHAR* Label;
		EColorHandlerMode ColorMode;
		bool bSelected;
		FLinearColor Background;
	};
	// The expected colours come from the loaded style, so the table can only be built inside the
	// test, after SetUp. In the last row the button is selected and yet stays white, because a
	// disabled colour handler ignores the selection too.
	const FCase Cases[] = {
		{TEXT("primary"), EColorHandlerMode::ECHM_ColorStyle, false, StyleColor(TEXT("Primary"), false)},
		{TEXT("primary, selected"), EColorHandlerMode::ECHM_ColorStyle, true, StyleColor(TEXT("Primary"), true)},
		{TEXT("disabled, selected"), EColorHandlerMode::ECHM_Disable, true, FLinearColor::White},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		UQrvButton* Button = MakeButton(EButtonSelectionMode::EBSM_Toggle);
		Button->Color.ColorMode = Case.ColorMode;
		Button->CornerStyle.UniformCorner = 9.f;
		// A zero in the size means no override on that axis: (80, 0) fixes the width at 80 and
		// leaves the height unset.
		Button->SizeOverride.SizeOverride = FVector2D(80, 0);
		Button->SetSelectionState(Case.bSelected, false);
		FButtonOnScreen Screen(Button);
		// Fetched after Screen has been made, since putting the button on screen is what builds
		// its Slate button.
		const TSharedPtr<SButton> Slate = Button->GetSlateButton();

		EXPECT_EQ(Slate->GetBorderBackgroundColor().GetSpecifiedColor(), Case.Background);
		const bool bStyled = Case.ColorMode != EColorHandlerMode::ECHM_Disable;
		const FButtonStyle& Engine = FButtonStyle::GetDefault();
		// Slate multiplies the brush tint by the button's background colour, so a styled button
		// uses a white tint to let the background through unchanged.
		EXPECT_EQ(Button->GetStyle().Normal.TintColor, bStyled ? FSlateColor(FLinearColor::White) : Engine.Normal.TintColor);
		// The four state brushes get the same outline colour, shape and corners. With colours
		// disabled the outline keeps the engine's default, while the rounded box and the uniform
		// corner 9, spread to (9, 9, 9, 9), are still applied.
		for (const FSlateBrush* Brush : {&Button->GetStyle().Normal, &Button->GetStyle().Hovered, &Button->GetStyle().Pressed, &Button->GetStyle().Disabled})
		{
			EXPECT_EQ(Brush->OutlineSettings.Color, bStyled ? FSlateColor(Case.Background) : Engine.Normal.OutlineSettings.Color);
			EXPECT_EQ(Brush->DrawAs, ESlateBrushDrawType::RoundedBox);
			EXPECT_EQ(Brush->OutlineSettings.CornerRadii, FVector4(9, 9, 9, 9));
		}
		EXPECT_EQ(Screen.LooksPressed(), Case.bSelected);
		// StaticCastSharedRef does not check the type, so the name is asserted before the cast.
		ASSERT_EQ(Screen.Root->GetType(), FName(TEXT("SBox")));
		const TSharedRef<SBox> Box = StaticCastSharedRef<SBox>(Screen.Root);
		EXPECT_EQ(Box->GetWidthOverride().Get(), 80.f);
		EXPECT_FALSE(Box->GetHeightOverride().IsSet());
	}
}

TEST_F(FQrvButtonTest, ADefaultButtonIsPrimaryInABoxThatImposesNoSizeAndAStyleRecordRestylesIt)
{
	UQrvButton* Button = MakeButton(EButtonSelectionMode::EBSM_None);
	// The id changes after the trace began listening, yet the events below read "Go": the id is
	// taken when the event is sent, not when it is bound.
	Button->SetButtonID(TEXT("Go"));
	Button->SetButtonSelectionMode(EButtonSelectionMode::EBSM_Toggle);
	EXPECT_EQ(Button->ButtonIndex, -1);
	EXPECT_EQ(Button->ReactivityMode, static_cast<int32>(EButtonReactivityMode::EBRM_Toggle));
	EXPECT_EQ(Button->BackgroundColor, FLinearColor::White) << "nothing is styled before the first restyle";
	FButtonOnScreen Screen(Button);
	const TSharedRef<SBox> Box = StaticCastSharedRef<SBox>(Screen.Root);
	EXPECT_FALSE(Box->GetWidthOverride().IsSet());
	EXPECT_FALSE(Box->GetHeightOverride().IsSet());
	// Compares addresses, which shows that the Slate button itself is the box's direct content
	// with nothing wrapped between them.
	EXPECT_EQ(&Box->GetContent().Get(), static_cast<SWidget*>(Button->GetSlateButton().Get()));
	EXPECT_EQ(Button->GetSlateButton()->GetBorderBackgroundColor().GetSpecifiedColor(), StyleColor(TEXT("Primary"), false));

	// The record replaces the style as a whole. Its colour is not set here, so the record's own
	// default, Background, takes over from the button's Primary.
	FQuorvaneButtonStyle Record;
	Record.SizeOverride.SizeOverride = FVector2D(0, 30);
	Record.Opacity = 0.5f;
	Button->SetButtonStyle(Record);
	EXPECT_EQ(Button->GetSlateButton()->GetBorderBackgroundColor().GetSpecifiedColor(), StyleColor(TEXT("Background"), false));
	EXPECT_EQ(Box->GetHeightOverride().Get(), 30.f);
	EXPECT_FLOAT_EQ(Button->GetRenderOpacity(), 0.5f);
	// The toggle mode and the id are not part of what the record replaces, so the click still
	// selects and reports under "Go".
	Screen.Click();
	EXPECT_EQ(Trace->Events, (TArray<FString>{TEXT("hovered"), TEXT("select Go 1"), TEXT("click Go")}));

	// Drops the button's references to its Slate widgets, so the state change that follows has
	// nothing to restyle and must cope with that.
	Button->ReleaseSlateResources(true);
	Button->SetSelectionState(false);
	EXPECT_FALSE(Button->bSelectedButton) << "without its Slate button it still changes state";
}
