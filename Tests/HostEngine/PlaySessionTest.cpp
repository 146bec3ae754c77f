/*
 * Runs play sessions in the host engine and compares the events that test actors, components and
 * subsystems write to one shared log. A session is described by parameters whose callback places
 * actors before play, and the fixture starts it and holds its game instance. Tests that compare
 * the log empty it just before the step they measure, so anything recorded earlier would break the
 * match. The subsystem switch and the level loader are shared by all sessions, so the test class
 * sets or clears them around each test.
 */
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "UObject/UnrealType.h"
#include "GameplayTestTypes.h"
#include "Logging/HostEngineLog.h"
#include "PlaySessionFixture.h"
#include "SpawnNamed.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

namespace
{
	// The switch is raised before the base set-up and lowered after the base tear-down, so
	// everything the base fixture creates or destroys in between sees the test subsystems enabled.
	class FPlaySessionTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			GameplayEvents().Reset();
			AreGameplayTestSubsystemsEnabled() = true;
			FPlaySessionFixture::SetUp();
		}
		void TearDown() override
		{
			FPlaySessionFixture::TearDown();
			AreGameplayTestSubsystemsEnabled() = false;
			// A test may have installed a loader that captures its local variables by reference.
			// Dropping it here keeps a later session from calling into a finished stack frame.
			HostEngine::SetLevelLoader(nullptr);
		}

		// The callback copies only the pointer, so the text behind Name must live until the
		// session has started. The callers pass literals.
		HostEngine::FPlaySessionParams PlacingOne(const TCHAR* Name)
		{
			HostEngine::FPlaySessionParams Session;
			Session.GameModeClass = ATestGameMode::StaticClass();
			Session.PlaceActors = [Name](UWorld& World) { SpawnNamed(World, Name); };
			return Session;
		}
	};
}

// Each pass restarts the engine because the editor flag is an engine parameter. The same session
// then runs as a game and as play in the editor, which differ in world type, name prefix and end
// reason.
TEST_F(FPlaySessionTest, PlayStartsAndEndsInTheEngineOrderInTheEditorAndInAGame)
{
	struct FCase
	{
		const char* Name;
		bool bIsEditor;
		EWorldType::Type WorldType;
		const TCHAR* WorldName;
		EEndPlayReason::Type EndPlayReason;
	};
	const FCase Cases[] = {
		{"game", false, EWorldType::Game, TEXT("Untitled"), EEndPlayReason::Quit},
		{"editor", true, EWorldType::PIE, TEXT("UEDPIE_0_Untitled"), EEndPlayReason::EndPlayInEditor},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Params.bIsEditor = Case.bIsEditor;
		ASSERT_TRUE(RestartEngine());
		// Whatever the restart recorded is dropped, so the list below begins with the new
		// session's world.
		GameplayEvents().Reset();
		UWorld* World = StartPlay(PlacingOne(TEXT("Placed")));
		ASSERT_NE(World, nullptr);
		const FString WorldName = World->GetName();
		EXPECT_TRUE(WorldName.StartsWith(Case.WorldName)) << *WorldName;
		EXPECT_EQ(World->WorldType, Case.WorldType);
		EXPECT_EQ(GIsPlayInEditorWorld, Case.bIsEditor);
		EXPECT_EQ(GEngine->GetWorldContextFromWorld(World)->OwningGameInstance, GameInstance);
		EXPECT_EQ(GetPlayerController()->GetLocalPlayer(), GameInstance->GetFirstGamePlayer());
		EXPECT_EQ(GetPlayerController()->GetLocalPlayer()->PlayerController, GetPlayerController());
		const FString PC = GetPlayerController()->GetName();
		// The placed actor is created before the game instance's subsystem, but its components are
		// initialised only after the local player's subsystem. Play then begins for the world
		// subsystem, the placed actor, its component and the controller, in that order.
		EXPECT_EQ(GameplayEvents(), Lines({TEXT("WorldSubsystem:Initialize"), TEXT("Placed:PostActorCreated"), TEXT("GameInstanceSubsystem:Initialize in ") + WorldName,
										TEXT("LocalPlayerSubsystem:Initialize"), TEXT("Placed:PostInitializeComponents"),
										TEXT("LocalPlayerSubsystem:PlayerControllerChanged ") + PC, TEXT("WorldSubsystem:OnWorldBeginPlay"),
										TEXT("Placed:BeginPlay"), TEXT("Placed.TickComponent:BeginPlay"), TEXT("PlayerController:BeginPlay")}));

		ATestActor* Placed = Cast<ATestActor>(UGameplayStatics::GetActorOfClass(World, ATestActor::StaticClass()));
		ASSERT_NE(Placed, nullptr);
		// Taken while the session is alive, because the raw pointer can't tell after the
		// collection whether its object still exists.
		const TWeakObjectPtr<UGameInstance> WeakGameInstance(GameInstance);
		GameplayEvents().Reset();
		HostEngine::EndPlaySession();
		// Actors end play in the order they began it, while the subsystems go from the inside out:
		// local player, game instance, world.
		EXPECT_EQ(GameplayEvents(), Lines({TEXT("Placed:EndPlay"), TEXT("Placed.TickComponent:EndPlay"), TEXT("PlayerController:EndPlay"),
										TEXT("LocalPlayerSubsystem:Deinitialize"), TEXT("GameInstanceSubsystem:Deinitialize"), TEXT("WorldSubsystem:Deinitialize")}));
		// Placed is a raw pointer, so it can be read only before CollectGarbage below. Ending the
		// session has ended the actor's play but its memory must still be there.
		ASSERT_EQ(Placed->EndPlayReasons.Num(), 1);
		EXPECT_EQ(Placed->EndPlayReasons[0], Case.EndPlayReason);
		EXPECT_EQ(HostEngine::GetPlaySession(), nullptr);
		EXPECT_EQ(GEngine->GetWorldContextFromWorld(World), nullptr);
		EXPECT_FALSE(GIsPlayInEditorWorld);
		CollectGarbage();
		// Passing true also returns objects that are only marked for destruction, so null here
		// means that the game instance is really gone and nothing kept a reference to it.
		EXPECT_EQ(WeakGameInstance.Get(true), nullptr);
		// The fixture's pointer would otherwise dangle into the next pass and the tear-down.
		GameInstance = nullptr;
	}
}

