// The exterior unit list and the filter panel in a play world with a unit volumes manager over three volumes: the
// list's rows from the filter result, its search as the visitor types, its selection kept in step with the volumes
// both ways; the panel's silent first unit data, its commits and resets.
#include "QrvScreensTestFixture.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/EditableText.h"
#include "Components/ListView.h"
#include "Engine/GameViewportClient.h"
#include "Features/UnitVolume/UnitFilterCollection.h"
#include "Features/UnitVolume/UnitFilters.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HostEngineSlate.h"
#include "Units/QrvExteriorUnitList.h"
#include "Units/QrvExteriorUnitListObject.h"
#include "Units/QrvFilterComponent.h"
#include "Units/QrvFilterPanel.h"
#include "Widgets/Input/SEditableText.h"

namespace
{
	// The two child names match the SearchBox and ListViewContainer members through which the
	// tests reach these widgets.
	const TCHAR* const UnitListTree = TEXT(R"({ "Class": "VerticalBox", "Name": "Column", "Children": [
		{ "Class": "EditableText", "Name": "SearchBox" }, { "Class": "ListView", "Name": "ListViewContainer" } ] })");

	// VolumeId links the unit to the volume with that identifier. Fields not named here keep their
	// defaults.
	FUnitData Unit(const TCHAR* Keycode, int32 VolumeId, const TCHAR* Name, float Price)
	{
		FUnitData Result;
		Result.keycode = Keycode;
		Result.volumeId = VolumeId;
		Result.displayname = Name;
		Result.price = Price;
		return Result;
	}

	// A play world with volumes 1 to 3, the manager and its filter manager. Units are not
	// delivered in SetUp, because several tests depend on whether a list or panel exists before
	// they arrive.
	class FQrvUnitScreensTest : public FQrvScreensFixture
	{
	protected:
		void SetUp() override
		{
			FQrvScreensFixture::SetUp();
			ASSERT_NE(StartPlay(), nullptr);
			for (int32 Id = 1; Id <= 3; ++Id)
			{
				FActorSpawnParameters Parameters;
				Parameters.Name = FName(*FString::Printf(TEXT("Volume%d"), Id));
				AUnitVolumeActor* Volume = GetPlayWorld()->SpawnActor<AUnitVolumeActor>(Parameters);
				// Set before the manager is spawned. A unit with volumeId 2 therefore belongs to
				// Volumes[1].
				Volume->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(Id, FString());
				Volumes.Add(Volume);
			}
			Manager = GetPlayWorld()->SpawnActor<AUnitVolumesManager>();
			FilterManager = Manager->GetUnitFilterManager();
			ASSERT_NE(FilterManager, nullptr);
		}

		/** The units arrive as the manager hands them out: to the volumes, the filter manager, then its listeners. */
		void DeliverUnits(const TArray<FUnitData>& Units = {Unit(TEXT("u1"), 1, TEXT("A-12"), 250000.f), Unit(TEXT("u2"), 2, TEXT("Block A-1"), 310000.f),
							  Unit(TEXT("u3"), 3, TEXT("B-21"), 180000.f)})
		{
			// The order matters: the volumes get their data first, since rows read display names
			// from them, and the broadcast comes last, so listeners find both the volumes and the
			// filter manager up to date.
			Manager->AssignUnitDataToVolume(Units);
			FilterManager->SetUnitData(Units);
			Manager->OnUnitDataReceive.Broadcast(Units);
		}

		UQrvExteriorUnitList* MakeList()
		{
			UQrvExteriorUnitList* List = MakeWidget<UQrvExteriorUnitList>(WidgetClass(TEXT("WBP_UnitList"), TEXT("/Script/QuorvaneProUI.QrvExteriorUnitList"), UnitListTree));
			if (List)
			{
				// Construct keeps the Slate widget alive, so the list stays constructed and goes
				// on following the manager after this method returns.
				Construct(List);
			}
			return List;
		}

		/** The display names of the rows the list shows, in order. */
		static TArray<FString> Shown(const UQrvExteriorUnitList& List)
		{
			TArray<FString> Names;
			for (UObject* Item : List.ListViewContainer->GetListItems())
			{
				// Names are read from the volume at the time of the call, not from a copy in the
				// row. A row that has lost its volume appears as a question mark.
				const AUnitVolumeActor* Volume = CastChecked<UQrvExteriorUnitListObject>(Item)->UnitVolumeActorRef;
				Names.Add(Volume ? Volume->GetUnitVolumeSceneData().displayname : FString(TEXT("?")));
			}
			return Names;
		}

		// Goes through the Slate text field, so the list's search is triggered as it is by a
		// visitor. The text replaces what the field held.
		static void Type(UQrvExteriorUnitList& List, const FString& Text) { List.SearchBox->GetSlateEditableText()->TypeText(FText::FromString(Text)); }

		// Looks through the stored rows, not the shown ones, so it also finds a row that the
		// search is hiding. Null means that no row refers to the volume.
		UQrvExteriorUnitListObject* RowOf(const UQrvExteriorUnitList& List, const AUnitVolumeActor* Volume) const
		{
			for (UQrvExteriorUnitListObject* Row : List.GetStoredList())
			{
				if (Row->UnitVolumeActorRef.Get() == Volume)
				{
					return Row;
				}
			}
			return nullptr;
		}

		// Ordered by identifier: Volumes[0] has identifier 1.
		TArray<AUnitVolumeActor*> Volumes;
		AUnitVolumesManager* Manager = nullptr;
		UUnitsFilterManager* FilterManager = nullptr;
	};
}

