/*
 * Pins down how native delegates bind, call and let go of their targets, for single, multicast and
 * thread-safe multicast kinds. Listeners append numbers to a shared log or build a number from
 * their arguments, so one comparison shows who was called, in what order and with what. Much of
 * the file is about lifetime: targets that die before a call, and listeners that unbind, clear or
 * destroy the delegate while it is running. Bindings to shared pointers and UObjects must go quiet
 * by themselves, whereas raw bindings here rely on locals that outlive the delegate's use.
 */
#include "CoreMinimal.h"
#include "DelegateTestTypes.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

DECLARE_DELEGATE_RetVal_TwoParams(int32, FCombine, int32, int32);
DECLARE_DELEGATE_OneParam(FFillText, FString&);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnValue, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnFill, FString&);
DECLARE_TS_MULTICAST_DELEGATE_OneParam(FOnValueTS, int32);

namespace
{
	/** Listener whose calls are recorded by tag, so order and skips are visible. */
	struct FRecorder : TSharedFromThis<FRecorder>
	{
		// Keeps a reference to the log, so the vector has to outlive the recorder.
		FRecorder(std::vector<int32>& InLog, int32 InTag) : Log(InLog), Tag(InTag) {}

		// Tag and value share one number: tag 2 called with 7 logs 207.
		void OnValue(int32 Value) { Log.push_back(Tag * 100 + Value); }
		// Each input gets its own decimal digit, so swapped arguments change the result: tag 2
		// with 1, 2 and payload 3 gives 2123.
		int32 Combine(int32 A, int32 B, int32 Payload) const { return Tag * 1000 + A * 100 + B * 10 + Payload; }

		std::vector<int32>& Log;
		int32 Tag;
	};

	int32 CombineStatic(int32 A, int32 B, int32 Payload) { return A * 100 + B * 10 + Payload; }
}

TEST(Delegate, EveryBindingKindPassesArgumentsThenPayload)
{
	std::vector<int32> Log;
	FRecorder Raw(Log, 1);
	const TSharedRef<FRecorder> Shared = MakeShared<FRecorder>(Log, 2);

	struct FCase { const char* Name; FCombine Delegate; int32 Expected; };
	// The payload 3 is stored at binding and arrives after the call arguments 1 and 2. The
	// SharedFromThis row passes a plain pointer, which works because FRecorder derives from
	// TSharedFromThis. The SPLambda row has no payload and just adds 1 + 2.
	const FCase Cases[] = {
		{"Static", FCombine::CreateStatic(&CombineStatic, 3), 123},
		{"Lambda", FCombine::CreateLambda([](int32 A, int32 B, int32 P) { return A * 100 + B * 10 + P; }, 3), 123},
		{"Raw", FCombine::CreateRaw(&Raw, &FRecorder::Combine, 3), 1123},
		{"SharedRef", FCombine::CreateSP(Shared, &FRecorder::Combine, 3), 2123},
		{"SharedFromThis", FCombine::CreateSP(&Shared.Get(), &FRecorder::Combine, 3), 2123},
		{"SPLambda", FCombine::CreateSPLambda(Shared, [](int32 A, int32 B) { return A + B; }), 3},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Execute needs a bound target, so a failed binding has to end the test here.
		ASSERT_TRUE(Case.Delegate.IsBound());
		EXPECT_TRUE(Case.Delegate.GetHandle().IsValid());
		EXPECT_EQ(Case.Delegate.Execute(1, 2), Case.Expected);
	}
}

TEST(Delegate, UnboundDelegateReportsNothingBound)
{
	FSimpleDelegate Delegate;
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.GetHandle().IsValid());
	EXPECT_FALSE(Delegate.ExecuteIfBound());

	int32 Calls = 0;
	Delegate.BindLambda([&Calls] { ++Calls; });
	EXPECT_TRUE(Delegate.ExecuteIfBound());
	Delegate.Unbind();
	EXPECT_FALSE(Delegate.ExecuteIfBound());
	// The calls before binding and after Unbind must not reach the lambda, which leaves the one in
	// between.
	EXPECT_EQ(Calls, 1);
}

TEST(Delegate, ReferenceParametersReachTheTarget)
{
	FFillText Single;
	// Appends instead of assigning, so the final text shows that every target worked on the same
	// string and in which order.
	Single.BindLambda([](FString& Out) { Out += TEXT("a"); });
	FOnFill Multi;
	Multi.AddLambda([](FString& Out) { Out += TEXT("b"); });
	Multi.AddLambda([](FString& Out) { Out += TEXT("c"); });

	FString Text;
	Single.Execute(Text);
	Multi.Broadcast(Text);
	EXPECT_EQ(Text, FString(TEXT("abc")));
}

