// The configurator data asset: its change list, and the configurator of a unit followed online against the local
// service (load, poll, save) or loaded from the stored tree when the service cannot give it.
#include "ConfiguratorTestTypes.h"
#include "Components/StaticMeshComponent.h"
#include "Dom/JsonObject.h"
#include "Engine/StaticMeshActor.h"
#include "EngineUtils.h"
#include "Logging/HostEngineLog.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "Logging/HostEngineLog.h"
#include "Materials/MaterialInterface.h"
#include "Misc/FileHelper.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "QuorvaneProServiceFixture.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "TickUntil.h"

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
	FQuorvaneConfigProduct Product(int32 Id, const TCHAR* Name, float Price = 0.f, bool bSelected = false)
	{
		FQuorvaneConfigProduct Result;
		Result.id = Id;
		Result.name = Name;
		Result.price = Price;
		Result.isSelected = bSelected;
		return Result;
	}

	// Builds a room from nested initializer lists of group names and their products. The display
	// names set here are what the change list's "Room.Group" keys are matched against.
	FQuorvaneConfigRoom Room(const TCHAR* Name, const std::vector<std::pair<const TCHAR*, std::vector<FQuorvaneConfigProduct>>>& Groups)
	{
		FQuorvaneConfigRoom Result;
		Result.displayname = Name;
		for (const auto& [GroupName, Products] : Groups)
		{
			// The reference points into the array and would dangle after another group is added,
			// so it is used only within this pass of the loop.
			FQuorvaneConfigGroup& Added = Result.groups.AddDefaulted_GetRef();
			Added.displayname = GroupName;
			for (const FQuorvaneConfigProduct& Product : Products)
			{
				Added.products.Add(Product);
			}
		}
		return Result;
	}

	/** "Key=id" per change-list entry, in map order. */
	TArray<FString> Entries(const TMap<FName, FQuorvaneConfigProduct>& Changes)
	{
		TArray<FString> Result;
		for (const TPair<FName, FQuorvaneConfigProduct>& Entry : Changes)
		{
			// The id is printed rather than the name because several products share a name, and
			// the id alone tells which of them was chosen.
			Result.Add(FString::Printf(TEXT("%s=%d"), *Entry.Key.ToString(), Entry.Value.id));
		}
		return Result;
	}

	/** "Oak" in three groups of two rooms: the kitchen's worktop and floor, and the living room's floor. */
	class FConfiguratorChangeListTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			Asset = NewObject<UQuorvaneConfiguratorDataAsset>(GetTransientPackage());
			// The fixture's plain pointer does not keep the object alive for the garbage
			// collector, so the asset is rooted until TearDown.
			Asset->AddToRoot();
			// Oak has id 1 on the worktop, 3 on the kitchen floor and 4 in the living room, so the
			// id in an entry reveals which group was searched. Quartz is the one product flagged
			// as selected.
			Asset->Room.Add(Room(TEXT("Kitchen"), {{TEXT("Worktop"), {Product(1, TEXT("Oak"), 100.f), Product(2, TEXT("Quartz"), 0.f, true)}}, {TEXT("Floor"), {Product(3, TEXT("Oak"), 50.f)}}}));
			Asset->Room.Add(Room(TEXT("Living"), {{TEXT("Floor"), {Product(4, TEXT("Oak"), 70.f), Product(5, TEXT("Walnut"), 90.f)}}}));
		}

		void TearDown() override
		{
			Asset->RemoveFromRoot();
			FQuorvaneProFixture::TearDown();
		}

		UQuorvaneConfiguratorDataAsset* Asset = nullptr;
	};
}

