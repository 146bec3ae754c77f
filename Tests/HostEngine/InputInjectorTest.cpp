// The recorded input stream: read from JSON and played into a play session at the frames' input stage, through
// the application's pre-processors, the player's mapping contexts and the controller's touch state.
#include "EnhancedInputComponent.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "HostEngineInputInjector.h"
#include "InputMappingContext.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/LocalPlayer.h"
#include "PlaySessionFixture.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// One list takes the lines of both the watcher and the action callbacks, so a test can check
	// the order between the two. It is static and outlives a test, which is why SetUp empties it.
	TArray<FString>& FrontEvents()
	{
		static TArray<FString> Lines;
		return Lines;
	}

	// Two decimals hide the float error that summed 0.05 steps leave in the clock, so a callback's
	// time can be compared as text such as 0.30.
	FString At(const UWorld* World) { return FString::Printf(TEXT("%.2f"), World->GetTimeSeconds()); }

	/** Writes what reaches the front of the application's chain, with the application's focus. */
	class FWatcher : public IInputProcessor
	{
	public:
		// The interface demands a Tick. The watcher only reacts to events, so there is nothing to
		// do per frame.
		virtual void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
		// Key releases have no handler here, so a release shows in the list only through its
		// action's completed line.
		virtual bool HandleKeyDownEvent(FSlateApplication& App, const FKeyEvent& E) override { return Note(App, TEXT("key down ") + E.GetKey().ToString()); }
		virtual bool HandleMouseMoveEvent(FSlateApplication& App, const FPointerEvent& E) override
		{
			// Touch and mouse moves arrive through this same handler, and only IsTouchEvent tells
			// them apart. %g prints whole coordinates without decimals, as in 100,50.
			return Note(App, FString::Printf(TEXT("%s %g,%g"), E.IsTouchEvent() ? TEXT("touch move") : TEXT("mouse move"), E.GetScreenSpacePosition().X, E.GetScreenSpacePosition().Y));
		}
		virtual bool HandleMouseButtonDownEvent(FSlateApplication& App, const FPointerEvent& E) override
		{
			// The pointer index counts from zero: finger 1 of the stream is noted as "touch down
			// 0".
			return Note(App, E.IsTouchEvent() ? FString::Printf(TEXT("touch down %u"), E.GetPointerIndex()) : TEXT("button down ") + E.GetEffectingButton().ToString());
		}
		virtual bool HandleMouseWheelOrGestureEvent(FSlateApplication& App, const FPointerEvent& E, const FPointerEvent*) override
		{
			return Note(App, FString::Printf(TEXT("wheel %g"), E.GetWheelDelta()));
		}

	private:
		// Returns false for the handlers to pass on, which leaves the event unconsumed. With true
		// the key would stop here and the mapping contexts would start no action.
		bool Note(FSlateApplication& App, const FString& What)
		{
			// Focus is read as the event arrives, so the suffix shows whether an earlier focus
			// event had already taken effect.
			FrontEvents().Add(What + (App.IsActive() ? TEXT("") : TEXT(" (unfocused)")));
			return false;
		}
	};

	class FInputInjectorTest : public FPlaySessionFixture
	{
	protected:
		// Writes the plugin, settings and assets that SetUp and the tests then rely on by path and
		// by class.
		void PrepareProject() override
		{
			WriteProjectFile(TEXT("Plugins/Feature/Feature.uplugin"), TEXT(R"({ "FileVersion": 3, "Plugins": [ { "Name": "EnhancedInput", "Enabled": true } ] })"));
			// These two classes make the controller create enhanced input objects. Without them
			// the cast of InputComponent in SetUp would give null.
			WriteConfigFile(TEXT("DefaultInput.ini"), TEXT("[/Script/Engine.InputSettings]\n"
														   "DefaultPlayerInputClass=/Script/EnhancedInput.EnhancedPlayerInput\n"
														   "DefaultInputComponentClass=/Script/EnhancedInput.EnhancedInputComponent\n"));
			// IA_Primary gets an asset but no key in the mapping context below, so only an
			// "action" event of the stream can trigger it.
			for (const TCHAR* Action : {TEXT("IA_Jump"), TEXT("IA_Touch1"), TEXT("IA_Primary")})
			{
				WriteContentPackage(FString(TEXT("Input/")) + Action, TEXT(R"({ "Class": "/Script/EnhancedInput.InputAction" })"));
			}
			WriteContentPackage(TEXT("Input/IMC_Test"), TEXT(R"({
				"Class": "/Script/EnhancedInput.InputMappingContext",
				"Properties": { "Mappings": [
					{ "Action": "/Game/Input/IA_Jump.IA_Jump", "Key": "SpaceBar" },
					{ "Action": "/Game/Input/IA_Touch1.IA_Touch1", "Key": "Touch1" }
				] }
			})"));
		}

		void SetUp() override
		{
			// Emptied before the session starts, so lines from an earlier test cannot reach this
			// one's comparison.
			FrontEvents().Reset();
			FPlaySessionFixture::SetUp();
			World = StartPlay();
			// A fatal failure in SetUp makes the test framework skip the test body, so the tests
			// use World without checking it again.
			ASSERT_NE(World, nullptr);
			// Index 0 puts the watcher first among the pre-processors, so it notes an event before
			// another one could consume it.
			FSlateApplication::Get().RegisterInputPreProcessor(MakeShared<FWatcher>(), 0);
			UEnhancedInputLocalPlayerSubsystem* Subsystem =
				ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(GetPlayerController()->GetLocalPlayer());
			ASSERT_NE(Subsystem, nullptr);
			// Without this context the keys would still pass the watcher, but neither IA_Jump nor
			// IA_Touch1 would start.
			Subsystem->AddMappingContext(LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_Test.IMC_Test")), 0);
			UEnhancedInputComponent* Component = Cast<UEnhancedInputComponent>(GetPlayerController()->InputComponent);
			ASSERT_NE(Component, nullptr);
			// Jump and Touch1 are bound to their start and end only. A Triggered binding would add
			// a line for each frame in which the key is held.
			const TPair<const TCHAR*, ETriggerEvent> Bindings[] = {{TEXT("IA_Jump"), ETriggerEvent::Started}, {TEXT("IA_Jump"), ETriggerEvent::Completed},
				{TEXT("IA_Touch1"), ETriggerEvent::Started}, {TEXT("IA_Touch1"), ETriggerEvent::Completed}, {TEXT("IA_Primary"), ETriggerEvent::Triggered}};
			for (const auto& Binding : Bindings)
			{
				// The asset is named after its package, so the name goes in twice:
				// /Game/Input/IA_Jump.IA_Jump.
				const UInputAction* Action = LoadObject<UInputAction>(nullptr, *FString::Printf(TEXT("/Game/Input/%s.%s"), Binding.Key, Binding.Key));
				ASSERT_NE(Action, nullptr);
				const FString Label = FString::Printf(TEXT("%s %s"), Binding.Key, Binding.Value == ETriggerEvent::Started ? TEXT("started") : (Binding.Value == ETriggerEvent::Completed ? TEXT("completed") : TEXT("triggered")));
				// A local copy lets the callback capture the world pointer by value instead of
				// capturing the fixture.
				UWorld* PlayWorld = World;
				Component->BindActionValueLambda(Action, Binding.Value, [Label, PlayWorld](const FInputActionValue& Value) {
					// The time is taken when the action fires, not when it is bound.
					FrontEvents().Add(FString::Printf(TEXT("%s %s at %s"), *Label, *Value.ToString(), *At(PlayWorld)));
				});
			}
		}

		UWorld* World = nullptr;
	};
}

