/*
 * Checks UGameplayStatics' player lookups, actor queries and level travel inside a running play
 * session. Each test starts play through the fixture, makes its calls, and compares the results
 * with what the session, world or engine context holds. Travel takes two steps: opening a level
 * only records a URL in the world context, and the next engine tick tries to load it and, on
 * success, replaces the world. The event list, the subsystem switch and the level loader are
 * shared between tests, so the fixture resets them around each one.
 */
#include "Camera/PlayerCameraManager.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "GameplayTestTypes.h"
#include "Logging/HostEngineLog.h"
#include "PlaySessionFixture.h"
#include "SpawnNamed.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

namespace
{
	// Keeps the order of the actors, so comparing the names also checks the order in which a query
	// returned them. Entries must not be null.
	TArray<FString> NamesOf(const TArray<AActor*>& Actors)
	{
		TArray<FString> Names;
		for (const AActor* Actor : Actors)
		{
			Names.Add(Actor->GetName());
		}
		return Names;
	}

	class FGameplayStaticsTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			// Emptied before the base sets up, so whatever is recorded during that setup is kept
			// and nothing from an earlier test remains.
			GameplayEvents().Reset();
			FPlaySessionFixture::SetUp();
		}
		void TearDown() override
		{
			// The base tears down first, while the switch and the loader are still as the test
			// left them; only then are both turned off for the next test.
			FPlaySessionFixture::TearDown();
			AreGameplayTestSubsystemsEnabled() = false;
			HostEngine::SetLevelLoader(nullptr);
		}
	};
}

TEST_F(FGameplayStaticsTest, PlayerZeroHasItsControllerPawnAndCameraManager)
{
	HostEngine::FPlaySessionParams Session;
	Session.GameModeClass = ATestPawnGameMode::StaticClass();
	UWorld* World = StartPlay(Session);
	ASSERT_NE(World, nullptr);
	APlayerController* Controller = UGameplayStatics::GetPlayerController(World, 0);
	ASSERT_NE(Controller, nullptr);
	EXPECT_EQ(Controller, World->GetFirstPlayerController());
	EXPECT_EQ(Controller, GameInstance->GetFirstLocalPlayerController());
	EXPECT_TRUE(Controller->IsA(ATestPlayerController::StaticClass()));

	APawn* Pawn = UGameplayStatics::GetPlayerPawn(World, 0);
	ASSERT_NE(Cast<ATestPawn>(Pawn), nullptr) << "the game mode's default pawn, possessed at login";
	EXPECT_EQ(Pawn->GetController(), Controller);
	EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(World, 0), nullptr) << "the pawn is no character";

	// Passes the pawn instead of the world: an object in the world is enough as context, and the
	// world is found through it.
	APlayerCameraManager* Camera = UGameplayStatics::GetPlayerCameraManager(Pawn, 0);
	ASSERT_NE(Camera, nullptr);
	EXPECT_EQ(Camera, Controller->PlayerCameraManager);
	EXPECT_EQ(Camera->GetOwningPlayerController(), Controller);
	EXPECT_EQ(Camera->GetOwner(), Controller);
	EXPECT_EQ(UGameplayStatics::GetGameInstance(Camera), GameInstance);
	EXPECT_TRUE(UGameplayStatics::GetGameMode(World)->IsA(ATestPawnGameMode::StaticClass()));

	// The session has one player, so index 1 is past the end and -1 below the start; both give
	// null instead of falling back to player 0.
	EXPECT_EQ(UGameplayStatics::GetPlayerController(World, 1), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(World, -1), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(GetGameWorld(), 0), nullptr) << "another world has no players";
	// Capturing starts only here, so the message found below comes from the call with the null
	// context.
	FLogCapture Log;
	EXPECT_EQ(UGameplayStatics::GetPlayerPawn(nullptr, 0), nullptr);
	EXPECT_TRUE(Log.ContainsMessage(TEXT("A null object was passed as a world context object")));
}

TEST_F(FGameplayStaticsTest, ActorsAreFoundByClassAndByInterfaceInLevelOrder)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	SpawnNamed<ATestMarkedActor>(*World, TEXT("MarkedFirst"));
	ATestActor* Plain = SpawnNamed(*World, TEXT("Plain"));
	SpawnNamed<ATestPawn>(*World, TEXT("Pawn"));
	SpawnNamed<ATestMarkedActor>(*World, TEXT("MarkedLast"));
	ATestActor* Destroyed = SpawnNamed<ATestMarkedActor>(*World, TEXT("MarkedDestroyed"));
	// Destroyed before the first query: its class and interface both match, yet none of the lists
	// below may contain it.
	Destroyed->Destroy();

	TArray<AActor*> Found;
	UGameplayStatics::GetAllActorsOfClass(World, ATestActor::StaticClass(), Found);
	// The marked actors count because their class derives from ATestActor, while the pawn is left
	// out.
	EXPECT_EQ(NamesOf(Found), Lines({TEXT("MarkedFirst"), TEXT("Plain"), TEXT("MarkedLast")}));
	UGameplayStatics::GetAllActorsWithInterface(World, UTestMarkerInterface::StaticClass(), Found);
	EXPECT_EQ(NamesOf(Found), Lines({TEXT("MarkedFirst"), TEXT("MarkedLast")}));
	// Found still holds two actors from the previous query, so an empty result shows that the
	// array is cleared even when no class is given.
	UGameplayStatics::GetAllActorsOfClass(World, nullptr, Found);
	EXPECT_TRUE(Found.IsEmpty());
	UGameplayStatics::GetAllActorsWithInterface(World, nullptr, Found);
	EXPECT_TRUE(Found.IsEmpty());

	EXPECT_EQ(UGameplayStatics::GetActorOfClass(World, ATestActor::StaticClass())->GetName(), FString(TEXT("MarkedFirst")));
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(Plain, ATestPawn::StaticClass())->GetName(), FString(TEXT("Pawn")));
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(World, ATestCharacter::StaticClass()), nullptr);
}

