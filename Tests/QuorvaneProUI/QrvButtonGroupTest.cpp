// The button group over three styled buttons clicked with the pointer: the exact order of the buttons' and the
// group's broadcasts in single and multi selection, the locks it puts on the last selected button, and its record.
#include "QuorvaneProUITestFixture.h"
#include "QuorvaneProUITestTypes.h"
#include "QrvButtonOnScreen.h"

#include "Widgets/Layout/SSpacer.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvButtonGroup.h"

namespace
{
	// Clicks three laid-out buttons with a simulated pointer and compares the resulting broadcasts
	// with exact lists. A button's selection event reaches the trace first and then the group,
	// which may unselect another button and broadcast its own change before the button's click
	// event follows. Those nested broadcasts land in the same trace, so its order shows the
	// group's inner steps. MakeGroup must run before anything else in a test, and Screens must be
	// emptied before it runs again.
	class FQrvButtonGroupTest : public FQuorvaneProUIFixture
	{
	protected:
		/** Buttons A, B and C on screen, listened to before the group binds them, so the trace hears them first. */
		void MakeGroup(EButtonGroupControlMode Mode, bool bAllowNone, EButtonSelectionMode ButtonMode = EButtonSelectionMode::EBSM_None)
		{
			Trace = NewObject<UQrvButtonTrace>();
			Group = NewObject<UQrvButtonGroup>();
			Group->ButtonGroupControlMode = Mode;
			Group->bAllowNoneSelection = bAllowNone;
			TArray<UQrvButton*> Buttons;
			for (const TCHAR* Id : {TEXT("A"), TEXT("B"), TEXT("C")})
			{
				UQrvButton* Button = NewObject<UQrvButton>();
				Button->ButtonID = Id;
				Button->SelectionMode = ButtonMode;
				Trace->Listen(Button);
				Buttons.Add(Button);
				Screens.Add(MakeUnique<FButtonOnScreen>(Button));
			}
			Trace->Listen(Group);
			// The buttons get their selection modes from the group here, so the control mode and
			// the none-allowed flag have to be set earlier.
			Group->SetButtonList(Buttons);
		}

		UQrvButton* Button(int32 Index) const { return Screens[Index]->Button; }
		void Click(int32 Index) { Screens[Index]->Click(); }

		UQrvButtonTrace* Trace = nullptr;
		UQrvButtonGroup* Group = nullptr;
		TArray<TUniquePtr<FButtonOnScreen>> Screens;
	};
}

