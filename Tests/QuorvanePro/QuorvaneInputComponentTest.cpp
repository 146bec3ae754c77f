// The input component: touch gestures worked out on tick, activity, blocking, bindings by action name, detection of
// touch and mouse, and the lookup by tag.
#include "GameFramework/Character/QuorvaneOrbitalCharacter.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "GameplayTagContainer.h"
#include "QuorvaneInputTestFixture.h"
#include "QuorvaneProTags.h"

namespace
{
	// One step of a touch script: seconds from the start of the script, the finger's number
	// counted from 1, what the finger does, and where on the screen.
	struct FTouch
	{
		double Time;
		int32 Finger;
		ETouchType::Type Phase;
		FVector2D At;
	};

	HostEngine::FInjectedInput TouchEvent(const FTouch& Touch)
	{
		HostEngine::FInjectedInput Event;
		Event.Time = Touch.Time;
		Event.Type = HostEngine::EInjectedInputType::Touch;
		Event.Finger = Touch.Finger;
		Event.TouchPhase = Touch.Phase;
		Event.Position = Touch.At;
		return Event;
	}

	// Short names that keep the script tables below readable; the fixture's Finger calls take them
	// too.
	constexpr ETouchType::Type Down = ETouchType::Began;
	constexpr ETouchType::Type Moved = ETouchType::Moved;
	constexpr ETouchType::Type Up = ETouchType::Ended;

	class FQuorvaneInputComponentTest : public FQuorvaneInputFixture
	{
	};
}