TEST_F(FQrvUnitScreensTest, TheListFillsFromTheFilterResultNotFromTheFirstUnitData)
{
	DeliverUnits();
	UQrvExteriorUnitList* List = MakeList();
	ASSERT_NE(List, nullptr);
	EXPECT_TRUE(Shown(*List).IsEmpty()) << "a list made after the units arrived waits for the next data or result";
	DeliverUnits();
	EXPECT_TRUE(Shown(*List).IsEmpty()) << "the units alone made no filtering pass, so the result is still empty";

	// No filter collection has been added, so this pass lets all three units through. It is the
	// second fill; the first was the empty one caused by the second delivery.
	FilterManager->ApplyFilterCollections();
	EXPECT_EQ(Shown(*List), (TArray<FString>{TEXT("A-12"), TEXT("Block A-1"), TEXT("B-21")}));
	EXPECT_EQ(EventsOf(List, TEXT("OnRefreshListViewNum")).Num(), 2) << "after each fill, the empty one included";
}

TEST_F(FQrvUnitScreensTest, TypingSearchesTheDisplayNamesIgnoringCase)
{
	DeliverUnits();
	UQrvExteriorUnitList* List = MakeList();
	FilterManager->ApplyFilterCollections();
	const FString Long = FString::ChrN(5000, TEXT('a'));
	// The cases run in turn on one list, and each search starts again from the stored rows: "zz"
	// hides everything, yet "b-2" later finds B-21. Matching is by substring, so "a-1" finds both
	// A-12 and Block A-1.
	const struct
	{
		FString Typed;
		TArray<FString> Expected;
	} Cases[] = {
		{TEXT("a-1"), {TEXT("A-12"), TEXT("Block A-1")}},
		{TEXT("BLOCK"), {TEXT("Block A-1")}},
		{TEXT(""), {TEXT("A-12"), TEXT("Block A-1"), TEXT("B-21")}},
		{TEXT("zz"), {}},
		{TEXT("Ático"), {}},
		{TEXT("\t\x01\n"), {}},
		{Long, {}},
		{TEXT("b-2"), {TEXT("B-21")}},
	};
	for (const auto& Case : Cases)
	{
		// Cut to 20 characters so that the 5000-letter case does not flood a failure message.
		SCOPED_TRACE(Case.Typed.Left(20).ToStdString());
		Type(*List, Case.Typed);
		EXPECT_EQ(Shown(*List), Case.Expected);
	}
	EXPECT_EQ(List->GetStoredList().Num(), 3) << "a search never drops stored rows";
}

