// The engine's input widgets: what the user does reaches their events, what a program sets does not.
#include "EngineFixture.h"
#include "TestPrinters.h"
#include "WidgetTestTypes.h"

#include "Components/Button.h"
#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "Components/EditableText.h"
#include "Components/ListView.h"
#include "HostEngineSlate.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableText.h"

namespace
{
	// Gives each test a listener whose handlers append a line of text to Heard, so a test can
	// compare which events arrived, and in what order, with one array.
	class FWidgetComponentsTest : public FEngineFixture
	{
	protected:
		void SetUp() override
		{
			FEngineFixture::SetUp();
			Listener = NewObject<UWidgetTestListener>();
			// Dynamic delegates refer to their target weakly, so binding the listener to a widget
			// does not keep it alive; the root set does.
			Listener->AddToRoot();
		}
		void TearDown() override
		{
			Listener->RemoveFromRoot();
			FEngineFixture::TearDown();
		}

		UWidgetTestListener* Listener = nullptr;
	};
}

TEST_F(FWidgetComponentsTest, EditableTextAnnouncesTheUsersEditsOnly)
{
	UEditableText* Text = NewObject<UEditableText>();
	Text->OnTextChanged.AddDynamic(Listener, &UWidgetTestListener::OnTextChanged);
	Text->OnTextCommitted.AddDynamic(Listener, &UWidgetTestListener::OnTextCommitted);
	// Builds the underlying Slate widget, which GetSlateEditableText returns and through which the
	// test plays the user.
	Text->TakeWidget();
	const TSharedPtr<SEditableText> Slate = Text->GetSlateEditableText();
	ASSERT_TRUE(Slate.IsValid());

	Text->SetText(FText::FromString(TEXT("set")));
	// Typing replaces the whole text, so the result is "typed" with nothing left of "set".
	Slate->TypeText(FText::FromString(TEXT("typed")));
	Slate->CommitText(ETextCommit::OnEnter);
	Text->SetIsReadOnly(true);
	// Read-only blocks typing by the user, so neither the text nor the list of events changes. The
	// 1 in "committed typed 1" is the value of ETextCommit::OnEnter.
	Slate->TypeText(FText::FromString(TEXT("ignored")));

	EXPECT_EQ(Text->GetText().ToString(), FString(TEXT("typed")));
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("changed typed"), TEXT("committed typed 1")}));
}

TEST_F(FWidgetComponentsTest, ACheckBoxClickedByTheUserTogglesAndAnnounces)
{
	UCheckBox* Box = NewObject<UCheckBox>();
	Box->OnCheckStateChanged.AddDynamic(Listener, &UWidgetTestListener::OnCheckStateChanged);
	Box->SetIsChecked(true);
	const TSharedRef<SWidget> Slate = Box->TakeWidget();
	// The pointer finds widgets by their laid-out geometry, so layout has to come first. The point
	// (5, 10) then falls inside the 40 by 20 area.
	HostEngine::LayoutWidgetTree(Slate, FVector2D(40, 20));
	HostEngine::FSlatePointerInput Pointer(Slate);
	Pointer.MouseMove(FVector2D(5, 10));
	// A click takes both the press and the release. The box starts checked, so one click leaves it
	// unchecked and announces that once.
	Pointer.MouseButtonDown(EKeys::LeftMouseButton);
	Pointer.MouseButtonUp(EKeys::LeftMouseButton);

	EXPECT_FALSE(Box->IsChecked());
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("unchecked")})) << "SetIsChecked is not announced";
}

TEST_F(FWidgetComponentsTest, AComboBoxSelectsOnlyItsOwnOptionsAndTellsHow)
{
	UComboBoxString* Combo = NewObject<UComboBoxString>();
	Combo->OnSelectionChanged.AddDynamic(Listener, &UWidgetTestListener::OnSelectionChanged);
	for (const TCHAR* Option : {TEXT("Tower A"), TEXT("Tower B"), TEXT("Villas")})
	{
		Combo->AddOption(Option);
	}
	// Of the five calls, two are heard. "Tower B" is selected by the program (3,
	// ESelectInfo::Direct); "tower b" differs in case and index 7 does not exist; "Villas" is
	// selected by the user (2, ESelectInfo::OnMouseClick); index 2 is "Villas" again. Unlike the
	// text and the check box, a selection made by the program is announced.
	Combo->SetSelectedOption(TEXT("Tower B"));
	Combo->SetSelectedOption(TEXT("tower b"));
	Combo->SetSelectedIndex(7);
	Combo->SelectOptionByUser(TEXT("Villas"));
	Combo->SetSelectedIndex(2);

	EXPECT_EQ(Combo->GetSelectedOption(), FString(TEXT("Villas")));
	EXPECT_EQ(Combo->GetSelectedIndex(), 2);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("selected Tower B 3"), TEXT("selected Villas 2")}))
		<< "options are exact; an unknown option or index, or the same selection again, changes nothing";
	EXPECT_TRUE(Combo->RemoveOption(TEXT("Villas")));
	// Removing the selected option clears the selection; it does not move on to a neighbour.
	EXPECT_EQ(Combo->GetSelectedIndex(), INDEX_NONE);
	EXPECT_EQ(Combo->GetOptionAtIndex(5), FString());
}

