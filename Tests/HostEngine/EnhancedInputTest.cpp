// Enhanced Input: mapping contexts by priority, bindings of trigger events with their values, and the player
// controller's input of the plug-in's classes, driven through the application like a person's input.
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "EnhancedPlayerInput.h"
#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "InputTestTypes.h"
#include "KeyEvent.h"
#include "PlaySessionFixture.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// Starts a play session whose player input and input component are Enhanced Input's. A test
	// makes actions and contexts, binds handlers that write to the shared InputCalls list, adds a
	// context to Subsystem, sends keys and then compares what each frame delivered.
	class FEnhancedInputTest : public FPlaySessionFixture
	{
	protected:
		void PrepareProject() override
		{
			WriteProjectFile(TEXT("Plugins/Feature/Feature.uplugin"), TEXT(R"({ "FileVersion": 3, "Plugins": [ { "Name": "EnhancedInput", "Enabled": true } ] })"));
			// These settings decide which classes the player controller creates; the cast to
			// UEnhancedInputComponent in SetUp depends on them.
			WriteConfigFile(TEXT("DefaultInput.ini"), TEXT("[/Script/Engine.InputSettings]\n"
														   "DefaultPlayerInputClass=/Script/EnhancedInput.EnhancedPlayerInput\n"
														   "DefaultInputComponentClass=/Script/EnhancedInput.EnhancedInputComponent\n"));
		}

		void SetUp() override
		{
			// The list is shared between tests, so lines of an earlier one are dropped first.
			InputCalls().Reset();
			FPlaySessionFixture::SetUp();
			// The subsystem belongs to the local player and the component to the controller, so
			// play has to start before either can be fetched.
			ASSERT_NE(StartPlay(), nullptr);
			Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(GetPlayerController()->GetLocalPlayer());
			ASSERT_NE(Subsystem, nullptr);
			Component = Cast<UEnhancedInputComponent>(GetPlayerController()->InputComponent);
			ASSERT_NE(Component, nullptr);
		}

		// Makes an action that lives until TearDown. The transient package doesn't protect it from
		// garbage collection, so it is rooted and noted in Rooted.
		UInputAction* MakeAction(const TCHAR* Name, EInputActionValueType Type = EInputActionValueType::Boolean)
		{
			UInputAction* Action = NewObject<UInputAction>(GetTransientPackage(), FName(Name));
			Action->ValueType = Type;
			Action->AddToRoot();
			Rooted.Add(Action);
			return Action;
		}
		UInputMappingContext* MakeContext(const TCHAR* Name)
		{
			UInputMappingContext* Context = NewObject<UInputMappingContext>(GetTransientPackage(), FName(Name));
			Context->AddToRoot();
			Rooted.Add(Context);
			return Context;
		}
		void TearDown() override
		{
			// Rooted objects are never collected, so they are released before the base fixture
			// shuts down.
			for (UObject* Object : Rooted)
			{
				Object->RemoveFromRoot();
			}
			FPlaySessionFixture::TearDown();
		}

		// Goes in through the Slate application, as a real key press would. The bindings hear of
		// it in the next Frame and not during this call.
		void Press(FKey Key) { FSlateApplication::Get().ProcessKeyDownEvent(KeyEvent(Key)); }
		void Release(FKey Key) { FSlateApplication::Get().ProcessKeyUpEvent(KeyEvent(Key)); }
		void Frame() { Engine.Tick(1.f / 60.f); }
		/** What the bindings received in one frame. */
		TArray<FString> FrameCalls()
		{
			// Cleared first so that the result holds this frame's calls alone. It is returned by
			// value, so the next reset doesn't touch it.
			InputCalls().Reset();
			Frame();
			return InputCalls();
		}

		UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
		UEnhancedInputComponent* Component = nullptr;
		// Plain pointers are enough, as being in the root set keeps the objects alive.
		TArray<UObject*> Rooted;
	};

	// Binds one handler for each of the five trigger events. A handler adds label, event and value
	// to InputCalls, for example "High Started true". The order of the table matters, because
	// handlers fire in the order they were bound and the tests compare whole lists.
	void RecordEvents(UEnhancedInputComponent& Component, const UInputAction* Action, const TCHAR* Label)
	{
		const TPair<ETriggerEvent, const TCHAR*> Events[] = {{ETriggerEvent::Started, TEXT("Started")}, {ETriggerEvent::Ongoing, TEXT("Ongoing")},
			{ETriggerEvent::Triggered, TEXT("Triggered")}, {ETriggerEvent::Completed, TEXT("Completed")}, {ETriggerEvent::Canceled, TEXT("Canceled")}};
		for (const auto& Event : Events)
		{
			const FString Line = FString::Printf(TEXT("%s %s"), Label, Event.Value);
			// Line is captured by copy because the handler runs long after this loop has ended;
			// the value is added when the event fires.
			Component.BindActionValueLambda(Action, Event.Key, [Line](const FInputActionValue& Value) { InputCalls().Add(Line + TEXT(" ") + Value.ToString()); });
		}
	}
}