TEST_F(FQrvUnitScreensTest, ANewResultShowsEverythingUntilTheNextKeystrokeAndClearingKeepsTheText)
{
	DeliverUnits();
	UQrvExteriorUnitList* List = MakeList();
	FilterManager->ApplyFilterCollections();
	Type(*List, TEXT("a-1"));
	// The result is the same as before, but the field still holds "a-1". All three rows return
	// because the list does not apply the old text to a new result.
	FilterManager->ApplyFilterCollections();
	EXPECT_EQ(Shown(*List).Num(), 3) << "a new result shows the whole result";
	EXPECT_EQ(List->SearchBox->GetText().ToString(), TEXT("a-1"));
	// The search resumes with the next typed text. "a-12" leaves out Block A-1, which "a-1" would
	// have kept.
	Type(*List, TEXT("a-12"));
	EXPECT_EQ(Shown(*List), TArray<FString>{TEXT("A-12")});
	List->ClearSearchFilter();
	EXPECT_EQ(Shown(*List).Num(), 3);
	EXPECT_EQ(List->SearchBox->GetText().ToString(), TEXT("a-12")) << "clearing the search leaves the field's text";
}

TEST_F(FQrvUnitScreensTest, VolumeSelectionSelectsAndNavigatesToTheFirstVolumesShownRow)
{
	DeliverUnits();
	UQrvExteriorUnitList* List = MakeList();
	FilterManager->ApplyFilterCollections();
	UListView* View = List->ListViewContainer;

	// The broadcast stands in for a selection made in the scene. The third volume comes before the
	// first, so following list order instead of array order would fail here.
	Manager->OnUnitVolumeSelectionChange.Broadcast({Volumes[2], Volumes[0]});
	EXPECT_EQ(View->GetSelectedItem(), RowOf(*List, Volumes[2])) << "the first volume of the array counts";
	EXPECT_EQ(View->GetNavigatedItem(), RowOf(*List, Volumes[2]));
	EXPECT_EQ(View->GetNavigatedUserIndex(), 0);

	// B-21 does not contain "a-1", so its selected row disappears. The broadcast that follows
	// names the same volume and cannot bring the selection back.
	Type(*List, TEXT("a-1"));
	Manager->OnUnitVolumeSelectionChange.Broadcast({Volumes[2]});
	EXPECT_EQ(View->GetSelectedItem(), nullptr) << "the search hid B-21's row, which let the selection go";
	Manager->OnUnitVolumeSelectionChange.Broadcast({Volumes[1]});
	EXPECT_EQ(View->GetSelectedItem(), RowOf(*List, Volumes[1]));
	Manager->OnUnitVolumeSelectionChange.Broadcast({Volumes[2]});
	EXPECT_EQ(View->GetSelectedItem(), RowOf(*List, Volumes[1])) << "a volume whose row is hidden changes nothing";
	Manager->OnUnitVolumeSelectionChange.Broadcast({});
	// A valid volume follows the null one, which shows that the list looks at the first entry and
	// does not search on for a usable one.
	Manager->OnUnitVolumeSelectionChange.Broadcast({nullptr, Volumes[0]});
	EXPECT_EQ(View->GetSelectedItem(), RowOf(*List, Volumes[1])) << "an empty array or a none first volume changes nothing";

	Manager->OnUnitVolumeSelectionClear.Broadcast();
	EXPECT_EQ(View->GetSelectedItem(), nullptr);
}

