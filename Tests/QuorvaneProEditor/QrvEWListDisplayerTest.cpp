/*
 * Drives the list displayer panel through a widget tree built from JSON and checks both what its
 * list view shows and which events it reports. A test usually signs the developer in, selects a
 * project and waits for its unit groups, then makes a displayer and acts on it as a user would: by
 * activation, typing, clicks, the mode selector or the home button. The project request manager
 * links the two sides, since its update broadcasts make the displayer rebuild its list. TakeEvents
 * empties the record as it reads it, so each check covers what happened since the previous one.
 */
#include "Components/ComboBoxString.h"
#include "Components/ListView.h"
#include "EditorPanels/QrvEWListDisplayer.h"
#include "EditorPanelsFixture.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvEditableText.h"

#include <gtest/gtest.h>

namespace
{
	// The names are those of the displayer's widget members that the tests use, such as ItemList
	// and SearchText, so renaming one here breaks the link to the member. The button identifier
	// "Home" is what the home test broadcasts.
	const TCHAR* const DisplayerTree = TEXT(R"({ "Class": "VerticalBox", "Name": "Displayer", "Children": [
		{ "Class": "/Script/QuorvaneProUI.QrvButton", "Name": "HomeButton", "Properties": { "ButtonID": "Home" } },
		{ "Class": "/Script/QuorvaneProUI.QrvButton", "Name": "SubSelectionButton" },
		{ "Class": "ComboBoxString", "Name": "ModeSelector" },
		{ "Class": "/Script/QuorvaneProUI.QrvEditableText", "Name": "SearchText" },
		{ "Class": "ListView", "Name": "ItemList" } ] })");

	// Passed to TakeEvents as a filter, so that other events of the panel do not upset the exact
	// comparisons below.
	const std::initializer_list<const TCHAR*> ListEvents = {
		TEXT("OnListCountChange"), TEXT("OnModeSelectionChange"), TEXT("OnNavBarButtonChanged"), TEXT("OnSelectionTypeChange")};

	class FQrvEWListDisplayerTest : public FEditorPanelsFixture
	{
	protected:
		/** The developer signed in with Residencial Los Tilos selected and loaded. */
		bool SelectLosTilos()
		{
			if (!SignInDeveloper())
			{
				return false;
			}
			Developer()->RequestEditorUserProjects();
			// The project list arrives while the engine ticks, so element 0 may be read only after
			// this wait has succeeded.
			if (!HostTest::TickUntil(Engine, [this]() { return Developer()->GetEditorUserProjects().Num() == 2; }))
			{
				return false;
			}
			Developer()->SetSelectedProject(Developer()->GetEditorUserProjects()[0], true);
			// Settling alone does not prove that the project loaded. The two unit groups do, and
			// every test that follows relies on exactly those two.
			return Settle() && Manager() && Manager()->GetProjectWrapper()->GetUnitGroupListData().Num() == 2;
		}

		UQuorvaneProjectRequestManager* Manager() const { return Developer() ? Developer()->GetProjectRequestManager() : nullptr; }

		// Each displayer gets a blueprint name of its own from the counter. Events raised while
		// the panel was being built are thrown away, so a test starts with an empty record; the
		// result is null if the panel could not be made.
		UQrvEWListDisplayer* MakeDisplayer()
		{
			UQrvEWListDisplayer* Displayer = MakePanel<UQrvEWListDisplayer>(FString::Printf(TEXT("WBP_List%d"), ++Count), DisplayerTree);
			if (Displayer)
			{
				TakeEvents(Displayer, {});
			}
			return Displayer;
		}

		/** What the list view shows, as keycodes. */
		static TArray<FString> Shown(const UQrvEWListDisplayer* Displayer)
		{
			TArray<FString> Keycodes;
			for (UObject* Item : Displayer->ItemList->GetListItems())
			{
				Keycodes.Add(CastChecked<UListDisplayerItemBase>(Item)->Keycode);
			}
			return Keycodes;
		}

		// Searches what the view shows, not the displayer's full element list, so an item hidden
		// by the search gives null.
		UListDisplayerItemBase* ShownItem(const UQrvEWListDisplayer* Displayer, const TCHAR* Keycode) const
		{
			for (UObject* Item : Displayer->ItemList->GetListItems())
			{
				if (CastChecked<UListDisplayerItemBase>(Item)->Keycode == Keycode)
				{
					return CastChecked<UListDisplayerItemBase>(Item);
				}
			}
			return nullptr;
		}

		// Setting the text fills the box and the broadcast plays the part of the user's keystroke.
		// Both are needed: the search reacts to the event, and the clearing check later reads the
		// box itself.
		void Type(UQrvEWListDisplayer* Displayer, const TCHAR* Text)
		{
			Displayer->SearchText->SetText(FText::FromString(Text));
			Displayer->SearchText->OnTextChanged.Broadcast(FText::FromString(Text));
		}

		int32 Count = 0;
	};
}