TEST_F(FPlaySessionTest, TheLevelComesFromTheInstalledLoaderAndASecondSessionIsRefused)
{
	// The engine installs the content's level loader; this test plays without one first, then with its own.
	HostEngine::SetLevelLoader(nullptr);
	HostEngine::FPlaySessionParams Session = PlacingOne(TEXT("Placed"));
	Session.LevelPackage = TEXT("/Game/Maps/Lobby");
	{
		FLogCapture Log;
		EXPECT_EQ(StartPlay(Session), nullptr);
		EXPECT_TRUE(Log.ContainsLine(TEXT("LogPlayLevel: Error: Failed to load map '/Game/Maps/Lobby': no level loader is installed")));
		// The world made for the failed session must have been removed again together with its
		// context.
		EXPECT_EQ(GEngine->GetWorldContexts().Num(), 1) << "only the engine's own world is left";
	}
	{
		HostEngine::SetLevelLoader([](UWorld&, const FString&) { return false; });
		// A fresh capture, so that the line from the attempt without a loader can't satisfy this
		// check.
		FLogCapture Log;
		EXPECT_EQ(StartPlay(Session), nullptr);
		EXPECT_TRUE(Log.ContainsLine(TEXT("LogPlayLevel: Error: Failed to load map '/Game/Maps/Lobby'")));
	}

	// A loader creates the level's actors as a package load does: objects in the level, their properties set.
	TArray<FString> Loaded;
	HostEngine::SetLevelLoader(
		[&Loaded](UWorld& World, const FString& Package)
		{
			Loaded.Add(Package);
			ULevel* Level = World.GetCurrentLevel();
			ATestActor* Actor = NewObject<ATestActor>(Level, FName(TEXT("FromLevel")));
			// The location is written straight into the property, past the setters that would
			// update the component's transform. The location check further down therefore shows
			// that starting play works the transform out from loaded values.
			FProperty* Location = USceneComponent::StaticClass()->FindPropertyByName(FName(TEXT("RelativeLocation")));
			*Location->ContainerPtrToValuePtr<FVector>(Actor->GetRootComponent()) = FVector(0.0, 0.0, 300.0);
			// NewObject doesn't enter the actor in the level as a spawn does. Without this line
			// the level wouldn't list it and it would take no part in play.
			Level->Actors.Add(Actor);
			return true;
		});
	GameplayEvents().Reset();
	UWorld* World = StartPlay(Session);
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(Loaded, Lines({TEXT("/Game/Maps/Lobby")}));
	EXPECT_TRUE(World->GetName().StartsWith(TEXT("Lobby")));
	EXPECT_EQ(GameplayEvents().Find(TEXT("FromLevel:PostActorCreated")), INDEX_NONE) << "a loaded actor was not spawned";
	EXPECT_LT(GameplayEvents().Find(TEXT("FromLevel:BeginPlay")), GameplayEvents().Find(TEXT("Placed:BeginPlay")))
		<< "the level's actors come first in level order";
	EXPECT_NE(GameplayEvents().Find(TEXT("FromLevel.TickComponent:BeginPlay")), INDEX_NONE) << "its components were registered";
	// The search returns the first match, which is the loaded actor because it stands before
	// Placed in the level.
	const AActor* FromLevel = UGameplayStatics::GetActorOfClass(World, ATestActor::StaticClass());
	ASSERT_NE(FromLevel, nullptr);
	EXPECT_TRUE(FromLevel->GetActorLocation().Equals(FVector(0.0, 0.0, 300.0)));

	FLogCapture Log;
	// Calls the engine directly instead of the fixture's StartPlay, so the fixture's GameInstance
	// still names the running session for the comparison below.
	EXPECT_EQ(HostEngine::StartPlaySession(Session), nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogPlayLevel: Error: Cannot start play: a play session is running")));
	EXPECT_EQ(HostEngine::GetPlaySession(), GameInstance);
}

// One actor destroys another in the middle of the frame, which shows in a single list where input,
// actor ticks, component ticks and timers fall, and that the destroyed actor is collected before
// Tick returns.
TEST_F(FPlaySessionTest, AFrameRunsInputActorsComponentsAndTimersThenCollects)
{
	TWeakObjectPtr<ATestActor> Doomed;
	HostEngine::FPlaySessionParams Session;
	Session.GameModeClass = ATestGameMode::StaticClass();
	Session.PlaceActors = [&Doomed](UWorld& World)
	{
		ATestActor* Ticker = SpawnNamed(World, TEXT("Ticker"));
		Doomed = SpawnNamed(World, TEXT("Doomed"));
		// With its own ticks off, the doomed actor adds only its destruction to the log, whichever
		// of the two actors would have ticked first.
		Doomed->SetActorTickEnabled(false);
		Doomed->TickComponent->SetComponentTickEnabled(false);
		Ticker->OnTick = [&Doomed](ATestActor&)
		{
			if (Doomed.IsValid())
			{
				Doomed->Destroy();
			}
		};
	};
	UWorld* World = StartPlay(Session);
	ASSERT_NE(World, nullptr);
	// The interval equals one frame's length, so the single Tick below is enough to make a
	// collection due.
	Engine.SetGCInterval(1.f / 60.f);
	World->GetTimerManager().SetTimerForNextTick([] { RecordLabel(TEXT("Timer"), TEXT("Fired")); });

	GameplayEvents().Reset();
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(GameplayEvents(), Lines({TEXT("PlayerController:Input"), TEXT("Ticker:Tick"), TEXT("Doomed:Destroyed"), TEXT("Doomed:EndPlay"),
									TEXT("Doomed.TickComponent:EndPlay"), TEXT("Ticker.TickComponent:Tick"), TEXT("Timer:Fired")}));
	EXPECT_EQ(Doomed.Get(true), nullptr) << "the frame ends with the collection";
}

TEST_F(FPlaySessionTest, WorldSubsystemsExistInTheWorldTypesTheyAccept)
{
	struct FCase
	{
		EWorldType::Type Type;
		bool bExpected;
	};
	for (const FCase& Case : {FCase{EWorldType::Game, true}, FCase{EWorldType::Editor, true}, FCase{EWorldType::PIE, true},
			 FCase{EWorldType::EditorPreview, false}, FCase{EWorldType::Inactive, false}})
	{
		SCOPED_TRACE(static_cast<int32>(Case.Type));
		UWorld* World = CreateWorld(Case.Type);
		ASSERT_NE(World, nullptr);
		// Each type gets a fresh world, and the subsystem's presence shows whether that type was
		// accepted when the world was created.
		EXPECT_EQ(World->GetSubsystem<UTestWorldSubsystem>() != nullptr, Case.bExpected);
		// Asking by the base class also covers other world subsystems: a refused type must have
		// none at all.
		EXPECT_EQ(World->GetSubsystemBase(UWorldSubsystem::StaticClass()) != nullptr, Case.bExpected);
		HostEngine::DestroyWorldWithContext(World);
	}
}