TEST_F(FQrvUnitScreensTest, PickingRowsSelectsTheirVolumesWithoutLettingOthersGo)
{
	DeliverUnits();
	UQrvExteriorUnitList* List = MakeList();
	FilterManager->ApplyFilterCollections();
	// Added after the list is filled, so the recorder counts just the notifications that the
	// clicks below might cause.
	Manager->OnUnitVolumeSelectionChange.AddDynamic(Recorder, &UQrvScreensRecorder::OnVolumeSelectionChange);

	List->ListViewContainer->ClickItem(RowOf(*List, Volumes[0]));
	List->ListViewContainer->ClickItem(RowOf(*List, Volumes[2]));
	EXPECT_TRUE(Volumes[0]->IsSelectedUnitVolume());
	EXPECT_TRUE(Volumes[2]->IsSelectedUnitVolume()) << "picking a row never unselects a volume";
	EXPECT_FALSE(Volumes[1]->IsSelectedUnitVolume());
	EXPECT_EQ(Recorder->VolumeSelections, 0) << "the volumes are selected without notification";

	// Covers a volume that disappears while its row is still stored: neither the click nor the
	// search may fail on it.
	Volumes[0]->Destroy();
	List->ListViewContainer->ClickItem(RowOf(*List, Volumes[0]));
	// "a" would also match A-12 if its volume still existed. B-21 has no such letter, so Block A-1
	// is left.
	Type(*List, TEXT("a"));
	EXPECT_EQ(Shown(*List), TArray<FString>{TEXT("Block A-1")}) << "a row whose volume is gone never matches";
}

// No units are delivered, so the list is empty and the wheel event lands on its bare area.
TEST_F(FQrvUnitScreensTest, TheWheelStopsAtTheListAndGoesOnElsewhere)
{
	UQrvExteriorUnitList* List = MakeList();
	UCanvasPanel* Canvas = Hold(NewObject<UCanvasPanel>(GetPlayWorld()));
	UGameViewportClient* Viewport = GameInstance->GetGameViewportClient();
	Viewport->AddViewportWidgetContent(Canvas->TakeWidget());
	UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(List);
	Slot->SetPosition(FVector2D(0.0, 0.0));
	Slot->SetSize(FVector2D(300.0, 200.0));
	// The pointer is matched against laid-out geometry, so the layout has to run before events are
	// sent. The list then covers 300x200 from the corner: (20, 20) is inside, (900, 600) is
	// outside.
	Viewport->LayoutViewportWidgets();
	const UPlayerInput* Input = GetPlayerController()->PlayerInput;
	const auto WheelReachesTheGame = [Input](const FVector2D& At) {
		FSlateApplication::Get().ProcessMouseWheelOrGestureEvent(FPointerEvent(0, At, At, TSet<FKey>(), EKeys::Invalid, 1.f, FModifierKeysState()), nullptr);
		return Input->IsPressed(EKeys::MouseScrollUp);
	};
	// Checked first, while no wheel event has reached the player's input, so an earlier press
	// cannot be mistaken for this one.
	EXPECT_FALSE(WheelReachesTheGame(FVector2D(20.0, 20.0))) << "over the list, even where no row is";
	// Also the control for the check above: it proves that this route does carry the wheel to the
	// game when nothing stops it.
	EXPECT_TRUE(WheelReachesTheGame(FVector2D(900.0, 600.0)));
}

namespace
{
	const TCHAR* const PanelTree = TEXT(R"({ "Class": "VerticalBox", "Name": "Filters" })");
	const TCHAR* const ComponentTree = TEXT(R"({ "Class": "TextBlock", "Name": "Label" })");
	// Must name the Blueprint written in SetUp, because the overrides are attached by class path.
	const TCHAR* const PriceFilterClass = TEXT("/Game/UI/WBP_PriceFilter.WBP_PriceFilter_C");

	// Adds two filter components of different Blueprint classes. Price builds a filter from
	// MaxPrice through an override, while Plain has no override and builds none.
	class FQrvFilterPanelTest : public FQrvUnitScreensTest
	{
	protected:
		void SetUp() override
		{
			FQrvUnitScreensTest::SetUp();
			PriceClass = WidgetClass(TEXT("WBP_PriceFilter"), TEXT("/Script/QuorvaneProUI.QrvFilterComponent"), ComponentTree);
			PlainClass = WidgetClass(TEXT("WBP_PlainFilter"), TEXT("/Script/QuorvaneProUI.QrvFilterComponent"), ComponentTree);
			// The price component's Blueprint: under MaxPrice, or no filter while it is reset.
			Override(PriceFilterClass, TEXT("GetBuildUnitFilter"), [this](HostEngine::FBlueprintEventCall& Call) {
				// MaxPrice is read at each call, so a test or a reset changes the next filter. At
				// 300000 the range admits the units at 250000 and 180000 and rejects the one at
				// 310000.
				Call.SetReturnValue<UUnitFilter*>(MaxPrice < 0.f ? nullptr
					: UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Price, EUnitFilterPassType::EHFPT_Explicid, 0.f, MaxPrice));
			});
			// A negative MaxPrice is this fixture's mark for a reset component and makes the
			// override above return no filter.
			Override(PriceFilterClass, TEXT("OnFilterReset"), [this](HostEngine::FBlueprintEventCall&) { MaxPrice = -1.f; });
		}

