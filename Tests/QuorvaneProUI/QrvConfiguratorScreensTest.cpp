// The configurator list, its elements, the summary and the target-unit widgets over the sample level's variant sets
// and its configurator (loaded from the stored tree, without a service): the levels of the list and its clicks, the
// wait for a handler that comes later, product elements that follow the handler, and the summary's grouping.
#include "QrvScreensTestFixture.h"

#include "Components/ListView.h"
#include "Configurator/QrvConfiguratorList.h"
#include "Configurator/QrvConfiguratorListElement.h"
#include "Configurator/QrvConfiguratorResume.h"
#include "Configurator/QrvConfiguratorTargetUnitList.h"
#include "Engine/World.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "LevelVariantSets.h"
#include "TimerManager.h"

namespace
{
	const TCHAR* const SampleLevel = TEXT("/QuorvanePro/Samples/Maps/SampleTwin");
	// The smallest tree the list can work with. The ListView is named ListDisplay, like the member
	// through which the tests read rows and send clicks.
	const TCHAR* const ListTree = TEXT(R"({ "Class": "ListView", "Name": "ListDisplay" })");
	const FName Kitchen(TEXT("Kitchen"));
	const FName Worktop(TEXT("Worktop"));

	// A product record with just an id and a name; the other fields keep their defaults, as the
	// summary's grouping does not depend on them here.
	FQuorvaneConfigProduct Product(int32 Id, const TCHAR* Name)
	{
		FQuorvaneConfigProduct Result;
		Result.id = Id;
		Result.name = Name;
		return Result;
	}

	// PlaySample supplies a running world with a variant handler, MakeList a constructed list with
	// its delegate recorded. Items turns the rows into ids for comparison and ItemAt fetches a row
	// to click. Rows are replaced when the list changes level, so a test fetches them again after
	// a click instead of keeping old pointers.
	class FQrvConfiguratorScreensTest : public FQrvScreensFixture
	{
	protected:
		/** Plays the sample level; its handler, or null. */
		UQuorvaneVariantHandler* PlaySample()
		{
			HostEngine::FPlaySessionParams Session;
			Session.LevelPackage = SampleLevel;
			// Both a failed start and a level without the actor end in null, so callers assert the
			// returned handler before going on.
			if (StartPlay(Session) == nullptr)
			{
				return nullptr;
			}
			bool bValid = false;
			Actor = AQuorvaneLevelVariantSetsActor::GetQrvLevelVariantSetsActor(GetPlayWorld(), bValid);
			return Actor ? Actor->GetVariantWrapper() : nullptr;
		}

		UQrvConfiguratorList* MakeList()
		{
			UQrvConfiguratorList* List = MakeWidget<UQrvConfiguratorList>(WidgetClass(TEXT("WBP_ConfiguratorList"), TEXT("/Script/QuorvaneProUI.QrvConfiguratorList"), ListTree));
			if (List)
			{
				Construct(List);
				// The recorder hears the native delegate. The Blueprint event of the same click is
				// read separately through EventsOf, so a test can check the two channels
				// independently.
				List->OnElementSelected.AddDynamic(Recorder, &UQrvScreensRecorder::OnElementSelected);
			}
			return List;
		}

		static TArray<FString> Items(const UQrvConfiguratorList& List)
		{
			TArray<FString> Names;
			for (UObject* Item : List.ListDisplay->GetListItems())
			{
				// CastChecked stops the run on a row of a foreign type, where a silent skip would
				// shorten the list and hide the fault.
				Names.Add(CastChecked<UQrvConfiguratorListElement>(Item)->ItemData.ItemID.ToString());
			}
			return Names;
		}

		static UQrvConfiguratorListElement* ItemAt(const UQrvConfiguratorList& List, int32 Index)
		{
			return Cast<UQrvConfiguratorListElement>(List.ListDisplay->GetItemAt(Index));
		}

		AQuorvaneLevelVariantSetsActor* Actor = nullptr;
	};
}

