/*
 * Drives actors and components through spawning, play, ticking, destruction and iteration, and
 * checks the exact order of what happens. The test types append lines such as "Late:BeginPlay" or
 * "Late.TickComponent:BeginPlay" to the log behind GameplayEvents(), and the tests compare that
 * log with a list built by Events(). The log is shared, so SetUp empties it and a test resets it
 * again just before the step it wants to observe. StartPlay opens the session; a PlaceActors
 * callback runs before play begins, while a spawn after StartPlay meets a world already playing.
 */
#include "EngineUtils.h"
#include "Engine/Level.h"
#include "GameplayTestTypes.h"
#include "Logging/HostEngineLog.h"
#include "PlaySessionFixture.h"
#include "SpawnNamed.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// Builds the expected side of a log comparison. Array equality covers length and order, so an
	// extra, missing or swapped event fails the test. The lines are copied into FString, so
	// callers may pass pointers into temporaries that last until the end of the full expression.
	TArray<FString> Events(std::initializer_list<const TCHAR*> Lines)
	{
		TArray<FString> Result;
		for (const TCHAR* Line : Lines)
		{
			Result.Add(Line);
		}
		return Result;
	}

	class FActorTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			// The log outlives a single test. Emptying it before the base set-up keeps lines of an
			// earlier test out while leaving whatever the set-up itself logs visible.
			GameplayEvents().Reset();
			FPlaySessionFixture::SetUp();
		}
	};
}

TEST_F(FActorTest, PlacedActorsBeginPlayWithTheWorldAndActorsSpawnedDuringPlayAtOnce)
{
	HostEngine::FPlaySessionParams Session;
	// Runs inside StartPlay, before play begins. The check in the callback sees one line; the
	// three later lines must come from StartPlay itself, which the comparison after it confirms.
	Session.PlaceActors = [](UWorld& World)
	{
		SpawnNamed(World, TEXT("Placed"));
		EXPECT_EQ(GameplayEvents(), Events({TEXT("Placed:PostActorCreated")})) << "a placed actor waits for play to be initialised";
	};
	UWorld* World = StartPlay(Session);
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(GameplayEvents(), Events({TEXT("Placed:PostActorCreated"), TEXT("Placed:PostInitializeComponents"), TEXT("Placed:BeginPlay"),
									TEXT("Placed.TickComponent:BeginPlay")}));

	// Without this reset the four lines of the placed actor would stand in front of those of the
	// late one.
	GameplayEvents().Reset();
	ATestActor* Late = SpawnNamed(*World, TEXT("Late"));
	ASSERT_NE(Late, nullptr);
	EXPECT_EQ(GameplayEvents(), Events({TEXT("Late:PostActorCreated"), TEXT("Late:PostInitializeComponents"), TEXT("Late:BeginPlay"),
									TEXT("Late.TickComponent:BeginPlay")}));
	EXPECT_TRUE(Late->HasActorBegunPlay());
	EXPECT_EQ(Late->GetLevel(), World->GetCurrentLevel());
	EXPECT_TRUE(World->GetCurrentLevel()->Actors.Contains(Late));
}

// A deferred spawn has two halves: creation, which logs PostActorCreated alone, and
// FinishSpawning, which initialises components and begins play.
TEST_F(FActorTest, DeferredSpawnBeginsPlayOnlyWhenFinishedAndTakesTheFinalTransform)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	const FTransform SpawnTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0));
	ATestActor* Actor = World->SpawnActorDeferred<ATestActor>(ATestActor::StaticClass(), SpawnTransform);
	ASSERT_NE(Actor, nullptr);
	// The actor was spawned without a chosen name, so the expected lines are built from the one
	// the engine gave it.
	const FString Name = Actor->GetName();
	EXPECT_EQ(GameplayEvents(), Events({*(Name + TEXT(":PostActorCreated"))}));
	EXPECT_FALSE(Actor->HasActorBegunPlay());
	EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(100.0, 0.0, 0.0)));

	// Set between the two halves. The label turns up in the line "BeginPlay configured", which
	// shows that BeginPlay sees values assigned before FinishSpawning.
	Actor->Label = TEXT("configured");
	Actor->FinishSpawning(FTransform(FRotator(0.0, 90.0, 0.0), FVector(0.0, 50.0, 0.0)));
	// The second call must have no effect: the log still holds each event once, and the location
	// stays at (0, 50, 0) instead of moving to the origin.
	Actor->FinishSpawning(FTransform::Identity);
	EXPECT_EQ(GameplayEvents(), Events({*(Name + TEXT(":PostActorCreated")), *(Name + TEXT(":PostInitializeComponents")),
									*(Name + TEXT(":BeginPlay configured")), *(Name + TEXT(".TickComponent:BeginPlay"))}));
	EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(0.0, 50.0, 0.0)));
	EXPECT_TRUE(Actor->GetActorRotation().Equals(FRotator(0.0, 90.0, 0.0)));
}