TEST_F(FQuorvaneInputComponentTest, TouchScriptsGiveTapsDragsAndPinches)
{
	struct FCase
	{
		const TCHAR* Name;
		TArray<FTouch> Script;
		TArray<FString> Expected;
	};
	// The place where finger 1 goes down in each script, so the expected deltas and midpoints can
	// be worked out from (100, 100).
	const FVector2D P(100, 100);
	// Drag lines read as length, old position minus new, then the new position. In the third case
	// the move from 100 to 111 only ends the tap window and is stored; the next one, to 121, gives
	// length 10 and delta -10. Pinch lines hold the finger distance at the start minus the present
	// one, then the midpoint: 100 - 103 = -3 at (100 + 203) / 2 = 151.5. In the last case finger 2
	// moves while three are down, so -10 at 155 is reported only after the third has lifted.
	const FCase Cases[] = {
		{TEXT("a tap: released within the window where it went down"), {{0.0, 1, Down, P}, {0.1, 1, Up, P}}, {TEXT("tap 100,100"), TEXT("primary")}},
		{TEXT("too slow for a tap: held past the window, and no drag without a move"), {{0.0, 1, Down, P}, {0.35, 1, Up, P}}, {}},
		{TEXT("a fast move cancels the tap window at once and starts the drag"),
			{{0.0, 1, Down, P}, {0.05, 1, Moved, FVector2D(111, 100)}, {0.1, 1, Moved, FVector2D(121, 100)}, {0.15, 1, Up, FVector2D(121, 100)}},
			{TEXT("drag 10 -10,0 121,100")}},
		{TEXT("a move within the fast-move length keeps the tap"),
			{{0.0, 1, Down, P}, {0.05, 1, Moved, FVector2D(105, 100)}, {0.1, 1, Up, FVector2D(105, 100)}}, {TEXT("tap 100,100"), TEXT("primary")}},
		{TEXT("steps in the dead band around 1 are discarded but still move the stored position"),
			{{0.0, 1, Down, P}, {0.3, 1, Moved, FVector2D(101, 100)}, {0.35, 1, Moved, FVector2D(101.5, 100)}, {0.4, 1, Moved, FVector2D(103.5, 100)},
				{0.45, 1, Up, FVector2D(103.5, 100)}},
			{TEXT("drag 0.5 -0.5,0 101.5,100"), TEXT("drag 2 -2,0 103.5,100")}},
		{TEXT("steps under 0.01 do not move the stored position"),
			{{0.0, 1, Down, P}, {0.3, 1, Moved, FVector2D(100.005, 100)}, {0.35, 1, Moved, FVector2D(100.008, 100.004)}, {0.4, 1, Moved, FVector2D(102, 100)},
				{0.45, 1, Up, FVector2D(102, 100)}},
			{TEXT("drag 2 -2,0 102,100")}},
		{TEXT("each pinch measures from where its second finger went down"),
			{{0.0, 1, Down, P}, {0.05, 2, Down, FVector2D(200, 100)}, {0.3, 2, Moved, FVector2D(203, 100)}, {0.4, 2, Up, FVector2D(203, 100)},
				{0.45, 2, Down, FVector2D(300, 100)}, {0.5, 2, Moved, FVector2D(296, 100)}, {0.55, 2, Up, FVector2D(296, 100)}, {0.6, 1, Up, P}},
			{TEXT("pinch -3 151.5,100"), TEXT("pinch 4 198,100")}},
		{TEXT("three fingers pause the pinch; lifting the third resumes it"),
			{{0.0, 1, Down, P}, {0.05, 2, Down, FVector2D(200, 100)}, {0.1, 3, Down, FVector2D(300, 300)}, {0.3, 2, Moved, FVector2D(210, 100)},
				{0.35, 3, Up, FVector2D(300, 300)}, {0.4, 2, Up, FVector2D(210, 100)}, {0.45, 1, Up, P}},
			{TEXT("pinch -10 155,100")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AQuorvaneBasePlayerController* Controller = Play();
		ASSERT_NE(Controller, nullptr);
		// Uses up the first activity notification before the recorder listens. Without this call
		// the first touch would add an "active" line, as in the activity test below, and no
		// expected list has one.
		Controller->QuorvaneInputComponent->TrackInactiveTimes();
		// The recorder outlives the sessions, so lines from the previous case have to go before it
		// is bound to the new controller's component.
		Recorder->Lines.Reset();
		Recorder->Listen(Controller->QuorvaneInputComponent);
		HostEngine::FInputInjector Injector;
		// Taken by value, so that shifting the time leaves the table as it is.
		for (FTouch Touch : Case.Script)
		{
			// From the first frame after Play on, one frame per step of the script.
			Touch.Time += 0.05;
			Injector.Add(TouchEvent(Touch));
		}
		Injector.Play(World);
		// The longest script ends at 0.6 s, or 0.65 s after the shift, so one second in steps of
		// 0.05 s plays every event and leaves frames for a late gesture to show itself. The
		// pending count of 0 confirms that the whole script was used.
		Engine.RunFor(1.f, 0.05f);
		EXPECT_EQ(Injector.GetNumPending(), 0);
		EXPECT_EQ(Recorder->Lines, Case.Expected);
		// Each case gets its own session and controller, so no finger, tap window or stored
		// position carries over into the next script.
		HostEngine::EndPlaySession();
	}
}

TEST_F(FQuorvaneInputComponentTest, InputCountsAsActivityEvenWhileBlockedAndGoesInactiveAfterItsTime)
{
	AQuorvaneBasePlayerController* Controller = Play();
	ASSERT_NE(Controller, nullptr);
	UQuorvaneInputComponent* Inputs = Controller->QuorvaneInputComponent;
	Recorder->Listen(Inputs);
	EXPECT_FALSE(Inputs->AreInputsBlocked()) << "the controller's component starts unblocked";
	// Longer than the 180 s limit on purpose: the time must not start to count until there has
	// been a first input.
	Engine.RunFor(200.f, 0.5f);
	EXPECT_EQ(Recorder->Lines, TArray<FString>{}) << "no inactivity before the first input";

	// Blocking stops the action events but not the tracking of activity, so the click below gives
	// "active" and no "primary".
	Inputs->BlockComponentInputs(true);
	Click();
	EXPECT_EQ(Recorder->Lines, TArray<FString>{TEXT("active")}) << "blocked: no click, but activity";

	Inputs->BlockComponentInputs(false);
	// The click itself took two frames of 0.05 s, so the idle time is now just over 179 s and
	// still under the limit. The next 2 s take it past 180 s, and the further 60 s show that
	// "inactive" is not repeated.
	Engine.RunFor(179.f, 0.5f);
	EXPECT_EQ(Recorder->Lines.Num(), 1);
	Engine.RunFor(2.f, 0.5f);
	Engine.RunFor(60.f, 0.5f);
	EXPECT_EQ(Recorder->Lines, (TArray<FString>{TEXT("active"), TEXT("inactive")})) << "inactive once after 180 s";

	// The first input after an inactive spell reports "active" before its own event, so the order
	// of the last two lines matters. The inputs are unblocked by now, hence "secondary".
	Click(EKeys::RightMouseButton);
	EXPECT_EQ(Recorder->Lines, (TArray<FString>{TEXT("active"), TEXT("inactive"), TEXT("active"), TEXT("secondary")}));
}

TEST_F(FQuorvaneInputComponentTest, EachInitialisationBindsTheActionsAgainButRegistrationAloneDoesNot)
{
	AQuorvaneBasePlayerController* Controller = Play();
	ASSERT_NE(Controller, nullptr);
	UQuorvaneInputComponent* Inputs = Controller->QuorvaneInputComponent;
	// Called before the recorder listens, so that the lines below hold click events alone and no
	// "active".
	Inputs->TrackInactiveTimes();
	Recorder->Listen(Inputs);
	Click();
	EXPECT_EQ(Recorder->Lines, TArray<FString>{TEXT("primary")});

	Recorder->Lines.Reset();
	// A second initialisation adds bindings to those already there instead of replacing them, so
	// one click is reported twice. Code that calls this again has to expect doubled events.
	Inputs->InitializedInputComponent();
	Click();
	EXPECT_EQ(Recorder->Lines, (TArray<FString>{TEXT("primary"), TEXT("primary")})) << "every action bound twice";

	Recorder->Lines.Reset();
	// Takes away the mapping from keys to actions but leaves the two bindings on the component.
	// That is why registering again brings back two lines, neither one nor four.
	Inputs->UnRegisterInputsMapping();
	Click();
	EXPECT_EQ(Recorder->Lines, TArray<FString>{}) << "without the context the click maps to nothing";
	EXPECT_TRUE(Inputs->RegisterInputsMapping());
	Click();
	EXPECT_EQ(Recorder->Lines, (TArray<FString>{TEXT("primary"), TEXT("primary")})) << "the same two bindings, no more";
}

TEST_F(FQuorvaneInputComponentTest, TheShippedMovementKeysMoveAPawnForwardBackAndSideways)
{
	AQuorvaneOrbitalCharacter* Pawn = nullptr;
	// The callback places the pawn in the session's world and hands it out through the captured
	// pointer. Play has run it by the time it returns, so Pawn can be checked straight after.
	AQuorvaneBasePlayerController* Controller = Play(AInputTestGameMode::StaticClass(), [&Pawn](UWorld& InWorld) {
		FActorSpawnParameters Parameters;
		Parameters.Name = TEXT("Orbital");
		// Turned, so that the pawn's forward is not the world's.
		Pawn = InWorld.SpawnActor<AQuorvaneOrbitalCharacter>(FVector(100.0, 200.0, 300.0), FRotator(0.0, 90.0, 0.0), Parameters);
	});
	ASSERT_NE(Controller, nullptr);
	ASSERT_NE(Pawn, nullptr);
	// The keys move the pawn only while the controller possesses it, so a failure here ends the
	// test before any movement is measured.
	ASSERT_TRUE(Controller->SwitcherComponent->PossesPawnWithTag(TAG_QuorvanePawnOrbital));
	Engine.RunFor(0.6f);

	struct FCase
	{
		FKey Key;
		FVector Direction;
	};
	// The directions are read from the pawn after possession, so the table follows the way it
	// really faces. With the yaw of 90 from the spawn, forward is (0, 1, 0) and right is (-1, 0,
	// 0); movement along the world's axes would fail.
	const FCase Cases[] = {
		{EKeys::W, Pawn->GetActorForwardVector()},
		{EKeys::S, -Pawn->GetActorForwardVector()},
		{EKeys::D, Pawn->GetActorRightVector()},
		{EKeys::A, -Pawn->GetActorRightVector()},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*Case.Key.ToString());
		// Measured afresh for each key, because the pawn stays where the previous key left it.
		const FVector Start = Pawn->GetActorLocation();
		App().ProcessKeyDownEvent(FKeyEvent(Case.Key, FModifierKeysState(), 0, false, 0, 0));
		Frame();
		App().ProcessKeyUpEvent(FKeyEvent(Case.Key, FModifierKeysState(), 0, false, 0, 0));
		Frame();
		const FVector Step = Pawn->GetActorLocation() - Start;
		// Checks that there is a real step before its direction is compared: GetSafeNormal gives a
		// zero vector for a step of almost no length. The direction is compared normalised, so the
		// test does not depend on the pawn's speed.
		EXPECT_GT(Step.Size(), 1.0) << "the pawn moved";
		EXPECT_TRUE(Step.GetSafeNormal().Equals(Case.Direction, 1e-4)) << *Step.ToString();
	}
}

TEST_F(FQuorvaneInputComponentTest, AFingerSwitchesToTouchAndTheMouseSwitchesBackOnlyOnceEveryFingerIsUp)
{
	AInputTestCameraActor* Camera = nullptr;
	AQuorvaneBasePlayerController* Controller = Play(AInputTestGameMode::StaticClass(), [&Camera](UWorld& InWorld) {
		Camera = InWorld.SpawnActor<AInputTestCameraActor>();
	});
	ASSERT_NE(Controller, nullptr);
	ASSERT_NE(Camera, nullptr);
	UQuorvaneInputComponent* Inputs = Camera->Inputs;
	Inputs->OnLookAction.AddDynamic(Recorder, &UInputEventRecorder::Look);
	// Runs one frame, so that the queued input is handled before the checks, and names the step in
	// any failure raised during it.
	const auto Step = [this](const TCHAR* What) {
		SCOPED_TRACE(What);
		Frame();
	};

	// The fixture keeps the last mouse position, starting at zero, so each call gives an absolute
	// position and the look event carries the difference: here (5, 0).
	MouseMove(FVector2D(5, 0));
	Step(TEXT("mouse"));
	EXPECT_EQ(Inputs->GetDetectionMode(), EQRVInputMode::EIM_Desktop);
	EXPECT_EQ(Recorder->Lines, TArray<FString>{TEXT("look 5,0")});

	Recorder->Lines.Reset();
	Finger(1, Down, FVector2D(50, 50));
	Step(TEXT("finger down"));
	EXPECT_EQ(Inputs->GetDetectionMode(), EQRVInputMode::EIM_Touch);
	// The mouse moves by 5 while finger 1 is still down. It must neither change the mode nor send
	// a look event, which the empty list after the finger lifts confirms.
	MouseMove(FVector2D(10, 0));
	Step(TEXT("mouse with the finger down"));
	EXPECT_EQ(Inputs->GetDetectionMode(), EQRVInputMode::EIM_Touch) << "a finger is on the screen";
	Finger(1, Up, FVector2D(50, 50));
	Step(TEXT("finger up"));
	EXPECT_EQ(Recorder->Lines, TArray<FString>{}) << "no look while on touch";

	// This first move after the finger only has to switch the mode back. Its own lines are dropped
	// below, so the test leaves open whether it also looks.
	MouseMove(FVector2D(15, 0));
	Step(TEXT("mouse after the finger"));
	EXPECT_EQ(Inputs->GetDetectionMode(), EQRVInputMode::EIM_Desktop);
	Recorder->Lines.Reset();
	// From 15 to 22, hence "look 7,0": the difference is taken from the last mouse position and
	// not from where the finger was.
	MouseMove(FVector2D(22, 0));
	Step(TEXT("mouse again"));
	EXPECT_EQ(Recorder->Lines, TArray<FString>{TEXT("look 7,0")});
}

TEST_F(FQuorvaneInputComponentTest, ComponentsAreFoundByTheirTagOrAParentOfIt)
{
	AInputTestCameraActor* Camera = nullptr;
	AQuorvaneBasePlayerController* Controller = Play(AInputTestGameMode::StaticClass(), [&Camera](UWorld& InWorld) {
		Camera = InWorld.SpawnActor<AInputTestCameraActor>();
		// Set while the actors are being placed, so the component already has its id when the
		// lookups run.
		Camera->Inputs->InputComponentId = FGameplayTag::RequestGameplayTag(TEXT("Quorvane.Pawn.Walk"));
	});
	ASSERT_NE(Controller, nullptr);

	struct FCase
	{
		const TCHAR* Tag;
		bool bFound;
	};
	// The component is tagged Walk. The same tag and its parent Quorvane.Pawn find it; the sibling
	// Orbital and an empty tag do not.
	const FCase Cases[] = {{TEXT("Quorvane.Pawn.Walk"), true}, {TEXT("Quorvane.Pawn"), true}, {TEXT("Quorvane.Pawn.Orbital"), false}, {nullptr, false}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Tag ? Case.Tag : TEXT("no tag"));
		const FGameplayTag Tag = Case.Tag ? FGameplayTag::RequestGameplayTag(Case.Tag) : FGameplayTag();
		// Starts out as the controller's component, so a hit has to replace it with the camera's,
		// while a miss must end with this one still in place.
		UQuorvaneInputComponent* Found = Controller->QuorvaneInputComponent;
		EXPECT_EQ(UQuorvaneInputComponent::GetQuorvaneInputByTag(Controller, Tag, Found), Case.bFound);
		EXPECT_EQ(Found, Case.bFound ? Camera->Inputs.Get() : Controller->QuorvaneInputComponent.Get()) << "the controller's component has no id";
	}
	UQuorvaneInputComponent* Untouched = nullptr;
	EXPECT_FALSE(UQuorvaneInputComponent::GetQuorvaneInputByTag(nullptr, FGameplayTag::RequestGameplayTag(TEXT("Quorvane.Pawn")), Untouched)) << "no world";

	// Starts at (1, 1), so that the zero vector afterwards proves the failed call wrote to it.
	FVector2D TabPos(1, 1);
	EXPECT_FALSE(Controller->QuorvaneInputComponent->GetTabPos(TabPos)) << "no touch yet";
	EXPECT_EQ(TabPos, FVector2D::ZeroVector);
}