TEST_F(FWidgetComponentsTest, AListViewGivesEachEntryItsItemAndSelectsItems)
{
	UListView* List = NewObject<UListView>();
	List->EntryWidgetClass = UWidgetTestEntry::StaticClass();
	List->BP_OnItemSelectionChanged.AddDynamic(Listener, &UWidgetTestListener::OnItemSelectionChanged);
	// The objects are named because the listener writes an item's name into Heard.
	UObject* First = NewObject<UWidgetTestListener>(GetTransientPackage(), TEXT("First"));
	UObject* Second = NewObject<UWidgetTestListener>(GetTransientPackage(), TEXT("Second"));
	List->SetListItems({First, Second});
	const TSharedRef<SWidget> Slate = List->TakeWidget();
	EXPECT_TRUE(List->GetDisplayedEntryWidgets().IsEmpty()) << "entries are made as the list is laid out";
	HostEngine::LayoutWidgetTree(Slate, FVector2D(100, 100));

	const TArray<UUserWidget*> Entries = List->GetDisplayedEntryWidgets();
	ASSERT_EQ(Entries.Num(), 2);
	EXPECT_EQ(CastChecked<UWidgetTestEntry>(Entries[1])->Shown, Second);
	// An entry that implements IUserObjectListEntry can be asked for its item, the reverse of
	// GetEntryWidgetFromItem.
	EXPECT_EQ(Cast<IUserObjectListEntry>(Entries[0])->GetListItem(), First);
	EXPECT_EQ(List->GetEntryWidgetFromItem(Second), Entries[1]);

	List->SetSelectedItem(First);
	// Selecting another item first announces that the old one is deselected. Removing the selected
	// item announces a deselection too, so three calls give four events.
	List->SetSelectedItem(Second);
	List->RemoveItem(Second);
	// Entries follow the items at layout, so the list is laid out again before they are counted.
	HostEngine::LayoutWidgetTree(Slate, FVector2D(100, 100));
	EXPECT_EQ(List->GetSelectedItem(), nullptr);
	EXPECT_EQ(List->GetDisplayedEntryWidgets().Num(), 1);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("selected First"), TEXT("deselected First"), TEXT("selected Second"), TEXT("deselected Second")}));
}

TEST_F(FWidgetComponentsTest, AListViewTellsNativeListenersEachSelectionOnceAndNavigatesOnlyToItsItems)
{
	UListView* List = NewObject<UListView>();
	UObject* First = NewObject<UWidgetTestListener>(GetTransientPackage(), TEXT("First"));
	UObject* Second = NewObject<UWidgetTestListener>(GetTransientPackage(), TEXT("Second"));
	TArray<FString> Heard;
	// Clearing the selection sends a null item, so this handler checks for it. The click handler
	// uses its item directly, as a click on an unlisted item is not reported.
	List->OnItemSelectionChanged().AddLambda([&Heard](UObject* Item) { Heard.Add(Item ? Item->GetName() : FString(TEXT("none"))); });
	List->OnItemClicked().AddLambda([&Heard](UObject* Item) { Heard.Add(TEXT("click ") + Item->GetName()); });
	List->SetListItems({First, nullptr, Second});
	EXPECT_EQ(List->GetNumItems(), 2) << "none entries are skipped";

	// With the null skipped, index 1 is Second. Index 7 is ignored, as is the click on an unlisted
	// object further down. Clicking First reports the click before the selection it causes.
	List->SetSelectedIndex(1);
	List->SetSelectedIndex(7);
	List->ClickItem(First);
	List->ClickItem(NewObject<UWidgetTestListener>());
	List->ClearSelection();
	EXPECT_EQ(Heard, (TArray<FString>{TEXT("Second"), TEXT("click First"), TEXT("First"), TEXT("none")}));

	// The object is not in the list, so the request leaves no navigation target.
	List->RequestNavigateToItem(NewObject<UWidgetTestListener>(), 1);
	EXPECT_EQ(List->GetNavigatedItem(), nullptr);
	List->RequestNavigateToItem(Second, 1);
	EXPECT_EQ(List->GetNavigatedItem(), Second);
	EXPECT_EQ(List->GetNavigatedUserIndex(), 1);
	List->SetListItems({First});
	EXPECT_EQ(List->GetNavigatedItem(), nullptr) << "an item no longer listed is no navigation target";
}

