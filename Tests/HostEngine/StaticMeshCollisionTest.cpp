// Static mesh components collide as their mesh's box, scaled with the component; a mesh without one is not hit.
#include "Components/StaticMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "PlaySessionFixture.h"
#include "TestPrinters.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	using FStaticMeshCollisionTest = FPlaySessionFixture;
}

// The trace runs along Y through the actor's centre at Y 1000, so each expectation depends on one
// change: no mesh, a scaled mesh, a shifted ray, then an ignored channel.
TEST_F(FStaticMeshCollisionTest, TracesMeetTheMeshBoxScaledWithTheComponent)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/EditorMeshes/EditorCube.EditorCube"));
	ASSERT_NE(Cube, nullptr);
	EXPECT_EQ(Cube->CollisionBoxExtent, FVector(50.0, 50.0, 50.0));

	AStaticMeshActor* Block = World->SpawnActor<AStaticMeshActor>(FVector(0, 1000, 0), FRotator::ZeroRotator);
	UStaticMeshComponent* Mesh = Block->GetStaticMeshComponent();
	FHitResult Hit;
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(0, 2000, 0), ECC_Visibility)) << "no mesh, nothing to hit";

	Mesh->SetStaticMesh(Cube);
	// The cube reaches 50 units from its centre, so a Y scale of 4 makes that 200 and puts the
	// near face at 1000 - 200 = 800.
	Mesh->SetWorldScale3D(FVector(1.0, 4.0, 1.0));
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(0, 2000, 0), ECC_Visibility));
	EXPECT_NEAR(Hit.ImpactPoint.Y, 800.0, 1e-3) << "half of 100 units scaled by 4 before the centre";
	EXPECT_EQ(Hit.GetActor(), Block);
	// X keeps scale 1, so the box ends at X 50 and a ray at X 60 passes it.
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(60, 0, 0), FVector(60, 2000, 0), ECC_Visibility)) << "beside the box";

	// The mesh and scale stay as they were when the trace hit, so the response alone causes the
	// miss.
	Mesh->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(0, 2000, 0), ECC_Visibility));
}