TEST_F(FActorTest, DestroyEndsPlayAtOnceAndTheObjectGoesAtTheNextCollection)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	ATestActor* Actor = SpawnNamed(*World, TEXT("Doomed"));
	ASSERT_NE(Actor, nullptr);
	// The strong pointer keeps the listener alive for the test, because a dynamic delegate holds
	// its object weakly and would not protect it from collection.
	TStrongObjectPtr<UTestDestroyListener> Listener(NewObject<UTestDestroyListener>());
	Actor->OnDestroyed.AddDynamic(Listener.Get(), &UTestDestroyListener::HandleDestroyed);
	// Weak pointers watch the two objects without keeping them alive, so they can still be asked
	// after the collection, when the raw pointers must no longer be used.
	const TWeakObjectPtr<ATestActor> WeakActor(Actor);
	const TWeakObjectPtr<UTestTickComponent> WeakComponent(Actor->TickComponent);

	GameplayEvents().Reset();
	EXPECT_TRUE(Actor->Destroy());
	EXPECT_EQ(GameplayEvents(), Events({TEXT("Doomed:Destroyed"), TEXT("Doomed:EndPlay"), TEXT("Doomed.TickComponent:EndPlay"), TEXT("Doomed:OnDestroyed")}));
	// Reading the destroyed actor is possible here because its memory stays until CollectGarbage
	// further down.
	ASSERT_EQ(Actor->EndPlayReasons.Num(), 1);
	EXPECT_EQ(Actor->EndPlayReasons[0], EEndPlayReason::Destroyed);
	EXPECT_TRUE(Actor->Destroy()) << "destroying again is not an error";
	EXPECT_EQ(GameplayEvents().Num(), 4) << "and runs nothing twice";

	EXPECT_FALSE(World->GetCurrentLevel()->Actors.Contains(Actor));
	// IsValid is false as soon as the actor is destroyed. Get(true) also returns objects that are
	// marked for destruction, so it tells "destroyed" apart from "collected".
	EXPECT_FALSE(WeakActor.IsValid());
	EXPECT_NE(WeakActor.Get(true), nullptr) << "the object stays until the collector runs";
	CollectGarbage();
	EXPECT_EQ(WeakActor.Get(true), nullptr);
	EXPECT_EQ(WeakComponent.Get(true), nullptr);
}