// The named group is searched first and the whole tree after it. Walnut is not among the kitchen
// worktops, so the living room's product 5 is taken, yet the entry stays under the key the caller
// gave, "Kitchen.Worktop". Names are compared without regard to case.
TEST_F(FConfiguratorChangeListTest, AChoiceIsTheNamedGroupsOwnProductWhenNamesRepeat)
{
	const struct
	{
		const char* Case;
		FName Room;
		FName Group;
		FName Product;
		bool bAdded;
		/** The entry made, or the warning that says why there is none. */
		const TCHAR* Entry;
	} Cases[] = {
		{"no room", NAME_None, TEXT("Floor"), TEXT("Oak"), false, TEXT("the choice \"Oak\" of \"None / Floor\" is not added to the change list: its room has no name")},
		{"no group", TEXT("Kitchen"), NAME_None, TEXT("Oak"), false, TEXT("the choice \"Oak\" of \"Kitchen / None\" is not added to the change list: its group has no name")},
		{"no product", TEXT("Kitchen"), TEXT("Floor"), NAME_None, false, TEXT("the choice \"None\" of \"Kitchen / Floor\" is not added to the change list: the product has no name")},
		{"unknown product", TEXT("Kitchen"), TEXT("Floor"), TEXT("Marble"), false, TEXT("has no product \"Marble\"; the choice in \"Kitchen / Floor\" is not added to the change list")},
		{"the living room's own oak", TEXT("Living"), TEXT("Floor"), TEXT("Oak"), true, TEXT("Living.Floor=4")},
		{"the kitchen floor's own oak, names ignoring case", TEXT("kitchen"), TEXT("FLOOR"), TEXT("oak"), true, TEXT("kitchen.FLOOR=3")},
		{"a group without that product: the first of that name", TEXT("Kitchen"), TEXT("Worktop"), TEXT("Walnut"), true, TEXT("Kitchen.Worktop=5")},
		{"a group the tree lacks: the first of that name", TEXT("Kitchen"), TEXT("Sink"), TEXT("Oak"), true, TEXT("Kitchen.Sink=1")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		// The cases share one asset, so the list grows from case to case. A refused choice is
		// therefore compared with the list as it stood just before, not with an empty one.
		const TArray<FString> Before = Entries(Asset->GetChangesList());
		FLogCapture Capture;
		EXPECT_EQ(Asset->AddItemChangeList(Case.Room, Case.Group, Case.Product), Case.bAdded);
		if (!Case.bAdded)
		{
			EXPECT_EQ(Entries(Asset->GetChangesList()), Before);
			EXPECT_TRUE(Capture.ContainsMessage(Case.Entry)) << *FString::Join(Capture.GetFormattedLines(), TEXT("\n"));
			continue;
		}
		// Falling back to a product of another group is accepted silently; warnings are kept for
		// choices that are refused.
		EXPECT_EQ(Capture.Num(ELogVerbosity::Warning), 0);
		bool bFound = false;
		for (const FString& Entry : Entries(Asset->GetChangesList()))
		{
			// FString's == ignores case, so an entry also matches when its key is printed in
			// another casing. An FName can print in the casing under which the name was first
			// registered, which need not be the one used here.
			bFound |= Entry.Equals(Case.Entry, ESearchCase::CaseSensitive) || Entry == Case.Entry;
		}
		EXPECT_TRUE(bFound) << *FString::Join(Entries(Asset->GetChangesList()), TEXT(", "));
	}
}

// The list holds Quartz (2) and Walnut (5) at the start. The lookups go by product name or by
// "Room.Group" key, and the removals empty the list again.
TEST_F(FConfiguratorChangeListTest, EntriesAreFoundAndRemovedByProductIdOrName)
{
	ASSERT_TRUE(Asset->AddItemChangeList(TEXT("Kitchen"), TEXT("Worktop"), TEXT("Quartz")));
	ASSERT_TRUE(Asset->AddItemChangeList(TEXT("Living"), TEXT("Floor"), TEXT("Walnut")));
	EXPECT_TRUE(Asset->IsProductInList(TEXT("walnut")));
	EXPECT_FALSE(Asset->IsProductInList(TEXT("Oak")));
	// This lookup takes the "Room.Group" key and reads the flag of the product stored there, so
	// being in the list is not enough. A key without an entry gives false.
	EXPECT_TRUE(Asset->IsProductSelected(TEXT("Kitchen.Worktop")));
	EXPECT_FALSE(Asset->IsProductSelected(TEXT("Living.Floor"))) << "the product is not flagged selected";
	EXPECT_FALSE(Asset->IsProductSelected(TEXT("Kitchen.Sink")));
	EXPECT_TRUE(Asset->IsConfiguratorKey(TEXT("QUARTZ")));
	EXPECT_FALSE(Asset->IsConfiguratorKey(TEXT("")));

	// The id 5 matches Walnut although the name differs. Next, the id 99 matches nothing, so the
	// name "quartz" finds product 2. The third call fails because that entry has already gone.
	EXPECT_TRUE(Asset->RemoveConfigurationChange(Product(5, TEXT("another name"))));
	EXPECT_TRUE(Asset->RemoveConfigurationChange(Product(99, TEXT("quartz"))));
	EXPECT_FALSE(Asset->RemoveConfigurationChange(Product(2, TEXT("Quartz"))));
	EXPECT_TRUE(Asset->GetChangesList().IsEmpty());
}

TEST_F(FConfiguratorChangeListTest, WithoutASessionTheStoredTreeIsAnnouncedAndNothingIsSent)
{
	// A dynamic delegate calls a reflected function on a UObject, so the listener has to be an
	// object of its own, rooted while the test uses it.
	UConfiguratorEventRecorder* Recorder = NewObject<UConfiguratorEventRecorder>(GetTransientPackage());
	Recorder->AddToRoot();
	Asset->OnConfiguratorAssetUpdated.AddDynamic(Recorder, &UConfiguratorEventRecorder::OnAssetUpdated);
	ASSERT_TRUE(Asset->AddItemChangeList(TEXT("Kitchen"), TEXT("Worktop"), TEXT("Oak")));

	Asset->LoadConfiguratorData();
	// Checked without a tick in between: with no session there is no reply to wait for, and the
	// load finishes inside the call.
	EXPECT_TRUE(Asset->IsLoadedConfigurator());
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("asset updated")}));
	EXPECT_TRUE(Asset->GetChangesList().IsEmpty()) << "loading starts from an empty list";
	EXPECT_EQ(Asset->Room.Num(), 2);

	// Nothing can be sent without the SDK's unit group, so nothing counts as exchanged.
	ASSERT_TRUE(Asset->AddItemChangeList(TEXT("Kitchen"), TEXT("Worktop"), TEXT("Oak")));
	Asset->SendConfiguratorList();
	// These are the ids last exchanged with the service, not the contents of the change list, so
	// they stay empty although an Oak entry is waiting.
	EXPECT_TRUE(Asset->GetSelectedProductIds().IsEmpty());
	Recorder->RemoveFromRoot();
}

