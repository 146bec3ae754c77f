// Levels from content: placed actors loaded into the play world, travel between levels, damaged levels.
#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/Level.h"
#include "GameplayTestTypes.h"
#include "Logging/HostEngineLog.h"
#include "Modules/ModuleManager.h"
#include "PlaySessionFixture.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// Shared base for the level tests. Each test writes packages as content, starts play with the
	// parameters from On, and then reads either the log or the list that GameplayEvents() returns,
	// which BeginPlays narrows to actors.
	class FLevelPackageTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			// The event list is reached through a free function and not held by the fixture, so
			// entries from an earlier test would otherwise show up in this one's BeginPlays.
			GameplayEvents().Reset();
			FPlaySessionFixture::SetUp();
		}

		HostEngine::FPlaySessionParams On(const TCHAR* Level)
		{
			HostEngine::FPlaySessionParams Session;
			Session.GameModeClass = ATestGameMode::StaticClass();
			Session.LevelPackage = Level;
			return Session;
		}

		// Keeps the recorded order, since the callers compare it exactly. An event is dropped if
		// "Component" occurs anywhere in its text, label included, so actors and labels used here
		// must avoid that word.
		TArray<FString> BeginPlays() const
		{
			TArray<FString> Result;
			for (const FString& Event : GameplayEvents())
			{
				if (Event.Contains(TEXT(":BeginPlay")) && !Event.Contains(TEXT("Component")))
				{
					Result.Add(Event);
				}
			}
			return Result;
		}
	};

	// The three entries name their class in three ways: a script path, a blueprint's generated
	// class and a bare class name. "Second" stands before "First", so sorting by name would give a
	// different order from the list's. The last has no Name and ends up as TestActor_0.
	const TCHAR* const LobbyLevel = TEXT(R"json({ "World": { "Actors": [
		{ "Class": "/Script/HostEngineTests.TestActor", "Name": "Second", "Properties": { "Label": "placed second" } },
		{ "Class": "/Game/Blueprints/BP_Actor.BP_Actor_C", "Name": "First", "Location": "(X=1,Y=2,Z=3)", "Rotation": "(Pitch=0,Yaw=90,Roll=0)",
		  "Scale": 2, "Tags": ["Lobby", "Start"], "Properties": { "RootComponent": { "Properties": { "bHiddenInGame": true } } } },
		{ "Class": "TestActor", "Properties": { "Label": "unnamed" } }
	] } })json");
}

// Covers one level from file to running world: class lookup, names, transform, tags, nested
// properties and the order of BeginPlay. Both packages have to be written before StartPlay,
// because the level's second actor takes its class from the blueprint.
TEST_F(FLevelPackageTest, PlayOnALevelFromContentBeginsItsActorsInLevelOrder)
{
	ASSERT_TRUE(WriteContentPackage(TEXT("Blueprints/BP_Actor"), TEXT(R"({ "Blueprint": { "ParentClass": "TestActor", "Defaults": { "Label": "from the blueprint" } } })")));
	ASSERT_TRUE(WriteContentPackage(TEXT("Maps/Lobby"), LobbyLevel));

	// Created before play starts so that it catches whatever loading reports; the captured lines
	// double as the failure text.
	FLogCapture Log;
	UWorld* World = StartPlay(On(TEXT("/Game/Maps/Lobby")));
	ASSERT_NE(World, nullptr) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	EXPECT_EQ(Log.Num(ELogVerbosity::Error), 0) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	// "First" sets no Label of its own in the level, so it shows the blueprint's default. The
	// player controller begins play after the placed actors.
	EXPECT_EQ(BeginPlays(), (TArray<FString>{TEXT("Second:BeginPlay placed second"), TEXT("First:BeginPlay from the blueprint"),
							 TEXT("TestActor_0:BeginPlay unnamed"), TEXT("PlayerController:BeginPlay")}));

	const ATestActor* First = FindObject<ATestActor>(World->GetCurrentLevel(), TEXT("First"));
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->GetClass()->GetPathName(), FString(TEXT("/Game/Blueprints/BP_Actor.BP_Actor_C")));
	EXPECT_TRUE(First->GetActorLocation().Equals(FVector(1.0, 2.0, 3.0)));
	EXPECT_NEAR(First->GetActorRotation().Yaw, 90.0, 1e-6);
	// The level gives Scale as the single number 2, which applies to all three axes.
	EXPECT_TRUE(First->GetActorScale3D().Equals(FVector(2.0)));
	EXPECT_TRUE(First->ActorHasTag(TEXT("Start")));
	EXPECT_TRUE(First->GetRootComponent()->bHiddenInGame) << "a default subobject's property is overridden in place";

	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	TArray<FAssetData> Worlds;
	// The blueprint package is content too but no world, hence exactly one result. The object path
	// repeats the last part of the package name: /Game/Maps/Lobby becomes /Game/Maps/Lobby.Lobby.
	Registry.GetAssetsByClass(FTopLevelAssetPath(TEXT("/Script/Engine.World")), Worlds);
	ASSERT_EQ(Worlds.Num(), 1);
	EXPECT_EQ(Worlds[0].GetObjectPathString(), FString(TEXT("/Game/Maps/Lobby.Lobby")));
}