		// Stores the new components in Price and Plain. Unlike MakeList it does not call
		// Construct, so the panel has to work from its initialisation alone.
		UQrvFilterPanel* MakePanel()
		{
			UQrvFilterPanel* Panel = MakeWidget<UQrvFilterPanel>(WidgetClass(TEXT("WBP_FilterPanel"), TEXT("/Script/QuorvaneProUI.QrvFilterPanel"), PanelTree));
			Price = MakeWidget<UQrvFilterComponent>(PriceClass);
			Plain = MakeWidget<UQrvFilterComponent>(PlainClass);
			if (Panel)
			{
				// The null in the middle checks that a missing component keeps its place, so that
				// filters and components stay aligned by index.
				Panel->SetFiltersWidgets({Price, nullptr, Plain});
			}
			return Panel;
		}

		UClass* PriceClass = nullptr;
		UClass* PlainClass = nullptr;
		UQrvFilterComponent* Price = nullptr;
		UQrvFilterComponent* Plain = nullptr;
		float MaxPrice = 300000.f;
	};
}

TEST_F(FQrvFilterPanelTest, TheFirstUnitDataEntersTheFiltersSilentlyAndTheFirstChangeFilters)
{
	UQrvFilterPanel* Panel = MakePanel();
	UQrvExteriorUnitList* List = MakeList();
	ASSERT_NE(Panel->GetFilterCollection(), nullptr);
	// While this holds, unit data fills the collection without starting a filtering pass. The
	// first delivery ends it.
	EXPECT_TRUE(Panel->GetFilterCollection()->IsOnInitialization());

	DeliverUnits();
	EXPECT_EQ(EventsOf(Price, TEXT("OnFilterUnitData")).Num(), 1);
	EXPECT_EQ(EventsOf(Plain, TEXT("OnFilterUnitData")).Num(), 1);
	EXPECT_EQ(EventsOf(Panel, TEXT("OnUnitDataUpdated")).Num(), 1);
	const TArray<UUnitFilter*> Entered = Panel->GetFilterCollection()->GetFilters();
	ASSERT_EQ(Entered.Num(), 3) << "one entry per component slot";
	EXPECT_NE(Entered[0], nullptr);
	EXPECT_EQ(Entered[1], nullptr) << "a missing component gives none";
	EXPECT_EQ(Entered[2], nullptr) << "a component that builds no filter gives none";
	EXPECT_FALSE(Panel->GetFilterCollection()->IsOnInitialization());
	EXPECT_TRUE(EventsOf(Panel, TEXT("OnFilterDataUpdated")).IsEmpty()) << "no filtering pass yet";
	EXPECT_TRUE(Shown(*List).IsEmpty());

	// Stands for the visitor changing a value, and causes the first pass. The event's arguments
	// are the two units that passed and the three in total.
	Price->FilterValueHasChange();
	EXPECT_EQ(EventsOf(Panel, TEXT("OnFilterDataUpdated")), TArray<FString>{TEXT("OnFilterDataUpdated(2, 3)")});
	EXPECT_EQ(Shown(*List), (TArray<FString>{TEXT("A-12"), TEXT("B-21")}));
	EXPECT_EQ(Panel->GetUnitVolumeActorsFromFilters(), (TArray<AUnitVolumeActor*>{Volumes[0], Volumes[2]}));

	// The collection has left its initialisation, so the same delivery that was silent before now
	// filters and raises the event a second time.
	DeliverUnits();
	EXPECT_EQ(EventsOf(Panel, TEXT("OnFilterDataUpdated")).Num(), 2) << "later unit data filters at once";
}