TEST_F(FInputInjectorTest, AStreamFromJsonPlaysThroughTheApplicationTheContextsAndTheTouchState)
{
	// The last entry has the earliest time, so the stream must be ordered by time and not by place
	// in the file. Entries of equal time keep their file order: at 0.50 focus goes off first, and
	// the mouse move after it is noted as unfocused.
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/stream.json"), TEXT(R"({ "events": [
		{ "time": 0.10, "type": "key", "key": "SpaceBar", "pressed": true },
		{ "time": 0.20, "type": "key", "key": "SpaceBar", "pressed": false },
		{ "time": 0.20, "type": "mouseMove", "x": 100, "y": 50 },
		{ "time": 0.25, "type": "mouseButton", "button": "LeftMouseButton", "pressed": true },
		{ "time": 0.25, "type": "wheel", "delta": -1 },
		{ "time": 0.30, "type": "touch", "finger": 1, "phase": "down", "x": 10, "y": 20 },
		{ "time": 0.35, "type": "touch", "finger": 1, "phase": "move", "x": 15, "y": 25 },
		{ "time": 0.40, "type": "touch", "finger": 1, "phase": "up", "x": 15, "y": 25 },
		{ "time": 0.45, "type": "action", "action": "/Game/Input/IA_Primary.IA_Primary", "trigger": "Triggered", "value": true },
		{ "time": 0.50, "type": "focus", "active": false },
		{ "time": 0.50, "type": "mouseMove", "x": 120, "y": 60 },
		{ "time": 0.05, "type": "focus", "active": true }
	] })")));
	HostEngine::FInputInjector Injector;
	FString Error;
	ASSERT_TRUE(Injector.LoadFromJsonFile(GetProjectDir() / TEXT("Saved/stream.json"), Error)) << *Error;
	EXPECT_EQ(Injector.GetNumPending(), 12);
	Engine.RunFor(0.2f, 0.05f);  // the stream starts at 0.2 of the world's clock
	EXPECT_EQ(FrontEvents(), TArray<FString>{}) << "nothing plays before Play";
	Injector.Play(World);

	float X = 0.f, Y = 0.f;
	bool bDown = false;
	// Each tick advances 0.05 seconds, the spacing of the stream's times, so an event's frame can
	// be counted out.
	const auto Frames = [this](int32 Count) {
		for (int32 Frame = 0; Frame < Count; ++Frame)
		{
			Engine.Tick(0.05f);
		}
	};
	// Seven frames bring the stream to 0.35: the finger is down and has moved to 15,25, while its
	// release at 0.40 is still to come.
	Frames(7);
	GetPlayerController()->GetInputTouchState(ETouchIndex::Touch1, X, Y, bDown);
	EXPECT_TRUE(bDown);
	EXPECT_EQ(FVector2D(X, Y), FVector2D(15, 25)) << "the finger's move reached the controller";
	// Six more frames reach 0.65, past the last event at 0.50, so nothing may be left pending.
	Frames(6);
	GetPlayerController()->GetInputTouchState(ETouchIndex::Touch1, X, Y, bDown);
	EXPECT_FALSE(bDown);
	EXPECT_EQ(Injector.GetNumPending(), 0);

	// Callback times are stream time plus the 0.2 at which Play was called: the key at 0.10 starts
	// the jump at 0.30. The mouse move stands before the jump's completion, though both fall at
	// 0.20, because actions are evaluated after the frame's events have been delivered.
	const TArray<FString> Expected = {
		TEXT("key down SpaceBar"),
		TEXT("IA_Jump started true at 0.30"),
		TEXT("mouse move 100,50"),
		TEXT("IA_Jump completed false at 0.40"),
		TEXT("button down LeftMouseButton"),
		TEXT("wheel -1"),
		TEXT("touch down 0"),
		TEXT("IA_Touch1 started true at 0.50"),
		TEXT("touch move 15,25"),
		TEXT("IA_Touch1 completed false at 0.60"),
		TEXT("IA_Primary triggered true at 0.65"),
		TEXT("mouse move 120,60 (unfocused)"),
	};
	EXPECT_EQ(FrontEvents(), Expected);
	ASSERT_EQ(Injector.GetDeliveredLog().Num(), 12);
	// The delivered log uses the stream's own clock, not the world's, and holds all twelve events,
	// including the focus changes and releases the watcher does not note.
	EXPECT_EQ(Injector.GetDeliveredLog()[0], FString(TEXT("0.050 focus on")));
	EXPECT_EQ(Injector.GetDeliveredLog()[6], FString(TEXT("0.300 touch 1 down 10,20")));
	// The log writes an action's value as three components, so true becomes 1,0,0, while the
	// callback prints it as true.
	EXPECT_EQ(Injector.GetDeliveredLog()[9], FString(TEXT("0.450 action IA_Primary Triggered 1,0,0")));
}