// Covers two kinds of waiting. With no actor in the world the list gives up without a timer; with
// an actor whose handler is still missing it keeps retrying and fills itself once the handler
// exists.
TEST_F(FQrvConfiguratorScreensTest, AListMadeBeforeTheHandlerShowsTheCategoriesWithinATenthOfASecond)
{
	ASSERT_NE(StartPlay(), nullptr);
	UWorld* World = GetPlayWorld();
	// The world may have timers of its own, so the test compares with a count taken beforehand and
	// does not expect zero.
	const int32 TimersBefore = World->GetTimerManager().GetNumTimers();
	UQrvConfiguratorList* Alone = MakeList();
	EXPECT_EQ(World->GetTimerManager().GetNumTimers(), TimersBefore) << "without a variant sets actor nothing retries";
	EXPECT_EQ(Alone->ListDisplay->GetNumItems(), 0);

	// Deferred spawning yields an actor that has not begun play. That opens the gap the test
	// needs, in which the list knows its actor but the actor has no handler yet.
	AQuorvaneLevelVariantSetsActor* Late = World->SpawnActorDeferred<AQuorvaneLevelVariantSetsActor>(AQuorvaneLevelVariantSetsActor::StaticClass(), FTransform());
	ASSERT_NE(Late, nullptr);
	Late->SetLevelVariantSets(LoadObject<ULevelVariantSets>(nullptr, TEXT("/QuorvanePro/Samples/Configurator/LVS_SampleTwin.LVS_SampleTwin")));
	UQrvConfiguratorList* List = MakeList();
	List->SetQuorvaneLevelVariantActor(Late);
	// Long enough for three retries at a tenth of a second, so the list has looked for the handler
	// and found none.
	Engine.RunFor(0.35f);
	EXPECT_EQ(List->ListDisplay->GetNumItems(), 0) << "still waiting for the handler";

	Late->FinishSpawning(FTransform());
	ASSERT_NE(Late->GetVariantWrapper(), nullptr);
	// One more interval is enough: the next retry finds the handler and shows the first level.
	Engine.RunFor(0.1f);
	EXPECT_EQ(Items(*List), TArray<FString>{TEXT("Kitchen")});
	EXPECT_EQ(List->CurrentElementType, EConfiguratorListElementType::ECLET_Category);
}

// One click handler serves two levels. On a category the list itself moves down a level; on a
// sub-category it stays put. In both cases the click is reported, by the Blueprint event and by
// the delegate.
TEST_F(FQrvConfiguratorScreensTest, ACategoryClickOpensItsSubCategoriesAndEveryClickIsReported)
{
	ASSERT_NE(PlaySample(), nullptr);
	UQrvConfiguratorList* List = MakeList();
	ASSERT_EQ(Items(*List), TArray<FString>{TEXT("Kitchen")});

	List->ListDisplay->ClickItem(ItemAt(*List, 0));
	EXPECT_EQ(List->CurrentElementType, EConfiguratorListElementType::ECLET_SubCategory);
	EXPECT_EQ(Items(*List), (TArray<FString>{TEXT("Worktop"), TEXT("Floor")}));
	// Index 0 now means Worktop, because the first click replaced the rows.
	List->ListDisplay->ClickItem(ItemAt(*List, 0));
	EXPECT_EQ(Items(*List), (TArray<FString>{TEXT("Worktop"), TEXT("Floor")})) << "a sub-category click leaves the list to the Blueprint";
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("selected Kitchen"), TEXT("selected Worktop")}));
	const TArray<FString> Events = EventsOf(List, TEXT("OnConfiguratorElementSelected"));
	EXPECT_EQ(Events.Num(), 2) << "the event, then the delegate, on every click";
	List->ListDisplay->ClickItem(NewObject<UQrvConfiguratorListElement>());
	EXPECT_EQ(Recorder->Events.Num(), 2) << "an item the list does not show is no click";

	Constructed.Empty();
	// Constructing the widget again must not bind its click handler twice, or the single click
	// below would be reported two times.
	Construct(List);
	// The list was left at the sub-category level, so it goes back to the categories before the
	// click; the recorder is emptied next, which leaves just that click to compare.
	List->ResetToFirstLevel();
	Recorder->Events.Empty();
	List->ListDisplay->ClickItem(ItemAt(*List, 0));
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("selected Kitchen")}) << "a list constructed again hears each click once";
}

