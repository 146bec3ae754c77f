// The configurator's data asset, its level variant sets and the level's variant actor made in the editor, and the
// data asset refreshed from the service.
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "ConfiguratorTestData.h"
#include "EngineUtils.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "FileHelpers.h"
#include "Framework/Notifications/NotificationManager.h"
#include "LevelVariantSets.h"
#include "Misc/PackageName.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneEditorProjectFixture.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "UObject/Package.h"
#include "Variant.h"
#include "VariantSet.h"

namespace
{
	/** One notification as shown: "title | sub text [state, seconds]". */
	TArray<FString> TakeNotifications()
	{
		// Reading also empties the manager, so each call returns just what was shown since the one
		// before. Callers compare the whole array, which checks the order and the absence of
		// further notifications as well as the texts.
		TArray<FString> Lines;
		for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetAllNotifications())
		{
			// An item that is neither success nor failure is written as "other", so a notification
			// left pending fails the comparison instead of passing for a finished one.
			const TCHAR* State = Item->GetCompletionState() == SNotificationItem::CS_Success ? TEXT("success")
				: Item->GetCompletionState() == SNotificationItem::CS_Fail                     ? TEXT("failure")
																							   : TEXT("other");
			Lines.Add(FString::Printf(TEXT("%s | %s [%s, %.0f]"), *Item->GetText().ToString(), *Item->GetSubText().ToString(), State, Item->GetExpireDuration()));
		}
		FSlateNotificationManager::Get().Reset();
		return Lines;
	}

	class FQuorvaneEditorConfiguratorTest : public FQuorvaneEditorProjectFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneEditorProjectFixture::SetUp();
			// The manager is a singleton that outlives a test, so notifications of an earlier test
			// would otherwise turn up in this one's first list.
			FSlateNotificationManager::Get().Reset();
		}

		void TearDown() override
		{
			FSlateNotificationManager::Get().Reset();
			FQuorvaneEditorProjectFixture::TearDown();
		}

		IAssetTools& GetAssetTools() const { return FAssetToolsModule::GetModule().Get(); }

		/** A new, unsaved configurator data asset at /Game/<Folder>/<Name>. */
		UQuorvaneConfiguratorDataAsset* MakeDataAsset(const FString& Folder, const FString& Name, const FName& ConfiguratorName,
			const TArray<FQuorvaneConfigRoom>& Rooms = TArray<FQuorvaneConfigRoom>())
		{
			// The package and the asset share their last name, which gives the usual object path:
			// folder "Cfg" and name "A" make /Game/Cfg/A.A.
			UPackage* Package = CreatePackage(*(TEXT("/Game/") + Folder + TEXT("/") + Name));
			// RF_Standalone keeps the asset alive without a reference to it, and RF_Public lets
			// other packages refer to it.
			UQuorvaneConfiguratorDataAsset* Asset = NewObject<UQuorvaneConfiguratorDataAsset>(Package, FName(*Name), RF_Public | RF_Standalone);
			Asset->ConfiguratorName = ConfiguratorName;
			Asset->Room = Rooms;
			// An asset made with NewObject has no file for the registry to scan, so the registry
			// has to be told about it.
			FAssetRegistryModule::AssetCreated(Asset);
			return Asset;
		}

		/** Opens a level of placed actors, each "Class Name" ("QuorvaneLevelVariantSetsActor First"). */
		bool OpenLevel(const TArray<FString>& Actors)
		{
			// Doubles as the counter: while it is empty no comma is written, and its growing
			// length gives each actor a larger X than the one before, starting from 0.
			FString List;
			for (const FString& Actor : Actors)
			{
				FString Class, Name;
				// Splits at the first space, so the class comes before it and the rest is the
				// actor's name.
				Actor.Split(TEXT(" "), &Class, &Name);
				List += FString::Printf(TEXT("%s{ \"Class\": \"/Script/QuorvanePro.%s\", \"Name\": \"%s\", \"Location\": \"(X=%d,Y=0,Z=0)\" }"),
					List.IsEmpty() ? TEXT("") : TEXT(", "), *Class, *Name, 100 * List.Len());
			}
			// The map is loaded only if its file was written. An empty list of actors still makes
			// valid JSON and opens an empty level.
			return WriteContentPackage(TEXT("Maps/Configurator"), TEXT("{ \"World\": { \"Actors\": [ ") + List + TEXT(" ] } }")) &&
				FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Configurator"));
		}

		TArray<AQuorvaneLevelVariantSetsActor*> GetVariantActors() const
		{
			// Looks at the world open in the editor at the time of the call, so the list must be
			// taken again after a map is loaded.
			TArray<AQuorvaneLevelVariantSetsActor*> Actors;
			for (TActorIterator<AQuorvaneLevelVariantSetsActor> It(GEditor->GetEditorWorldContext().World()); It; ++It)
			{
				Actors.Add(*It);
			}
			return Actors;
		}
	};

}

