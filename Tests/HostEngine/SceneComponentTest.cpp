/*
 * Checks how scene components combine their transforms along an attachment chain, and what
 * attaching, detaching, moving and destroying do to it. The fixture spawns an actor for each test,
 * MakeComponent adds loose components to it, and the tests link them and compare world transforms
 * with values worked out by hand. The results rest on one rule: a world transform is the relative
 * one scaled, then turned, then moved by the parent's.
 */
#include "Components/SceneComponent.h"
#include "EngineFixture.h"
#include "GameplayTestTypes.h"
#include "Logging/HostEngineLog.h"

#include <gtest/gtest.h>

namespace
{
	class FSceneComponentTest : public FEngineFixture
	{
	protected:
		void SetUp() override
		{
			FEngineFixture::SetUp();
			Actor = GetGameWorld()->SpawnActor<ATestActor>();
			ASSERT_NE(Actor, nullptr);
		}

		// The component starts without a parent, so its relative and world transforms are equal.
		// The actor is its outer, so the name must be unique within that actor.
		USceneComponent* MakeComponent(const TCHAR* Name, const FTransform& World)
		{
			USceneComponent* Component = NewObject<USceneComponent>(Actor, FName(Name));
			Component->SetWorldTransform(World);
			return Component;
		}

		ATestActor* Actor = nullptr;
	};

	// Compares with a tolerance because turning by 90 degrees through sines and cosines leaves
	// small rounding errors. A failure prints the actual value.
	void ExpectTransform(const FTransform& Actual, const FVector& Location, const FRotator& Rotation, const FVector& Scale)
	{
		EXPECT_TRUE(Actual.GetLocation().Equals(Location, 1e-6)) << *Actual.GetLocation().ToString();
		EXPECT_TRUE(Actual.Rotator().Equals(Rotation, 1e-6)) << *Actual.Rotator().ToString();
		EXPECT_TRUE(Actual.GetScale3D().Equals(Scale, 1e-6)) << *Actual.GetScale3D().ToString();
	}
}

TEST_F(FSceneComponentTest, AttachmentRulesDecideWhichPartOfTheTransformStays)
{
	struct FCase
	{
		const char* Name;
		FAttachmentTransformRules Rules;
		FVector WorldLocation;
		FRotator WorldRotation;
		FVector WorldScale;
	};
	// Parent at (100, 0, 0), turned 90 degrees to the left, scale 2; the child at (0, 100, 0), unturned, scale 1.
	const FCase Cases[] = {
		{"keep relative", FAttachmentTransformRules::KeepRelativeTransform, FVector(-100.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0), FVector(2.0)},
		{"keep world", FAttachmentTransformRules::KeepWorldTransform, FVector(0.0, 100.0, 0.0), FRotator::ZeroRotator, FVector(1.0)},
		{"snap, scale kept", FAttachmentTransformRules::SnapToTargetNotIncludingScale, FVector(100.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0), FVector(1.0)},
		{"snap with scale", FAttachmentTransformRules::SnapToTargetIncludingScale, FVector(100.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0), FVector(2.0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// All cases share one actor, so each needs its own component names. "snap, scale kept"
		// becomes "snap_scale_kept".
		const FString Suffix = FString(Case.Name).Replace(TEXT(" "), TEXT("_")).Replace(TEXT(","), TEXT(""));
		USceneComponent* Parent = MakeComponent(*(TEXT("Parent_") + Suffix), FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0), FVector(2.0)));
		USceneComponent* Child = MakeComponent(*(TEXT("Child_") + Suffix), FTransform(FVector(0.0, 100.0, 0.0)));
		// Under the keep-relative rule the child's (0, 100, 0) is doubled to (0, 200, 0), turned
		// to (-200, 0, 0) and moved by (100, 0, 0), which gives (-100, 0, 0). Keeping the world
		// transform instead changes the relative one, for example to a scale of 0.5 under the
		// parent's 2.
		ASSERT_TRUE(Child->AttachToComponent(Parent, Case.Rules));
		EXPECT_EQ(Child->GetAttachParent(), Parent);
		ExpectTransform(Child->GetComponentTransform(), Case.WorldLocation, Case.WorldRotation, Case.WorldScale);
	}
}