TEST_F(FQrvEWListDisplayerTest, ActivationShowsTheUnitGroupsAndFollowsOneManagerOnce)
{
	ASSERT_TRUE(SelectLosTilos());
	UQrvEWListDisplayer* Displayer = MakeDisplayer();
	ASSERT_NE(Displayer, nullptr);
	EXPECT_EQ(Displayer->ModeSelector->GetOptionCount(), 2);
	EXPECT_EQ(Displayer->ModeSelector->GetSelectedOption(), FString());
	// Repeated activation must leave one subscription to the manager. If every call added another,
	// the single completion broadcast further down would report three rebuilds instead of one.
	for (int32 Call = 0; Call < 3; ++Call)
	{
		IQrvEditorPanelInterface::Execute_ActivateDataPanel(Displayer);
	}
	EXPECT_EQ(Shown(Displayer), TArray<FString>({TEXT("ug-tilos-a"), TEXT("ug-tilos-b")}));
	EXPECT_EQ(Displayer->GetCurrentElements()[1]->DisplayName, FString(TEXT("Edificio Olmo (bloque B)")));
	EXPECT_EQ(Displayer->GetCurrentElements()[1]->UnitID, -1);
	// Activation reports the list type but no count; the count comes with the rebuild that a
	// completed update triggers.
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>({TEXT("OnSelectionTypeChange(ELDIT_UnitGroup)"),
		TEXT("OnSelectionTypeChange(ELDIT_UnitGroup)"), TEXT("OnSelectionTypeChange(ELDIT_UnitGroup)")}));

	// Other updates are ignored; one completion gives one rebuild and one count.
	Manager()->GetOnUpdateRequest().Broadcast(EUpdateRequestDataType::EURP_UnitGroup, EUpdateRequestType::EURT_Once);
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>());
	Manager()->GetOnUpdateRequest().Broadcast(EUpdateRequestDataType::EURP_CompletedWorkers, EUpdateRequestType::EURT_Once);
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>({TEXT("OnSelectionTypeChange(ELDIT_UnitGroup)"), TEXT("OnListCountChange(2)")}));
}

TEST_F(FQrvEWListDisplayerTest, TheSearchMatchesKeycodeAndNameAsOneStringIgnoringCase)
{
	ASSERT_TRUE(SelectLosTilos());
	UQrvEWListDisplayer* Displayer = MakeDisplayer();
	ASSERT_NE(Displayer, nullptr);
	Displayer->DisplayUnitGroups();
	TakeEvents(Displayer, ListEvents);
	struct FCase
	{
		const TCHAR* Text;
		TArray<FString> Expected;
	};
	// The keycode and the name are joined without a separator: "ug-tilos-a" and "Edificio Tilo
	// (bloque A)" contain "-aedificio" across the seam once case is ignored. A single space
	// matches through the names, while "olmo)" matches nothing because a space follows "Olmo" in
	// the name. An empty text matches everything.
	const FCase Cases[] = {
		{TEXT("OLMO"), {TEXT("ug-tilos-b")}},
		{TEXT("-aedificio"), {TEXT("ug-tilos-a")}},
		{TEXT("tilos-"), {TEXT("ug-tilos-a"), TEXT("ug-tilos-b")}},
		{TEXT(" "), {TEXT("ug-tilos-a"), TEXT("ug-tilos-b")}},
		{TEXT("olmo)"), {}},
		{TEXT("nowhere"), {}},
		{TEXT(""), {TEXT("ug-tilos-a"), TEXT("ug-tilos-b")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		Type(Displayer, Case.Text);
		EXPECT_EQ(Shown(Displayer), Case.Expected);
		EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>({FString::Printf(TEXT("OnListCountChange(%d)"), Case.Expected.Num())}));
		// Filtering narrows the view alone. The displayer's own elements stay at two, which is
		// what lets the next search find items the previous one hid.
		EXPECT_EQ(Displayer->GetCurrentElements().Num(), 2);
	}

	// A rebuild shows the whole new list whatever the box holds; clearing empties the box and shows all.
	Type(Displayer, TEXT("olmo"));
	Displayer->DisplayUnitGroups();
	EXPECT_EQ(Shown(Displayer).Num(), 2);
	// Narrows the list to one item again, so that clearing has something to restore.
	Type(Displayer, TEXT("olmo"));
	TakeEvents(Displayer, ListEvents);
	Displayer->ClearSearchText();
	EXPECT_EQ(Displayer->SearchText->GetText().ToString(), FString());
	EXPECT_EQ(Shown(Displayer).Num(), 2);
	// There is no type event here: clearing runs the filter again with an empty text and does not
	// rebuild the list.
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>({TEXT("OnListCountChange(2)")}));
}