TEST_F(FConfiguratorChangeListTest, ATreeWhoseNamesTheChangeListCannotTellApartIsReportedWhenItLoads)
{
	// The second "Kitchen" has a "Worktop" as well, so both groups would share the key
	// "Kitchen.Worktop". Oak, which appears in three differently keyed groups, causes no warning.
	Asset->Room.Add(Room(TEXT("Kitchen"), {{TEXT("Worktop"), {Product(6, TEXT("Slate"))}}, {TEXT(""), {Product(7, TEXT("Tile"))}}}));
	// Names are compared without case, so "stone" collides with "Stone". The later product, 9, is
	// the one reported.
	Asset->Room.Add(Room(TEXT("Bath"), {{TEXT("Floor"), {Product(8, TEXT("Stone")), Product(9, TEXT("stone")), Product(10, TEXT(""))}}}));
	FLogCapture Capture;
	Asset->LoadConfiguratorData();
	TArray<FString> Warnings;
	for (const FCapturedLogLine& Line : Capture.GetLines())
	{
		if (Line.Verbosity == ELogVerbosity::Warning)
		{
			// Cuts the class name that starts each message: in "QuorvaneConfiguratorDataAsset:
			// configurator None" the first ": " is at index 29, so 31 characters go and the text
			// starts at "configurator".
			Warnings.Add(Line.Message.RightChop(Line.Message.Find(TEXT(": ")) + 2));
		}
	}
	// The comparison covers number and order as well as text: the warnings follow the rooms,
	// groups and products of the tree, one for each problem.
	EXPECT_EQ(Warnings, TArray<FString>({
		TEXT("configurator None: the group \"Kitchen / Worktop\" appears more than once; the change list keeps one choice for all of them"),
		TEXT("configurator None: the group \"Kitchen / \" has an empty name; its products cannot be placed in the change list"),
		TEXT("configurator None: product 9 of \"Bath / Floor\" is named \"stone\", as another product of the group; it cannot be placed in the change list"),
		TEXT("configurator None: product 10 of \"Bath / Floor\" is named \"\", an empty name; it cannot be placed in the change list"),
	}));
}