// The variant is chosen through the handler before the product rows exist. The selected row must
// therefore come from the handler's state when the rows are built, and not from a click.
TEST_F(FQrvConfiguratorScreensTest, TheProductLevelSelectsTheActiveVariantsRow)
{
	UQuorvaneVariantHandler* Handler = PlaySample();
	ASSERT_NE(Handler, nullptr);
	UQrvConfiguratorList* List = MakeList();
	Handler->SetCategory(Kitchen);
	Handler->SetSubCategory(Worktop);
	ASSERT_TRUE(Handler->SetVariant(TEXT("Solid oak worktop"), true));
	List->SetElementType(EConfiguratorListElementType::ECLET_Product);
	EXPECT_EQ(Items(*List), (TArray<FString>{TEXT("White quartz worktop"), TEXT("Black granite worktop"), TEXT("Solid oak worktop")}));
	// Oak is the third product, so the row at index 2 has to be the selected one.
	EXPECT_EQ(List->ListDisplay->GetSelectedItem(), ItemAt(*List, 2));

	List->ResetToFirstLevel();
	EXPECT_EQ(Items(*List), TArray<FString>{TEXT("Kitchen")});
	EXPECT_TRUE(Handler->GetSelectedCategoryName().IsNone()) << "a reset clears the handler's selections";
}

// Elements generated from a sub-category subscribe to the handler, while those the list builds for
// its product level do not. The same recorder listens to both groups, so the number of events
// tells which group spoke.
TEST_F(FQrvConfiguratorScreensTest, ProductElementsOfASubCategoryFollowTheHandlerAndRebuiltOnesDoNot)
{
	UQuorvaneVariantHandler* Handler = PlaySample();
	ASSERT_NE(Handler, nullptr);
	UQrvConfiguratorList* List = MakeList();
	UQrvConfiguratorListElement* Category = ItemAt(*List, 0);
	// The out parameter starts as a real element and not as null, so that even a write of null
	// would be noticed.
	UQrvConfiguratorListElement* Untouched = Category;
	EXPECT_TRUE(Category->GenerateProductListElementsFromSubCategory(Untouched).IsEmpty());
	EXPECT_EQ(Untouched, Category) << "a category element leaves the out parameter alone";

	List->ListDisplay->ClickItem(Category);
	UQrvConfiguratorListElement* SubCategory = ItemAt(*List, 0);
	UQrvConfiguratorListElement* Selected = nullptr;
	const TArray<UQrvConfiguratorListElement*> Products = SubCategory->GenerateProductListElementsFromSubCategory(Selected);
	ASSERT_EQ(Products.Num(), 3);
	for (UQrvConfiguratorListElement* Element : Products)
	{
		Hold(Element)->OnVariantProductChange.AddDynamic(Recorder, &UQrvScreensRecorder::OnVariantProductChange);
	}
	// Builds a second set of elements for the same three products. If these followed the handler
	// too, a change would give six events and not three.
	List->SetElementType(EConfiguratorListElementType::ECLET_Product);
	for (UObject* Rebuilt : List->ListDisplay->GetListItems())
	{
		CastChecked<UQrvConfiguratorListElement>(Rebuilt)->OnVariantProductChange.AddDynamic(Recorder, &UQrvScreensRecorder::OnVariantProductChange);
	}

	Recorder->Events.Empty();
	// Selecting the middle product makes the three subscribed elements report index 1, the active
	// variant's place among the products.
	Products[1]->SetItemHasSelected();
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("variant 1"), TEXT("variant 1"), TEXT("variant 1")})) << "the three generated elements only";
	Recorder->Events.Empty();
	// With nothing selected the notification carries -1, which no row can have as its index.
	Handler->ClearSelections();
	Handler->OnVariantChangeNotification.Broadcast();
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("variant -1"), TEXT("variant -1"), TEXT("variant -1")})) << "no variant active";

	FQuorvaneConfigProduct Record;
	EXPECT_TRUE(Products[0]->GetProductDataFromVariant(Record));
	// Product data and thumbnails belong to product elements; a sub-category element answers false
	// or null and does not fail.
	EXPECT_FALSE(SubCategory->GetProductDataFromVariant(Record));
	EXPECT_EQ(SubCategory->GetThumbnailFromVariant(), nullptr);
	EXPECT_EQ(SubCategory->GetThumbnailFromOverride(), nullptr);
}

