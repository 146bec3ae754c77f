// The user-activity subsystem: its pre-processor in front of the application's chain, the idle time on the
// application's clock, and one notification per change of the user's state.
#include "Engine/LocalPlayer.h"
#include "Input/QuorvaneInputSubsystem.h"
#include "Input/QuorvaneUIProcessor.h"
#include "QuorvaneInputTestFixture.h"

namespace
{
	class FQuorvaneInputSubsystemTest : public FQuorvaneInputFixture
	{
	protected:
		/** Plays and listens to player 0's subsystem; null when there is none. */
		UQuorvaneInputSubsystem* PlayAndListen()
		{
			if (Play() == nullptr)
			{
				return nullptr;
			}
			// Relies on World, which Play has just set. The recorder is bound only now, so a
			// change of state during the start of play would not be recorded.
			UQuorvaneInputSubsystem* Subsystem = UQuorvaneInputSubsystem::Get(World);
			if (Subsystem)
			{
				Subsystem->OnUserIsActivatedChange.AddDynamic(Recorder, &UInputEventRecorder::UserActivity);
			}
			return Subsystem;
		}

		void KeyDown() { App().ProcessKeyDownEvent(FKeyEvent(EKeys::SpaceBar, FModifierKeysState(), 0, false, 0, 0)); }
		void KeyUp() { App().ProcessKeyUpEvent(FKeyEvent(EKeys::SpaceBar, FModifierKeysState(), 0, false, 0, 0)); }
	};
}

TEST_F(FQuorvaneInputSubsystemTest, ThePreProcessorIsFirstInTheChainForAsLongAsThePlayerLives)
{
	// Puts another pre-processor into the chain before play starts. Without one, index 0 below
	// would hold the subsystem's processor even if it had been added at the end.
	App().RegisterInputPreProcessor(MakeShared<FQuorvaneUIProcessor>(nullptr));
	const int32 Before = App().GetInputPreProcessors().Num();
	UQuorvaneInputSubsystem* Subsystem = PlayAndListen();
	ASSERT_NE(Subsystem, nullptr);
	const TSharedPtr<FQuorvaneUIProcessor, ESPMode::ThreadSafe> Processor = Subsystem->GetUIProcessor();
	ASSERT_TRUE(Processor.IsValid());
	ASSERT_EQ(App().GetInputPreProcessors().Num(), Before + 1);
	EXPECT_EQ(App().GetInputPreProcessors()[0], Processor);
	EXPECT_STREQ(Processor->GetDebugName(), TEXT("QuorvaneUIPreprocessor"));
	EXPECT_TRUE(Processor->IsDetectionActive()) << "started by the settings";
	// The limit of 300 s is what the idle times in the tests below are built on, such as 301 s to
	// become inactive.
	EXPECT_FLOAT_EQ(Processor->GetDetectionTime(), 300.f);

	// The click still reaches the game: the pre-processor never consumes.
	Controller()->QuorvaneInputComponent->TrackInactiveTimes();
	Recorder->Listen(Controller()->QuorvaneInputComponent);
	Click();
	EXPECT_EQ(Recorder->Lines, TArray<FString>{TEXT("primary")});

	// Ending the session takes the local player with it, and its processor must leave the chain.
	// The one registered by hand stays, so the count returns to Before.
	HostEngine::EndPlaySession();
	EXPECT_EQ(App().GetInputPreProcessors().Num(), Before);
}

TEST_F(FQuorvaneInputSubsystemTest, OnAClockWithALargeBaseTheFirstTickFindsTheUserIdle)
{
	// No input has been noted yet, so the whole clock reading counts as idle time: about 1,000,000
	// s against a limit of 300 s.
	App().SetClockBase(1.0e6);
	UQuorvaneInputSubsystem* Subsystem = PlayAndListen();
	ASSERT_NE(Subsystem, nullptr);
	// Still active, because idle time is judged on a tick and none has run since play started. The
	// mouse move below, by contrast, takes effect at once, without a frame.
	EXPECT_FALSE(Subsystem->IsUserInactive());
	Frame();
	EXPECT_TRUE(Subsystem->IsUserInactive());
	MouseMove(FVector2D(10, 10));
	EXPECT_FALSE(Subsystem->IsUserInactive());
	EXPECT_EQ(Recorder->Lines, (TArray<FString>{TEXT("user inactive"), TEXT("user active")}));
}

