/*
 * Checks the life of engine subsystems: made when the engine starts, kept through garbage
 * collection and shut down with the engine. The test subsystems write their steps to a shared
 * event list, and the tests compare its content and order. That list and the switch enabling the
 * test classes have to be set before the engine starts.
 */
#include "EngineFixture.h"
#include "EngineTestTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
	class FEngineSubsystemTest : public FEngineFixture
	{
	protected:
		void PrepareProject() override
		{
			GetEngineTestEvents().Reset();
			AreTestEngineSubsystemsEnabled() = true;
		}

		void TearDown() override
		{
			// The switch goes off after the engine is down, so it can't change under a running
			// engine.
			FEngineFixture::TearDown();
			AreTestEngineSubsystemsEnabled() = false;
		}
	};
}

TEST_F(FEngineSubsystemTest, CreatedAtInitDependenciesFirstAndDeinitializedInReverse)
{
	// User depends on Leaf, so Leaf has to be ready first.
	const TArray<FString> AtInit = {TEXT("Initialize Leaf"), TEXT("Initialize User")};
	EXPECT_EQ(GetEngineTestEvents(), AtInit);

	UTestEngineSubsystemUser* User = GEngine->GetEngineSubsystem<UTestEngineSubsystemUser>();
	UTestEngineSubsystemLeaf* Leaf = GEngine->GetEngineSubsystem<UTestEngineSubsystemLeaf>();
	ASSERT_NE(User, nullptr);
	EXPECT_EQ(User->Leaf, Leaf);
	EXPECT_EQ(GEngine->GetEngineSubsystemBase(UTestEngineSubsystemLeaf::StaticClass()), Leaf);
	EXPECT_EQ(User->GetOuter(), GEngine);

	Engine.Exit();
	const TArray<FString> All = {TEXT("Initialize Leaf"), TEXT("Initialize User"), TEXT("Deinitialize User"), TEXT("Deinitialize Leaf")};
	EXPECT_EQ(GetEngineTestEvents(), All);
}

TEST_F(FEngineSubsystemTest, RefusedAndAbstractClassesGetNoInstance)
{
	EXPECT_EQ(GEngine->GetEngineSubsystem<UTestEngineSubsystemRefused>(), nullptr);
	EXPECT_EQ(GEngine->GetEngineSubsystem<UTestEngineSubsystemAbstract>(), nullptr);
	EXPECT_FALSE(GetEngineTestEvents().Contains(TEXT("Initialize Refused")));
	EXPECT_FALSE(GetEngineTestEvents().Contains(TEXT("Initialize Abstract")));
}

TEST_F(FEngineSubsystemTest, SubsystemsOutliveGarbageCollectionUntilExit)
{
	TWeakObjectPtr<UTestEngineSubsystemLeaf> Leaf = GEngine->GetEngineSubsystem<UTestEngineSubsystemLeaf>();
	ASSERT_TRUE(Leaf.IsValid());
	// The weak pointer holds nothing, so surviving here is the engine's doing.
	CollectGarbage();
	EXPECT_TRUE(Leaf.IsValid());
	Engine.Exit();
	CollectGarbage();
	EXPECT_FALSE(Leaf.IsValid());
}

TEST_F(FEngineSubsystemTest, EachEngineStartMakesFreshSubsystems)
{
	const TWeakObjectPtr<UTestEngineSubsystemLeaf> First = GEngine->GetEngineSubsystem<UTestEngineSubsystemLeaf>();
	ASSERT_TRUE(RestartEngine());
	EXPECT_FALSE(First.IsValid());
	EXPECT_NE(GEngine->GetEngineSubsystem<UTestEngineSubsystemLeaf>(), nullptr);
	// The list isn't reset on a restart: two Initialize, two Deinitialize and two more Initialize
	// make 6.
	EXPECT_EQ(GetEngineTestEvents().Num(), 6);
}
