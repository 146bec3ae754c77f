/*
 * Checks which references keep an object alive through CollectGarbage and what becomes of the
 * others. The fixture roots one Holder for each test, and a test links new targets to it or leaves
 * them loose. Weak pointers then show whether a target survived without keeping it alive
 * themselves. The static BeginDestroyLog, shared by all nodes and cleared in SetUp, shows by name
 * how often destruction began. A target's raw pointer may dangle after a collection, so names are
 * read beforehand.
 */
#include "ObjectTestTypes.h"

#include "UObject/GCObject.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectHash.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
	/** A rooted holder node per test; targets are created in the transient package. */
	class FGarbageCollectionTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Holder = NewObject<UTestGCNode>(GetTransientPackage());
			// Without the root, the first collection in a test would take the holder and all that
			// hangs on it.
			Holder->AddToRoot();
			UTestGCNode::BeginDestroyLog.Reset();
		}
		void TearDown() override
		{
			// Unrooting has to come before collecting, so that the holder and whatever it still
			// references go now and do not reach the next test.
			Holder->RemoveFromRoot();
			CollectGarbage();
		}

		// The transient package does not keep its contents alive, so a new target lives only until
		// the next collection unless something references it.
		UTestGCNode* NewTarget() { return NewObject<UTestGCNode>(GetTransientPackage()); }
		int32 BeginDestroyCount(const FString& Name) const
		{
			int32 Count = 0;
			for (const FString& Logged : UTestGCNode::BeginDestroyLog)
			{
				Count += Logged == Name ? 1 : 0;
			}
			return Count;
		}

		UTestGCNode* Holder = nullptr;
	};

	struct FReferenceCase
	{
		const char* Label;
		// Receives the holder first and the target second, and stores the target in one kind of
		// reference.
		std::function<void(UTestGCNode*, UObject*)> Link;
		bool bKeepsAlive;
	};
}

TEST_F(FGarbageCollectionTest, ReflectedStrongReferencesKeepObjectsAlive)
{
	// The array row puts a null in front of the target, so marking has to step over empty slots.
	// The last row links nothing and proves that a target dies without help, which gives the other
	// rows their meaning.
	const FReferenceCase Cases[] = {
		{"object pointer", [](UTestGCNode* H, UObject* T) { H->Ref = T; }, true},
		{"raw pointer", [](UTestGCNode* H, UObject* T) { H->RawRef = T; }, true},
		{"inside a struct", [](UTestGCNode* H, UObject* T) { H->Inner.Ref = T; }, true},
		{"array element", [](UTestGCNode* H, UObject* T) { H->List.Add(nullptr); H->List.Add(T); }, true},
		{"map value", [](UTestGCNode* H, UObject* T) { H->Named.Add(TEXT("key"), T); }, true},
		{"set element", [](UTestGCNode* H, UObject* T) { H->Members.Add(T); }, true},
		{"AddReferencedObjects", [](UTestGCNode* H, UObject* T) { H->Unreflected = T; }, true},
		{"weak pointer", [](UTestGCNode* H, UObject* T) { H->Weak = T; }, false},
		{"soft pointer", [](UTestGCNode* H, UObject* T) { H->Soft = T; }, false},
		{"nothing", [](UTestGCNode*, UObject*) {}, false},
	};
	for (const FReferenceCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		UTestGCNode* Target = NewTarget();
		// The reference chain is two deep, so marking must go through the target's own properties too.
		UTestGCNode* Leaf = NewTarget();
		Target->Ref = Leaf;
		// Copied now, because the target may be destroyed by the time the log is searched.
		const FString TargetName = Target->GetName();
		TWeakObjectPtr<UTestGCNode> WeakTarget = Target;
		TWeakObjectPtr<UTestGCNode> WeakLeaf = Leaf;
		Case.Link(Holder, Target);

		CollectGarbage();

		EXPECT_EQ(WeakTarget.IsValid(), Case.bKeepsAlive);
		EXPECT_EQ(WeakLeaf.IsValid(), Case.bKeepsAlive);
		EXPECT_EQ(BeginDestroyCount(TargetName), Case.bKeepsAlive ? 0 : 1);
		// Clears every strong slot whichever one the case used, so nothing carries over to the
		// next row. The weak and soft pointers can stay, as they hold nothing.
		Holder->Ref = nullptr;
		Holder->RawRef = nullptr;
		Holder->Inner.Ref = nullptr;
		Holder->List.Empty();
		Holder->Named.Empty();
		Holder->Members.Empty();
		Holder->Unreflected = nullptr;
		CollectGarbage();
		EXPECT_FALSE(WeakTarget.IsValid());
		// A target that died in the first collection must still count 1 here, not 2; one that was
		// kept goes from 0 to 1.
		EXPECT_EQ(BeginDestroyCount(TargetName), 1) << "BeginDestroy runs exactly once";
	}
}