TEST(Delegate, SharedPointerBindingDiesWithItsObject)
{
	std::vector<int32> Log;
	TSharedPtr<FRecorder> Shared = MakeShared<FRecorder>(Log, 1);
	TDelegate<void(int32)> Single = TDelegate<void(int32)>::CreateSP(Shared, &FRecorder::OnValue);
	FOnValue Multi;
	Multi.AddSP(Shared.ToSharedRef(), &FRecorder::OnValue);
	// The lambda captures the log and not Shared. Capturing the shared pointer would keep the
	// object alive and defeat the test.
	Multi.AddSPLambda(Shared, [&Log](int32 Value) { Log.push_back(Value); });
	EXPECT_TRUE(Multi.IsBoundToObject(Shared.Get()));

	// Drops the only strong reference. The three bindings hold weak ones, so they expire here.
	Shared.Reset();

	EXPECT_FALSE(Single.IsBound());
	EXPECT_FALSE(Single.ExecuteIfBound(1));
	EXPECT_FALSE(Multi.IsBound());
	Multi.Broadcast(2);
	EXPECT_TRUE(Log.empty());
}

TEST(Delegate, UObjectBindingsStopOnceTheObjectDies)
{
	for (const FDelegateTestDeath& Death : DelegateTestDeaths)
	{
		SCOPED_TRACE(Death.Name);
		// Taking the log also empties it, which keeps text from an earlier round out of the
		// comparisons below.
		TakeDelegateTestLog();
		// The strong pointer carries the survivor through a garbage collection. Doomed
		// deliberately has none.
		TStrongObjectPtr<UDelegateTestListener> Survivor(NewObject<UDelegateTestListener>());
		Survivor->Tag = TEXT("S");
		UDelegateTestListener* Doomed = NewObject<UDelegateTestListener>();
		Doomed->Tag = TEXT("D");

		using FValueDelegate = TDelegate<void(int32)>;
		const FValueDelegate Single = FValueDelegate::CreateUObject(Doomed, &UDelegateTestListener::OnValue);
		// The lambda captures a bare pointer, so it is the weak check on Doomed that keeps the
		// body from running once the object is dead.
		const FValueDelegate WeakLambda = FValueDelegate::CreateWeakLambda(Doomed, [Doomed](int32 Value) { Doomed->Record(TEXT("Lambda"), Value); });
		FOnValue Multi;
		Multi.AddUObject(Doomed, &UDelegateTestListener::OnValue);
		Multi.AddWeakLambda(Doomed, [Doomed](int32 Value) { Doomed->Record(TEXT("Lambda"), Value); });
		Multi.AddUObject(Survivor.Get(), &UDelegateTestListener::OnValue);
		EXPECT_EQ(Single.GetUObject(), Doomed);
		EXPECT_TRUE(Multi.IsBoundToObject(Doomed));
		Multi.Broadcast(1);
		EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("D.OnValue:1,D.Lambda:1,S.OnValue:1")));

		// Doomed may not point to a live object after this, so the test passes it on as a lookup
		// key and does not dereference it.
		KillDelegateTestObject(Doomed, Death);

		EXPECT_FALSE(Single.IsBound());
		EXPECT_FALSE(WeakLambda.IsBound());
		EXPECT_FALSE(Single.ExecuteIfBound(2));
		EXPECT_FALSE(WeakLambda.ExecuteIfBound(2));
		EXPECT_FALSE(Multi.IsBoundToObject(Doomed));
		Multi.Broadcast(2);
		EXPECT_EQ(TakeDelegateTestLog(), FString(TEXT("S.OnValue:2")));
	}
}

