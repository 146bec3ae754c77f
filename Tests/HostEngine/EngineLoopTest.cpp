/*
 * Runs an engine inside gtest and checks what shows on its outside: log lines, on-screen messages,
 * world contexts, garbage collection, ticking, start and exit. The tests take the running engine,
 * its parameters and the game world from FEngineFixture and move game time forward by hand through
 * Engine, so expiry and intervals can be checked at exact moments. Results are read back through
 * globals such as GEngine and GIsEditor, which change when the engine exits or starts again. A
 * derived fixture alters the start parameters to cover editor mode.
 */
#include "EngineFixture.h"
#include "EngineTestTypes.h"
#include "Internationalization/Internationalization.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "Kismet/KismetInternationalizationLibrary.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Logging/HostEngineLog.h"
#include "Modules/ModuleManager.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

using FEngineLoopTest = FEngineFixture;

TEST_F(FEngineLoopTest, PrintStringLogsWithItsSourceAndShowsOnScreen)
{
	struct FCase
	{
		const char* Name;
		bool bWithContext;
		bool bToScreen;
		bool bToLog;
		// Null marks the case in which nothing may be logged at Log verbosity.
		const TCHAR* ExpectedLine;
	};
	const FCase Cases[] = {
		{"screen and log", true, true, true, TEXT("LogBlueprintUserMessages: [GameWorld] Hello")},
		{"log only", true, false, true, TEXT("LogBlueprintUserMessages: [GameWorld] Hello")},
		{"screen only: the line goes to Verbose", true, true, false, nullptr},
		{"no context", false, true, true, TEXT("LogBlueprintUserMessages: [None] Hello")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// One engine serves the whole loop, so a message left by the previous case would spoil the
		// count below.
		GEngine->ClearOnScreenDebugMessages();
		// Declared inside the loop so that a line logged by an earlier case can't satisfy this
		// one.
		FLogCapture Log;
		UKismetSystemLibrary::PrintString(Case.bWithContext ? GetGameWorld() : nullptr, TEXT("Hello"), Case.bToScreen, Case.bToLog);
		if (Case.ExpectedLine)
		{
			EXPECT_TRUE(Log.ContainsLine(Case.ExpectedLine)) << Log.GetFormattedLines().Num();
		}
		else
		{
			EXPECT_EQ(Log.Num(ELogVerbosity::Log), 0);
		}
		// Without a key the message goes to the priority list. The assertion also guards the
		// access to element 0.
		ASSERT_EQ(GEngine->PriorityScreenMessages.Num(), Case.bToScreen ? 1 : 0);
		if (Case.bToScreen)
		{
			const FScreenMessageString& Message = GEngine->PriorityScreenMessages[0];
			EXPECT_EQ(Message.ScreenMessage, FString(TEXT("Hello")));
			// The default color is given in linear space but stored as sRGB bytes, hence
			// ToFColor(true).
			EXPECT_EQ(Message.DisplayColor, FLinearColor(0.0f, 0.66f, 1.0f).ToFColor(true));
			EXPECT_FLOAT_EQ(Message.TimeToDisplay, 2.f);
		}
	}
}

TEST_F(FEngineLoopTest, OnScreenMessagesReplaceByKeyAndExpireWithGameTime)
{
	// Key -1 means no key: such messages pile up instead of replacing each other, newest on top.
	// The third passes false and goes to the end, so the order becomes second, first, bottom.
	GEngine->AddOnScreenDebugMessage(-1, 1.f, FColor::Red, TEXT("first"));
	GEngine->AddOnScreenDebugMessage(-1, 3.f, FColor::Red, TEXT("second"));
	GEngine->AddOnScreenDebugMessage(-1, 3.f, FColor::Red, TEXT("bottom"), false);
	// With a real key there is one entry per key. The second call replaces text, color and
	// duration, so key 7 lasts 2 seconds and not 1.
	GEngine->AddOnScreenDebugMessage(7, 1.f, FColor::Green, TEXT("keyed"));
	GEngine->AddOnScreenDebugMessage(7, 2.f, FColor::Blue, TEXT("keyed again"));
	// A name given to PrintString acts as a key too. Both calls share one entry, which together
	// with key 7 makes two in ScreenMessages.
	UKismetSystemLibrary::PrintString(GetGameWorld(), TEXT("named"), true, false, FLinearColor::White, 5.f, TEXT("Status"));
	UKismetSystemLibrary::PrintString(GetGameWorld(), TEXT("named again"), true, false, FLinearColor::White, 5.f, TEXT("Status"));

	ASSERT_EQ(GEngine->PriorityScreenMessages.Num(), 3);
	EXPECT_EQ(GEngine->PriorityScreenMessages[0].ScreenMessage, FString(TEXT("second")));
	EXPECT_EQ(GEngine->PriorityScreenMessages[2].ScreenMessage, FString(TEXT("bottom")));
	ASSERT_EQ(GEngine->ScreenMessages.Num(), 2);
	EXPECT_EQ(GEngine->ScreenMessages.FindChecked(7).ScreenMessage, FString(TEXT("keyed again")));
	EXPECT_EQ(GEngine->ScreenMessages.FindChecked(7).DisplayColor, FColor::Blue);

	// Three ticks of 0.5 reach 1.5 seconds: "first" had 1 second and is gone, "second" and
	// "bottom" have 3, and key 7 has half a second left.
	Engine.RunFor(1.5f, 0.5f);
	ASSERT_EQ(GEngine->PriorityScreenMessages.Num(), 2);
	EXPECT_EQ(GEngine->PriorityScreenMessages[0].ScreenMessage, FString(TEXT("second")));
	EXPECT_TRUE(GEngine->OnScreenDebugMessageExists(7));
	Engine.RunFor(0.5f, 0.5f);
	EXPECT_FALSE(GEngine->OnScreenDebugMessageExists(7));
	// This brings the total to 5 seconds, which also ends the named message.
	Engine.RunFor(3.f, 0.5f);
	EXPECT_TRUE(GEngine->PriorityScreenMessages.IsEmpty());
	EXPECT_TRUE(GEngine->ScreenMessages.IsEmpty());
}

TEST_F(FEngineLoopTest, WorldContextsOfEveryKindAndTheWorldOfAnObject)
{
	UWorld* Pie = CreateWorld(EWorldType::PIE);
	UWorld* EditorWorld = CreateWorld(EWorldType::Editor);
	ASSERT_NE(Pie, nullptr);
	EXPECT_TRUE(GIsPlayInEditorWorld);
	// The fixture's game world is the third context.
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 3);
	EXPECT_EQ(GEngine->GetWorldContextFromWorld(Pie)->WorldType, EWorldType::PIE);
	EXPECT_NE(GEngine->GetWorldContextFromWorld(Pie)->ContextHandle, GEngine->GetWorldContextFromWorld(EditorWorld)->ContextHandle);
	EXPECT_TRUE(Pie->IsGameWorld());
	EXPECT_FALSE(EditorWorld->IsGameWorld());
	// A PIE world made later doesn't displace the fixture's world as the current play world.
	EXPECT_EQ(GEngine->GetCurrentPlayWorld(), GetGameWorld());

	// Inner sits in Outer and Outer in the PIE world, so the world has to be found two steps up
	// the outer chain.
	UObject* Outer = NewObject<UTimerTestTarget>(Pie);
	UObject* Inner = NewObject<UTimerTestTarget>(Outer);
	EXPECT_EQ(Inner->GetWorld(), Pie);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(Inner, EGetWorldErrorMode::ReturnNull), Pie);
	EXPECT_EQ(Pie->GetWorld(), Pie);

	FLogCapture Log;
	// Without an outer the object goes to the transient package, so there is no world on its
	// chain.
	UObject* Orphan = NewObject<UTimerTestTarget>();
	EXPECT_EQ(GEngine->GetWorldFromContextObject(Orphan, EGetWorldErrorMode::ReturnNull), nullptr);
	// ReturnNull has to fail silently; the lookup after it asks for the warning through
	// LogAndReturnNull.
	EXPECT_EQ(Log.Num(), 0);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(nullptr, EGetWorldErrorMode::LogAndReturnNull), nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogEngine: Warning: A null object was passed as a world context object to UEngine::GetWorldFromContextObject().")));

	HostEngine::DestroyWorldWithContext(Pie);
	// Destroying the world has to undo both effects of creating it, the flag and the context.
	EXPECT_FALSE(GIsPlayInEditorWorld);
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 2);
}