TEST_F(FGarbageCollectionTest, RootsDefaultsAndKeepFlagsSurvive)
{
	UTestGCNode* Rooted = NewTarget();
	Rooted->AddToRoot();
	UTestGCNode* Standalone = NewTarget();
	Standalone->SetFlags(RF_Standalone);
	UTestGCNode* Kept = NewTarget();
	Kept->SetFlags(RF_Transactional);
	TWeakObjectPtr<UTestGCNode> WeakRooted = Rooted;
	TWeakObjectPtr<UTestGCNode> WeakStandalone = Standalone;
	TWeakObjectPtr<UTestGCNode> WeakKept = Kept;
	const UTestGCNode* Defaults = GetDefault<UTestGCNode>();

	// Only RF_Transactional is passed, yet the standalone object must survive too: RF_Standalone
	// protects without being named, while Kept lives only because of this argument.
	CollectGarbage(RF_Transactional);
	EXPECT_TRUE(WeakRooted.IsValid());
	EXPECT_TRUE(WeakStandalone.IsValid());
	EXPECT_TRUE(WeakKept.IsValid());
	EXPECT_EQ(GetDefault<UTestGCNode>(), Defaults);
	EXPECT_TRUE(IsValid(GetTransientPackage()));

	CollectGarbage();
	EXPECT_FALSE(WeakKept.IsValid()) << "keep flags apply to that collection only";
	Rooted->RemoveFromRoot();
	Standalone->ClearFlags(RF_Standalone);
	CollectGarbage();
	EXPECT_FALSE(WeakRooted.IsValid());
	EXPECT_FALSE(WeakStandalone.IsValid());
}

TEST_F(FGarbageCollectionTest, GarbageIsCollectedAndReferencesToItCleared)
{
	UTestGCNode* Target = NewTarget();
	Holder->Ref = Target;
	Holder->RawRef = Target;
	Holder->List.Add(Target);
	Holder->Named.Add(TEXT("key"), Target);
	Holder->Inner.Ref = Target;
	TWeakObjectPtr<UTestGCNode> Weak = Target;
	// Five strong references point at the target, and the mark must win over all of them.
	Target->MarkAsGarbage();
	EXPECT_FALSE(Weak.IsValid()) << "garbage reads null through weak pointers";
	// Passing true also returns objects marked as garbage, which shows that the target still
	// exists until the collection runs.
	EXPECT_EQ(Weak.Get(true), Target);

	CollectGarbage();

	EXPECT_EQ(Weak.Get(true), nullptr);
	EXPECT_EQ(Holder->Ref, nullptr);
	EXPECT_EQ(Holder->RawRef, nullptr);
	// The element is set to null but not removed, so the array keeps its length of 1 and indices
	// stay stable.
	EXPECT_EQ(Holder->List, TArray<TObjectPtr<UObject>>{nullptr});
	EXPECT_EQ(Holder->Named.FindRef(TEXT("key")), nullptr);
	EXPECT_EQ(Holder->Inner.Ref, nullptr);
}

TEST_F(FGarbageCollectionTest, OutersLiveAsLongAsWhatIsInsideThem)
{
	UTestGCNode* Outer = NewTarget();
	UTestGCNode* Inner = NewObject<UTestGCNode>(Outer);
	UTestGCNode* Sibling = NewObject<UTestGCNode>(Outer);
	TWeakObjectPtr<UTestGCNode> WeakOuter = Outer;
	TWeakObjectPtr<UTestGCNode> WeakSibling = Sibling;
	// Only Inner is referenced. Outer survives because Inner sits in it, while Sibling has the
	// same outer but no reference of its own.
	Holder->Ref = Inner;

	CollectGarbage();
	EXPECT_TRUE(WeakOuter.IsValid()) << "kept by the reachable object inside it";
	EXPECT_FALSE(WeakSibling.IsValid()) << "what is inside an object is not kept by it";

	Holder->Ref = nullptr;
	CollectGarbage();
	EXPECT_FALSE(WeakOuter.IsValid());
}