TEST(Delegate, SharedObjectLivesUntilItsCallReturns)
{
	struct FSelfReleasing
	{
		TSharedPtr<FSelfReleasing>* Owner = nullptr;
		FString* Out = nullptr;
		FString Text = TEXT("alive");

		void OnCall()
		{
			// The delegate has to hold a strong reference for the length of the call. Without it
			// this reset would destroy the object, and the next line would read a dead member.
			Owner->Reset();   // the last outside reference goes away mid-call
			*Out = Text;
		}
	};
	FString Out;
	TSharedPtr<FSelfReleasing> Owner = MakeShared<FSelfReleasing>();
	// Points the object at the local variable that owns it, so OnCall can release its own owner.
	Owner->Owner = &Owner;
	Owner->Out = &Out;
	const FSimpleDelegate Delegate = FSimpleDelegate::CreateSP(Owner, &FSelfReleasing::OnCall);
	EXPECT_TRUE(Delegate.ExecuteIfBound());
	EXPECT_EQ(Out, FString(TEXT("alive")));
	EXPECT_FALSE(Delegate.IsBound());
}

TEST(Delegate, TargetMayUnbindItsOwnDelegateWhileRunning)
{
	FSimpleDelegate Delegate;
	FString Captured;
	// Text is captured by value and lives inside the stored lambda, so freeing the lambda during
	// Unbind would leave the read below dangling.
	Delegate.BindLambda([&Delegate, &Captured, Text = FString(TEXT("captured"))]
	{
		Delegate.Unbind();
		Captured = Text;   // the lambda's own state must outlive the unbind
	});
	Delegate.Execute();
	EXPECT_EQ(Captured, FString(TEXT("captured")));
	EXPECT_FALSE(Delegate.IsBound());
}

TEST(MulticastDelegate, CallsInOrderBoundAndAddsDuplicates)
{
	std::vector<int32> Log;
	FRecorder First(Log, 1), Second(Log, 2);
	FOnValue Delegate;
	EXPECT_FALSE(Delegate.IsBound());
	Delegate.AddRaw(&First, &FRecorder::OnValue);
	Delegate.AddRaw(&Second, &FRecorder::OnValue);
	Delegate.AddRaw(&First, &FRecorder::OnValue);
	// Here the payload is the log pointer, passed after the value. The lambda captures nothing, so
	// it converts to a plain function pointer.
	Delegate.AddStatic([](int32 Value, std::vector<int32>* Out) { Out->push_back(Value); }, &Log);
	Delegate.Broadcast(7);
	EXPECT_EQ(Log, (std::vector<int32>{107, 207, 107, 7}));
}

TEST(MulticastDelegate, HandlesRemoveExactlyTheirBinding)
{
	std::vector<int32> Log;
	FRecorder Recorder(Log, 1);
	FOnValue Delegate;
	const FDelegateHandle A = Delegate.AddRaw(&Recorder, &FRecorder::OnValue);
	const FDelegateHandle B = Delegate.AddRaw(&Recorder, &FRecorder::OnValue);
	EXPECT_TRUE(A.IsValid());
	// Same object and same method, yet each binding has its own handle, so removing A leaves B in
	// place.
	EXPECT_NE(A, B);

	EXPECT_TRUE(Delegate.Remove(A));
	EXPECT_FALSE(Delegate.Remove(A));
	EXPECT_FALSE(Delegate.Remove(FDelegateHandle()));
	Delegate.Broadcast(1);
	EXPECT_EQ(Log.size(), 1u);

	// Resetting a copy clears that handle value alone. It does not unbind anything.
	FDelegateHandle Reset = B;
	Reset.Reset();
	EXPECT_FALSE(Reset.IsValid());
	EXPECT_FALSE(Delegate.Add(FOnValue::FDelegate()).IsValid());   // an unbound delegate adds nothing
	const FOnValue::FDelegate Bound = FOnValue::FDelegate::CreateRaw(&Recorder, &FRecorder::OnValue);
	// The handle belongs to the delegate from its creation, and Add hands back that same one.
	EXPECT_EQ(Delegate.Add(Bound), Bound.GetHandle());
}

TEST(MulticastDelegate, RemoveAllTakesEveryBindingOfTheObject)
{
	std::vector<int32> Log;
	FRecorder Raw(Log, 1), Other(Log, 2);
	const TSharedRef<FRecorder> Shared = MakeShared<FRecorder>(Log, 3);
	FOnValue Delegate;
	Delegate.AddRaw(&Raw, &FRecorder::OnValue);
	Delegate.AddRaw(&Other, &FRecorder::OnValue);
	Delegate.AddRaw(&Raw, &FRecorder::OnValue);
	Delegate.AddSP(Shared, &FRecorder::OnValue);

	EXPECT_EQ(Delegate.RemoveAll(&Raw), 2);
	EXPECT_EQ(Delegate.RemoveAll(&Shared.Get()), 1);
	EXPECT_FALSE(Delegate.IsBoundToObject(&Raw));
	Delegate.Broadcast(0);
	// The surviving recorder has tag 2 and receives 0, hence 200.
	EXPECT_EQ(Log, (std::vector<int32>{200}));
}