TEST_F(FQrvEWListDisplayerTest, ClicksModesAndHomeMoveBetweenTheLists)
{
	ASSERT_TRUE(SelectLosTilos());
	UQrvEWListDisplayer* Displayer = MakeDisplayer();
	ASSERT_NE(Displayer, nullptr);
	IQrvEditorPanelInterface::Execute_ActivateDataPanel(Displayer);
	TakeEvents(Displayer, ListEvents);
	// A unit group: its units, at level 1.
	Displayer->ItemList->ClickItem(ShownItem(Displayer, TEXT("ug-tilos-a")));
	EXPECT_EQ(Displayer->GetCurrentSelectionLevel(), 1);
	EXPECT_EQ(Displayer->GetUnitGroupTargetName(), FString(TEXT("Edificio Tilo (bloque A)")));
	// Kept as the reference for the click on a unit below, which must leave the same rows in the
	// same order.
	const TArray<FString> Units = Shown(Displayer);
	ASSERT_FALSE(Units.IsEmpty());
	EXPECT_EQ(Units[0], FString(TEXT("tilos-a-0a")));
	EXPECT_EQ(Displayer->GetCurrentElements()[0]->UnitID, 101);
	EXPECT_EQ(TakeEvents(Displayer, ListEvents),
		TArray<FString>({TEXT("OnSelectionTypeChange(ELDIT_Unit)"), FString::Printf(TEXT("OnListCountChange(%d)"), Units.Num())}));

	// A unit changes nothing.
	Displayer->ItemList->ClickItem(ShownItem(Displayer, TEXT("tilos-a-0a")));
	EXPECT_EQ(Shown(Displayer), Units);
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>());

	// The configurator unit groups of every configurator; a click on one changes nothing.
	Displayer->DisplayConfiguratorFromUnitGroupTarget();
	const TArray<FString> Configurators = Shown(Displayer);
	EXPECT_FALSE(Configurators.IsEmpty());
	// This call reports the type without a count, unlike the click on a unit group above.
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>({TEXT("OnSelectionTypeChange(ELDIT_Configurator)")}));
	// The expectation above does not stop the test when it fails, so the guard keeps index 0 from
	// being read in an empty array.
	if (!Configurators.IsEmpty())
	{
		Displayer->ItemList->ClickItem(ShownItem(Displayer, *Configurators[0]));
		EXPECT_EQ(Shown(Displayer), Configurators);
	}
	// Units and configurators share level 1; the unit groups are level 0.
	EXPECT_EQ(Displayer->GetCurrentSelectionLevel(), 1);

	// A mode change reports the mode before it returns to the unit groups; so does home, without the mode.
	Displayer->ModeSelector->SelectOptionByUser(TEXT("Configurator"));
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>({TEXT("OnModeSelectionChange(Configurator)"),
		TEXT("OnSelectionTypeChange(ELDIT_UnitGroup)"), TEXT("OnListCountChange(2)")}));
	EXPECT_EQ(Displayer->GetCurrentSelectionLevel(), 0);
	// Leaves the unit groups so that the home button has a list to return from. Called directly,
	// it reports the type without a count, which is why the expected events hold a single count.
	Displayer->DisplayUnitsFromUnitGroupTarget();
	Displayer->HomeButton->OnClickWithID.Broadcast(FName(TEXT("Home")));
	EXPECT_EQ(Shown(Displayer), TArray<FString>({TEXT("ug-tilos-a"), TEXT("ug-tilos-b")}));
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>({TEXT("OnSelectionTypeChange(ELDIT_Unit)"),
		TEXT("OnSelectionTypeChange(ELDIT_UnitGroup)"), TEXT("OnListCountChange(2)")}));
}