TEST_F(FEnhancedInputTest, ThePlayerControllersInputIsEnhancedInputsFromTheInputSettings)
{
	EXPECT_TRUE(GetPlayerController()->PlayerInput->IsA(UEnhancedPlayerInput::StaticClass()));
	// The subsystem has to work on the controller's own input object, or contexts added through it
	// would not affect that player's keys.
	EXPECT_EQ(Subsystem->GetPlayerInput(), GetPlayerController()->PlayerInput);
}

TEST_F(FEnhancedInputTest, AKeyInTwoContextsDrivesOnlyTheHigherPrioritysActionUntilThatContextGoes)
{
	UInputAction* Low = MakeAction(TEXT("IA_Low"));
	UInputAction* High = MakeAction(TEXT("IA_High"));
	UInputMappingContext* LowContext = MakeContext(TEXT("IMC_Low"));
	UInputMappingContext* HighContext = MakeContext(TEXT("IMC_High"));
	LowContext->MapKey(Low, EKeys::SpaceBar);
	HighContext->MapKey(High, EKeys::SpaceBar);
	// Low is bound before High, which decides whose lines come first when both fire in one frame.
	RecordEvents(*Component, Low, TEXT("Low"));
	RecordEvents(*Component, High, TEXT("High"));

	Subsystem->AddMappingContext(LowContext, 0);
	Subsystem->AddMappingContext(HighContext, 1);
	// Starts at a value that differs from the expected one, so the 1 below has to come from the
	// call.
	int32 Priority = -1;
	EXPECT_TRUE(Subsystem->HasMappingContext(HighContext, Priority));
	EXPECT_EQ(Priority, 1);
	// Listed from highest to lowest priority, not in the order of adding.
	EXPECT_EQ(Subsystem->GetAppliedContexts(), (TArray<const UInputMappingContext*>{HighContext, LowContext}));

	// Both contexts map the space bar, but the higher one takes the key, so Low gets no event at
	// all.
	Press(EKeys::SpaceBar);
	EXPECT_EQ(FrameCalls(), (TArray<FString>{TEXT("High Started true"), TEXT("High Triggered true")}));

	// No new press is sent: the key is still down, and Low starts with it. High ends without a
	// Completed event because no context maps it any longer.
	Subsystem->RemoveMappingContext(HighContext);
	EXPECT_FALSE(Subsystem->HasMappingContext(HighContext));
	EXPECT_EQ(FrameCalls(), (TArray<FString>{TEXT("Low Started true"), TEXT("Low Triggered true")})) << "the held key now reaches the lower context";

	// Priority -1 is below LowContext's 0, so Low simply goes on and has no second Started.
	Subsystem->AddMappingContext(HighContext, -1);
	EXPECT_EQ(FrameCalls(), TArray<FString>{TEXT("Low Triggered true")}) << "below the other context, the key is taken before it";
	// Priority 2 beats 0 and High takes the key over. Low is still mapped, so unlike a removed
	// action it gets a Completed event, with its value back at false.
	Subsystem->AddMappingContext(HighContext, 2);
	EXPECT_EQ(FrameCalls(), (TArray<FString>{TEXT("Low Completed false"), TEXT("High Started true"), TEXT("High Triggered true")}))
		<< "a context added again takes its new priority; the bindings fire in the order they were made";
	// Drops both contexts while High is still triggered.
	Subsystem->ClearAllMappings();
	EXPECT_EQ(FrameCalls(), TArray<FString>{}) << "an action no context maps is forgotten without a last event";
}