TEST_F(FActorTest, ComponentsLiveAsLongAsTheirActorWithoutAnyPropertyHoldingThem)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	ATestActor* Actor = SpawnNamed(*World, TEXT("Owner"));
	ASSERT_NE(Actor, nullptr);
	GameplayEvents().Reset();
	// The actor is the outer of the new component, and the test stores it in no property.
	// Surviving the collection therefore shows that the actor itself holds on to its components.
	UTestTickComponent* Extra = NewObject<UTestTickComponent>(Actor, FName(TEXT("Extra")));
	Extra->RegisterComponent();
	EXPECT_EQ(GameplayEvents(), Events({TEXT("Owner.Extra:BeginPlay")})) << "registered while its owner plays, it begins play at once";
	const TWeakObjectPtr<UTestTickComponent> WeakExtra(Extra);

	CollectGarbage();
	// Has to be an assertion that ends the test: the lines below dereference Extra, which would
	// dangle if the collector had taken it.
	ASSERT_TRUE(WeakExtra.IsValid());
	EXPECT_EQ(Extra->GetOwner(), Actor);
	const TArray<UActorComponent*> Found = Actor->K2_GetComponentsByClass(UTestTickComponent::StaticClass());
	// The two are the actor's own TickComponent and Extra, found in the order in which they joined
	// the actor.
	ASSERT_EQ(Found.Num(), 2);
	EXPECT_EQ(Found[0], Actor->TickComponent);
	EXPECT_EQ(Found[1], Extra);
	EXPECT_EQ(Actor->GetComponentByClass(USceneComponent::StaticClass()), Actor->GetRootComponent());
	EXPECT_TRUE(Actor->K2_GetComponentsByClass(nullptr).IsEmpty());

	Actor->Destroy();
	CollectGarbage();
	EXPECT_EQ(WeakExtra.Get(true), nullptr);
}

TEST_F(FActorTest, ActorsDestroyedDuringAFrameTickNoMoreInIt)
{
	HostEngine::FPlaySessionParams Session;
	Session.PlaceActors = [](UWorld& World)
	{
		// First and Second are created before the callbacks are assigned, because the callback of
		// First captures the pointer to Second by value.
		ATestActor* First = SpawnNamed(World, TEXT("First"));
		ATestActor* Second = SpawnNamed(World, TEXT("Second"));
		SpawnNamed(World, TEXT("Third"))->OnTick = [](ATestActor& Self) { Self.Destroy(); };
		First->OnTick = [Second](ATestActor&) { Second->Destroy(); };
	};
	ASSERT_NE(StartPlay(Session), nullptr);
	GameplayEvents().Reset();
	Engine.Tick(1.f / 60.f);
	// First ticks and destroys Second, whose actor and component then have no Tick line. The
	// component of First still ticks. Third logs its own Tick before it destroys itself, so its
	// component ends play without ticking.
	EXPECT_EQ(GameplayEvents(), Events({TEXT("First:Tick"), TEXT("Second:Destroyed"), TEXT("Second:EndPlay"), TEXT("Second.TickComponent:EndPlay"),
									TEXT("First.TickComponent:Tick"), TEXT("Third:Tick"), TEXT("Third:Destroyed"), TEXT("Third:EndPlay"),
									TEXT("Third.TickComponent:EndPlay")}));

	GameplayEvents().Reset();
	// A second frame shows that nothing of the destroyed actors lingers: First and its component
	// are left.
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(GameplayEvents(), Events({TEXT("First:Tick"), TEXT("First.TickComponent:Tick")}));
}