TEST_F(FQrvEWListDisplayerTest, AReloadAfterAUnitGroupClickReturnsToTheUnitGroups)
{
	ASSERT_TRUE(SelectLosTilos());
	// With this update type, clicking a unit group is followed by a reload from the service. The
	// test needs that reload, because its completion is what sends the displayer back.
	Manager()->SetUpdateRequestType(EProjectUpdateRequestType::ERU_Dynamic);
	UQrvEWListDisplayer* Displayer = MakeDisplayer();
	ASSERT_NE(Displayer, nullptr);
	IQrvEditorPanelInterface::Execute_ActivateDataPanel(Displayer);
	Displayer->ItemList->ClickItem(ShownItem(Displayer, TEXT("ug-tilos-b")));
	EXPECT_EQ(Displayer->GetCurrentSelectionLevel(), 1);
	// Checked before the engine ticks again: the units are shown at once from loaded data, and the
	// end of the reload replaces them with the unit groups.
	EXPECT_EQ(Displayer->GetCurrentElements()[0]->ItemBaseType, EListDisplayItemType::ELDIT_Unit);
	ASSERT_TRUE(Settle());
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Displayer]() { return Displayer->GetCurrentSelectionLevel() == 0; }));
	EXPECT_EQ(Shown(Displayer), TArray<FString>({TEXT("ug-tilos-a"), TEXT("ug-tilos-b")}));
}

TEST_F(FQrvEWListDisplayerTest, TheNavigationBarNeedsAProjectWithATarget)
{
	UQrvEWListDisplayer* Displayer = MakeDisplayer();
	ASSERT_NE(Displayer, nullptr);
	TArray<UQrvButton*> Buttons;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		UQrvButton* Button = NewObject<UQrvButton>(Displayer);
		// Toggle mode lets a button keep its selected state, which the checks below read.
		Button->SetButtonSelectionMode(EButtonSelectionMode::EBSM_Toggle);
		Buttons.Add(Button);
	}
	// The array becomes button, null, button, button, so 0, 2 and 3 are usable and 1 is a gap
	// inside the valid range.
	Buttons.Insert(nullptr, 1);
	Displayer->SetNavBarButtons(Buttons);

	// No project: the pressed button keeps its state, nothing else changes.
	EXPECT_FALSE(Displayer->IsProjectSelected());
	EXPECT_FALSE(Displayer->IsUnitGroupTarget());
	EXPECT_EQ(Displayer->GetUnitGroupTargetName(), FString());
	Displayer->SetNavBarByIndex(0);
	Displayer->SetNavBarByIndex(2);
	EXPECT_TRUE(Buttons[0]->IsButtonSelected());
	EXPECT_TRUE(Buttons[2]->IsButtonSelected());
	EXPECT_EQ(TakeEvents(Displayer, ListEvents), TArray<FString>());

	ASSERT_TRUE(SelectLosTilos());
	// The target belongs to the manager, not the displayer, so setting it there is enough for the
	// bar to start working.
	Manager()->SetSelectedUnitGroup(FName(TEXT("ug-tilos-a")));
	ASSERT_TRUE(Displayer->IsUnitGroupTarget());
	struct FCase
	{
		int32 Index;
		TArray<FString> Expected;
	};
	// The cases share one displayer, so their order matters. Index 3 is reported once and its
	// repetition is silent; 1 is the null entry, -1 and 4 lie outside the four entries, and 0 is a
	// real change again.
	const FCase Cases[] = {
		{3, {TEXT("OnNavBarButtonChanged(3)")}},
		{3, {}},
		{1, {}},
		{-1, {}},
		{4, {}},
		{0, {TEXT("OnNavBarButtonChanged(0)")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Index);
		Displayer->SetNavBarByIndex(Case.Index);
		EXPECT_EQ(TakeEvents(Displayer, ListEvents), Case.Expected);
	}
	// With a target, the bar behaves as a single choice: pressing 0 last leaves 2 and 3
	// unselected, although 2 had stayed on while there was no project.
	EXPECT_TRUE(Buttons[0]->IsButtonSelected());
	EXPECT_FALSE(Buttons[2]->IsButtonSelected());
	EXPECT_FALSE(Buttons[3]->IsButtonSelected());
}