// Builds a state in which the two sources disagree: the handler's active variant is granite, the
// configurator's change list says oak. IsVariantSelected follows the first, IsProductSelected and
// CheckForSelectedItem the second.
TEST_F(FQrvConfiguratorScreensTest, WithTheConfiguratorLoadedSelectionFollowsTheChangeListNotTheActiveVariant)
{
	UQuorvaneVariantHandler* Handler = PlaySample();
	ASSERT_NE(Handler, nullptr);
	UQuorvaneConfiguratorDataAsset* Asset = Handler->GetVariantConfigurator();
	// The rule under test applies with a loaded configurator, so the test stops here if the stored
	// tree did not load.
	ASSERT_TRUE(Asset && Asset->IsLoadedConfigurator());
	Handler->SetCategory(Kitchen);
	UQrvConfiguratorListElement* SubCategory = UQrvConfiguratorListElement::Create({}, EConfiguratorListElementType::ECLET_SubCategory, Handler);
	SubCategory->ItemData.ItemID = Worktop;
	Handler->SetSubCategory(Worktop);
	Handler->SetVariant(TEXT("Black granite worktop"), true);
	UQrvConfiguratorListElement* Selected = nullptr;
	TArray<UQrvConfiguratorListElement*> Products = SubCategory->GenerateProductListElementsFromSubCategory(Selected);
	ASSERT_EQ(Products.Num(), 3);
	ASSERT_NE(Selected, nullptr);
	EXPECT_EQ(Selected->ItemData.ItemID, FName(TEXT("Black granite worktop")));

	// The active variant stays granite while the change list takes oak: the change list decides.
	for (const TPair<FName, FQuorvaneConfigProduct>& Entry : Asset->GetChangesList())
	{
		// Entries are keyed "Category.SubCategory", so this finds the one choice made for the
		// worktop, whichever product it holds.
		if (Entry.Key == FName(TEXT("Kitchen.Worktop")))
		{
			Asset->RemoveConfigurationChange(Entry.Value);
			// Leaves the loop right after the removal, so iteration does not go on over a map that
			// has just changed.
			break;
		}
	}
	Asset->AddItemChangeList(Kitchen, Worktop, TEXT("Solid oak worktop"));
	EXPECT_FALSE(Products[1]->IsProductSelected());
	EXPECT_TRUE(Products[1]->IsVariantSelected());
	EXPECT_TRUE(Products[2]->IsProductSelected());
	// The element it is called on does not matter: asked through the first product, it searches
	// the given array and returns the third.
	EXPECT_EQ(Products[0]->CheckForSelectedItem(Products), Products[2]);
}