// Runs one actor per case for 0.2 seconds at 30 frames a second, which makes 6 frames, and counts
// the ticks it received.
TEST_F(FActorTest, TicksFollowTheEnableFlagAndTheInterval)
{
	struct FCase
	{
		const char* Name;
		// Seconds between ticks; zero means a tick in each frame.
		float Interval;
		bool bStartWithTickEnabled;
		/** -1: not called before play. */
		int32 EnabledBeforePlay;
		// Out of 6 frames. An interval of 0.1 seconds spans 3 frames of 1/30 second, which leaves
		// 2 ticks.
		int32 ExpectedTicks;
	};
	const FCase Cases[] = {
		{"every frame", 0.f, true, -1, 6},
		{"an interval of three frames", 0.1f, true, -1, 2},
		{"starts disabled", 0.f, false, -1, 0},
		{"starts disabled, enabled before play", 0.f, false, 1, 6},
		{"disabled before play", 0.f, true, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestActor* Actor = nullptr;
		HostEngine::FPlaySessionParams Session;
		Session.PlaceActors = [&Actor, &Case](UWorld& World)
		{
			Actor = SpawnNamed(World, TEXT("Ticker"));
			Actor->PrimaryActorTick.bStartWithTickEnabled = Case.bStartWithTickEnabled;
			Actor->SetActorTickInterval(Case.Interval);
			// A value of -1 skips the call, so bStartWithTickEnabled decides alone. With 0 or 1
			// the explicit call comes later and wins over the start flag, as the last two cases
			// show.
			if (Case.EnabledBeforePlay >= 0)
			{
				Actor->SetActorTickEnabled(Case.EnabledBeforePlay == 1);
			}
		};
		ASSERT_NE(StartPlay(Session), nullptr);
		Engine.RunFor(0.2f, 1.f / 30.f);
		EXPECT_EQ(Actor->TickDeltas.Num(), Case.ExpectedTicks);
		for (const float Delta : Actor->TickDeltas)
		{
			// A tick with an interval receives the time since its previous tick, about 0.1, and
			// not the length of the frame. The tolerance absorbs the rounding of summed floats.
			EXPECT_NEAR(Delta, Case.Interval > 0.f ? Case.Interval : 1.f / 30.f, 1e-4);
		}
		// Closes the session so that the next case can start its own and place another actor named
		// Ticker.
		HostEngine::EndPlaySession();
	}
}

TEST_F(FActorTest, SpawnRefusesWhatItCannotSpawnWithALogLine)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	ASSERT_NE(SpawnNamed(*World, TEXT("Taken")), nullptr);
	// A living TestActor serves as the template; the last case pairs it with the class TestPawn to
	// provoke the mismatch.
	ATestActor* Template = SpawnNamed(*World, TEXT("Template"));

	struct FCase
	{
		const char* Name;
		UClass* Class;
		const TCHAR* SpawnName;
		AActor* Template;
		const TCHAR* ExpectedMessage;
	};
	const FCase Cases[] = {
		{"no class", nullptr, nullptr, nullptr, TEXT("SpawnActor failed because no class was specified")},
		{"abstract class", AController::StaticClass(), nullptr, nullptr, TEXT("SpawnActor failed because class Controller is abstract")},
		{"not an actor", UTestDestroyListener::StaticClass(), nullptr, nullptr, TEXT("SpawnActor failed because TestDestroyListener is not an actor class")},
		{"taken name", ATestActor::StaticClass(), TEXT("Taken"), nullptr, TEXT("an object named 'Taken' already exists")},
		{"template of another class", ATestPawn::StaticClass(), nullptr, Template,
			TEXT("SpawnActor failed because template class (TestActor) does not match spawn class (TestPawn)")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A new capture for each case, so a message logged by an earlier one cannot satisfy the
		// check.
		FLogCapture Log;
		FActorSpawnParameters SpawnParameters;
		// Cases without a name pass the none name, which leaves naming to the engine and keeps the
		// name check out of their way.
		SpawnParameters.Name = Case.SpawnName ? FName(Case.SpawnName) : FName();
		SpawnParameters.Template = Case.Template;
		EXPECT_EQ(World->SpawnActor(Case.Class, nullptr, nullptr, SpawnParameters), nullptr);
		EXPECT_TRUE(Log.ContainsMessage(Case.ExpectedMessage));
	}

	FActorSpawnParameters NoFail;
	NoFail.Name = FName(TEXT("Taken"));
	// The same taken name as in the table, which was refused there. With this flag the spawn
	// succeeds under a different name.
	NoFail.bNoFail = true;
	AActor* Renamed = World->SpawnActor(ATestActor::StaticClass(), nullptr, nullptr, NoFail);
	ASSERT_NE(Renamed, nullptr) << "with bNoFail a taken name is made unique";
	EXPECT_NE(Renamed->GetFName(), FName(TEXT("Taken")));
}

TEST_F(FActorTest, ActorIteratorsGoInLevelOrderSkippingDestroyedActors)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	ATestActor* First = SpawnNamed(*World, TEXT("First"));
	SpawnNamed<ATestPawn>(*World, TEXT("Pawn"));
	SpawnNamed<ATestMarkedActor>(*World, TEXT("Marked"));
	ATestActor* Last = SpawnNamed(*World, TEXT("Last"));
	First->Destroy();

	// Walks the level for one class and returns the names in visiting order. OnVisit runs inside
	// the loop, after the name is recorded, so it can change the level during the walk; left out,
	// it is an empty function, hence the test before the call.
	const auto NamesOf = [World](UClass* Class, TFunction<void(AActor*)> OnVisit = nullptr)
	{
		TArray<FString> Names;
		for (AActor* Actor : TActorRange<AActor>(World, Class))
		{
			Names.Add(Actor->GetName());
			if (OnVisit)
			{
				OnVisit(Actor);
			}
		}
		return Names;
	};
	EXPECT_EQ(NamesOf(ATestActor::StaticClass()), Events({TEXT("Marked"), TEXT("Last")})) << "subclasses count, destroyed actors do not";
	EXPECT_EQ(NamesOf(ATestPawn::StaticClass()), Events({TEXT("Pawn")}));

	// Changes during the walk: an actor destroyed ahead is skipped, one spawned is visited.
	EXPECT_EQ(NamesOf(ATestActor::StaticClass(),
				  [World, Last](AActor* Visited)
				  {
					  // The level holds Pawn, Marked and Last at this point. During the visit to
					  // Marked, Last is destroyed and Spawned joins behind it, so the walk goes on
					  // to Spawned.
					  if (Visited->GetFName() == FName(TEXT("Marked")))
					  {
						  Last->Destroy();
						  SpawnNamed(*World, TEXT("Spawned"));
					  }
				  }),
		Events({TEXT("Marked"), TEXT("Spawned")}));

	int32 Count = 0;
	for (TActorIterator<ATestActor> It(World); It; ++It)
	{
		EXPECT_TRUE(It->HasActorBegunPlay());
		++Count;
	}
	// Marked and Spawned remain; First and Last are destroyed and Pawn is of another class.
	EXPECT_EQ(Count, 2);
}