namespace
{
	/** The sample level played with a session on the local service whose project tree has been loaded. */
	class FConfiguratorOnServiceTest : public FQuorvaneProServiceFixture
	{
	protected:
		void ConfigureEngine(FHostEngineParams& InOutParams) override
		{
			FQuorvaneProServiceFixture::ConfigureEngine(InOutParams);
			// The play world is then the engine's one game world, where the asset looks for the level's actor.
			InOutParams.bCreateGameWorld = false;
		}

		/** Plays the sample level; the sample configurator asset, or null. */
		UQuorvaneConfiguratorDataAsset* PlaySample()
		{
			HostEngine::FPlaySessionParams Session;
			Session.LevelPackage = SampleLevel;
			if (StartPlay(Session) == nullptr)
			{
				return nullptr;
			}
			bool bValid = false;
			// The validity flag is not used; the pointer itself is tested below, together with the
			// wrapper that leads to the asset.
			Actor = AQuorvaneLevelVariantSetsActor::GetQrvLevelVariantSetsActor(GetPlayWorld(), bValid);
			return Actor && Actor->GetVariantWrapper() ? Actor->GetVariantWrapper()->GetVariantConfigurator() : nullptr;
		}

		FString Worktop() const
		{
			for (TActorIterator<AStaticMeshActor> It(GetPlayWorld()); It; ++It)
			{
				if (It->GetName() == TEXT("KitchenWorktop"))
				{
					// The material in slot 0 shows which variant the level really displays, apart
					// from what the change list says. A missing material and a missing actor give
					// different texts, so a failed comparison tells which it was.
					const UMaterialInterface* Material = It->GetStaticMeshComponent()->GetMaterial(0);
					return Material ? Material->GetName() : FString(TEXT("none"));
				}
			}
			return TEXT("no worktop");
		}

		int32 CountRequests(const std::string& Path) const
		{
			int32 Count = 0;
			for (const QuorvaneLocal::RecordedRequest& Request : Service->Requests())
			{
				// Only the end of the path is compared, so "/configurator/u" does not count
				// requests for "/configurator/ug".
				Count += Request.Path.ends_with(Path) ? 1 : 0;
			}
			return Count;
		}

		/**
		 * The unit the configurator follows: the SDK leaves its target on the last configurator it fetched (the
		 * penthouse's), so the interior finishes follow their own first home.
		 */
		static FString TargetUnit() { return TEXT("tilos-a-0a"); }

		/** Saves the products for the unit as another visitor's session would, and waits for the reply. */
		bool SaveElsewhere(const FString& Unit, const TArray<int32>& Ids)
		{
			// The request goes to the service directly and bypasses the asset, which therefore
			// learns of the new selection only by asking for it.
			UQuorvaneConfiguratorSaveRequest* Request =
				UQuorvaneConfiguratorSaveRequest::CallRequestConfiguratorSave(UQuorvaneRequestConfiguratorSaveBuilder::ConfiguratorSaveSelection(Unit, Ids));
			if (Request == nullptr)
			{
				return false;
			}
			// The request may be collected once it has finished, so the wait looks at it through a
			// weak pointer. It counts as finished when it is gone or no longer rooted.
			const TWeakObjectPtr<UObject> Weak(Request);
			Request->Activate();
			return HostTest::TickUntil(Engine, [Weak]() { return !Weak.IsValid() || !Weak->IsRooted(); });
		}

		AQuorvaneLevelVariantSetsActor* Actor = nullptr;
	};
}