TEST_F(FQrvConfiguratorScreensTest, TheSummaryGroupsChangesByCategoryAndSplitsKeysAtTheFirstDot)
{
	ASSERT_NE(StartPlay(), nullptr);
	UQrvConfiguratorResume* Summary = MakeWidget<UQrvConfiguratorResume>(WidgetClass(TEXT("WBP_Summary"), TEXT("/Script/QuorvaneProUI.QrvConfiguratorResume"), LeafTree));
	ASSERT_NE(Summary, nullptr);
	TMap<FName, FQuorvaneConfigProduct> Changes;
	Changes.Add(FName(TEXT("Kitchen.Floor")), Product(1, TEXT("Tile")));
	Changes.Add(FName(TEXT("Kitchen.Wall")), Product(2, TEXT("Paint")));
	Changes.Add(FName(TEXT("Bath.Floor")), Product(3, TEXT("Stone")));
	Changes.Add(FName(TEXT("NoDot")), Product(4, TEXT("Loose")));
	// Entries of one category merge into one group, with products in the order they were added.
	// The group's SubCat is overwritten by each entry, so Kitchen, fed by Floor and then Wall,
	// ends with Wall and holds Tile and Paint. A key without a dot goes to the group None.
	const TMap<FName, FConfiguratorFilterValues> Grouped = Summary->FilterCatValues(Changes);
	TArray<FString> Lines;
	for (const TPair<FName, FConfiguratorFilterValues>& Entry : Grouped)
	{
		TArray<FString> Names;
		for (const FQuorvaneConfigProduct& Each : Entry.Value.Product)
		{
			Names.Add(Each.name);
		}
		Lines.Add(FString::Printf(TEXT("%s/%s: %s"), *Entry.Key.ToString(), *Entry.Value.SubCat.ToString(), *FString::Join(Names, TEXT(","))));
	}
	EXPECT_EQ(Lines, (TArray<FString>{TEXT("Kitchen/Wall: Tile,Paint"), TEXT("Bath/Floor: Stone"), TEXT("None/None: Loose")}));

	// The split is made at the first dot, so "Kitchen.Floor.Extra" gives Kitchen and Floor.Extra.
	// An empty side becomes None, as an FName made from empty text is None, and without a dot both
	// sides are None.
	const struct
	{
		const TCHAR* Key;
		const TCHAR* Category;
		const TCHAR* SubCategory;
	} Keys[] = {
		{TEXT("Kitchen.Floor.Extra"), TEXT("Kitchen"), TEXT("Floor.Extra")},
		{TEXT("NoDot"), TEXT("None"), TEXT("None")},
		{TEXT(".Floor"), TEXT("None"), TEXT("Floor")},
		{TEXT("Kitchen."), TEXT("Kitchen"), TEXT("None")},
	};
	for (const auto& Key : Keys)
	{
		SCOPED_TRACE(Key.Key);
		FName Category, SubCategory;
		Summary->GetKeySplit(FName(Key.Key), Category, SubCategory);
		EXPECT_EQ(Category.ToString(), Key.Category);
		EXPECT_EQ(SubCategory.ToString(), Key.SubCategory);
	}
}

// A summary can meet choices in two ways: made before them, it hears the handler's change; made
// after them, it has to read the existing list itself, as that change is long past.
TEST_F(FQrvConfiguratorScreensTest, TheSummaryReportsAChangeListAtOnceOnlyWhenItHoldsChoices)
{
	UQuorvaneVariantHandler* Handler = PlaySample();
	ASSERT_NE(Handler, nullptr);
	UClass* SummaryClass = WidgetClass(TEXT("WBP_Summary"), TEXT("/Script/QuorvaneProUI.QrvConfiguratorResume"), LeafTree);
	// The silent case needs an empty change list at the start; stored choices would make the first
	// summary report at once.
	ASSERT_TRUE(Handler->GetConfigtorChangeList().IsEmpty()) << "offline, the sample unit starts without choices";
	UQrvConfiguratorResume* Empty = MakeWidget<UQrvConfiguratorResume>(SummaryClass);
	EXPECT_TRUE(EventsOf(Empty, TEXT("OnConfiguratorChangesListUpdate")).IsEmpty());
	Handler->SetCategory(Kitchen);
	Handler->SetSubCategory(Worktop);
	Handler->SetVariant(TEXT("White quartz worktop"), true);
	// The count covers the widget's whole life, so 1 means silence at creation and a single report
	// for the variant chosen since.
	EXPECT_EQ(EventsOf(Empty, TEXT("OnConfiguratorChangesListUpdate")).Num(), 1);
	UQrvConfiguratorResume* Filled = MakeWidget<UQrvConfiguratorResume>(SummaryClass);
	EXPECT_EQ(EventsOf(Filled, TEXT("OnConfiguratorChangesListUpdate")).Num(), 1) << "a summary made with choices reports them at once";

	// Built from the native class without a widget tree. With no service behind it, the list of
	// units must come back empty.
	UQrvConfiguratorTargetUnitList* Chooser = MakeWidget<UQrvConfiguratorTargetUnitList>(UQrvConfiguratorTargetUnitList::StaticClass());
	ASSERT_NE(Chooser, nullptr);
	EXPECT_TRUE(Chooser->GetAvailableUserUnits().IsEmpty());
}