TEST_F(FActorTest, ActivationTurnsAComponentsTickOnAndOff)
{
	UTestTickComponent* AutoActivated = nullptr;
	UTestTickComponent* Inactive = nullptr;
	HostEngine::FPlaySessionParams Session;
	// Captures by reference because the callback fills both component pointers while StartPlay
	// runs; they are null before that.
	Session.PlaceActors = [&](UWorld& World)
	{
		ATestActor* Actor = SpawnNamed(World, TEXT("Owner"));
		AutoActivated = Actor->TickComponent;
		AutoActivated->bAutoActivate = true;
		// Both components start with their tick off, so a tick seen later can come from activation
		// alone.
		AutoActivated->PrimaryComponentTick.bStartWithTickEnabled = false;
		Inactive = NewObject<UTestTickComponent>(Actor, FName(TEXT("Inactive")));
		Inactive->PrimaryComponentTick.bStartWithTickEnabled = false;
		Inactive->RegisterComponent();
	};
	ASSERT_NE(StartPlay(Session), nullptr);
	EXPECT_TRUE(AutoActivated->IsActive()) << "activated when its actor's components were initialised";
	EXPECT_FALSE(Inactive->IsActive());

	// Counts log lines that equal the component's Tick line exactly, so ticks of the actor itself
	// do not count.
	const auto TicksOf = [](const TCHAR* Component)
	{
		return GameplayEvents().FilterByPredicate([Component](const FString& Line) { return Line == FString::Printf(TEXT("Owner.%s:Tick"), Component); }).Num();
	};
	GameplayEvents().Reset();
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(TicksOf(TEXT("TickComponent")), 1);
	EXPECT_EQ(TicksOf(TEXT("Inactive")), 0);

	// Swaps the two states. The next frame must then give the opposite counts, which proves both
	// directions in one step.
	Inactive->Activate();
	AutoActivated->Deactivate();
	EXPECT_TRUE(Inactive->IsActive());
	EXPECT_FALSE(AutoActivated->IsComponentTickEnabled());
	GameplayEvents().Reset();
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(TicksOf(TEXT("TickComponent")), 0);
	EXPECT_EQ(TicksOf(TEXT("Inactive")), 1);
}