TEST_F(FEnhancedInputTest, TriggersTurnAHeldKeyIntoTheEventsOfEachFrame)
{
	struct FCase
	{
		const TCHAR* Name;
		// Null leaves the mapping without a trigger of its own.
		UClass* Trigger;
		TArray<TArray<FString>> Frames;  // pressed, held, released, after
	};
	// The key is down for two frames and up for two. The pressed trigger completes in the second
	// frame while the key is still held, hence "Completed true". The released one fires in the
	// third, when the value is already false, and completes one frame later.
	const FCase Cases[] = {
		{TEXT("no trigger: triggered while held"), nullptr,
			{{TEXT("A Started true"), TEXT("A Triggered true")}, {TEXT("A Triggered true")}, {TEXT("A Completed false")}, {}}},
		{TEXT("down"), UInputTriggerDown::StaticClass(),
			{{TEXT("A Started true"), TEXT("A Triggered true")}, {TEXT("A Triggered true")}, {TEXT("A Completed false")}, {}}},
		{TEXT("pressed: once"), UInputTriggerPressed::StaticClass(),
			{{TEXT("A Started true"), TEXT("A Triggered true")}, {TEXT("A Completed true")}, {}, {}}},
		{TEXT("released: on its way while held"), UInputTriggerReleased::StaticClass(),
			{{TEXT("A Started true")}, {TEXT("A Ongoing true")}, {TEXT("A Triggered false")}, {TEXT("A Completed false")}}},
	};
	int32 Round = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Gives each round its own object names, since the objects of earlier rounds stay rooted
		// under theirs until TearDown.
		++Round;
		UInputAction* Action = MakeAction(*FString::Printf(TEXT("IA_Case%d"), Round));
		UInputMappingContext* Context = MakeContext(*FString::Printf(TEXT("IMC_Case%d"), Round));
		FEnhancedActionKeyMapping& Mapping = Context->MapKey(Action, EKeys::E);
		if (Case.Trigger)
		{
			Mapping.Triggers.Add(NewObject<UInputTrigger>(Context, Case.Trigger));
		}
		// Clears what the previous round left. Its handlers use the same label, and its context
		// maps the same key at the same priority, so either could mix into this round's lists.
		Component->ClearActionEventBindings();
		RecordEvents(*Component, Action, TEXT("A"));
		Subsystem->ClearAllMappings();
		Subsystem->AddMappingContext(Context, 0);

		Press(EKeys::E);
		EXPECT_EQ(FrameCalls(), Case.Frames[0]);
		EXPECT_EQ(FrameCalls(), Case.Frames[1]);
		// Sent between two frames, so the third frame is the first to see the key up.
		Release(EKeys::E);
		EXPECT_EQ(FrameCalls(), Case.Frames[2]);
		EXPECT_EQ(FrameCalls(), Case.Frames[3]);
	}
}

