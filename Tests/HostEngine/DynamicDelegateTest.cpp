/*
 * Tests delegates that bind a UObject and a function found by name, both the single kind and the
 * multicast kind. Listeners write their tag, function and value to a shared text log, and each
 * test takes that log and compares it after a broadcast. The tests cover duplicate and unique
 * bindings, removal, dead objects and changes made during a broadcast. The last one checks how the
 * function name is cut out of the text given to the macros.
 */
#include "CoreMinimal.h"
#include "DelegateTestTypes.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

#include <type_traits>

// Reflection recognises dynamic delegate properties by these bases.
static_assert(std::is_base_of_v<FMulticastScriptDelegate, FDelegateTestHit>);
static_assert(std::is_base_of_v<FScriptDelegate, FDelegateTestQuery>);
// A multicast delegate's nested single type has to qualify as well, since it is bound on its own
// and then added to the list.
static_assert(std::is_base_of_v<FScriptDelegate, FDelegateTestHit::FDelegate>);

namespace
{
	class FDynamicDelegateTest : public ::testing::Test
	{
	protected:
		// Stores a strong pointer in the fixture, so the listener survives garbage collection
		// until the test ends. Objects meant to die are created without this helper.
		UDelegateTestListener* MakeListener(const TCHAR* Tag)
		{
			UDelegateTestListener* Listener = NewObject<UDelegateTestListener>();
			Listener->Tag = Tag;
			Kept.Add(TStrongObjectPtr<UDelegateTestListener>(Listener));
			return Listener;
		}

		// The log is shared between tests, so whatever an earlier one left is thrown away first.
		void SetUp() override { TakeDelegateTestLog(); }

		TArray<TStrongObjectPtr<UDelegateTestListener>> Kept;
		FDelegateTestHit OnHit;
	};
}

TEST_F(FDynamicDelegateTest, AddKeepsOrderAndDuplicatesWhileAddUniqueDoesNot)
{
	UDelegateTestListener* A = MakeListener(TEXT("A"));
	UDelegateTestListener* B = MakeListener(TEXT("B"));
	EXPECT_FALSE(OnHit.IsBound());
	OnHit.AddDynamic(A, &UDelegateTestListener::OnHit);
	OnHit.AddDynamic(B, &UDelegateTestListener::OnHit);
	OnHit.AddDynamic(A, &UDelegateTestListener::OnHit);
	// Uniqueness covers object and function together. B with OnHit is already there and is
	// ignored, while A with OnOtherHit is a new pair and is added, which makes four entries.
	OnHit.AddUniqueDynamic(B, &UDelegateTestListener::OnHit);
	OnHit.AddUniqueDynamic(A, &UDelegateTestListener::OnOtherHit);

	EXPECT_TRUE(OnHit.IsBound());
	EXPECT_TRUE(OnHit.IsAlreadyBound(A, &UDelegateTestListener::OnOtherHit));
	EXPECT_FALSE(OnHit.IsAlreadyBound(B, &UDelegateTestListener::OnOtherHit));
	EXPECT_TRUE(OnHit.Contains(B, FName(TEXT("onhit"))));   // names compare ignoring case, as FName does
	OnHit.Broadcast(5, TEXT("test"));
	EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("A.OnHit:5,B.OnHit:5,A.OnHit:5,A.OnOtherHit:5")));
}

TEST_F(FDynamicDelegateTest, RemoveTakesOneBindingAndRemoveAllTakesTheObject)
{
	UDelegateTestListener* A = MakeListener(TEXT("A"));
	UDelegateTestListener* B = MakeListener(TEXT("B"));
	OnHit.AddDynamic(A, &UDelegateTestListener::OnHit);
	OnHit.AddDynamic(A, &UDelegateTestListener::OnHit);
	OnHit.AddDynamic(B, &UDelegateTestListener::OnHit);
	OnHit.AddDynamic(A, &UDelegateTestListener::OnOtherHit);

	// A has OnHit bound twice and loses one of the two, so A.OnHit still appears once in the log.
	OnHit.RemoveDynamic(A, &UDelegateTestListener::OnHit);
	OnHit.RemoveDynamic(B, &UDelegateTestListener::OnOtherHit);   // not bound: nothing happens
	OnHit.Broadcast(1, TEXT(""));
	EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("A.OnHit:1,B.OnHit:1,A.OnOtherHit:1")));

	// Two bindings of A are left at this point, one for each function, and both go.
	EXPECT_EQ(OnHit.RemoveAll(A), 2);
	EXPECT_FALSE(OnHit.IsAlreadyBound(A, &UDelegateTestListener::OnHit));
	OnHit.Broadcast(2, TEXT(""));
	EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("B.OnHit:2")));

	OnHit.Clear();
	EXPECT_FALSE(OnHit.IsBound());
}

