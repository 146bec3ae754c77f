// Navigation: the walkable areas of the level's bounds volumes, points projected onto them, and simple moves
// walked over ticks.
#include "Blueprint/AIBlueprintHelperLibrary.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "HostEngineSimpleMoves.h"
#include "Logging/HostEngineLog.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationData.h"
#include "NavigationSystem.h"
#include "PlaySessionFixture.h"
#include "TestGround.h"

#include <gtest/gtest.h>

namespace
{
	// Adds a walkable floor on request to the play session, and keeps move records from leaking
	// between tests.
	class FNavigationTest : public FPlaySessionFixture
	{
	protected:
		void SetUp() override
		{
			// The records are reached through free functions and not through the session, so they
			// can outlive a test. Clearing them first lets a test count from zero.
			HostEngine::ClearSimpleMoveRecords();
			FPlaySessionFixture::SetUp();
		}

		/** Play a level with a floor area 1000 x 600 at height 20 around (500, 0). */
		UWorld* PlayWithFloor()
		{
			HostEngine::FPlaySessionParams Session;
			// The level is filled through this callback, which StartPlay gets with the session
			// parameters, so the volume belongs to the level being played.
			Session.PlaceActors = [](UWorld& World)
			{
				FActorSpawnParameters SpawnParameters;
				SpawnParameters.Name = TEXT("Floor");
				ANavMeshBoundsVolume* Volume = World.SpawnActor<ANavMeshBoundsVolume>(FVector(500.0, 0.0, 20.0), FRotator::ZeroRotator, SpawnParameters);
				// The extent is half the size on each axis, so around (500, 0) the area covers X
				// from 0 to 1000 and Y from -300 to 300.
				Volume->GetBrushComponent()->SetBoxExtent(FVector(500.0, 300.0, 100.0));
				// The ground the walkable area lies on, its top at 20, so that a character stands there.
				HostTest::SpawnGround(World, TEXT("Ground"), FVector(1000.0, 1000.0, 10.0), FVector(500.0, 0.0, 20.0));
			};
			return StartPlay(Session);
		}
	};
}

TEST_F(FNavigationTest, PointsWithinTheQueryExtentOfTheFloorProjectOntoIt)
{
	UWorld* World = PlayWithFloor();
	ASSERT_NE(World, nullptr);
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	ASSERT_NE(NavSys, nullptr);
	// DontCreate matters: a lookup allowed to create the data would hide that the volume had
	// failed to bring it.
	ASSERT_NE(NavSys->GetDefaultNavDataInstance(FNavigationSystem::DontCreate), nullptr) << "the bounds volume brought the navigation data";

	struct FCase
	{
		const char* Name;
		FVector Point;
		bool bExpected;
		FVector Expected;
	};
	// Half sizes again, with both limits included: Z 50 is 30 above the floor and hits, 51 misses;
	// X 1070 is 70 past the edge and hits, 1071 misses. The axes are tested apart: the corner
	// point is 50 off in X and in Y, about 70.7 in a straight line, yet it projects.
	const FVector Extent(70.0, 70.0, 30.0);
	const FCase Cases[] = {
		{"on the floor", FVector(300.0, 100.0, 20.0), true, FVector(300.0, 100.0, 20.0)},
		{"30 above", FVector(300.0, 100.0, 50.0), true, FVector(300.0, 100.0, 20.0)},
		{"30 below", FVector(300.0, 100.0, -10.0), true, FVector(300.0, 100.0, 20.0)},
		{"31 above", FVector(300.0, 100.0, 51.0), false, FVector::ZeroVector},
		{"70 beside the edge", FVector(1070.0, 0.0, 20.0), true, FVector(1000.0, 0.0, 20.0)},
		{"71 beside the edge", FVector(1071.0, 0.0, 20.0), false, FVector::ZeroVector},
		{"beside a corner", FVector(-50.0, -350.0, 0.0), true, FVector(0.0, -300.0, 20.0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FNavLocation Projected;
		const bool bProjected = NavSys->ProjectPointToNavigation(Case.Point, Projected, Extent, NavSys->GetDefaultNavDataInstance(FNavigationSystem::DontCreate));
		EXPECT_EQ(bProjected, Case.bExpected);
		// After a miss the location is not compared, so these tests promise nothing about what it
		// holds.
		if (Case.bExpected)
		{
			EXPECT_TRUE(Projected.Location.Equals(Case.Expected, 1e-6)) << *Projected.Location.ToString();
		}
	}
}

TEST_F(FNavigationTest, AWorldWithoutBoundsHasANavigationSystemButNoData)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	ASSERT_NE(NavSys, nullptr);
	EXPECT_EQ(NavSys->GetDefaultNavDataInstance(FNavigationSystem::DontCreate), nullptr);
	FNavLocation Projected;
	EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector::ZeroVector, Projected, FVector(100.0)));

	// A world can lose its navigation system altogether; the lookup must then give null.
	World->SetNavigationSystem(nullptr);
	EXPECT_EQ(UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World), nullptr);
}