// Travels twice from the same running world: first to a package that was never written, then to
// one that exists. The second half relies on the first having left World in play.
TEST_F(FLevelPackageTest, TravelLoadsTheNextLevelAndAMissingOneLeavesTheWorldPlaying)
{
	ASSERT_TRUE(WriteContentPackage(TEXT("Maps/Lobby"), TEXT(R"({ "World": { "Actors": [ { "Class": "TestActor", "Name": "Here" } ] } })")));
	ASSERT_TRUE(WriteContentPackage(TEXT("Maps/Garden"), TEXT(R"({ "World": { "Actors": [ { "Class": "TestActor", "Name": "There" } ] } })")));
	UWorld* World = StartPlay(On(TEXT("/Game/Maps/Lobby")));
	ASSERT_NE(World, nullptr);

	{
		FLogCapture Log;
		UGameplayStatics::OpenLevelBySoftObjectPtr(World, TSoftObjectPtr<UWorld>(FSoftObjectPath(TEXT("/Game/Maps/Nowhere.Nowhere"))));
		// Opening a level only requests the travel; the engine carries it out during its tick, so
		// the checks need one frame in between.
		Engine.Tick(1.f / 60.f);
		EXPECT_TRUE(Log.ContainsLine(FString::Printf(TEXT("LogLinker: Error: Failed to load '/Game/Maps/Nowhere': Can't find file '%s'"),
			*GetContentPackageFile(TEXT("Maps/Nowhere")))))
			<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		EXPECT_TRUE(Log.ContainsLine(TEXT("LogPlayLevel: Error: Failed to load map '/Game/Maps/Nowhere'")));
		// Comparing pointers shows that the old world itself is still in play, not a reloaded copy
		// of it.
		EXPECT_EQ(GetPlayWorld(), World);
		EXPECT_FALSE(World->IsTearingDown());
	}

	// Drops the events of the first level's start, so the positions compared below come from this
	// travel alone.
	GameplayEvents().Reset();
	UGameplayStatics::OpenLevelBySoftObjectPtr(World, TSoftObjectPtr<UWorld>(FSoftObjectPath(TEXT("/Game/Maps/Garden.Garden"))));
	Engine.Tick(1.f / 60.f);
	ASSERT_NE(GetPlayWorld(), World);
	// Find returns positions in the event list, so a smaller number means earlier: the old level's
	// actor ends play before the new level's actor begins.
	EXPECT_LT(GameplayEvents().Find(TEXT("Here:EndPlay")), GameplayEvents().Find(TEXT("There:BeginPlay")));
	EXPECT_NE(UGameplayStatics::GetActorOfClass(GetPlayWorld(), ATestActor::StaticClass()), nullptr);
}

