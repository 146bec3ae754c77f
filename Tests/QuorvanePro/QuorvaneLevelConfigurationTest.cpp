// The level configuration actor and its maps linker: finding it, listing and sorting linked maps, travelling.
#include "Components/BillboardComponent.h"
#include "Engine/Engine.h"
#include "GameFramework/QuorvaneLevelConfiguration.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneProTestFixture.h"
#include "QuorvaneProTags.h"
#include "QuorvaneProUtilities.h"

namespace
{
	// The object path of the linker asset that SetUp writes; the two must stay in step, or the
	// configuration finds no linker.
	const TCHAR* const LinkerAsset = TEXT("/Game/Maps/DA_Links.DA_Links");

	class FQuorvaneLevelConfigurationTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			// The base fixture comes first, and the packages are then written into the content
			// folder. Lobby and the second "Twice" give neither an importance nor a type, so they
			// show the defaults: -1 and the neutral map type.
			FQuorvaneProFixture::SetUp();
			// Importance 5, -1 and 2; the Id "Twice" names two entries, the first one counts.
			ASSERT_TRUE(WriteContentPackage(TEXT("Maps/DA_Links"), TEXT(R"({ "Class": "/Script/QuorvanePro.QuorvaneMapsLinkerConfig", "Properties": { "MapsList": [
				{ "Id": "Garden", "ImportanceOrder": 5, "MapType": "Quorvane.MapLinker.Exterior", "MapReference": "/Game/Maps/Garden.Garden" },
				{ "Id": "Lobby", "MapReference": "/Game/Maps/Lobby.Lobby" },
				{ "Id": "Twice", "ImportanceOrder": 2, "MapType": "Quorvane.MapLinker.Interior", "MapReference": "/Game/Maps/Garden.Garden" },
				{ "Id": "Twice", "MapReference": "/Game/Maps/Lobby.Lobby" },
				{ "Id": "Nowhere", "ImportanceOrder": 9, "MapType": "Quorvane.Pawn.Walk" }
			] } })")));
			// Garden has a configuration of its own with a name found nowhere else, so the travel
			// test can tell that it has arrived there.
			ASSERT_TRUE(WriteContentPackage(TEXT("Maps/Garden"), TEXT(R"({ "World": { "Actors": [ { "Class": "/Script/QuorvanePro.QuorvaneLevelConfiguration", "Name": "GardenConfig" } ] } })")));
		}

		// Starts play with two configurations, of which only the first has a linker and a keycode,
		// and returns the one the lookup finds. Null means that play did not start or nothing was
		// found.
		AQuorvaneLevelConfiguration* StartWithConfiguration(const TCHAR* Linker)
		{
			HostEngine::FPlaySessionParams Session;
			Session.PlaceActors = [Linker](UWorld& World)
			{
				FActorSpawnParameters SpawnParameters;
				SpawnParameters.Name = TEXT("FirstConfig");
				AQuorvaneLevelConfiguration* First = World.SpawnActor<AQuorvaneLevelConfiguration>(SpawnParameters);
				First->UnitGroupKeycode = TEXT("UG-1");
				// Only the path is stored here. The asset stays unloaded, and a path to a missing
				// asset can be given just as well.
				First->MapLinkerConfig = TSoftObjectPtr<UQuorvaneMapsLinkerConfig>(FSoftObjectPath(Linker));
				SpawnParameters.Name = TEXT("SecondConfig");
				World.SpawnActor<AQuorvaneLevelConfiguration>(SpawnParameters);
			};
			if (StartPlay(Session) == nullptr)
			{
				return nullptr;
			}
			bool bValid = false;
			AQuorvaneLevelConfiguration* Found = AQuorvaneLevelConfiguration::GetQrvLevelConfiguration(GetPlayWorld(), bValid);
			EXPECT_EQ(bValid, Found != nullptr);
			return Found;
		}

		// Turns entries into "Id:Importance" strings. The importance is needed to tell the two
		// entries called "Twice" apart, "Twice:2" and "Twice:-1".
		static TArray<FString> Ids(const TArray<FMapLinkerEntry>& Entries)
		{
			TArray<FString> Result;
			for (const FMapLinkerEntry& Entry : Entries)
			{
				Result.Add(FString::Printf(TEXT("%s:%d"), *Entry.Id.ToString(), Entry.ImportanceOrder));
			}
			return Result;
		}
	};
}