TEST_F(FGameplayStaticsTest, OpenLevelIsRecordedAndMadeAtTheNextFrameWhenTheLevelLoads)
{
	AreGameplayTestSubsystemsEnabled() = true;
	// The engine installs the content's level loader; this test plays without one first, then with its own.
	HostEngine::SetLevelLoader(nullptr);
	HostEngine::FPlaySessionParams Session;
	Session.GameModeClass = ATestGameMode::StaticClass();
	Session.PlaceActors = [](UWorld& World) { SpawnNamed(World, TEXT("Here")); };
	UWorld* World = StartPlay(Session);
	ASSERT_NE(World, nullptr);
	ATestActor* Here = Cast<ATestActor>(UGameplayStatics::GetActorOfClass(World, ATestActor::StaticClass()));
	APlayerController* OldController = GetPlayerController();
	// Kept across the travel: the checks further down expect this same context to hold the new
	// world.
	FWorldContext* Context = GEngine->GetWorldContextFromWorld(World);

	{
		FLogCapture Log;
		UGameplayStatics::OpenLevelBySoftObjectPtr(Here, TSoftObjectPtr<UWorld>(), true);
		EXPECT_TRUE(Context->TravelURL.IsEmpty()) << "no level, no travel";
		EXPECT_TRUE(Log.ContainsMessage(TEXT("OpenLevel: no level given")));
	}

	UGameplayStatics::OpenLevelBySoftObjectPtr(Here, TSoftObjectPtr<UWorld>(FSoftObjectPath(TEXT("/Game/Maps/Lobby.Lobby"))), true, TEXT("Tour=1"));
	// The object path "/Game/Maps/Lobby.Lobby" is cut down to its package, "/Game/Maps/Lobby", and
	// the options follow after a question mark.
	EXPECT_EQ(Context->TravelURL, FString(TEXT("/Game/Maps/Lobby?Tour=1")));
	EXPECT_EQ(Context->TravelType, static_cast<uint8>(TRAVEL_Absolute));
	{
		FLogCapture Log;
		// One frame is enough to try the recorded travel. With no loader it fails, and the emptied
		// URL means that the next frame does not try again.
		Engine.Tick(1.f / 60.f);
		EXPECT_TRUE(Log.ContainsLine(TEXT("LogPlayLevel: Error: Failed to load map '/Game/Maps/Lobby': no level loader is installed")));
		EXPECT_EQ(GetPlayWorld(), World) << "a level that cannot load leaves the world playing";
		EXPECT_TRUE(Context->TravelURL.IsEmpty());
	}

	TArray<FString> Loaded;
	// The loader notes which package was asked for, places an actor that can be recognised in the
	// new world, and returns true to report that the level loaded.
	HostEngine::SetLevelLoader(
		[&Loaded](UWorld& NewWorld, const FString& Package)
		{
			Loaded.Add(Package);
			SpawnNamed(NewWorld, TEXT("There"));
			return true;
		});
	UGameplayStatics::OpenLevel(Here, FName(TEXT("/Game/Maps/Lobby")));
	// Reset between the request and the tick, so the events checked below come from the travel
	// itself and not from the start of the first world.
	GameplayEvents().Reset();
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Loaded, Lines({TEXT("/Game/Maps/Lobby")}));
	UWorld* NewWorld = GetPlayWorld();
	ASSERT_NE(NewWorld, World);
	EXPECT_EQ(GEngine->GetWorldContextFromWorld(NewWorld), Context);
	EXPECT_EQ(HostEngine::GetPlaySession(), GameInstance) << "the game instance travels along";
	// Exactly one entry also shows that the failed attempt earlier did not end play for this
	// actor.
	ASSERT_EQ(Here->EndPlayReasons.Num(), 1);
	EXPECT_EQ(Here->EndPlayReasons[0], EEndPlayReason::LevelTransition);
	APlayerController* NewController = GetPlayerController();
	ASSERT_NE(NewController, nullptr);
	EXPECT_NE(NewController, OldController);
	// The local player outlives the world, so it has to be pointed at the controller made for the
	// new one.
	EXPECT_EQ(GameInstance->GetFirstGamePlayer()->PlayerController, NewController);
	EXPECT_TRUE(GameplayEvents().Contains(TEXT("LocalPlayerSubsystem:PlayerControllerChanged ") + NewController->GetName()));
	EXPECT_TRUE(GameplayEvents().Contains(TEXT("There:BeginPlay")));
	EXPECT_FALSE(GameplayEvents().Contains(TEXT("LocalPlayerSubsystem:Deinitialize"))) << "the local player stays";
	EXPECT_LT(GameplayEvents().Find(TEXT("Here:EndPlay")), GameplayEvents().Find(TEXT("There:BeginPlay"))) << "the old world ends before the new one begins";
}