// Two grades of damage are told apart. If the package can't be read as a level, there is no world;
// if a single entry, field or key is bad, that part is skipped and the rest plays. Either way the
// log has to say what is wrong and in which file.
TEST_F(FLevelPackageTest, DamagedLevelsAreReportedWithTheirFile)
{
	struct FCase
	{
		// Also becomes the package name under Maps/, so it must be unique: a repeated name would
		// overwrite or find another case's file.
		const TCHAR* Name;
		const TCHAR* Text; // null: no file at all
		bool bPlays;
		// Matched as part of a message: the first row stops at "Can't find file", before the path
		// that follows it in the log.
		const TCHAR* Message;
	};
	// Problems with an entry as a whole are located by index, as in World.Actors[1].Name for the
	// second "A". Problems with a field of an accepted actor are located by its name, as in
	// A.Label.
	const FCase Cases[] = {
		{TEXT("Missing"), nullptr, false, TEXT("Failed to load '/Game/Maps/Missing': Can't find file")},
		{TEXT("NotJson"), TEXT("{ \"World\": "), false, TEXT("not a valid package")},
		{TEXT("NoActors"), TEXT(R"({ "Class": "TestActor" })"), false, TEXT("World.Actors: not a level: the package holds no list of placed actors")},
		{TEXT("UnknownClass"), TEXT(R"({ "World": { "Actors": [ { "Class": "NoSuchActor" } ] } })"), true,
			TEXT("World.Actors[0].Class: there is no class NoSuchActor; left out")},
		{TEXT("NotAnActor"), TEXT(R"({ "World": { "Actors": [ { "Class": "TestTickComponent" } ] } })"), true,
			TEXT("World.Actors[0].Class: TestTickComponent is not an actor class that can be placed; left out")},
		{TEXT("NotAnObject"), TEXT(R"({ "World": { "Actors": [ 3 ] } })"), true, TEXT("World.Actors[0]: must be an object")},
		{TEXT("SameName"), TEXT(R"({ "World": { "Actors": [ { "Class": "TestActor", "Name": "A" }, { "Class": "TestActor", "Name": "A" } ] } })"), true,
			TEXT("World.Actors[1].Name: the level holds an actor named A already; left out")},
		{TEXT("WrongType"), TEXT(R"({ "World": { "Actors": [ { "Class": "TestActor", "Name": "A", "Properties": { "Label": 4 } } ] } })"), true,
			TEXT("A.Label: expected a string, found a number; the value is left as it was")},
		{TEXT("BadLocation"), TEXT(R"({ "World": { "Actors": [ { "Class": "TestActor", "Name": "A", "Location": "(X=1" } ] } })"), true,
			TEXT("A.Location: expected a location like (X=0,Y=0,Z=0); the default is kept")},
		{TEXT("UnknownField"), TEXT(R"({ "World": { "Actors": [ { "Class": "TestActor", "Name": "A", "Colour": "red" } ] } })"), true,
			TEXT("A.Colour: a placed actor holds Class, Name, Location, Rotation, Scale, Tags and Properties; ignored")},
		{TEXT("UnknownWorldKey"), TEXT(R"({ "World": { "Actors": [ { "Class": "TestActor", "Name": "A" } ], "Lights": [ { "Class": "TestActor" } ] } })"), true,
			TEXT("World.Lights: a level's World holds its Actors; ignored")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Path = FString(TEXT("Maps/")) + Case.Name;
		if (Case.Text)
		{
			ASSERT_TRUE(WriteContentPackage(Path, Case.Text));
		}
		// A fresh capture for each case keeps an earlier case's message from satisfying this one.
		FLogCapture Log;
		// The joined path is a temporary that lives until the end of this statement, so the
		// pointer handed to On stays valid throughout StartPlay.
		UWorld* World = StartPlay(On(*(TEXT("/Game/") + Path)));
		EXPECT_EQ(World != nullptr, Case.bPlays);
		EXPECT_TRUE(Log.ContainsMessage(Case.Message)) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		EXPECT_TRUE(Log.ContainsMessage(GetContentPackageFile(Path))) << "the line names the file";
		if (World)
		{
			const ATestActor* Placed = Cast<ATestActor>(UGameplayStatics::GetActorOfClass(World, ATestActor::StaticClass()));
			// Null is expected in rows such as UnknownClass, where the only entry is left out and
			// the level plays without a test actor.
			if (Placed)
			{
				// No row supplies a usable label or location, so the defaults must survive. The
				// broken "(X=1" must not leave X at 1, for instance.
				EXPECT_TRUE(Placed->Label.IsEmpty());
				EXPECT_TRUE(Placed->GetActorLocation().IsZero());
			}
			HostEngine::EndPlaySession();
		}
		// The fixture's pointer belongs to the session that has just ended, so it is cleared
		// before the next case starts another.
		GameInstance = nullptr;
	}
}