TEST_F(FQuorvaneEditorConfiguratorTest, ADataAssetIsMadeOnceFromALoadedConfigurator)
{
	ASSERT_TRUE(LoadProject());
	// The plug-in's sample content has the data asset of the project's interior finishes, not of the penthouse's.
	UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator(TEXT("Interior finishes"));
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Failed Configuration Creation | Configurator is already created [failure, 7]")});
	const FName Name(TEXT("Penthouse finishes"));
	// The service's own tree, kept to compare with the created asset. It must not be empty,
	// because its first room is read further down.
	TArray<FQuorvaneConfigRoom> Rooms;
	ASSERT_TRUE(GetConfiguratorRooms(Name, Rooms));
	ASSERT_GT(Rooms.Num(), 0);

	// A name the project has no configurator for: refused before any dialog, with the reason in the log.
	{
		// The capture lives in its own block, so it covers this one call.
		FLogCapture Log;
		UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator(TEXT("No such configurator"));
		EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvaneProEditor: Warning: UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator :: Failed \n Configurator ID doesn't match")));
		EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Failed Configuration Creation | Configurator ID doesn't match [failure, 10]")});
	}

	// The dialog proposes a name unique inside the folder it saves into: a package there takes the plain name already.
	const FString Expected = TEXT("/Game/Quorvane/Configurator/Configurator_") + FString(Name.ToString()).Replace(TEXT(" "), TEXT("_"));
	// RightChop(6) drops "/Game/", since the helper takes a path inside the content folder. The
	// file holds a configurator called "Another", so it occupies the asset name without counting
	// as an asset of this configurator.
	ASSERT_TRUE(WriteContentPackage(Expected.RightChop(6), TEXT("{ \"Class\": \"/Script/QuorvanePro.QuorvaneConfiguratorDataAsset\", \"Properties\": { \"ConfiguratorName\": \"Another\" } }")));
	// An empty answer stands for a dialog closed without a choice. The proposal is recorded all
	// the same, and the cancel is reported in the failure state.
	GetAssetTools().SetCreateAssetDialogAnswer(FString());
	UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator(Name);
	EXPECT_EQ(GetAssetTools().GetLastCreateAssetDialogProposal(), Expected + TEXT("_1"));
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Cancelled Configuration Creation |  [failure, 7]")});

	GetAssetTools().AcceptCreateAssetDialogProposal();
	UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator(Name);
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Success Configuration Creation |  [success, 7]")});
	// The suffix belongs to both halves of the object path:
	// /Game/Quorvane/Configurator/Configurator_Penthouse_finishes_1.Configurator_Penthouse_finishes_1.
	// FindObject looks only in memory, which is enough for an asset that has not been saved.
	UQuorvaneConfiguratorDataAsset* Created = FindObject<UQuorvaneConfiguratorDataAsset>(nullptr, *(Expected + TEXT("_1.") + FPackageName::GetShortName(Expected) + TEXT("_1")));
	ASSERT_NE(Created, nullptr);
	EXPECT_EQ(Created->ConfiguratorName, Name);
	ASSERT_EQ(Created->Room.Num(), Rooms.Num());
	EXPECT_EQ(Created->Room[0].displayname, Rooms[0].displayname);
	EXPECT_EQ(Created->Room[0].groups.Num(), Rooms[0].groups.Num());
	EXPECT_TRUE(Created->GetPackage()->IsDirty()) << "made, not saved";

	// A second asset for the same configurator is refused wherever the first one is, saved or not.
	GetAssetTools().AcceptCreateAssetDialogProposal();
	// The dialog is set to accept, so without the refusal this call would go on to make an asset
	// instead of stopping at a cancel.
	const FString ProposalBefore = GetAssetTools().GetLastCreateAssetDialogProposal();
	UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator(Name);
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Failed Configuration Creation | Configurator is already created [failure, 7]")});
	EXPECT_EQ(GetAssetTools().GetLastCreateAssetDialogProposal(), ProposalBefore) << "no dialog opened";
}