TEST_F(FConfiguratorOnServiceTest, TheServicesTreeAndSelectionReplaceTheStoredOnesAndAChoiceIsSaved)
{
	ASSERT_TRUE(LoadProject());
	UQuorvaneConfiguratorDataAsset* Asset = PlaySample();
	ASSERT_NE(Asset, nullptr);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Asset]() { return Asset->IsLoadedConfigurator(); }));
	// The loaded flag alone does not prove that the requests begun by the load are answered, so
	// the remaining traffic is let through before the selection is checked.
	ASSERT_TRUE(HostTest::DrainHttp(Engine));

	TArray<FString> Rooms;
	for (const FQuorvaneConfigRoom& ConfigRoom : Asset->Room)
	{
		Rooms.Add(ConfigRoom.displayname);
	}
	EXPECT_EQ(Rooms, (TArray<FString>{TEXT("Kitchen"), TEXT("Bathroom"), TEXT("Living room")}));
	EXPECT_EQ(Asset->GetChangesList().Num(), 7) << "one selected product per group";
	EXPECT_EQ(Asset->GetChangesList().FindRef(TEXT("Kitchen.Worktop")).id, 5001);
	EXPECT_EQ(Worktop(), TEXT("M_WhiteQuartz"));
	const FString Unit = TargetUnit();
	ASSERT_FALSE(Unit.IsEmpty());

	UQuorvaneVariantHandler* Handler = Actor->GetVariantWrapper();
	// The variant is given by name alone, so the category and subcategory that place it, here
	// "Kitchen" and "Worktop", have to be set first.
	Handler->SetCategory(TEXT("Kitchen"));
	Handler->SetSubCategory(TEXT("Worktop"));
	Service->ClearRequests();
	ASSERT_TRUE(Handler->SetVariant(TEXT("Solid oak worktop"), true));
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	EXPECT_EQ(Worktop(), TEXT("M_SolidOak"));

	// Keeps a copy of the record, so the iterator found next stays valid while the body is read.
	const std::vector<QuorvaneLocal::RecordedRequest> Requests = Service->Requests();
	const auto Save = std::find_if(Requests.begin(), Requests.end(), [](const QuorvaneLocal::RecordedRequest& R) { return R.Path.ends_with("/configurator/save"); });
	ASSERT_NE(Save, Requests.end());
	TSharedPtr<FJsonObject> Body;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Save->Body.c_str())), Body) && Body.IsValid());
	EXPECT_EQ(Body->GetStringField(TEXT("home")), Unit);
	TArray<int32> Ids;
	for (const TSharedPtr<FJsonValue>& Value : Body->GetArrayField(TEXT("products")))
	{
		Ids.Add(static_cast<int32>(Value->AsNumber()));
	}
	// The save carries the whole selection in order, not just the change. Oak (5003) has taken the
	// place of quartz (5001), because a group holds one choice.
	EXPECT_EQ(Ids, Asset->GetSelectedProductIds());
	EXPECT_TRUE(Ids.Contains(5003));
	EXPECT_FALSE(Ids.Contains(5001));

	// The same list again is not sent again.
	Service->ClearRequests();
	// The service already has this list from the save above, so the second call ends without a
	// request.
	Handler->SendConfiguratorList();
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	EXPECT_EQ(CountRequests("/configurator/save"), 0);
}

TEST_F(FConfiguratorOnServiceTest, ThePollTakesUpAChangeMadeElsewhereEveryFiveSecondsUntilPlayEnds)
{
	ASSERT_TRUE(LoadProject());
	UQuorvaneConfiguratorDataAsset* Asset = PlaySample();
	ASSERT_NE(Asset, nullptr);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Asset]() { return Asset->IsLoadedConfigurator(); }));
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	const FString Unit = TargetUnit();
	ASSERT_FALSE(Unit.IsEmpty());

	// Granite (5002) is saved behind the asset's back, so the asset can show it only by polling.
	ASSERT_TRUE(SaveElsewhere(Unit, {5002}));
	Service->ClearRequests();
	// Five seconds is one poll interval, so at least one selection request has to fall within it.
	// The changed reply must then reach both the change list and the level's material.
	Engine.RunFor(5.f);
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	EXPECT_GE(CountRequests("/configurator/selected-products"), 1);
	EXPECT_EQ(Asset->GetChangesList().FindRef(TEXT("Kitchen.Worktop")).id, 5002);
	EXPECT_EQ(Worktop(), TEXT("M_BlackGranite"));

	// Ending play takes the world and its timer: no more polls.
	HostEngine::EndPlaySession();
	Service->ClearRequests();
	// Eleven seconds would hold two polls of a timer that was still running.
	Engine.RunFor(11.f);
	HostTest::DrainHttp(Engine);
	EXPECT_EQ(CountRequests("/configurator/selected-products"), 0);
}