TEST(MulticastDelegate, BroadcastRunsOverASnapshot)
{
	FOnValue Delegate;
	std::vector<int32> Log;
	FDelegateHandle Later;
	FDelegateHandle Self;
	// Captures by reference because Later and Self are assigned after this lambda is made. Copies
	// would hold invalid handles and remove nothing.
	Delegate.AddLambda([&](int32 Round)
	{
		Log.push_back(1);
		// Limits the changes to the first round. Otherwise the second round would add another
		// listener.
		if (Round == 1)
		{
			Delegate.AddLambda([&Log](int32) { Log.push_back(4); });   // waits for the next broadcast
			Delegate.Remove(Later);                                       // not yet reached: never called
		}
	});
	Self = Delegate.AddLambda([&](int32) { Log.push_back(2); Delegate.Remove(Self); });
	Later = Delegate.AddLambda([&Log](int32) { Log.push_back(3); });

	Delegate.Broadcast(1);
	EXPECT_EQ(Log, (std::vector<int32>{1, 2}));
	Log.clear();
	Delegate.Broadcast(2);
	// The second listener removed itself in round one and the third was removed before its turn,
	// which leaves the first and the late addition.
	EXPECT_EQ(Log, (std::vector<int32>{1, 4}));
}

TEST(MulticastDelegate, ListenerMayClearOrDestroyTheDelegate)
{
	struct FCase { const char* Name; bool bDestroy; };
	const FCase Cases[] = {{"Clear", false}, {"Destroy", true}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		auto Delegate = std::make_unique<FOnValue>();
		std::vector<int32> Log;
		Delegate->AddLambda([&, Text = FString(TEXT("kept"))](int32)
		{
			// Runs in the middle of Broadcast, so Broadcast must not touch the delegate's members
			// afterwards without checking that it still exists.
			Case.bDestroy ? Delegate.reset() : Delegate->Clear();
			Log.push_back(Text == FString(TEXT("kept")) ? 1 : -1);   // own captures survive either way
		});
		Delegate->AddLambda([&Log](int32) { Log.push_back(2); });
		// In the destroy case this pointer dangles once Broadcast returns, so it is not used
		// again.
		FOnValue* Raw = Delegate.get();
		Raw->Broadcast(0);
		EXPECT_EQ(Log, (std::vector<int32>{1}));
		EXPECT_EQ(Delegate == nullptr, Case.bDestroy);
	}
}

TEST(MulticastDelegate, CopiesAreIndependent)
{
	std::vector<int32> Log;
	FRecorder Recorder(Log, 1);
	FOnValue Original;
	const FDelegateHandle Handle = Original.AddRaw(&Recorder, &FRecorder::OnValue);
	FOnValue Copy = Original;
	// A copy keeps the handles of its source, so the original's handle finds the binding here
	// while the original keeps its own.
	EXPECT_TRUE(Copy.Remove(Handle));
	Original.Broadcast(0);
	Copy.Broadcast(0);
	EXPECT_EQ(Log, (std::vector<int32>{100}));
}

TEST(MulticastDelegate, ThreadSafeVariantToleratesConcurrentUse)
{
	FOnValueTS Delegate;
	std::atomic<int32> Calls = 0;
	constexpr int32 Threads = 4, PerThread = 200;
	std::vector<std::thread> Workers;
	for (int32 T = 0; T < Threads; ++T)
	{
		Workers.emplace_back([&]
		{
			for (int32 I = 0; I < PerThread; ++I)
			{
				// Threads add, broadcast and remove on one delegate at once. The counter is atomic
				// because listeners can run on several threads together.
				const FDelegateHandle Handle = Delegate.AddLambda([&Calls](int32) { ++Calls; });
				Delegate.Broadcast(I);
				Delegate.Remove(Handle);
			}
		});
	}
	for (std::thread& Worker : Workers)
	{
		// All workers must finish before the checks, and before the locals they capture go out of
		// scope.
		Worker.join();
	}
	EXPECT_FALSE(Delegate.IsBound());
	// The bound is 4 * 200 = 800. The count can be higher, since a broadcast may also reach
	// listeners that other threads have added at that moment.
	EXPECT_GE(Calls.load(), Threads * PerThread);   // each broadcast reaches at least its own listener
}