TEST_F(FQuorvaneEditorConfiguratorTest, WithoutProjectDataNoAssetIsMade)
{
	FLogCapture Log;
	// The service is running but LoadProject was not called, so there is no tree to search, and
	// the name is refused with the same notification as an unknown one.
	UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator(TEXT("Penthouse finishes"));
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Failed Configuration Creation | Configurator ID doesn't match [failure, 10]")});
	EXPECT_EQ(GetAssetTools().GetLastCreateAssetDialogProposal(), FString());
}

TEST_F(FQuorvaneEditorConfiguratorTest, TheLevelVariantSetsMirrorTheRoomsOnceAndAreFoundAgain)
{
	UQuorvaneConfiguratorDataAsset* Asset = MakeDataAsset(TEXT("Cfg"), TEXT("Configurator_Penthouse"), TEXT("Pent house/A"), ConfiguratorTestData::KitchenAndBath());
	// Cleared so that the dirty check after the call shows the call's own effect: writing the
	// reference to the new sets into the data asset.
	Asset->GetPackage()->SetDirtyFlag(false);
	UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(Asset);
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Success Configuration Create LevelVariantSet |  [success, 7]")});
	// The name keeps letters, digits, "_" and "-"; everything else becomes "_". It sits beside the data asset.
	EXPECT_EQ(Asset->LevelVariantSets.ToString(), FString(TEXT("/Game/Cfg/LevelVariant_Pent_house_A.LevelVariant_Pent_house_A")));
	// ResolveObject returns an object already in memory and loads nothing, so the sets must still
	// be loaded here.
	ULevelVariantSets* Sets = Cast<ULevelVariantSets>(Asset->LevelVariantSets.ResolveObject());
	ASSERT_NE(Sets, nullptr);
	// Each group becomes one set named "Room.Group" and each product one variant. The two products
	// called White both stay, so a first fill does not merge equal names.
	EXPECT_EQ(ConfiguratorTestData::DescribeSets(*Sets), (TArray<FString>{TEXT("Kitchen.Worktop: Oak Granite"), TEXT("Kitchen.Sink: Steel"), TEXT("Bath.Tiles: White White")}));
	EXPECT_TRUE(Asset->GetPackage()->IsDirty());
	EXPECT_TRUE(Sets->GetPackage()->IsDirty());
	for (const UVariantSet* Set : Sets->GetVariantSets())
	{
		// An object is saved in the package of its outer, so a set with another outer would be
		// missing from the saved asset.
		EXPECT_EQ(Set->GetOuter(), Sets) << "saved with the asset";
	}

	// Again: found through the data asset, and filling changes nothing.
	Sets->GetPackage()->SetDirtyFlag(false);
	UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(Asset);
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Success Configuration LevelVariantSets Updated | Configurator already has a LevelVariantSet. It had been updated [success, 7]")});
	EXPECT_EQ(ConfiguratorTestData::DescribeSets(*Sets), (TArray<FString>{TEXT("Kitchen.Worktop: Oak Granite"), TEXT("Kitchen.Sink: Steel"), TEXT("Bath.Tiles: White White")}));
	EXPECT_FALSE(Sets->GetPackage()->IsDirty());

	// A product and a group more are added; what the tree lost stays; a known group keeps its variants.
	Asset->Room[0].groups[0].products.RemoveAt(0);
	Asset->Room[0].groups[0].products.Add(Asset->Room[1].groups[0].products[0]);
	Asset->Room.Add(ConfiguratorTestData::MakeRoom(TEXT("Hall"), {{TEXT("Floor"), {TEXT("Oak")}}}));
	EXPECT_TRUE(UQuorvaneEditorUtilitiesLibrary::FillOutLevelVariantWithConfigurator(Asset, Sets));
	EXPECT_EQ(ConfiguratorTestData::DescribeSets(*Sets),
		(TArray<FString>{TEXT("Kitchen.Worktop: Oak Granite White"), TEXT("Kitchen.Sink: Steel"), TEXT("Bath.Tiles: White White"), TEXT("Hall.Floor: Oak")}));
	EXPECT_TRUE(Sets->GetPackage()->IsDirty());

	// Missing sets give false and a notification, and the data asset is left as it is.
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::FillOutLevelVariantWithConfigurator(Asset, nullptr));
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Fail to Fill Out Level Variant | Level variant is null [failure, 7]")});
}