TEST_F(FEnhancedInputTest, ValuesComeAsTheActionsTypeFromKeysAxesAndModifiers)
{
	UInputAction* Look = MakeAction(TEXT("IA_Look"), EInputActionValueType::Axis2D);
	UInputAction* Zoom = MakeAction(TEXT("IA_Zoom"), EInputActionValueType::Axis1D);
	UInputAction* Move = MakeAction(TEXT("IA_Move"), EInputActionValueType::Axis2D);
	UInputMappingContext* Context = MakeContext(TEXT("IMC_Values"));
	Context->MapKey(Look, EKeys::Mouse2D);
	Context->MapKey(Zoom, EKeys::MouseWheelAxis);
	// As the pawns read a move: X forward, Y right.
	FEnhancedActionKeyMapping& Back = Context->MapKey(Move, EKeys::S);
	// A key gives 1 on X. Negate turns that into -1 for S, and the swizzle moves it to Y for D, so
	// both keys held together make -1 1 0.
	Back.Modifiers.Add(NewObject<UInputModifierNegate>(Context));
	FEnhancedActionKeyMapping& Right = Context->MapKey(Move, EKeys::D);
	Right.Modifiers.Add(NewObject<UInputModifierSwizzleAxis>(Context));
	Subsystem->AddMappingContext(Context, 0);

	TArray<FString> Got;
	Component->BindActionValueLambda(Look, ETriggerEvent::Triggered, [&Got](const FInputActionValue& V) {
		Got.Add(FString::Printf(TEXT("look %g %g"), V.Get<FVector2D>().X, V.Get<FVector2D>().Y));
	});
	Component->BindActionValueLambda(Zoom, ETriggerEvent::Triggered, [&Got](const FInputActionValue& V) { Got.Add(FString::Printf(TEXT("zoom %g"), V.Get<float>())); });
	Component->BindActionValueLambda(Move, ETriggerEvent::Triggered, [&Got](const FInputActionValue& V) {
		// Reading a two-axis value as a vector leaves Z at 0, and reading it as a bool tells
		// whether it is other than zero.
		const FVector Value = V.Get<FVector>();
		Got.Add(FString::Printf(TEXT("move %g %g %g %s"), Value.X, Value.Y, Value.Z, V.Get<bool>() ? TEXT("on") : TEXT("off")));
	});

	FSlateApplication& App = FSlateApplication::Get();
	// The pointer goes from (100, 100) to (110, 95), a change of 10 and -5. Screen Y grows
	// downward, so the -5 arrives as 5.
	App.ProcessMouseMoveEvent(FPointerEvent(0, FVector2D(110, 95), FVector2D(100, 100), TSet<FKey>(), EKeys::Invalid, 0.f, FModifierKeysState()));
	// Both positions are equal here, so the wheel event adds nothing to the look value.
	App.ProcessMouseWheelOrGestureEvent(FPointerEvent(0, FVector2D(110, 95), FVector2D(110, 95), TSet<FKey>(), EKeys::Invalid, -2.f, FModifierKeysState()), nullptr);
	Press(EKeys::S);
	Press(EKeys::D);
	Frame();
	EXPECT_EQ(Got, (TArray<FString>{TEXT("look 10 5"), TEXT("zoom -2"), TEXT("move -1 1 0 on")})) << "screen Y down is look up; S is back, D is right";
	Got.Reset();
	// No new mouse event comes in, so look and zoom don't trigger again, while S and D are still
	// down.
	Frame();
	EXPECT_EQ(Got, TArray<FString>{TEXT("move -1 1 0 on")}) << "axes last one frame, held keys stay";
}

TEST_F(FEnhancedInputTest, ObjectBindingsPassTheirPayloadAndAGoneObjectIsSkipped)
{
	UInputAction* Touch = MakeAction(TEXT("IA_Touch1"));
	UInputMappingContext* Context = MakeContext(TEXT("IMC_Touch"));
	// The first touch key belongs to the finger with pointer index 0, which the events below use.
	Context->MapKey(Touch, EKeys::TouchKeys[0]);
	Subsystem->AddMappingContext(Context, 0);
	UTestInputReceiver* Receiver = NewObject<UTestInputReceiver>();
	// Rooted so that the collection below leaves the receiver alone.
	Receiver->AddToRoot();
	Rooted.Add(Receiver);
	UTestInputReceiver* Gone = NewObject<UTestInputReceiver>();
	// The arguments after the method are stored with the binding and passed to it on each call:
	// true and 1 come out as "Finger1 down", false and 1 as "Finger1 up".
	Component->BindAction(Touch, ETriggerEvent::Started, Receiver, &UTestInputReceiver::OnFinger, true, 1);
	Component->BindAction(Touch, ETriggerEvent::Completed, Receiver, &UTestInputReceiver::OnFinger, false, 1);
	Component->BindAction(Touch, ETriggerEvent::Started, Receiver, &UTestInputReceiver::OnPlain);
	Component->BindAction(Touch, ETriggerEvent::Started, Receiver, &UTestInputReceiver::OnInstance);
	const uint32 Removed = Component->BindAction(Touch, ETriggerEvent::Started, Receiver, &UTestInputReceiver::OnValue).GetHandle();
	Component->BindAction(Touch, ETriggerEvent::Started, Gone, &UTestInputReceiver::OnPlain);
	EXPECT_TRUE(Component->RemoveBindingByHandle(Removed));
	// A handle works once; the second removal finds no binding.
	EXPECT_FALSE(Component->RemoveBindingByHandle(Removed));
	// The binding to Gone stays in the component while its object goes away, so firing it has to
	// skip the call.
	Gone->MarkAsGarbage();
	CollectGarbage();

	FSlateApplication::Get().ProcessTouchStartedEvent(FPointerEvent(0, 0, FVector2D(20, 30), FVector2D(20, 30), 1.f, true));
	// Five handlers were bound to Started, but one was removed and one lost its object, which
	// leaves three lines and a single "Plain".
	EXPECT_EQ(FrameCalls(), (TArray<FString>{TEXT("Finger1 down"), TEXT("Plain"), TEXT("Instance IA_Touch1 2")}));
	float X = 0.f, Y = 0.f;
	bool bPressed = false;
	// The controller's own touch state has to follow the finger as well, alongside the bindings.
	GetPlayerController()->GetInputTouchState(ETouchIndex::Touch1, X, Y, bPressed);
	EXPECT_TRUE(bPressed);
	EXPECT_EQ(FVector2D(X, Y), FVector2D(20, 30));
	FSlateApplication::Get().ProcessTouchEndedEvent(FPointerEvent(0, 0, FVector2D(20, 30), FVector2D(20, 30), 0.f, false));
	EXPECT_EQ(FrameCalls(), TArray<FString>{TEXT("Finger1 up")});
	GetPlayerController()->GetInputTouchState(ETouchIndex::Touch1, X, Y, bPressed);
	EXPECT_FALSE(bPressed);
}