TEST_F(FConfiguratorOnServiceTest, AReplyAfterASaveIsIgnoredOnceThenComparedAgain)
{
	ASSERT_TRUE(LoadProject());
	UQuorvaneConfiguratorDataAsset* Asset = PlaySample();
	ASSERT_NE(Asset, nullptr);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Asset]() { return Asset->IsLoadedConfigurator(); }));
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	const FString Unit = TargetUnit();

	// Puts 5003 in the list and saves it from the asset itself, which is what arms the skip of the
	// next reply.
	ASSERT_TRUE(Asset->AddItemChangeList(TEXT("Kitchen"), TEXT("Worktop"), TEXT("Solid oak worktop")));
	Asset->SendConfiguratorList();
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	// Someone else picks granite after the save: the first reply is the one skipped, the next one is taken.
	ASSERT_TRUE(SaveElsewhere(Unit, {5002}));
	// The skip goes by order, not by content: this reply already carries 5002 and is still
	// dropped, so the list keeps 5003. The second request brings the same selection, and this time
	// it is taken.
	Asset->RequestConfiguratorSelection();
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	EXPECT_EQ(Asset->GetChangesList().FindRef(TEXT("Kitchen.Worktop")).id, 5003);
	Asset->RequestConfiguratorSelection();
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	EXPECT_EQ(Asset->GetChangesList().FindRef(TEXT("Kitchen.Worktop")).id, 5002);
}

TEST_F(FConfiguratorOnServiceTest, WhenTheServiceCannotGiveTheConfiguratorTheStoredTreeIsUsed)
{
	// The fault is set before the project loads, so the configurator is never fetched and the
	// asset has nothing to follow online.
	Service->SetFault("/configurator/ug", QuorvaneLocal::EFault::ServerErrorJson);
	ASSERT_TRUE(LoadProject());
	UQuorvaneConfiguratorDataAsset* Asset = PlaySample();
	ASSERT_NE(Asset, nullptr);
	// No tick is needed here: the stored tree is taken up while play starts, without waiting for a
	// reply.
	EXPECT_TRUE(Asset->IsLoadedConfigurator());
	EXPECT_EQ(Asset->Room.Num(), 1) << "the sample's stored kitchen";
	EXPECT_TRUE(Asset->GetChangesList().IsEmpty());
	// The online selection shows white quartz too, so it is the single room and the empty change
	// list that prove the stored tree is in use.
	EXPECT_EQ(Worktop(), TEXT("M_WhiteQuartz"));
}

TEST_F(FConfiguratorOnServiceTest, ThePollEndsWhenTheAssetIsCollected)
{
	ASSERT_TRUE(LoadProject());
	UQuorvaneConfiguratorDataAsset* Asset = PlaySample();
	ASSERT_NE(Asset, nullptr);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Asset]() { return Asset->IsLoadedConfigurator(); }));
	ASSERT_TRUE(HostTest::DrainHttp(Engine));

	// The level lets go of the asset; collection runs its BeginDestroy, which stops the poll.
	Actor->ConfiguratorData = nullptr;
	Actor->Destroy();
	// The raw pointer dangles once the object is collected, so from here on only the weak pointer
	// is consulted.
	const TWeakObjectPtr<UQuorvaneConfiguratorDataAsset> Weak(Asset);
	CollectGarbage(RF_NoFlags);
	// If something still held the asset, the poll itself included, the rest of the test would
	// prove nothing, so it stops here.
	ASSERT_FALSE(Weak.IsValid());
	Service->ClearRequests();
	// Play has not ended, so the world and its timers go on running. The silence can come only
	// from the asset having stopped its own poll.
	Engine.RunFor(11.f);
	HostTest::DrainHttp(Engine);
	EXPECT_EQ(CountRequests("/configurator/selected-products"), 0);
}

// Two saves are asked for with no tick between them, so the first is still under way when the
// second is requested. The second has to wait its turn and must not be lost or overtake the first.
TEST_F(FConfiguratorOnServiceTest, ASaveAskedForWhileOneIsOnItsWayIsSentAfterItSoTheLatestListStands)
{
	ASSERT_TRUE(LoadProject());
	UQuorvaneConfiguratorDataAsset* Asset = PlaySample();
	ASSERT_NE(Asset, nullptr);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Asset]() { return Asset->IsLoadedConfigurator(); }));
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	Service->ClearRequests();

	ASSERT_TRUE(Asset->AddItemChangeList(TEXT("Kitchen"), TEXT("Worktop"), TEXT("Solid oak worktop")));
	Asset->SendConfiguratorList();
	ASSERT_TRUE(Asset->AddItemChangeList(TEXT("Kitchen"), TEXT("Floor"), TEXT("Oak laminate kitchen floor")));
	Asset->SendConfiguratorList();
	ASSERT_TRUE(HostTest::DrainHttp(Engine));

	TArray<FString> Bodies;
	for (const QuorvaneLocal::RecordedRequest& Request : Service->Requests())
	{
		if (Request.Path.ends_with("/configurator/save"))
		{
			Bodies.Add(FString(Request.Body.c_str()));
		}
	}
	// Exactly two saves, in order: the first has the oak worktop with the old floor (5003, 5021),
	// the second the oak worktop with the new floor (5003, 5022).
	ASSERT_EQ(Bodies.Num(), 2);
	EXPECT_TRUE(Bodies[0].Contains(TEXT("5003")) && Bodies[0].Contains(TEXT("5021"))) << *Bodies[0];
	EXPECT_TRUE(Bodies[1].Contains(TEXT("5003")) && Bodies[1].Contains(TEXT("5022"))) << *Bodies[1];
	// After both replies the exchanged ids are those of the later list: seven, one for each group,
	// with 5022 in place of 5021.
	EXPECT_EQ(Asset->GetSelectedProductIds(), (TArray<int32>{5003, 5011, 5022, 5031, 5041, 5051, 5061}));
}