TEST_F(FQuorvaneInputComponentTest, UnblockedBeforePlayBeganStaysUnblocked)
{
	AInputTestCameraActor* Camera = nullptr;
	AQuorvaneBasePlayerController* Controller = Play(AInputTestGameMode::StaticClass(), [&Camera](UWorld& InWorld) {
		Camera = InWorld.SpawnActor<AInputTestCameraActor>();
		// The flag asks for inputs to start blocked, and the explicit call after it unblocks them
		// before play begins. The start of play must not apply the flag over that call.
		Camera->Inputs->bStartBlockInputs = true;
		Camera->Inputs->BlockComponentInputs(false);
	});
	ASSERT_NE(Controller, nullptr);
	EXPECT_FALSE(Camera->Inputs->AreInputsBlocked());
}

TEST_F(FQuorvaneInputComponentTest, ADragEndsWhenThePlayersControllerGoesWithTheFingerDown)
{
	AInputTestCameraActor* Camera = nullptr;
	AQuorvaneBasePlayerController* Controller = Play(AInputTestGameMode::StaticClass(), [&Camera](UWorld& InWorld) {
		Camera = InWorld.SpawnActor<AInputTestCameraActor>();
	});
	ASSERT_NE(Controller, nullptr);
	Camera->Inputs->OnOneTouchMove.AddDynamic(Recorder, &UInputEventRecorder::Drag);
	Finger(1, Down, FVector2D(50, 50));
	// Long enough to run out the tap window, so the finger counts as an active gesture although it
	// has not moved.
	Engine.RunFor(0.3f, 0.05f);
	ASSERT_TRUE(Camera->Inputs->IsTouchGestureActive());

	// With the controller gone there is no touch position left to read. Taking a zero position for
	// a move would report a drag from (50, 50) to the origin, about 70.7 long; the gesture has to
	// end without a drag event instead.
	Controller->Destroy();
	Engine.RunFor(0.3f, 0.05f);
	EXPECT_FALSE(Camera->Inputs->IsTouchGestureActive());
	EXPECT_EQ(Recorder->Lines, TArray<FString>{}) << "no jump to the origin";
}