namespace
{
	/** A list of Count items, with entries 20 units tall, laid out 100 units high: five rows in view. */
	class FListViewScrollTest : public FWidgetComponentsTest
	{
	protected:
		void SetUp() override
		{
			FWidgetComponentsTest::SetUp();
			List = NewObject<UListView>();
			List->AddToRoot();
			List->EntryWidgetClass = UWidgetTestRowEntry::StaticClass();
			for (int32 Index = 0; Index < 1000; ++Index)
			{
				Items.Add(NewObject<UWidgetTestListener>(GetTransientPackage(), *FString::Printf(TEXT("Item%d"), Index)));
				// Items is a plain array that the garbage collector does not look into, so each
				// item is rooted here and released in TearDown.
				Items.Last()->AddToRoot();
			}
			List->SetListItems(Items);
			Slate = List->TakeWidget();
		}
		void TearDown() override
		{
			for (UObject* Item : Items)
			{
				Item->RemoveFromRoot();
			}
			List->RemoveFromRoot();
			FWidgetComponentsTest::TearDown();
		}

		// A scroll or navigation request shows in the entries and their positions only after a
		// layout pass, so tests call this before Shown.
		void Layout() { HostEngine::LayoutWidgetTree(Slate.ToSharedRef(), FVector2D(100, 100)); }

		/** The indices of the items whose entries are shown, from the top, with where each entry is laid out. */
		TArray<FString> Shown() const
		{
			TArray<FString> Rows;
			for (UUserWidget* Entry : List->GetDisplayedEntryWidgets())
			{
				const UObject* Item = CastChecked<UWidgetTestEntry>(Entry)->Shown;
				// Writes each row as index and top edge, so "2@-10" is item 2 starting 10 units
				// above the view.
				Rows.Add(FString::Printf(TEXT("%d@%.0f"), Items.IndexOfByKey(Item), Entry->GetCachedWidget()->GetCachedGeometry().GetAbsolutePosition().Y));
			}
			return Rows;
		}

		UListView* List = nullptr;
		TArray<UObject*> Items;
		TSharedPtr<SWidget> Slate;
	};
}

TEST_F(FListViewScrollTest, OnlyTheItemsInViewHaveEntriesAndEntriesAreReusedAsItScrolls)
{
	// Made is a counter shared by all entries of this class, so it is reset to count just the ones
	// this test creates.
	UWidgetTestRowEntry::Made() = 0;
	Layout();
	EXPECT_EQ(Shown(), (TArray<FString>{TEXT("0@0"), TEXT("1@20"), TEXT("2@40"), TEXT("3@60"), TEXT("4@80")}));
	// The jumps land on ranges that do not overlap, so new entries for every range would exceed
	// the limit below. A fractional offset shows six rows, and twice that is 12.
	for (const float Offset : {2.5f, 500.f, 994.f})
	{
		List->SetScrollOffset(Offset);
		Layout();
	}
	EXPECT_EQ(Shown(), (TArray<FString>{TEXT("994@0"), TEXT("995@20"), TEXT("996@40"), TEXT("997@60"), TEXT("998@80")}));
	EXPECT_LE(UWidgetTestRowEntry::Made(), 12) << "a thousand items, at most twice the rows in view";

	// Offsets count items, not units: 2.5 items of 20 units scroll by 50, so item 2 moves from 40
	// to -10 and item 7 from 140 to 90. A sixth row is partly in view.
	List->SetScrollOffset(2.5f);
	Layout();
	EXPECT_EQ(Shown(), (TArray<FString>{TEXT("2@-10"), TEXT("3@10"), TEXT("4@30"), TEXT("5@50"), TEXT("6@70"), TEXT("7@90")}))
		<< "half of the third item is scrolled past";
	// 1000 items less the 5 that fit gives 995 as the largest offset.
	List->SetScrollOffset(5000.f);
	Layout();
	EXPECT_FLOAT_EQ(List->GetScrollOffset(), 995.f) << "the view stops at the last item";
}

TEST_F(FListViewScrollTest, NavigatingToAnItemScrollsTheLeastThatShowsIt)
{
	Layout();
	// The cases build on each other, each starting from the offset the last one left. Item 40 lies
	// below the view, so it becomes the bottom row: 40 - 4 = 36. Item 38 is already in view and
	// nothing moves. Item 10 lies above and becomes the top row. Item 999 is below again: 999 - 4
	// = 995.
	const struct
	{
		int32 Item;
		float Offset;
		TArray<FString> Shown;
	} Cases[] = {
		{40, 36.f, {TEXT("36@0"), TEXT("37@20"), TEXT("38@40"), TEXT("39@60"), TEXT("40@80")}},
		{38, 36.f, {TEXT("36@0"), TEXT("37@20"), TEXT("38@40"), TEXT("39@60"), TEXT("40@80")}},
		{10, 10.f, {TEXT("10@0"), TEXT("11@20"), TEXT("12@40"), TEXT("13@60"), TEXT("14@80")}},
		{999, 995.f, {TEXT("995@0"), TEXT("996@20"), TEXT("997@40"), TEXT("998@60"), TEXT("999@80")}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Item);
		List->RequestNavigateToItem(Items[Case.Item]);
		Layout();
		EXPECT_FLOAT_EQ(List->GetScrollOffset(), Case.Offset);
		EXPECT_EQ(Shown(), Case.Shown);
		EXPECT_EQ(List->GetNavigatedItem(), Items[Case.Item]);
	}
}