TEST_F(FQuorvaneInputSubsystemTest, OneNotificationPerChangeAndOnlyFocusedPressesMovesAndWheelsCount)
{
	UQuorvaneInputSubsystem* Subsystem = PlayAndListen();
	ASSERT_NE(Subsystem, nullptr);
	// The press is the last input that counts. After 200 s and then 101 s the idle time is 301 s,
	// past the limit; had the release counted, it would be only 101 s.
	KeyDown();
	Engine.RunFor(200.f, 1.f);
	KeyUp();
	Engine.RunFor(101.f, 1.f);
	EXPECT_EQ(Recorder->Lines, TArray<FString>{TEXT("user inactive")}) << "the release did not count";
	Engine.RunFor(100.f, 1.f);
	EXPECT_EQ(Recorder->Lines.Num(), 1) << "idle ticks report nothing more";

	// While the application is not active, the move and the key press reach it but must not end
	// the idle state. The focus is given back before the cases below, which need it.
	App().ProcessApplicationActivationEvent(false);
	MouseMove(FVector2D(10, 10));
	KeyDown();
	EXPECT_TRUE(Subsystem->IsUserInactive()) << "another application has the focus";
	App().ProcessApplicationActivationEvent(true);

	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Input;
	};
	const FCase Cases[] = {
		{TEXT("key down"), [this]() { KeyDown(); }},
		{TEXT("mouse move"), [this]() { MouseMove(FVector2D(20, 20)); }},
		{TEXT("button down"), [this]() {
			 App().ProcessMouseButtonDownEvent(FPointerEvent(0, MousePosition, MousePosition, TSet<FKey>(), EKeys::RightMouseButton, 0.f, FModifierKeysState()));
		 }},
		{TEXT("wheel"), [this]() {
			 App().ProcessMouseWheelOrGestureEvent(FPointerEvent(0, MousePosition, MousePosition, TSet<FKey>(), EKeys::Invalid, 1.f, FModifierKeysState()), nullptr);
		 }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Makes the user idle again before each input. The lines are cleared only afterwards,
		// which drops the "user inactive" this wait produces.
		Engine.RunFor(301.f, 1.f);
		ASSERT_TRUE(Subsystem->IsUserInactive());
		Recorder->Lines.Reset();
		Case.Input();
		EXPECT_FALSE(Subsystem->IsUserInactive());
		// The same input a second time, with the user already active, must add no second line.
		Case.Input();
		EXPECT_EQ(Recorder->Lines, TArray<FString>{TEXT("user active")});
	}
}

TEST_F(FQuorvaneInputSubsystemTest, StoppedDetectionKeepsTheUserActiveAndANewTimeStartsIt)
{
	UQuorvaneInputSubsystem* Subsystem = PlayAndListen();
	ASSERT_NE(Subsystem, nullptr);
	// With detection off, ticks do not judge idle time, so even 1000 s leave the user active.
	Subsystem->SetUserInputActivityDetection(false);
	Engine.RunFor(1000.f, 2.f);
	EXPECT_FALSE(Subsystem->IsUserInactive());

	// Setting a time also switches detection on. It does not restart the idle time, so the 1000 s
	// already passed exceed the new 10 s at the next ticks.
	Subsystem->SetInactiveDetectionTime(10.f);
	EXPECT_TRUE(Subsystem->GetUIProcessor()->IsDetectionActive());
	Engine.RunFor(2.f, 1.f);
	EXPECT_TRUE(Subsystem->IsUserInactive()) << "idle for far longer than 10 s already";
	MouseMove(FVector2D(1, 1));
	// The move set the idle time back to zero: 9 s is under the limit of 10 s, and the next 2 s
	// make it 11 s.
	Engine.RunFor(9.f, 1.f);
	EXPECT_FALSE(Subsystem->IsUserInactive());
	Engine.RunFor(2.f, 1.f);
	EXPECT_TRUE(Subsystem->IsUserInactive());

	// The user is inactive at this point. Stopping, moving the mouse and starting again together
	// add exactly one "user active", the last line expected below.
	Subsystem->SetUserInputActivityDetection(false);
	MouseMove(FVector2D(2, 2));
	Subsystem->SetUserInputActivityDetection(true);
	Engine.RunFor(9.f, 1.f);
	EXPECT_FALSE(Subsystem->IsUserInactive()) << "restarted with the time last set";
	EXPECT_EQ(Recorder->Lines, (TArray<FString>{TEXT("user inactive"), TEXT("user active"), TEXT("user inactive"), TEXT("user active")}));
}
