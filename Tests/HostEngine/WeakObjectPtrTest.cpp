/*
 * Checks that weak pointers stop resolving once their object is collected or marked as garbage,
 * and that they stay null when a new object takes over the old index in the global object array.
 * Objects that a test does not root are held by weak or raw pointers alone, so CollectGarbage
 * destroys them and the raw pointers must not be dereferenced afterwards.
 */
#include "ObjectTestTypes.h"

#include "UObject/UObjectArray.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

TEST(WeakObjectPtr, ReadsNullOnceTheObjectIsCollected)
{
	UTestGCNode* Object = NewObject<UTestGCNode>();
	TWeakObjectPtr<UTestGCNode> Weak = Object;
	FWeakObjectPtr Untyped = Object;
	EXPECT_EQ(Weak.Get(), Object);
	EXPECT_EQ(Weak->GetName(), Object->GetName());
	EXPECT_TRUE(Weak);
	EXPECT_FALSE(Weak.IsStale());

	CollectGarbage();

	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_EQ(Untyped.Get(), nullptr);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_TRUE(Weak.IsStale());
	EXPECT_FALSE(TWeakObjectPtr<UTestGCNode>().IsStale()) << "never set is not stale";
	EXPECT_TRUE(TWeakObjectPtr<UTestGCNode>().IsExplicitlyNull());
}

TEST(WeakObjectPtr, AReusedSlotDoesNotRevive)
{
	// Creates the class default object up front so it cannot take an index between the two objects
	// below; the collection then clears leftovers before the index is recorded.
	GetDefault<UTestGCNode>();
	CollectGarbage();
	UTestGCNode* Object = NewObject<UTestGCNode>();
	const int32 Index = GUObjectArray.ObjectToIndex(Object);
	TWeakObjectPtr<UTestGCNode> Weak = Object;
	CollectGarbage();
	// The most recently freed slot is reused first.
	UTestGCNode* Successor = NewObject<UTestGCNode>();
	Successor->AddToRoot();
	EXPECT_EQ(GUObjectArray.ObjectToIndex(Successor), Index);
	// The index is the same, but a weak pointer also stores a serial number, and the successor's
	// differs.
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_NE(Weak, TWeakObjectPtr<UTestGCNode>(Successor));
	Successor->RemoveFromRoot();
}

TEST(WeakObjectPtr, GarbageReadsNullUnlessAsked)
{
	UTestGCNode* Object = NewObject<UTestGCNode>();
	Object->AddToRoot();
	TWeakObjectPtr<UTestGCNode> Weak = Object;
	Object->MarkAsGarbage();
	EXPECT_EQ(Weak.Get(), nullptr);
	// Passing true lets Get return an object that is marked as garbage but not yet destroyed.
	EXPECT_EQ(Weak.Get(true), Object);
	EXPECT_TRUE(Weak.IsStale());
	// With false, the garbage mark alone does not make the pointer stale, since the object still
	// exists.
	EXPECT_FALSE(Weak.IsStale(false));
	Object->ClearGarbage();
	EXPECT_EQ(Weak.Get(), Object);
	Object->RemoveFromRoot();
}

TEST(WeakObjectPtr, ComparesAndHashesByObject)
{
	UTestGCNode* A = NewObject<UTestGCNode>();
	UTestGCNode* B = NewObject<UTestGCNode>();
	TWeakObjectPtr<UTestGCNode> WeakA = A;
	TWeakObjectPtr<UObject> AsObject = WeakA;
	EXPECT_EQ(WeakA, TWeakObjectPtr<UTestGCNode>(A));
	EXPECT_EQ(AsObject, WeakA);
	EXPECT_NE(WeakA, TWeakObjectPtr<UTestGCNode>(B));
	EXPECT_EQ(WeakA, A);

	TMap<TWeakObjectPtr<UTestGCNode>, int32> ByObject;
	ByObject.Add(A, 1);
	ByObject.Add(B, 2);
	EXPECT_EQ(ByObject.FindRef(TWeakObjectPtr<UTestGCNode>(B)), 2);

	CollectGarbage();
	EXPECT_EQ(WeakA, TWeakObjectPtr<UTestGCNode>()) << "every pointer that reads null is equal";
}