TEST_F(FNavigationTest, ASimpleMoveIsRecordedAndWalkedStraightToTheGoal)
{
	UWorld* World = PlayWithFloor();
	ASSERT_NE(World, nullptr);
	APlayerController* Controller = GetPlayerController();
	// Height 108 is the floor's 20 plus 88, the default half height of a character's capsule, so
	// the walker starts standing on the ground.
	ACharacter* Walker = World->SpawnActor<ACharacter>(FVector(100.0, 0.0, 108.0), FRotator::ZeroRotator);
	Controller->Possess(Walker);

	// The goal is 300 away in X and 400 in Y, which makes 500. It also lies 100 past the walkable
	// area's edge at Y 300, and the walker is still expected to get there.
	const FVector Goal(400.0, 400.0, 20.0);
	UAIBlueprintHelperLibrary::SimpleMoveToLocation(Controller, Goal);
	ASSERT_EQ(HostEngine::GetSimpleMoveRecords().Num(), 1);
	EXPECT_EQ(HostEngine::GetSimpleMoveRecords()[0].PawnName, Walker->GetName());
	EXPECT_EQ(HostEngine::GetSimpleMoveRecords()[0].Goal, Goal);

	// 500 units at the default walk speed of 600: under a second.
	Engine.RunFor(0.5f);
	// Sampled in mid-walk, since the end position alone could not tell a straight path from a bent
	// one. The X check comes first because the slope is divided by the distance covered in X.
	const FVector Halfway = Walker->GetActorLocation();
	EXPECT_GT(Halfway.X, 100.0);
	EXPECT_NEAR((Halfway.Y - 0.0) / (Halfway.X - 100.0), 400.0 / 300.0, 1e-6) << "a straight line";
	// This makes 1.5 seconds in total, well over the 500 / 600 = 0.83 needed, so the walker must
	// also have stopped at the goal.
	Engine.RunFor(1.f);
	EXPECT_NEAR(Walker->GetActorLocation().X, 400.0, 1.0);
	EXPECT_NEAR(Walker->GetActorLocation().Y, 400.0, 1.0);
	EXPECT_DOUBLE_EQ(Walker->GetActorLocation().Z, 108.0) << "the pawn keeps its height above the floor";
}

TEST_F(FNavigationTest, ASimpleMoveWithoutNavigationOrPawnOnlyWarns)
{
	UWorld* World = PlayWithFloor();
	ASSERT_NE(World, nullptr);
	APlayerController* Controller = GetPlayerController();
	// The capture starts after play has begun, so warnings from start-up don't count towards the
	// two expected.
	FLogCapture Log;
	UAIBlueprintHelperLibrary::SimpleMoveToLocation(Controller, FVector::ZeroVector);
	UAIBlueprintHelperLibrary::SimpleMoveToLocation(nullptr, FVector::ZeroVector);
	EXPECT_TRUE(HostEngine::GetSimpleMoveRecords().IsEmpty());
	EXPECT_EQ(Log.Num(ELogVerbosity::Warning), 2);
}