TEST_F(FQuorvaneLevelConfigurationTest, TheFirstConfigurationIsFoundAndItsLinkedMapsListByImportance)
{
	AQuorvaneLevelConfiguration* Configuration = StartWithConfiguration(LinkerAsset);
	ASSERT_NE(Configuration, nullptr);
	EXPECT_EQ(Configuration->GetName(), FString(TEXT("FirstConfig")));
	EXPECT_EQ(Configuration->UnitGroupKeycode, FString(TEXT("UG-1")));
	EXPECT_TRUE(Configuration->MapLinkerConfig.IsPending()) << "not loaded before the first call";

	TArray<FMapLinkerEntry> Entries;
	ASSERT_TRUE(Configuration->GetMapLinkerEntries(Entries));
	ASSERT_EQ(Entries.Num(), 5);
	// The order is -1, -1, 2, 5, 9. Lobby and the second "Twice" share -1 and may come either way
	// round, so only the importance is checked here and no Id.
	EXPECT_EQ(Entries[0].ImportanceOrder, -1);
	EXPECT_EQ(Entries[4].Id, FName(TEXT("Nowhere"))) << "ascending, invisible or not";
	EXPECT_EQ(Entries[2].Id, FName(TEXT("Twice")));
	EXPECT_EQ(Entries[3].Id, FName(TEXT("Garden")));

	// Get does not load anything; it works here because GetMapLinkerEntries has already loaded the
	// asset.
	UQuorvaneMapsLinkerConfig* Linker = Configuration->MapLinkerConfig.Get();
	ASSERT_NE(Linker, nullptr);
	EXPECT_EQ(Linker->MapsList[1].MapType, FGameplayTag(TAG_QuorvaneMapLinkerNeutral)) << "the default map type";

	struct FCase
	{
		const TCHAR* Name;
		TArray<const TCHAR*> Tags;
		TArray<FString> InListOrder;
		TArray<FString> Sorted;
	};
	// The parent tag matches every entry but "Nowhere", whose type lies under Quorvane.Pawn. The
	// list order expected here is that of the asset, so the ascending sort above must not have
	// reordered MapsList itself. Here the sort is descending, the opposite of GetMapLinkerEntries.
	const FCase Cases[] = {
		{TEXT("parent tag"), {TEXT("Quorvane.MapLinker")}, {TEXT("Garden:5"), TEXT("Lobby:-1"), TEXT("Twice:2"), TEXT("Twice:-1")},
			{TEXT("Garden:5"), TEXT("Twice:2"), TEXT("Lobby:-1"), TEXT("Twice:-1")}},
		{TEXT("exterior or interior"), {TEXT("Quorvane.MapLinker.Interior"), TEXT("Quorvane.MapLinker.Exterior")}, {TEXT("Garden:5"), TEXT("Twice:2")},
			{TEXT("Garden:5"), TEXT("Twice:2")}},
		{TEXT("a child does not match its parent"), {TEXT("Quorvane.MapLinker.Neutral.Sub")}, {}, {}},
		{TEXT("empty"), {}, {}, {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FGameplayTagContainer Tags;
		for (const TCHAR* Tag : Case.Tags)
		{
			// The false lets a name that is not registered give an empty tag instead of raising an
			// error.
			Tags.AddTag(FGameplayTag::RequestGameplayTag(FName(Tag), false));
		}
		EXPECT_EQ(Ids(Linker->GetAllMapEntryType(Tags)), Case.InListOrder);
		const TArray<FString> Sorted = Ids(Linker->GetAllMapEntryTypesSorted(Tags));
		EXPECT_EQ(Sorted.Num(), Case.Sorted.Num());
		// Guards the indexing below, and with fewer than two entries there is no order to check.
		if (Sorted.Num() == Case.Sorted.Num() && Sorted.Num() > 1)
		{
			// Entries of equal importance come in no fixed order: the first and the last importance say it is descending.
			EXPECT_EQ(Sorted[0], Case.Sorted[0]);
			// Compares only the part from the colon on, so "Lobby:-1" and "Twice:-1" both count as
			// ":-1" and either may come last.
			EXPECT_EQ(Sorted.Last().RightChop(Sorted.Last().Find(TEXT(":"))), Case.Sorted.Last().RightChop(Case.Sorted.Last().Find(TEXT(":"))));
		}
	}

	TArray<UActorComponent*> Icons;
	UQuorvaneProUtilities::GetAllComponentOfClass(GetPlayWorld(), UBillboardComponent::StaticClass(), Icons);
	// One billboard for each of the two configurations that were placed.
	ASSERT_EQ(Icons.Num(), 2);
	EXPECT_EQ(Icons[0]->GetOwner(), Configuration) << "in actor order";
	EXPECT_TRUE(Cast<UBillboardComponent>(Icons[0])->GetRelativeLocation().Equals(FVector(0.0, 0.0, 400.0)));
	// Icons still holds the two from the call before, so this also shows that the function empties
	// the array when it is given no class.
	UQuorvaneProUtilities::GetAllComponentOfClass(GetPlayWorld(), nullptr, Icons);
	EXPECT_TRUE(Icons.IsEmpty());
	UQuorvaneProUtilities::GetAllComponentOfClass(NewObject<UObject>(), UBillboardComponent::StaticClass(), Icons);
	EXPECT_TRUE(Icons.IsEmpty()) << "a context without a world";
}

TEST_F(FQuorvaneLevelConfigurationTest, SwitchingOpensTheLinkedLevelOnlyWhenThereIsOne)
{
	AQuorvaneLevelConfiguration* Configuration = StartWithConfiguration(LinkerAsset);
	ASSERT_NE(Configuration, nullptr);
	// Opening a level first sets TravelURL on this context and the travel itself happens on a
	// later tick. Checking the URL thus shows whether a switch was accepted without leaving the
	// level.
	FWorldContext* Context = GEngine->GetWorldContextFromWorld(GetPlayWorld());
	ASSERT_NE(Context, nullptr);

	EXPECT_FALSE(Configuration->SwitchToMapLinkerbyEntry(FMapLinkerEntry())) << "no map reference, no travel";
	EXPECT_TRUE(Context->TravelURL.IsEmpty());
	EXPECT_FALSE(Configuration->SwitchToMapLinkerbyId(TEXT("Unknown")));
	// Unlike "Unknown", this Id is in the list, but its entry has no map reference.
	EXPECT_FALSE(Configuration->SwitchToMapLinkerbyId(TEXT("Nowhere")));
	EXPECT_TRUE(Context->TravelURL.IsEmpty());

	// The first "Twice" leads to Garden and the second to Lobby, so the URL shows which entry was
	// used.
	ASSERT_TRUE(Configuration->SwitchToMapLinkerbyId(TEXT("Twice")));
	EXPECT_EQ(Context->TravelURL, FString(TEXT("/Game/Maps/Garden"))) << "the first entry of the Id";
	// Carries out the pending travel. The play world is a new one afterwards, so it is fetched
	// again below, and Configuration, an actor of the old world, must not be used any more.
	Engine.Tick(1.f / 60.f);
	bool bValid = false;
	AQuorvaneLevelConfiguration* There = AQuorvaneLevelConfiguration::GetQrvLevelConfiguration(GetPlayWorld(), bValid);
	ASSERT_NE(There, nullptr);
	EXPECT_EQ(There->GetName(), FString(TEXT("GardenConfig")));
}

TEST_F(FQuorvaneLevelConfigurationTest, AMissingConfigurationOrLinkerIsReported)
{
	// The configuration itself is found; only the asset its soft path names does not exist.
	AQuorvaneLevelConfiguration* Configuration = StartWithConfiguration(TEXT("/Game/Maps/DA_Missing.DA_Missing"));
	ASSERT_NE(Configuration, nullptr);
	{
		FLogCapture Log;
		TArray<FMapLinkerEntry> Entries;
		// One entry put in beforehand, so that an array left alone can be told from one that was
		// emptied.
		Entries.AddDefaulted();
		EXPECT_FALSE(Configuration->GetMapLinkerEntries(Entries));
		EXPECT_EQ(Entries.Num(), 1) << "left untouched";
		EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Error: Level Configuration: No MapLinkerConfig set yet")));
		EXPECT_FALSE(Configuration->SwitchToMapLinkerbyId(TEXT("Garden")));
	}
	// A fresh capture, so that the message below can only come from this second lookup.
	FLogCapture Log;
	// Starts as true, so the false checked below must have been written by the failed lookup.
	bool bValid = true;
	EXPECT_EQ(AQuorvaneLevelConfiguration::GetQrvLevelConfiguration(GetGameWorld(), bValid), nullptr);
	EXPECT_FALSE(bValid);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Error: Level Configuration: Make sure QuorvaneLevelConfiguration is in level")));
}