// On the second click B reports its selection, then the group lets go of A. That empties the
// record, which sends "group []" and "group clear", and only then is B recorded as "group [1]".
TEST_F(FQrvButtonGroupTest, SingleSelectionBroadcastsTheUnselectionAndClearBeforeTheNewSelection)
{
	struct FCase
	{
		const TCHAR* Label;
		bool bAllowNone;
		EButtonSelectionMode ModeGiven;
		TArray<FString> Events;
		bool bSelectionAfter;
	};
	// Clicks: A, B, then B again.
	const FCase Cases[] = {
		{TEXT("none allowed"), true, EButtonSelectionMode::EBSM_Toggle,
			{TEXT("select A 1"), TEXT("group [0]"), TEXT("click A"),
			 TEXT("select B 1"), TEXT("select A 0"), TEXT("group []"), TEXT("group clear"), TEXT("group [1]"), TEXT("click B"),
			 TEXT("select B 0"), TEXT("group []"), TEXT("group clear"), TEXT("click B")},
			false},
		// Every button is locked: the click on the selected button is swallowed.
		{TEXT("one always selected"), false, EButtonSelectionMode::EBSM_Blocked,
			{TEXT("select A 1"), TEXT("group [0]"), TEXT("click A"),
			 TEXT("select B 1"), TEXT("select A 0"), TEXT("group []"), TEXT("group clear"), TEXT("group [1]"), TEXT("click B")},
			true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// MakeGroup appends to Screens, so without this Button(0) would still be the A of the case
		// before.
		Screens.Empty();
		MakeGroup(EButtonGroupControlMode::EBGM_SingleSelection, Case.bAllowNone);
		// C is never clicked and was created with EBSM_None, so its mode can only come from the
		// group.
		EXPECT_EQ(Button(2)->SelectionMode, Case.ModeGiven) << "single selection sets the buttons' modes";
		Click(0);
		Click(1);
		Click(1);
		EXPECT_EQ(Trace->Clicks(), Case.Events);
		EXPECT_EQ(Group->HasSelection(), Case.bSelectionAfter);
		EXPECT_FALSE(Button(0)->bSelectedButton);
	}
}

TEST_F(FQrvButtonGroupTest, MultiSelectionWithoutNoneLocksTheLastSelectedButtonAndUnselectingBroadcastsNothing)
{
	MakeGroup(EButtonGroupControlMode::EBGM_MultiSelection, false, EButtonSelectionMode::EBSM_Toggle);
	Click(0);
	Click(1);
	EXPECT_EQ(Group->GetSelectionButtonIndexs(), (TArray<int32>{0, 1}));
	// Unselecting B shrinks the record from [0,1] to [0], but the trace gets only "select B 0" and
	// "click B", with no group event.
	Click(1);
	EXPECT_EQ(Group->GetSelectionButtonIndexs(), (TArray<int32>{0}));
	EXPECT_EQ(Button(0)->SelectionMode, EButtonSelectionMode::EBSM_Blocked) << "the last one left is locked";
	// A locked button sends nothing at all, not even its click, so the trace below has no second
	// "click A".
	Click(0);
	EXPECT_TRUE(Button(0)->IsButtonSelected()) << "and its click is swallowed";
	Click(1);
	EXPECT_EQ(Button(0)->SelectionMode, EButtonSelectionMode::EBSM_Toggle) << "another selection unlocks it";
	EXPECT_EQ(Trace->Clicks(), (TArray<FString>{TEXT("select A 1"), TEXT("group [0]"), TEXT("click A"), TEXT("select B 1"), TEXT("group [0,1]"),
		TEXT("click B"), TEXT("select B 0"), TEXT("click B"), TEXT("select B 1"), TEXT("group [0,1]"), TEXT("click B")}));
}

TEST_F(FQrvButtonGroupTest, MultiSelectionLeavesModesAloneSoPlainButtonsAreNeverRecorded)
{
	MakeGroup(EButtonGroupControlMode::EBGM_MultiSelection, true);
	EXPECT_EQ(Button(0)->SelectionMode, EButtonSelectionMode::EBSM_None);
	Click(0);
	// A plain button takes the raw flag but reports itself as unselected, hence "select C 0", and
	// the group records only what is reported as selected.
	Group->SetSelectionByIndex(2);
	EXPECT_TRUE(Button(2)->bSelectedButton);
	EXPECT_FALSE(Group->HasSelection());
	EXPECT_EQ(Trace->Clicks(), (TArray<FString>{TEXT("click A"), TEXT("select C 0")}));
}

TEST_F(FQrvButtonGroupTest, AStartSelectionOfTwoInSingleSelectionIsKeptUntilTheNextSelectionLetsGoOfTheFirst)
{
	MakeGroup(EButtonGroupControlMode::EBGM_SingleSelection, true);
	Group->SetSelectedIndex({0, 2});
	EXPECT_TRUE(Button(0)->IsButtonSelected());
	EXPECT_TRUE(Button(2)->IsButtonSelected());
	EXPECT_EQ(Group->GetSelectionButtonIndexs(), (TArray<int32>{0, 2}));
	EXPECT_TRUE(Trace->Clicks().IsEmpty()) << "a start selection sends nothing";

	// Only the first recorded button, A, is let go. C stays in the record, so it never becomes
	// empty and neither "group []" nor "group clear" is sent.
	Group->SetSelectionByIndex(1);
	EXPECT_EQ(Trace->Clicks(), (TArray<FString>{TEXT("select B 1"), TEXT("select A 0"), TEXT("group [1,2]")})) << "the new entry takes the slot the first one freed";
	EXPECT_TRUE(Button(2)->IsButtonSelected());

	Trace->Events.Empty();
	// A start selection replaces the whole selection: C is unselected and B stays, without a
	// broadcast.
	Group->SetSelectedIndex({1});
	EXPECT_FALSE(Button(2)->bSelectedButton);
	EXPECT_TRUE(Button(1)->bSelectedButton);
	EXPECT_TRUE(Trace->Clicks().IsEmpty());
}

TEST_F(FQrvButtonGroupTest, ProgrammaticSelectionsOutsideTheListDoNothingAndASharedIdSelectsTheFirst)
{
	MakeGroup(EButtonGroupControlMode::EBGM_SingleSelection, true);
	// B and C now share an ID, so a lookup by ID has two candidates.
	Button(2)->ButtonID = TEXT("B");
	UQrvButton* Stranger = NewObject<UQrvButton>();
	Group->SetSelectionByButton(Stranger);
	Group->SetSelectionByButton(nullptr);
	// The list has indexes 0 to 2, so 3 and -1 lie just outside either end.
	Group->SetSelectionByIndex(3);
	Group->SetSelectionByIndex(-1);
	Group->SetSelectionByButtonID(NAME_None);
	Group->SetSelectionByButtonID(TEXT("Z"));
	EXPECT_FALSE(Group->HasSelection());

	// FName compares without regard to case, so "b" matches the ID "B".
	Group->SetSelectionByButtonID(TEXT("b"));
	EXPECT_TRUE(Button(1)->IsButtonSelected());
	EXPECT_FALSE(Button(2)->IsButtonSelected());
	Group->SetSelectionByButton(Button(1));
	EXPECT_EQ(Trace->Clicks(), (TArray<FString>{TEXT("select B 1"), TEXT("group [1]")})) << "selecting the selected button again sends nothing";
	EXPECT_EQ(Group->GetSelectionButtonIDs(), (TArray<FName>{TEXT("B")}));
}

TEST_F(FQrvButtonGroupTest, ClearingUnselectsOnlyWhenNoneIsAllowedButAlwaysBroadcasts)
{
	for (const bool bAllowNone : {true, false})
	{
		SCOPED_TRACE(bAllowNone ? "none allowed" : "one always selected");
		Screens.Empty();
		MakeGroup(EButtonGroupControlMode::EBGM_SingleSelection, bAllowNone);
		// A start selection is silent, so the trace holds only what clearing sends.
		Group->SetSelectedIndex({1});
		Group->ClearAllButtonSelection();
		// When none is allowed, unselecting B empties the record and sends a clear of its own, and
		// the clearing call adds a second. Otherwise B stays selected and only the call's own
		// clear is sent.
		EXPECT_EQ(Trace->Clicks(), bAllowNone ? (TArray<FString>{TEXT("select B 0"), TEXT("group []"), TEXT("group clear"), TEXT("group clear")})
											  : (TArray<FString>{TEXT("group clear")}));
		EXPECT_EQ(Button(1)->bSelectedButton, !bAllowNone);
		EXPECT_EQ(Group->HasSelection(), !bAllowNone);
	}
}

TEST_F(FQrvButtonGroupTest, ARemovedButtonLeavesTheIndexesButNotTheRecordAndACleanedListUnbindsEveryButton)
{
	MakeGroup(EButtonGroupControlMode::EBGM_SingleSelection, true);
	Click(1);
	Group->RemoveButton(Button(1));
	// Indexes are worked out by looking up the recorded buttons in the current list, so a removed
	// button has none although it is still recorded.
	EXPECT_TRUE(Group->GetSelectionButtonIndexs().IsEmpty());
	EXPECT_TRUE(Group->HasSelection());
	EXPECT_EQ(Group->GetSelectionButtonIDs(), (TArray<FName>{TEXT("B")}));
	// B is appended behind A and C, which moves it from index 1 to 2.
	Group->AddButton(Button(1));
	EXPECT_EQ(Group->GetSelectionButtonIndexs(), (TArray<int32>{2})) << "found by identity in the list as it is now";

	Group->CleanButtonList();
	EXPECT_TRUE(Group->GetButtonList().IsEmpty());
	EXPECT_TRUE(Group->SelectedButtonsIndex.IsEmpty());
	EXPECT_FALSE(Button(1)->bSelectedButton);
	Trace->Events.Empty();
	// A keeps the toggle mode the group gave it, so it still selects itself; only the group's
	// events are missing.
	Click(0);
	EXPECT_EQ(Trace->Clicks(), (TArray<FString>{TEXT("select A 1"), TEXT("click A")})) << "the group no longer listens";
}

TEST_F(FQrvButtonGroupTest, BuildingTheGroupRendersNothingAndReappliesTheStartSelectionWhileTheDesignerIsIgnored)
{
	MakeGroup(EButtonGroupControlMode::EBGM_SingleSelection, true);
	// Assigning the field applies nothing yet, so the click can still select A; building the
	// widget then replaces A with C.
	Group->SelectedButtonsIndex = {2};
	Click(0);
	const TSharedRef<SWidget> Slate = Group->TakeWidget();
	ASSERT_EQ(Slate->GetType(), FName(TEXT("SSpacer")));
	EXPECT_EQ(StaticCastSharedRef<SSpacer>(Slate)->GetSize(), FVector2D(0, 0));
	EXPECT_FALSE(Button(0)->bSelectedButton);
	EXPECT_EQ(Group->GetSelectionButtonIndexs(), (TArray<int32>{2}));
	EXPECT_EQ(Button(1)->ButtonIndex, 1);

	Group->SetDesignerFlags(EWidgetDesignFlags::Designing);
	Trace->Events.Empty();
	// The button still broadcasts in the designer, but the group's record keeps C and no group
	// event follows.
	Button(0)->SetSelectionState(true);
	EXPECT_EQ(Trace->Clicks(), (TArray<FString>{TEXT("select A 1")})) << "in the designer the group only previews";
	EXPECT_EQ(Group->GetSelectionButtonIndexs(), (TArray<int32>{2}));
}