TEST_F(FGarbageCollectionTest, ExternalReferencersKeepObjectsAlive)
{
	// FGCObject registers itself on construction and unregisters on destruction, so the reference
	// counts exactly as long as External is in scope.
	struct FHolder : public FGCObject
	{
		TObjectPtr<UTestGCNode> Object;
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
		FString GetReferencerName() const override { return TEXT("FHolder"); }
	};
	TWeakObjectPtr<UTestGCNode> Weak;
	{
		FHolder External;
		External.Object = NewTarget();
		Weak = External.Object;
		CollectGarbage();
		EXPECT_TRUE(Weak.IsValid());
	}
	CollectGarbage();
	EXPECT_FALSE(Weak.IsValid()) << "the referencer is gone";

	// Does the same without a class of its own: the pointer holds the object until Reset.
	TStrongObjectPtr<UTestGCNode> Strong(NewTarget());
	Weak = Strong.Get();
	CollectGarbage();
	EXPECT_TRUE(Weak.IsValid());
	Strong.Reset();
	CollectGarbage();
	EXPECT_FALSE(Weak.IsValid());
}

TEST_F(FGarbageCollectionTest, CyclesWithoutARootAreCollected)
{
	UTestGCNode* A = NewTarget();
	UTestGCNode* B = NewTarget();
	// Each node is referenced by the other, so plain reference counting would never free them;
	// marking from the roots reaches neither.
	A->Ref = B;
	B->Ref = A;
	TWeakObjectPtr<UTestGCNode> WeakA = A;
	TWeakObjectPtr<UTestGCNode> WeakB = B;
	CollectGarbage();
	EXPECT_FALSE(WeakA.IsValid());
	EXPECT_FALSE(WeakB.IsValid());
}

TEST_F(FGarbageCollectionTest, CollectionIsAnnouncedBeforeAndAfter)
{
	TWeakObjectPtr<UTestGCNode> Doomed = NewTarget();
	TArray<FString> Seen;
	const FDelegateHandle Pre = FCoreUObjectDelegates::GetPreGarbageCollectDelegate().AddLambda(
		[&] { Seen.Add(Doomed.IsValid() ? TEXT("pre: alive") : TEXT("pre: gone")); });
	const FDelegateHandle Post = FCoreUObjectDelegates::GetPostGarbageCollect().AddLambda(
		[&] { Seen.Add(Doomed.IsValid() ? TEXT("post: alive") : TEXT("post: gone")); });
	CollectGarbage();
	// Both lambdas capture locals by reference, and TearDown collects again after those are gone,
	// so the handlers must be removed before the test returns.
	FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Remove(Pre);
	FCoreUObjectDelegates::GetPostGarbageCollect().Remove(Post);
	EXPECT_EQ(FString::Join(Seen, TEXT(", ")), FString(TEXT("pre: alive, post: gone")));
}

TEST_F(FGarbageCollectionTest, ExitDestroysEveryObjectButTheReflectionTypes)
{
	// In a child process: exit takes every object of the process with it.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child reports through its exit code: 0 if every check held, 1 otherwise. Rooting gives
	// no protection here, so both the rooted node and Holder must go. GetDefaultObject(false) asks
	// for the default object without creating one, which would hide that it was destroyed.
	EXPECT_EXIT(
		{
			UTestGCNode* Rooted = NewTarget();
			Rooted->AddToRoot();
			const FString RootedName = Rooted->GetName();
			TWeakObjectPtr<UTestGCNode> WeakRooted = Rooted;
			TWeakObjectPtr<UTestGCNode> WeakHolder = Holder;
			GetDefault<UTestGCNode>();

			StaticExit();

			bool bOk = !WeakRooted.IsValid() && !WeakHolder.IsValid() && BeginDestroyCount(RootedName) == 1 &&
				UTestGCNode::StaticClass()->GetDefaultObject(false) == nullptr && IsValid(UTestGCNode::StaticClass()) &&
				IsValid(GetTransientPackage());
			// The object system works on after exit, as a new engine start needs.
			bOk = bOk && NewTarget() != nullptr && GetDefault<UTestGCNode>() != nullptr;
			std::exit(bOk ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}