// Runs CreateVariantSetFromConfigurator over a table in one project, so packages written for one
// case are still there for the next. The configurator names differ to keep the cases apart.
TEST_F(FQuorvaneEditorConfiguratorTest, TheSuffixSearchAndTheFailurePaths)
{
	struct FCase
	{
		const TCHAR* Name;
		FName ConfiguratorName;
		/** Packages on disk: /Game/<path> and their class. */
		TArray<TPair<FString, FString>> Packages;
		// The reference the data asset holds before the call; ResultPath is the one expected after
		// it.
		FString LevelVariantSetsPath;
		TArray<FString> Notifications;
		FString ResultPath;
	};
	// The suffix is "_" plus the raw configurator name. "Villa" finds Old_villa but not
	// Villa_other, where the name comes first. "Villa B" looks for "_Villa B", which an asset name
	// with its space replaced cannot end in, so new sets are made. For "Studio" the name to be
	// used belongs to another class, so the fill gets null sets and reports that before the
	// creation's own failure.
	const FCase Cases[] = {
		{TEXT("an existing asset whose name ends in _ and the configurator's name, ignoring case"), TEXT("Villa"),
			{{TEXT("Shared/Old_villa"), TEXT("LevelVariantSets")}, {TEXT("Shared/Villa_other"), TEXT("LevelVariantSets")}}, FString(),
			{TEXT("Success Configuration Assigned Existing Asset | It exits an LevelVariantSets with the suffix and had been assigned to configurator [success, 7]")},
			TEXT("/Game/Shared/Old_villa.Old_villa")},
		{TEXT("a name with a space never matches by suffix"), TEXT("Villa B"), {{TEXT("Shared/LevelVariant_Villa_B"), TEXT("LevelVariantSets")}}, FString(),
			{TEXT("Success Configuration Create LevelVariantSet |  [success, 7]")}, TEXT("/Game/Cfg/LevelVariant_Villa_B.LevelVariant_Villa_B")},
		{TEXT("a path to nothing: no claim to have one, a new one is made"), TEXT("Loft"), {}, TEXT("/Game/Gone/LevelVariant_Loft.LevelVariant_Loft"),
			{TEXT("Success Configuration Create LevelVariantSet |  [success, 7]")}, TEXT("/Game/Cfg/LevelVariant_Loft.LevelVariant_Loft")},
		{TEXT("the name is taken by another kind of asset"), TEXT("Studio"), {{TEXT("Cfg/LevelVariant_Studio"), TEXT("QuorvaneConfiguratorItemOverride")}}, FString(),
			{TEXT("Fail to Fill Out Level Variant | Level variant is null [failure, 7]"),
				TEXT("Failed Configuration LevelVariantSet Creation | Configurator ID doesn't match [failure, 7]")},
			FString()},
		{TEXT("no name"), NAME_None, {}, FString(),
			{TEXT("Failed Configuration LevelVariantSet Creation  | Configurator data not valid to create LevelVariantSet [failure, 7]")}, FString()},
	};
	// Numbers the data assets, so each case gets a package of its own instead of the object the
	// previous case changed.
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		for (const TPair<FString, FString>& Package : Case.Packages)
		{
			ASSERT_TRUE(WriteContentPackage(Package.Key, FString::Printf(TEXT("{ \"Class\": \"%s\" }"), *Package.Value)));
		}
		UQuorvaneConfiguratorDataAsset* Asset = MakeDataAsset(TEXT("Cfg"), FString::Printf(TEXT("Configurator_%d"), Index++), Case.ConfiguratorName, ConfiguratorTestData::KitchenAndBath());
		// Set after the asset is made and before the call, because the call looks at this
		// reference to decide whether sets exist already.
		Asset->LevelVariantSets = FSoftObjectPath(Case.LevelVariantSetsPath);
		UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(Asset);
		EXPECT_EQ(TakeNotifications(), Case.Notifications);
		EXPECT_EQ(Asset->LevelVariantSets.ToString(), Case.ResultPath);
	}
	// A null data asset is ignored without any notification, unlike one without a name.
	UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(nullptr);
	EXPECT_EQ(TakeNotifications(), TArray<FString>());
}