TEST_F(FDynamicDelegateTest, DeadObjectsAreSkippedAndForgotten)
{
	for (const FDelegateTestDeath& Death : DelegateTestDeaths)
	{
		SCOPED_TRACE(Death.Name);
		// The loop reuses the fixture's delegate, so each kind of death starts from an empty list.
		OnHit.Clear();
		UDelegateTestListener* Survivor = MakeListener(TEXT("S"));
		// Created without MakeListener, so no strong pointer holds on to it.
		UDelegateTestListener* Doomed = NewObject<UDelegateTestListener>();
		Doomed->Tag = TEXT("D");
		OnHit.AddDynamic(Doomed, &UDelegateTestListener::OnHit);
		OnHit.AddDynamic(Survivor, &UDelegateTestListener::OnHit);
		FDelegateTestQuery Query;
		Query.BindDynamic(Doomed, &UDelegateTestListener::Double);
		FDelegateTestNotify Notify;
		Notify.BindDynamic(Doomed, &UDelegateTestListener::OnValue);

		KillDelegateTestObject(Doomed, Death);

		EXPECT_FALSE(OnHit.IsAlreadyBound(Doomed, &UDelegateTestListener::OnHit));
		EXPECT_FALSE(Query.IsBound());
		// The delegate does not keep its object alive and reports null once the object is dead.
		EXPECT_EQ(Query.GetUObject(), nullptr);
		EXPECT_FALSE(Notify.ExecuteIfBound(3));
		OnHit.Broadcast(3, TEXT(""));
		EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("S.OnHit:3")));
		OnHit.RemoveDynamic(Survivor, &UDelegateTestListener::OnHit);
		// With the survivor removed, a leftover entry for the dead object must not count as bound.
		EXPECT_FALSE(OnHit.IsBound());
	}
}

TEST_F(FDynamicDelegateTest, BroadcastRunsOverASnapshot)
{
	UDelegateTestListener* A = MakeListener(TEXT("A"));
	UDelegateTestListener* B = MakeListener(TEXT("B"));
	UDelegateTestListener* C = MakeListener(TEXT("C"));
	// Runs from inside A's OnHit, so the list changes while it is being broadcast. It runs again
	// in the second round, where removing B does nothing and the unique add finds C already there.
	A->OnHitHook = [this, B, C]
	{
		OnHit.RemoveDynamic(B, &UDelegateTestListener::OnHit);   // not yet reached: never called
		OnHit.AddUniqueDynamic(C, &UDelegateTestListener::OnHit);   // waits for the next broadcast
	};
	C->OnHitHook = [this, C] { OnHit.RemoveDynamic(C, &UDelegateTestListener::OnHit); };
	OnHit.AddDynamic(A, &UDelegateTestListener::OnHit);
	OnHit.AddDynamic(B, &UDelegateTestListener::OnHit);

	OnHit.Broadcast(1, TEXT(""));
	EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("A.OnHit:1")));
	OnHit.Broadcast(2, TEXT(""));
	// C was added in round one and is called in round two, where its own hook then removes it.
	EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("A.OnHit:2,C.OnHit:2")));
}

TEST_F(FDynamicDelegateTest, SingleCastBindsByNameAndReturnsTheResult)
{
	UDelegateTestListener* A = MakeListener(TEXT("A"));
	FDelegateTestQuery Query;
	EXPECT_FALSE(Query.IsBound());
	Query.BindDynamic(A, &UDelegateTestListener::Double);
	EXPECT_TRUE(Query.IsBoundToObject(A));
	EXPECT_EQ(Query.GetFunctionName().ToString(), FString(TEXT("Double")));
	EXPECT_EQ(Query.Execute(21), 42);

	FDelegateTestHit::FDelegate Single;
	Single.BindDynamic(A, &UDelegateTestListener::OnHit);
	OnHit.AddUnique(Single);
	// The second add carries the same object and function, so the broadcast below reaches A once.
	OnHit.AddUnique(Single);
	EXPECT_TRUE(OnHit.Contains(Single));
	OnHit.Broadcast(4, TEXT(""));
	EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("A.OnHit:4")));
}

TEST(DynamicDelegateName, MacroTextIsTrimmedToTheFunctionName)
{
	// The name is what follows the last scope separator, without the ampersand and the surrounding
	// spaces. Text with no separator is used whole.
	const TCHAR* Cases[][2] = {
		{TEXT("&UFoo::OnHit"), TEXT("OnHit")},
		{TEXT("&ThisClass::OnHit"), TEXT("OnHit")},
		{TEXT("& Outer::UFoo :: OnHit "), TEXT("OnHit")},
		{TEXT("OnHit"), TEXT("OnHit")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case[0]);
		EXPECT_EQ(STATIC_FUNCTION_FNAME(Case[0]).ToString(), FString(Case[1]));
	}
}