namespace
{
	/** The sample level against a service whose interior-finishes configurator has no rooms. */
	class FConfiguratorWithoutRoomsTest : public FConfiguratorOnServiceTest
	{
	protected:
		void SetUp() override
		{
			namespace fs = std::filesystem;
			// The process id in the name keeps test processes that run at the same time out of
			// each other's copy. A folder left behind under the same name is removed before
			// copying.
			DataDir = fs::temp_directory_path() / ("ConfiguratorWithoutRooms_" + std::to_string(::getpid()));
			fs::remove_all(DataDir);
			// The edit is made on a copy, so the service data shared with the other tests stays as
			// it is.
			fs::copy(QV_LOCAL_SERVICE_DATA_DIR, DataDir, fs::copy_options::recursive);
			const FString File((DataDir / "projects" / "los-tilos" / "configurators.json").string().c_str());
			FString Text;
			TSharedPtr<FJsonObject> Root;
			ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *File));
			ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) && Root.IsValid());
			for (const TSharedPtr<FJsonValue>& Configurator : Root->GetArrayField(TEXT("configurators")))
			{
				if (Configurator->AsObject()->GetStringField(TEXT("name")) == TEXT("Interior finishes"))
				{
					// The JSON values are shared pointers, so this changes the tree under Root in
					// place. The configurator itself stays listed, so the SDK still finds it and
					// asks for its contents.
					Configurator->AsObject()->SetArrayField(TEXT("rooms"), TArray<TSharedPtr<FJsonValue>>());
				}
			}
			FString Changed;
			ASSERT_TRUE(FJsonSerializer::Serialize(Root.ToSharedRef(), TJsonWriterFactory<>::Create(&Changed)));
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Changed, *File));
			// Comes last because the base asks ServiceDataDir for the folder, which by then has to
			// hold the edited file.
			FConfiguratorOnServiceTest::SetUp();
		}

		void TearDown() override
		{
			// The service is shut down before its data folder is deleted.
			FConfiguratorOnServiceTest::TearDown();
			std::filesystem::remove_all(DataDir);
		}

		std::string ServiceDataDir() const override { return DataDir.string(); }

		std::filesystem::path DataDir;
	};
}

TEST_F(FConfiguratorWithoutRoomsTest, AReplyWithoutRoomsKeepsTheStoredTree)
{
	ASSERT_TRUE(LoadProject());
	// The capture begins before play starts, since the warning is logged while the asset loads.
	FLogCapture Log(false);
	UQuorvaneConfiguratorDataAsset* Asset = PlaySample();
	ASSERT_NE(Asset, nullptr);
	// Here the asset has to wait, unlike with a failing service: the request succeeds, and only
	// its reply shows that there are no rooms.
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Asset]() { return Asset->IsLoadedConfigurator(); }));
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	// Proves that the stored kitchen was kept after an empty reply, and not because the asset
	// never asked the service.
	EXPECT_GE(CountRequests("/configurator/u"), 1) << "the tree was asked for and came back empty";
	ASSERT_EQ(Asset->Room.Num(), 1) << "the sample's stored kitchen stays";
	EXPECT_EQ(Asset->Room[0].displayname, TEXT("Kitchen"));
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Warning: QuorvaneConfiguratorDataAsset: configurator Interior finishes arrived without rooms; the stored tree is kept")))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
}