TEST_F(FEnhancedInputTest, ActionsAndContextsComeFromContentWithTheirTriggersAndModifiers)
{
	// Written before the context is loaded, because the context's mapping refers to this action by
	// path.
	ASSERT_TRUE(WriteContentPackage(TEXT("Input/IA_Primary"), TEXT(R"({
		"Class": "/Script/EnhancedInput.InputAction",
		"Properties": { "ValueType": "Axis1D" }
	})")));
	// Triggers and modifiers are given by class and become objects of the mapping. The second
	// mapping names no action and has to be kept with a null one, not dropped.
	ASSERT_TRUE(WriteContentPackage(TEXT("Input/IMC_Interaction"), TEXT(R"({
		"Class": "/Script/EnhancedInput.InputMappingContext",
		"Properties": {
			"Mappings": [
				{ "Action": "/Game/Input/IA_Primary.IA_Primary", "Key": "LeftMouseButton",
				  "Triggers": [ { "Class": "/Script/EnhancedInput.InputTriggerPressed" } ],
				  "Modifiers": [ { "Class": "/Script/EnhancedInput.InputModifierNegate" } ] },
				{ "Key": "RightMouseButton" }
			]
		}
	})")));
	const UInputMappingContext* Context = LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_Interaction.IMC_Interaction"));
	ASSERT_NE(Context, nullptr);
	ASSERT_EQ(Context->GetMappings().Num(), 2);
	const UInputAction* Primary = Context->GetMappings()[0].Action;
	ASSERT_NE(Primary, nullptr);
	EXPECT_EQ(Primary->ValueType, EInputActionValueType::Axis1D);
	EXPECT_EQ(Context->GetMappings()[1].Action, nullptr);
	// The mapping without an action is still in the context, so applying it has to cope with a
	// null action.
	Subsystem->AddMappingContext(Context, 0);
	TArray<float> Got;
	Component->BindActionValueLambda(Primary, ETriggerEvent::Triggered, [&Got](const FInputActionValue& V) { Got.Add(V.Get<float>()); });

	const FPointerEvent Click(0, FVector2D(5, 5), FVector2D(5, 5), TSet<FKey>(), EKeys::LeftMouseButton, 0.f, FModifierKeysState());
	// No release follows, so the button stays down through both frames. The pressed trigger fires
	// in the first alone, and Negate turns its 1 into -1.
	FSlateApplication::Get().ProcessMouseButtonDownEvent(Click);
	Frame();
	Frame();
	EXPECT_EQ(Got, TArray<float>{-1.f}) << "pressed triggers once, negated";
}
