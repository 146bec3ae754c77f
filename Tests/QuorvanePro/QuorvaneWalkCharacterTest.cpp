// The walk pawn: taps walk it to the navigation point under them, with the debug drawing behind its console variable.
#include "CameraCharacterTestFixture.h"
#include "CameraCharacterTestTypes.h"
#include "HAL/IConsoleManager.h"
#include "HostEngineDebugDraw.h"
#include "HostEngineSimpleMoves.h"
#include "Logging/HostEngineLog.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "QuorvaneProTags.h"
#include "TestGround.h"

namespace
{
	// Tests either call the pawn directly or broadcast a tap, then read what the engine recorded
	// as moves, draws and log lines. PlayOnFloor must run first, because it builds the world, the
	// pawn and the possession they rely on.
	class FQuorvaneWalkCharacterTest : public FCameraCharacterFixture
	{
	protected:
		void SetUp() override
		{
			// The records are reached through free functions rather than through a world, so
			// entries left by an earlier test must go before this one counts its own.
			HostEngine::ClearSimpleMoveRecords();
			HostEngine::ClearDebugDrawRecords();
			FCameraCharacterFixture::SetUp();
		}

		void TearDown() override
		{
			// The console variable belongs to the global console manager and keeps its value
			// between tests. Left on, it would make later taps draw and break the check that
			// nothing is drawn.
			SetDebugLines(false);
			FCameraCharacterFixture::TearDown();
		}

		static void SetDebugLines(bool bOn)
		{
			if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("Quorvane.Debug.EnableWalkGoToLine")))
			{
				Variable->Set(bOn);
			}
		}

		/** A floor 2000 x 2000 with its top at height 0, walkable there, and the walk pawn on it, possessed by player 0. */
		ATestWalkCharacter* PlayOnFloor()
		{
			UWorld* World = Play([](UWorld& InWorld)
				{
					// The sizes are half extents: 1000 each way puts the floor's edge at X = 1000,
					// which the cases beside the floor count on.
					HostTest::SpawnGround(InWorld, TEXT("Floor"), FVector(1000.0, 1000.0, 10.0), FVector::ZeroVector);
					FActorSpawnParameters NavParameters;
					NavParameters.Name = TEXT("WalkableFloor");
					ANavMeshBoundsVolume* Volume = InWorld.SpawnActor<ANavMeshBoundsVolume>(FVector::ZeroVector, FRotator::ZeroRotator, NavParameters);
					Volume->GetBrushComponent()->SetBoxExtent(FVector(1000.0, 1000.0, 200.0));
				});
			if (World == nullptr)
			{
				// ASSERT macros only work in functions returning void, so a failed start is handed
				// back as null and each test asserts on it.
				return nullptr;
			}
			FActorSpawnParameters SpawnParameters;
			SpawnParameters.Name = TEXT("Walker");
			// The pawn has to exist before the switch by tag below, which can only possess a
			// registered pawn. Its name is what the move records are compared with.
			ATestWalkCharacter* Walker = World->SpawnActor<ATestWalkCharacter>(FVector(0.0, 0.0, 88.0), FRotator::ZeroRotator, SpawnParameters);
			Switcher()->PossesPawnWithTag(TAG_QuorvanePawnWalk);
			Engine.RunFor(0.6f);
			// Draws made while the scene was being set up are dropped, so a test counts only those
			// of its own taps.
			HostEngine::ClearDebugDrawRecords();
			return Walker;
		}
	};
}