TEST_F(FQrvFilterPanelTest, CommitsOfNothingAreIgnoredButUnitDataReplacesTheFiltersEvenWithNone)
{
	UQrvFilterPanel* Panel = MakePanel();
	DeliverUnits();
	// An empty commit is ignored, so the three entries from the delivery remain, two of them null.
	Panel->CommitFilters({});
	EXPECT_EQ(Panel->GetFilterCollection()->GetFilters().Num(), 3);
	// With no components left, the next delivery builds an empty set of filters. That set does
	// replace the old one, unlike the empty commit above.
	Panel->SetFiltersWidgets({});
	DeliverUnits();
	EXPECT_TRUE(Panel->GetFilterCollection()->GetFilters().IsEmpty());
}

TEST_F(FQrvFilterPanelTest, UnitDataReachesTheComponentsOnlyWhenAskedAndClearingResetsThemInOrder)
{
	UQrvFilterPanel* Panel = MakePanel();
	// The second argument decides whether the components are told. It is left out in the next
	// call, which shows that telling them is the default.
	Panel->SetUnitData({Unit(TEXT("x"), 9, TEXT("X"), 1.f)}, false);
	EXPECT_TRUE(EventsOf(Price, TEXT("OnFilterUnitData")).IsEmpty());
	Panel->SetUnitData({Unit(TEXT("x"), 9, TEXT("X"), 1.f)});
	EXPECT_EQ(EventsOf(Price, TEXT("OnFilterUnitData")).Num(), 1);

	ForgetEvents();
	DeliverUnits();
	Price->FilterValueHasChange();
	// The call goes to the filter manager, not to the panel, so the resets show that the panel
	// follows the manager.
	FilterManager->ClearAllFilters();
	TArray<FString> Resets;
	// Reads the shared record instead of EventsOf, because the order of events between two objects
	// matters here and EventsOf filters by one object.
	for (const HostEngine::FRecordedBlueprintEvent& Call : HostEngine::GetRecordedBlueprintEvents())
	{
		if (Call.EventName == FName(TEXT("OnFilterReset")))
		{
			Resets.Add(Call.ObjectPath == Price->GetPathName() ? TEXT("price") : TEXT("plain"));
		}
	}
	EXPECT_EQ(Resets, (TArray<FString>{TEXT("price"), TEXT("plain")}));
	// Shows that the reset override really ran, not just that the event was recorded.
	EXPECT_LT(MaxPrice, 0.f);
}

namespace
{
	// Starts play without spawning a manager, so the widgets find nothing to connect to.
	class FQrvScreensWithoutManagerTest : public FQrvScreensFixture
	{
	protected:
		void SetUp() override
		{
			FQrvScreensFixture::SetUp();
			ASSERT_NE(StartPlay(), nullptr);
		}
	};
}

TEST_F(FQrvScreensWithoutManagerTest, WithoutAUnitVolumesManagerTheListAndThePanelStayInert)
{
	UQrvExteriorUnitList* List = MakeWidget<UQrvExteriorUnitList>(WidgetClass(TEXT("WBP_UnitList"), TEXT("/Script/QuorvaneProUI.QrvExteriorUnitList"), UnitListTree));
	UQrvFilterPanel* Panel = MakeWidget<UQrvFilterPanel>(WidgetClass(TEXT("WBP_FilterPanel"), TEXT("/Script/QuorvaneProUI.QrvFilterPanel"), PanelTree));
	ASSERT_NE(List, nullptr);
	ASSERT_NE(Panel, nullptr);
	Construct(List);
	// Calls the search directly, since there are no rows and no unit data to lead up to it.
	List->FilterUnitList(FText::FromString(TEXT("a")));
	EXPECT_EQ(List->ListViewContainer->GetNumItems(), 0);
	EXPECT_EQ(Panel->GetFilterCollection(), nullptr);
	// The commit holds a real filter, because an empty one would be ignored anyway and would not
	// test the missing collection.
	Panel->CommitFilters({UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Price, EUnitFilterPassType::EHFPT_Explicid, 0.f, 1.f)});
	EXPECT_TRUE(Panel->GetUnitVolumeActorsFromFilters().IsEmpty());
}