TEST_F(FQuorvaneEditorConfiguratorTest, TheLevelVariantActorIsPlacedOnceAndShown)
{
	ASSERT_TRUE(OpenLevel({}));
	UQuorvaneConfiguratorDataAsset* Asset = MakeDataAsset(TEXT("Cfg"), TEXT("Configurator_Loft"), TEXT("Loft"), ConfiguratorTestData::KitchenAndBath());
	UPackage* Level = GEditor->GetEditorWorldContext().World()->GetPackage();
	// The level has to start clean, or the dirty check after the spawn would prove nothing.
	ASSERT_FALSE(Level->IsDirty());
	// Drops earlier camera moves, so the single move counted below comes from this call.
	GEditor->ResetViewportRecords();

	// Without level variant sets they are made first; then the actor is spawned above the origin.
	UQuorvaneEditorUtilitiesLibrary::CreateLevelVariantActorInLevel(Asset);
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Success Configuration Create LevelVariantSet |  [success, 7]")});
	TArray<AQuorvaneLevelVariantSetsActor*> Actors = GetVariantActors();
	ASSERT_EQ(Actors.Num(), 1);
	// The spawn point is fixed at 500 units up and does not depend on what the level holds.
	EXPECT_EQ(Actors[0]->GetActorLocation(), FVector(0.0, 0.0, 500.0));
	EXPECT_EQ(Actors[0]->ConfiguratorData, Asset);
	EXPECT_EQ(Actors[0]->LevelVariantSets, Asset->LevelVariantSets);
	EXPECT_FALSE(Actors[0]->LevelVariantSets.IsNull());
	// The new actor replaces the selection, and the camera is moved to it in the active viewport
	// only, leaving the others where they were.
	EXPECT_EQ(GEditor->GetSelectedActorList(), TArray<AActor*>{Actors[0]});
	ASSERT_EQ(GEditor->GetViewportCameraMoves().Num(), 1);
	EXPECT_EQ(GEditor->GetViewportCameraMoves()[0].ActorName, Actors[0]->GetName());
	EXPECT_TRUE(GEditor->GetViewportCameraMoves()[0].bActiveViewportOnly);
	EXPECT_GE(GEditor->GetNumSelectionChangeNotes(), 1);
	EXPECT_TRUE(Level->IsDirty());

	// Again: the same actor, told so.
	UQuorvaneEditorUtilitiesLibrary::CreateLevelVariantActorInLevel(Asset);
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Found LevelVariant at Current Level | Updated current Actor with Configurator Data [success, 7]")});
	EXPECT_EQ(GetVariantActors().Num(), 1);

	UQuorvaneEditorUtilitiesLibrary::CreateLevelVariantActorInLevel(nullptr);
	EXPECT_EQ(TakeNotifications(), TArray<FString>());
}