TEST_F(FEngineLoopTest, GarbageIsCollectedEveryIntervalOfGameTime)
{
	Engine.SetGCInterval(10.f);
	// A weak pointer doesn't keep its object alive, so the first collection takes it. Ticks of 0.5
	// stop at 9.5 seconds, short of the interval, and the single tick after that reaches 10.
	TWeakObjectPtr<UTimerTestTarget> Unreferenced = NewObject<UTimerTestTarget>();
	Engine.RunFor(9.5f, 0.5f);
	EXPECT_TRUE(Unreferenced.IsValid());
	Engine.Tick(0.5f);
	EXPECT_FALSE(Unreferenced.IsValid());
}

TEST_F(FEngineLoopTest, AsyncActionLivesUntilReadyToDestroy)
{
	TWeakObjectPtr<UBlueprintAsyncActionBase> Action = NewObject<UBlueprintAsyncActionBase>();
	// Registration makes the game instance hold the action, which is why it survives the first
	// collection; SetReadyToDestroy gives that hold up.
	Action->RegisterWithGameInstance(GetGameWorld());
	CollectGarbage();
	ASSERT_TRUE(Action.IsValid());
	Action->SetReadyToDestroy();
	CollectGarbage();
	EXPECT_FALSE(Action.IsValid());
}