TEST_F(FInputInjectorTest, AStreamThatCannotBeReadWholeAddsNothing)
{
	struct FCase
	{
		const TCHAR* Json;
		const TCHAR* Error;
	};
	// Messages count events from zero. In the case with two events the first is valid and the
	// second is not, and still nothing may be pending: one bad event discards the whole stream.
	const FCase Cases[] = {
		{TEXT("[1, 2]"), TEXT("the input stream is not a JSON object")},
		{TEXT("{\"event\": []}"), TEXT("the input stream has no \"events\" array")},
		{TEXT("{\"events\": [3]}"), TEXT("input stream event 0: not an object")},
		{TEXT("{\"events\": [{\"time\": 1, \"type\": \"jump\"}]}"), TEXT("input stream event 0: unknown type 'jump'")},
		{TEXT("{\"events\": [{\"time\": -1, \"type\": \"wheel\", \"delta\": 1}]}"), TEXT("input stream event 0: no \"time\" of zero or more seconds")},
		{TEXT("{\"events\": [{\"time\": 0, \"type\": \"wheel\", \"delta\": 1}, {\"time\": 1, \"type\": \"key\", \"key\": \"Nope\", \"pressed\": true}]}"),
			TEXT("input stream event 1: \"key\" is not a key")},
		{TEXT("{\"events\": [{\"time\": 0, \"type\": \"mouseButton\", \"button\": \"A\", \"pressed\": true}]}"), TEXT("input stream event 0: \"button\" is not a mouse button")},
		{TEXT("{\"events\": [{\"time\": 0, \"type\": \"touch\", \"finger\": 11, \"phase\": \"down\", \"x\": 0, \"y\": 0}]}"),
			TEXT("input stream event 0: \"finger\" is not 1 to 10")},
		{TEXT("{\"events\": [{\"time\": 0, \"type\": \"touch\", \"finger\": 1, \"phase\": \"hover\", \"x\": 0, \"y\": 0}]}"),
			TEXT("input stream event 0: \"phase\" is not down, move or up")},
		{TEXT("{\"events\": [{\"time\": 0, \"type\": \"action\", \"action\": \"/Game/Input/IA_None.IA_None\", \"trigger\": \"Started\"}]}"),
			TEXT("input stream event 0: \"action\" '/Game/Input/IA_None.IA_None' is not an input action")},
		{TEXT("{\"events\": [{\"time\": 0, \"type\": \"action\", \"action\": \"/Game/Input/IA_Jump.IA_Jump\", \"trigger\": \"Pressed\"}]}"),
			TEXT("input stream event 0: \"trigger\" 'Pressed' is not a trigger event")},
		{TEXT("{\"events\": [{\"time\": 0, \"type\": \"action\", \"action\": \"/Game/Input/IA_Jump.IA_Jump\", \"trigger\": \"Started\", \"value\": [1, 2, 3, 4]}]}"),
			TEXT("input stream event 0: \"value\" is not a bool, a number or up to three numbers")},
	};
	// One injector serves all the cases, so events wrongly kept from one would also show in the
	// next one's pending count.
	HostEngine::FInputInjector Injector;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Json);
		FString Error;
		EXPECT_FALSE(Injector.LoadFromJsonString(Case.Json, Error));
		EXPECT_EQ(Error, FString(Case.Error));
		EXPECT_EQ(Injector.GetNumPending(), 0);
	}
	FString Error;
	EXPECT_FALSE(Injector.LoadFromJsonFile(GetProjectDir() / TEXT("Saved/none.json"), Error));
	// Only the start of the message is compared, which leaves the rest, such as the path, open.
	EXPECT_TRUE(Error.StartsWith(TEXT("cannot read the input stream")));
}