TEST_F(FQuorvaneEditorConfiguratorTest, OfTwoLevelVariantActorsTheFirstIsUpdated)
{
	ASSERT_TRUE(OpenLevel({TEXT("QuorvaneLevelVariantSetsActor First"), TEXT("QuorvaneLevelVariantSetsActor Second")}));
	UQuorvaneConfiguratorDataAsset* Asset = MakeDataAsset(TEXT("Cfg"), TEXT("Configurator_Loft"), TEXT("Loft"), ConfiguratorTestData::KitchenAndBath());
	// The reference is set although no such package exists. A reference that is not null is enough
	// to skip making the sets, so the only notification is the one about the actor.
	Asset->LevelVariantSets = FSoftObjectPath(TEXT("/Game/Cfg/LevelVariant_Loft.LevelVariant_Loft"));
	UQuorvaneEditorUtilitiesLibrary::CreateLevelVariantActorInLevel(Asset);
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Found LevelVariant at Current Level | Updated current Actor with Configurator Data [success, 7]")});
	const TArray<AQuorvaneLevelVariantSetsActor*> Actors = GetVariantActors();
	ASSERT_EQ(Actors.Num(), 2);
	// The first actor is the first one in the map's list, as the iterator meets them in that
	// order.
	EXPECT_EQ(Actors[0]->GetName(), FString(TEXT("First")));
	EXPECT_EQ(Actors[0]->ConfiguratorData, Asset);
	// The second actor stays untouched, so just one of them ends up tied to the configurator.
	EXPECT_EQ(Actors[1]->ConfiguratorData, nullptr);
	EXPECT_TRUE(Actors[0]->GetPackage()->IsDirty());
}

TEST_F(FQuorvaneEditorConfiguratorTest, AnUpdateIsAskedForAndArrivesWithTheReply)
{
	// Made with a name the service's project lacks. Before LoadProject there is no signed-in user,
	// and that is reported first; once the project is loaded, the name itself is refused.
	UQuorvaneConfiguratorDataAsset* Unknown = MakeDataAsset(TEXT("Cfg"), TEXT("Configurator_Unknown"), TEXT("Unknown"));
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::UpdateConfiguratorDataAssetInfo(Unknown));
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("QuorvaneDeveloperUser isn't valid | User isn't login or hasn't a valid token. Check login process [failure, 7]")});
	// Shows no notification: the list read after the next call holds that call's line alone.
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::UpdateConfiguratorDataAssetInfo(nullptr));

	ASSERT_TRUE(LoadProject());
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::UpdateConfiguratorDataAssetInfo(Unknown));
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Fail Configuration Updated  | Configurator name doesn't match with current data [failure, 7]")});

	const FName Name(TEXT("Penthouse finishes"));
	TArray<FQuorvaneConfigRoom> Rooms;
	ASSERT_TRUE(GetConfiguratorRooms(Name, Rooms));
	// Begins with one made-up room, so the reply has something to replace and its arrival can be
	// told apart from the starting state.
	UQuorvaneConfiguratorDataAsset* Asset = MakeDataAsset(TEXT("Cfg"), TEXT("Configurator_Known"), Name, {ConfiguratorTestData::MakeRoom(TEXT("Old"), {{TEXT("Group"), {TEXT("Gone")}}})});
	// Makes the set "Old.Group" before the update, to show later that a refresh adds sets and
	// drops none.
	UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(Asset);
	ULevelVariantSets* Sets = Cast<ULevelVariantSets>(Asset->LevelVariantSets.ResolveObject());
	ASSERT_NE(Sets, nullptr);
	// Throws away the creation's notification, so the next list holds the update's alone.
	TakeNotifications();

	// True means that the request was accepted, not that the data is there: the success
	// notification also comes before the reply.
	EXPECT_TRUE(UQuorvaneEditorUtilitiesLibrary::UpdateConfiguratorDataAssetInfo(Asset));
	EXPECT_EQ(TakeNotifications(), TArray<FString>{TEXT("Success Configuration Updated |  [success, 7]")});
	EXPECT_EQ(Asset->Room.Num(), 1) << "nothing changes before the reply";
	// Waits for the name as well as the count, because a service tree with a single room would
	// match the count before any reply.
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Asset, &Rooms]() { return Asset->Room.Num() == Rooms.Num() && Asset->Room[0].displayname == Rooms[0].displayname; }));
	// The loaded level variant sets gain the service's groups; the old one stays.
	EXPECT_EQ(Sets->GetNumVariantSets(), 1 + [&Rooms]() {
		int32 Groups = 0;
		for (const FQuorvaneConfigRoom& Room : Rooms)
		{
			Groups += Room.groups.Num();
		}
		return Groups;
	}());
	// New sets are added behind the existing ones, so the old one keeps index 0.
	EXPECT_EQ(Sets->GetVariantSet(0)->GetDisplayText().ToString(), FString(TEXT("Old.Group")));
}