TEST_F(FEngineLoopTest, TickUntilStopsWhenTheConditionHoldsOrTimeRunsOut)
{
	UWorld* World = GetGameWorld();
	// Four ticks of 0.25 reach 1.0, well within the limit of 5 seconds. Quarters are exact in
	// binary, so the time can be compared without tolerance.
	EXPECT_TRUE(Engine.TickUntil([World] { return World->GetTimeSeconds() >= 1.0; }, 5.f, 0.25f));
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), 1.0);
	// A condition that never holds uses up the limit: 1.0 plus 2.0 makes 3.0.
	EXPECT_FALSE(Engine.TickUntil([] { return false; }, 2.f, 0.5f));
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), 3.0);
	EXPECT_DOUBLE_EQ(Engine.GetElapsedSeconds(), 3.0);
}

TEST_F(FEngineLoopTest, EngineStartsAgainAfterExitButNotTwice)
{
	FHostEngineLoop Second;
	FLogCapture Log;
	// The fixture's engine is still up, so a second one has to refuse to start and say why.
	EXPECT_FALSE(Second.Init(Params));
	EXPECT_TRUE(Log.ContainsMessage(TEXT("an engine is already running")));

	FInternationalization::Get().SetCurrentCulture(TEXT("fr-FR"));
	EXPECT_EQ(UKismetInternationalizationLibrary::GetCurrentCulture(), FString(TEXT("fr-FR")));
	// Gives the world some time to lose; otherwise the zero after the restart would prove nothing.
	// The French culture set above serves the same purpose.
	Engine.RunFor(1.f);
	ASSERT_TRUE(RestartEngine());
	ASSERT_NE(GEngine, nullptr);
	EXPECT_DOUBLE_EQ(GetGameWorld()->GetTimeSeconds(), 0.0);
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 1);
	EXPECT_EQ(FInternationalization::Get().GetCurrentCulture()->GetName(), FString(TEXT("en")));

	Engine.Exit();
	EXPECT_EQ(GEngine, nullptr);
	EXPECT_FALSE(GIsEditor);
}

TEST_F(FEngineLoopTest, TheEnginesOwnModulesStartWithItWhetherTheProgramLinksThemOrNot)
{
	for (const TCHAR* Module : {TEXT("MediaAssets"), TEXT("NavigationSystem"), TEXT("AIModule")})
	{
		SCOPED_TRACE(Module);
		// Asks whether the module is loaded instead of loading it, since LoadModule would hide
		// that it was absent.
		EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(Module));
	}
	// Placed pawns are given this class; without it they stay without a controller in one build and not the other.
	EXPECT_NE(FindObject<UClass>(nullptr, TEXT("/Script/AIModule.AIController")), nullptr);
}

namespace
{
	class FEditorEngineTest : public FEngineFixture
	{
	protected:
		// Runs before the engine starts, as the parameters are read at start.
		void ConfigureEngine(FHostEngineParams& InOutParams) override
		{
			InOutParams.bIsEditor = true;
			InOutParams.bCreateGameWorld = false;
		}
	};
}

TEST_F(FEditorEngineTest, EditorModeSetsGIsEditorWithoutAGameWorld)
{
	EXPECT_TRUE(GIsEditor);
	EXPECT_EQ(GetGameWorld(), nullptr);
	// The editor's own world is the one context.
	ASSERT_EQ(GEngine->GetWorldContexts().Num(), 1);
	EXPECT_EQ(GEngine->GetWorldContexts()[0].WorldType, EWorldType::Editor);
	EXPECT_EQ(GEngine->GetCurrentPlayWorld(), nullptr);
}
