// Debug drawing: what a world was asked to draw, recorded shape by shape.
#include "DrawDebugHelpers.h"
#include "HostEngineDebugDraw.h"
#include "PlaySessionFixture.h"

#include <gtest/gtest.h>

using FDebugDrawTest = FPlaySessionFixture;

TEST_F(FDebugDrawTest, BoxesConesAndFlushesAreRecordedWithTheirSettings)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	// Empties the record list so that the indices below count from the first box drawn here.
	HostEngine::ClearDebugDrawRecords();

	DrawDebugBox(World, FVector(1.0, 2.0, 3.0), FVector(70.0, 70.0, 30.0), FQuat::Identity, FColor::Blue, false, 5.f, 0, 0.3f);
	DrawDebugCone(World, FVector::ZeroVector, FVector(0.0, 2.0, 0.0), 30.f, FMath::DegreesToRadians(45.f), FMath::DegreesToRadians(10.f), 20,
		FColor::Cyan, true, 1.f, 10, 0.f);
	FlushPersistentDebugLines(World);
	// Without a world this call must leave no record, which is why three are expected after four
	// calls.
	DrawDebugBox(nullptr, FVector::ZeroVector, FVector::OneVector, FColor::Red);

	const TArray<HostEngine::FDebugDrawRecord>& Records = HostEngine::GetDebugDrawRecords();
	ASSERT_EQ(Records.Num(), 3) << "nothing is drawn without a world";
	EXPECT_EQ(Records[0].Shape, TEXT("Box"));
	EXPECT_EQ(Records[0].End, FVector(70.0, 70.0, 30.0));
	EXPECT_EQ(Records[0].Color, FColor::Blue);
	EXPECT_FLOAT_EQ(Records[0].Thickness, 0.3f);
	EXPECT_FLOAT_EQ(Records[0].LifeTime, 5.f);
	EXPECT_EQ(Records[1].Shape, TEXT("Cone"));
	// The cone's direction is stored at unit length: (0, 2, 0) becomes (0, 1, 0), and the length
	// of 30 does not enter into it.
	EXPECT_EQ(Records[1].End, FVector(0.0, 1.0, 0.0));
	// Angles go in as radians and are recorded in degrees, so the comparison leaves room for float
	// conversion error.
	EXPECT_NEAR(Records[1].AngleWidth, 45.f, 1e-4);
	EXPECT_NEAR(Records[1].AngleHeight, 10.f, 1e-4);
	EXPECT_EQ(Records[1].Segments, 20);
	EXPECT_EQ(Records[1].DepthPriority, 10);
	EXPECT_TRUE(Records[1].bPersistent);
	EXPECT_EQ(Records[2].Shape, TEXT("Flush"));
	EXPECT_EQ(Records[2].WorldName, World->GetName());
}