// The points bracket the query box of 70 sideways and 30 up or down. A height of 30 still reaches
// the floor and 40 does not; X = 1070 is pulled back to the edge at 1000, while 1080 is out of
// reach.
TEST_F(FQuorvaneWalkCharacterTest, PointsNearTheFloorAreWalkedToAndOthersOnlyWarn)
{
	ATestWalkCharacter* Walker = PlayOnFloor();
	ASSERT_NE(Walker, nullptr);

	struct FCase
	{
		const char* Name;
		FVector Point;
		bool bWalks;
		FVector Goal;
		// Null means the call must log neither a warning nor an error.
		const TCHAR* Warning;
	};
	const TCHAR* NotValid = TEXT("LogTemp: Warning: Quorvane Walk Character: Navigation Point not valid");
	// The zero point lies on the walkable floor, yet it must neither move the pawn nor warn,
	// because zero stands for a trace that hit nothing.
	const FCase Cases[] = {
		{"on the floor", FVector(300.0, 200.0, 0.0), true, FVector(300.0, 200.0, 0.0), nullptr},
		{"30 above", FVector(300.0, 200.0, 30.0), true, FVector(300.0, 200.0, 0.0), nullptr},
		{"30 below", FVector(300.0, 200.0, -30.0), true, FVector(300.0, 200.0, 0.0), nullptr},
		{"70 beside the floor", FVector(1070.0, 0.0, 0.0), true, FVector(1000.0, 0.0, 0.0), nullptr},
		{"40 above", FVector(300.0, 200.0, 40.0), false, FVector::ZeroVector, NotValid},
		{"80 beside the floor", FVector(1080.0, 0.0, 0.0), false, FVector::ZeroVector, NotValid},
		{"the zero point (no hit) is ignored", FVector::ZeroVector, false, FVector::ZeroVector, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		HostEngine::ClearSimpleMoveRecords();
		FLogCapture Log;
		Walker->WalkTowards(Case.Point);
		// This has to be an ASSERT, since the first record is read next and would not exist if the
		// count were 0.
		ASSERT_EQ(HostEngine::GetSimpleMoveRecords().Num(), Case.bWalks ? 1 : 0);
		if (Case.bWalks)
		{
			EXPECT_TRUE(HostEngine::GetSimpleMoveRecords()[0].Goal.Equals(Case.Goal, 1e-6)) << *HostEngine::GetSimpleMoveRecords()[0].Goal.ToString();
			EXPECT_EQ(HostEngine::GetSimpleMoveRecords()[0].PawnName, TEXT("Walker"));
		}
		EXPECT_EQ(Log.Num(ELogVerbosity::Warning) + Log.Num(ELogVerbosity::Error), Case.Warning ? 1 : 0);
		if (Case.Warning)
		{
			EXPECT_TRUE(Log.ContainsLine(Case.Warning)) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		}
	}
}

TEST_F(FQuorvaneWalkCharacterTest, TapsWalkToTheFloorUnderThemAndTapsInTheSkyOnlyFireTheEvent)
{
	ATestWalkCharacter* Walker = PlayOnFloor();
	ASSERT_NE(Walker, nullptr);
	int32 Width = 0;
	int32 Height = 0;
	GetPlayerController()->GetViewportSize(Width, Height);
	ASSERT_GT(Height, 0);

	FLogCapture Log;
	// Broadcasting on the input component also covers the pawn's binding to it. A quarter of the
	// way down the screen is above the horizon, so the trace finds no floor.
	Walker->QuorvaneInputComponent->OnTouchTab.Broadcast(FVector2D(Width / 2.0, Height / 4.0));
	EXPECT_TRUE(HostEngine::GetSimpleMoveRecords().IsEmpty()) << "above the horizon";
	EXPECT_EQ(Log.Num(), 0);
	EXPECT_EQ(EventsNamed(TEXT("TouchTab")).Num(), 1);

	Walker->QuorvaneInputComponent->OnTouchTab.Broadcast(FVector2D(Width / 2.0, Height - 1.0));
	// The sky tap left no record, so this single move can only come from the second tap, on the
	// bottom row of the screen.
	ASSERT_EQ(HostEngine::GetSimpleMoveRecords().Num(), 1);
	const FVector Goal = HostEngine::GetSimpleMoveRecords()[0].Goal;
	EXPECT_GT(Goal.X, 0.0) << "in front of the pawn";
	EXPECT_NEAR(Goal.Z, 0.0, 1e-6);
	EXPECT_EQ(EventsNamed(TEXT("TouchTab")).Num(), 2);
	EXPECT_TRUE(HostEngine::GetDebugDrawRecords().IsEmpty()) << "no debug drawing with the console variable off";

	Engine.RunFor(3.f);
	// Only X and Y are compared, because the goal lies on the floor while the actor's location is
	// higher up.
	EXPECT_NEAR(Walker->GetActorLocation().X, Goal.X, 1.0);
	EXPECT_NEAR(Walker->GetActorLocation().Y, Goal.Y, 1.0);
}

TEST_F(FQuorvaneWalkCharacterTest, WithTheDebugVariableATapDrawsTheHitTheQueryBoxAndTheProjectedPoint)
{
	ATestWalkCharacter* Walker = PlayOnFloor();
	ASSERT_NE(Walker, nullptr);
	int32 Width = 0;
	int32 Height = 0;
	GetPlayerController()->GetViewportSize(Width, Height);
	SetDebugLines(true);

	Walker->TabTouchMove(FVector2D(Width / 2.0, Height - 1.0));
	const TArray<HostEngine::FDebugDrawRecord>& Draws = HostEngine::GetDebugDrawRecords();
	// The order is fixed: the hit in green, the query box in blue, then the projected point in
	// red. The loop below compares by index.
	ASSERT_EQ(Draws.Num(), 3);
	struct FCase
	{
		const TCHAR* Shape;
		FColor Color;
		FVector Extent;
	};
	const FCase Cases[] = {
		{TEXT("Sphere"), FColor::Green, FVector::ZeroVector},
		{TEXT("Box"), FColor::Blue, FVector(70.0, 70.0, 30.0)},
		{TEXT("Sphere"), FColor::Red, FVector::ZeroVector},
	};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Draws[Index].Shape, Cases[Index].Shape);
		EXPECT_EQ(Draws[Index].Color, Cases[Index].Color);
		EXPECT_FLOAT_EQ(Draws[Index].LifeTime, 5.f);
		EXPECT_FLOAT_EQ(Draws[Index].Thickness, 0.3f);
		if (Draws[Index].Shape == TEXT("Box"))
		{
			// A box record carries its half extents in End, so they are compared with the 70, 70,
			// 30 of the query; spheres use Size and Segments instead.
			EXPECT_EQ(Draws[Index].End, Cases[Index].Extent);
		}
		else
		{
			EXPECT_FLOAT_EQ(Draws[Index].Size, 5.f);
			EXPECT_EQ(Draws[Index].Segments, 12);
		}
	}
	EXPECT_TRUE(Draws[0].Start.Equals(Draws[1].Start, 1e-6)) << "the box is centred on the hit";
}

TEST_F(FQuorvaneWalkCharacterTest, AWorldWithoutANavigationSystemSaysSoOncePerTap)
{
	ATestWalkCharacter* Walker = PlayOnFloor();
	ASSERT_NE(Walker, nullptr);
	// The navigation system is removed only after the pawn is in play, so the two calls below are
	// the first to miss it. Each must log its own error and request no move.
	GetPlayWorld()->SetNavigationSystem(nullptr);
	FLogCapture Log;
	Walker->WalkTowards(FVector(100.0, 0.0, 0.0));
	Walker->WalkTowards(FVector(200.0, 0.0, 0.0));
	EXPECT_EQ(Log.Num(ELogVerbosity::Error), 2);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogTemp: Error: No available NavigationSystem")));
	EXPECT_TRUE(HostEngine::GetSimpleMoveRecords().IsEmpty());
}