TEST_F(FSceneComponentTest, WorldTransformsFollowTheParentAndGiveTheAxes)
{
	USceneComponent* Parent = MakeComponent(TEXT("Parent"), FTransform::Identity);
	USceneComponent* Child = MakeComponent(TEXT("Child"), FTransform::Identity);
	USceneComponent* GrandChild = MakeComponent(TEXT("GrandChild"), FTransform::Identity);
	Child->SetupAttachment(Parent);
	GrandChild->SetupAttachment(Child);
	Child->SetRelativeLocation(FVector(10.0, 0.0, 0.0));
	GrandChild->SetRelativeLocation(FVector(10.0, 0.0, 0.0));

	// Only the top of the chain moves. The two offsets of 10 along X add up to 20, the turn swings
	// them onto +Y, and the parent's height of 50 is added.
	Parent->SetWorldLocationAndRotation(FVector(0.0, 0.0, 50.0), FRotator(0.0, 90.0, 0.0));
	ExpectTransform(GrandChild->GetComponentTransform(), FVector(0.0, 20.0, 50.0), FRotator(0.0, 90.0, 0.0), FVector(1.0));
	EXPECT_TRUE(GrandChild->GetForwardVector().Equals(FVector(0.0, 1.0, 0.0), 1e-9));
	EXPECT_TRUE(GrandChild->GetRightVector().Equals(FVector(-1.0, 0.0, 0.0), 1e-9));

	GrandChild->SetWorldLocation(FVector(0.0, 0.0, 0.0));
	// The child is at (0, 10, 50), so the world origin is (0, -10, -50) away from it. Turning that
	// back by 90 degrees gives (-10, 0, -50) in the child's own space.
	EXPECT_TRUE(GrandChild->GetRelativeLocation().Equals(FVector(-10.0, 0.0, -50.0)));
	TArray<USceneComponent*> Descendants;
	// With true the search goes below the direct children, so the grandchild is counted as well.
	Parent->GetChildrenComponents(true, Descendants);
	EXPECT_EQ(Descendants.Num(), 2);

	Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	ExpectTransform(Child->GetComponentTransform(), FVector(0.0, 10.0, 50.0), FRotator(0.0, 90.0, 0.0), FVector(1.0));
	EXPECT_EQ(Child->GetAttachParent(), nullptr);
	EXPECT_TRUE(Parent->GetAttachChildren().IsEmpty());
}

TEST_F(FSceneComponentTest, AttachingIntoItsOwnSubtreeIsRefused)
{
	USceneComponent* Parent = MakeComponent(TEXT("Parent"), FTransform::Identity);
	USceneComponent* Child = MakeComponent(TEXT("Child"), FTransform::Identity);
	ASSERT_TRUE(Child->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform));
	// The capture starts after the valid attachment, so the three warnings belong to the three
	// refusals: a descendant, the component itself and null. Either of the first two would close
	// the chain into a loop with no top to compute a world transform from.
	FLogCapture Log;
	EXPECT_FALSE(Parent->AttachToComponent(Child, FAttachmentTransformRules::KeepRelativeTransform));
	EXPECT_FALSE(Parent->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform));
	EXPECT_FALSE(Parent->AttachToComponent(nullptr, FAttachmentTransformRules::KeepRelativeTransform));
	EXPECT_EQ(Log.Num(ELogVerbosity::Warning), 3);
	EXPECT_EQ(Parent->GetAttachParent(), nullptr);
}

TEST_F(FSceneComponentTest, ActorTransformIsItsRootsAndMovesWhatHangsBelow)
{
	USceneComponent* Arm = MakeComponent(TEXT("Arm"), FTransform::Identity);
	Arm->SetupAttachment(Actor->GetRootComponent());
	Arm->SetRelativeLocation(FVector(0.0, 0.0, 64.0));

	// The arm hangs straight above the root, so half a turn about the vertical axis leaves it
	// there, and only the location and its own 64 units count.
	EXPECT_TRUE(Actor->SetActorLocationAndRotation(FVector(10.0, 20.0, 0.0), FRotator(0.0, 180.0, 0.0)));
	EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(10.0, 20.0, 0.0)));
	EXPECT_TRUE(Actor->GetActorForwardVector().Equals(FVector(-1.0, 0.0, 0.0), 1e-9));
	EXPECT_TRUE(Arm->GetComponentLocation().Equals(FVector(10.0, 20.0, 64.0)));
	Actor->AddActorWorldOffset(FVector(0.0, 0.0, 1.0));
	EXPECT_TRUE(Arm->GetComponentLocation().Equals(FVector(10.0, 20.0, 65.0)));
}

TEST_F(FSceneComponentTest, DestroyingAComponentPromotesOrDetachesItsChildren)
{
	for (const bool bPromoteChildren : {true, false})
	{
		SCOPED_TRACE(bPromoteChildren ? "promoted" : "detached");
		// A new owner for each pass keeps the names First and Second free, and gives the second
		// pass a root that has not been destroyed.
		ATestActor* Owner = GetGameWorld()->SpawnActor<ATestActor>();
		USceneComponent* Root = Owner->GetRootComponent();
		Root->SetWorldLocation(FVector(0.0, 0.0, 10.0));
		USceneComponent* First = NewObject<USceneComponent>(Owner, FName(TEXT("First")));
		USceneComponent* Second = NewObject<USceneComponent>(Owner, FName(TEXT("Second")));
		First->SetupAttachment(Root);
		Second->SetupAttachment(Root);
		Second->SetRelativeLocation(FVector(5.0, 0.0, 0.0));

		// Promotion picks the child attached first: First becomes the actor's root and Second is
		// attached to it. Without promotion both children are left without a parent and the actor
		// without a root. In both cases Second keeps its world place, (5, 0, 0) plus the root's
		// height of 10.
		Root->DestroyComponent(bPromoteChildren);
		EXPECT_TRUE(Root->IsBeingDestroyed());
		EXPECT_FALSE(Owner->GetComponents().Contains(Root));
		EXPECT_EQ(Owner->GetRootComponent(), bPromoteChildren ? First : nullptr);
		EXPECT_EQ(Second->GetAttachParent(), bPromoteChildren ? First : nullptr);
		EXPECT_TRUE(Second->GetComponentLocation().Equals(FVector(5.0, 0.0, 10.0))) << "children stay where they are";
	}
}
