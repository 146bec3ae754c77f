/*
 * Plays a timed list of input events into a running world. Events come from Add or from a JSON
 * stream, wait in Pending sorted by time, and are delivered by the world tick once Play has set
 * the world and the start time. Device events go through the Slate application, while action
 * events go straight to the first player's Enhanced Input. Mouse position, held buttons and finger
 * positions are kept between events, because a pointer event also tells where the pointer was.
 */
#include "HostEngineInputInjector.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "EnhancedPlayerInput.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

DEFINE_LOG_CATEGORY_STATIC(LogInputInjector, Log, All);

namespace
{
	using HostEngine::EInjectedInputType;
	using HostEngine::FInjectedInput;

	// Any phase but Began and Ended reads as "move"; the words are those ReadEvent accepts.
	const TCHAR* PhaseName(ETouchType::Type Phase)
	{
		return Phase == ETouchType::Began ? TEXT("down") : (Phase == ETouchType::Ended ? TEXT("up") : TEXT("move"));
	}

	// One line per event, such as "1.500 key SpaceBar down" or "2.000 wheel -1".
	FString Describe(const FInjectedInput& Event)
	{
		const FString Time = FString::Printf(TEXT("%.3f"), Event.Time);
		switch (Event.Type)
		{
		case EInjectedInputType::Key:
			return FString::Printf(TEXT("%s key %s %s"), *Time, *Event.Key.ToString(), Event.bPressed ? TEXT("down") : TEXT("up"));
		case EInjectedInputType::MouseMove:
			return FString::Printf(TEXT("%s mouse %g,%g"), *Time, Event.Position.X, Event.Position.Y);
		case EInjectedInputType::MouseButton:
			return FString::Printf(TEXT("%s button %s %s"), *Time, *Event.Key.ToString(), Event.bPressed ? TEXT("down") : TEXT("up"));
		case EInjectedInputType::Wheel:
			return FString::Printf(TEXT("%s wheel %g"), *Time, Event.Delta);
		case EInjectedInputType::Touch:
			return FString::Printf(TEXT("%s touch %d %s %g,%g"), *Time, Event.Finger, PhaseName(Event.TouchPhase), Event.Position.X, Event.Position.Y);
		case EInjectedInputType::Action:
		{
			const UEnum* Triggers = StaticEnum<ETriggerEvent>();
			return FString::Printf(TEXT("%s action %s %s %g,%g,%g"), *Time, Event.Action.IsValid() ? *Event.Action->GetName() : TEXT("None"),
				Triggers ? *Triggers->GetNameStringByValue(static_cast<int64>(Event.Trigger)) : TEXT("?"), Event.Value.X, Event.Value.Y, Event.Value.Z);
		}
		case EInjectedInputType::Focus:
			return FString::Printf(TEXT("%s focus %s"), *Time, Event.bPressed ? TEXT("on") : TEXT("off"));
		}
		return Time;
	}

	/** One event of the JSON stream; false with the reason. */
	bool ReadEvent(const FJsonObject& Json, FInjectedInput& Out, FString& OutError)
	{
		FString Type;
		if (!Json.TryGetStringField(TEXT("type"), Type))
		{
			OutError = TEXT("no \"type\"");
			return false;
		}
		// NaN passes the test against zero, so finiteness is checked as well. Times count from the
		// start of play.
		if (!Json.TryGetNumberField(TEXT("time"), Out.Time) || Out.Time < 0.0 || !FMath::IsFinite(Out.Time))
		{
			OutError = TEXT("no \"time\" of zero or more seconds");
			return false;
		}
		// The three readers set OutError themselves when they fail, so the branches below can
		// return their result as it is.
		auto ReadPosition = [&Json, &Out, &OutError]() {
			double X = 0.0;
			double Y = 0.0;
			if (!Json.TryGetNumberField(TEXT("x"), X) || !Json.TryGetNumberField(TEXT("y"), Y))
			{
				OutError = TEXT("no \"x\" and \"y\"");
				return false;
			}
			Out.Position = FVector2D(X, Y);
			return true;
		};
		auto ReadKey = [&Json, &Out, &OutError](const TCHAR* Field) {
			FString Name;
			// A name the engine does not know as a key fails here, not at delivery.
			if (!Json.TryGetStringField(Field, Name) || !FKey(*Name).IsValid())
			{
				OutError = FString::Printf(TEXT("\"%s\" is not a key"), Field);
				return false;
			}
			Out.Key = FKey(*Name);
			return true;
		};
		auto ReadPressed = [&Json, &Out, &OutError](const TCHAR* Field) {
			if (!Json.TryGetBoolField(Field, Out.bPressed))
			{
				OutError = FString::Printf(TEXT("no \"%s\""), Field);
				return false;
			}
			return true;
		};

		if (Type == TEXT("key"))
		{
			Out.Type = EInjectedInputType::Key;
			return ReadKey(TEXT("key")) && ReadPressed(TEXT("pressed"));
		}
		if (Type == TEXT("mouseMove"))
		{
			Out.Type = EInjectedInputType::MouseMove;
			return ReadPosition();
		}
		if (Type == TEXT("mouseButton"))
		{
			Out.Type = EInjectedInputType::MouseButton;
			if (!ReadKey(TEXT("button")) || !ReadPressed(TEXT("pressed")))
			{
				return false;
			}
			if (!Out.Key.IsMouseButton())
			{
				OutError = TEXT("\"button\" is not a mouse button");
				return false;
			}
			return true;
		}
		if (Type == TEXT("wheel"))
		{
			Out.Type = EInjectedInputType::Wheel;
			if (!Json.TryGetNumberField(TEXT("delta"), Out.Delta))
			{
				OutError = TEXT("no \"delta\"");
				return false;
			}
			return true;
		}
		if (Type == TEXT("touch"))
		{
			Out.Type = EInjectedInputType::Touch;
			FString Phase;
			// Fingers count from 1. Deliver uses Finger - 1 as an index into FingerPositions
			// without a check, so it relies on this range.
			if (!Json.TryGetNumberField(TEXT("finger"), Out.Finger) || Out.Finger < 1 || Out.Finger > EKeys::NUM_TOUCH_KEYS)
			{
				OutError = FString::Printf(TEXT("\"finger\" is not 1 to %d"), EKeys::NUM_TOUCH_KEYS);
				return false;
			}
			// The result is not tested: a missing phase matches no branch and ends in the error
			// below.
			Json.TryGetStringField(TEXT("phase"), Phase);
			if (Phase == TEXT("down"))
			{
				Out.TouchPhase = ETouchType::Began;
			}
			else if (Phase == TEXT("move"))
			{
				Out.TouchPhase = ETouchType::Moved;
			}
			else if (Phase == TEXT("up"))
			{
				Out.TouchPhase = ETouchType::Ended;
			}
			else
			{
				OutError = TEXT("\"phase\" is not down, move or up");
				return false;
			}
			return ReadPosition();
		}
		if (Type == TEXT("action"))
		{
			Out.Type = EInjectedInputType::Action;
			FString Path;
			// Loaded while the stream is read, so a wrong path is reported before anything plays.
			UInputAction* Action = Json.TryGetStringField(TEXT("action"), Path) ? LoadObject<UInputAction>(nullptr, *Path) : nullptr;
			if (Action == nullptr)
			{
				OutError = FString::Printf(TEXT("\"action\" '%s' is not an input action"), *Path);
				return false;
			}
			Out.Action = Action;
			FString Trigger;
			const UEnum* Triggers = StaticEnum<ETriggerEvent>();
			const int64 TriggerValue = Json.TryGetStringField(TEXT("trigger"), Trigger) && Triggers ? Triggers->GetValueByNameString(Trigger) : static_cast<int64>(INDEX_NONE);
			// INDEX_NONE is an unknown name, and zero is None, which InjectTriggerEventForAction
			// would drop.
			if (TriggerValue == INDEX_NONE || TriggerValue == 0)
			{
				OutError = FString::Printf(TEXT("\"trigger\" '%s' is not a trigger event"), *Trigger);
				return false;
			}
			Out.Trigger = static_cast<ETriggerEvent>(TriggerValue);
			const TSharedPtr<const FJsonValue> Value = Json.TryGetField(TEXT("value"));
			bool bValue = false;
			double Number = 0.0;
			const TArray<TSharedPtr<FJsonValue>>* Axes = nullptr;
			if (!Value)
			{
				Out.Value = FVector::ZeroVector;
			}
			else if (Value->TryGetBool(bValue))
			{
				Out.Value = FVector(bValue ? 1.0 : 0.0, 0.0, 0.0);
			}
			else if (Value->TryGetNumber(Number))
			{
				Out.Value = FVector(Number, 0.0, 0.0);
			}
			else if (Value->TryGetArray(Axes) && Axes->Num() <= 3)
			{
				// An array of 0.5 and -1 sets X and Y; an axis not listed keeps what Out.Value
				// held before.
				for (int32 Axis = 0; Axis < Axes->Num(); ++Axis)
				{
					if (!(*Axes)[Axis] || !(*Axes)[Axis]->TryGetNumber(Number))
					{
						OutError = TEXT("\"value\" has an axis that is not a number");
						return false;
					}
					Out.Value[Axis] = Number;
				}
			}
			else
			{
				OutError = TEXT("\"value\" is not a bool, a number or up to three numbers");
				return false;
			}
			return true;
		}
		if (Type == TEXT("focus"))
		{
			Out.Type = EInjectedInputType::Focus;
			return ReadPressed(TEXT("active"));
		}
		OutError = FString::Printf(TEXT("unknown type '%s'"), *Type);
		return false;
	}
}

namespace HostEngine
{
	FInputInjector::FInputInjector()
	{
		// Registered by raw pointer for the whole life of the object, so the destructor must
		// remove it or a later tick would call into freed memory.
		TickHandle = FWorldDelegates::OnWorldPreActorTick.AddRaw(this, &FInputInjector::OnWorldPreActorTick);
	}

	FInputInjector::~FInputInjector()
	{
		FWorldDelegates::OnWorldPreActorTick.Remove(TickHandle);
	}

	void FInputInjector::Add(const FInjectedInput& Event)
	{
		// Stable: events of one time keep the order they were added in.
		int32 Index = Pending.Num();
		// Walks back from the end past later events: with times 1, 2, 2, a new 2 goes to index 3
		// and a new 1.5 to index 1.
		while (Index > 0 && Pending[Index - 1].Time > Event.Time)
		{
			--Index;
		}
		Pending.Insert(Event, Index);
	}

	bool FInputInjector::LoadFromJsonString(const FString& Json, FString& OutError)
	{
		TSharedPtr<FJsonObject> Root;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Json), Root) || !Root)
		{
			OutError = TEXT("the input stream is not a JSON object");
			return false;
		}
		const TArray<TSharedPtr<FJsonValue>>* Events = nullptr;
		if (!Root->TryGetArrayField(TEXT("events"), Events))
		{
			OutError = TEXT("the input stream has no \"events\" array");
			return false;
		}
		// All events are read before the first Add, so one bad event leaves Pending untouched. The
		// message counts from zero: a bad third event is reported as event 2.
		TArray<FInjectedInput> Read;
		for (int32 Index = 0; Index < Events->Num(); ++Index)
		{
			const TSharedPtr<FJsonObject>* Object = nullptr;
			FInjectedInput Event;
			FString Error = TEXT("not an object");
			if (!(*Events)[Index] || !static_cast<const FJsonValue&>(*(*Events)[Index]).TryGetObject(Object) || !Object || !*Object || !ReadEvent(**Object, Event, Error))
			{
				OutError = FString::Printf(TEXT("input stream event %d: %s"), Index, *Error);
				return false;
			}
			Read.Add(Event);
		}
		for (const FInjectedInput& Event : Read)
		{
			Add(Event);
		}
		return true;
	}

	bool FInputInjector::LoadFromJsonFile(const FString& Path, FString& OutError)
	{
		FString Json;
		if (!FFileHelper::LoadFileToString(Json, *Path))
		{
			OutError = FString::Printf(TEXT("cannot read the input stream %s"), *Path);
			return false;
		}
		if (!LoadFromJsonString(Json, OutError))
		{
			OutError = FString::Printf(TEXT("%s: %s"), *Path, *OutError);
			return false;
		}
		return true;
	}

	// Starts the stream's clock at the world's present time. Pending is not cleared, so events may
	// be added before or after this call; those already due go out on the next tick. With a null
	// world nothing plays.
	void FInputInjector::Play(UWorld* InWorld)
	{
		World = InWorld;
		StartTime = InWorld ? InWorld->GetTimeSeconds() : 0.0;
	}

	void FInputInjector::Stop()
	{
		// Pending events stay queued, and a later Play times them from its own start.
		World.Reset();
	}

	void FInputInjector::OnWorldPreActorTick(UWorld* InWorld, ELevelTick TickType, float DeltaSeconds)
	{
		// The delegate fires for each world that ticks, such as an editor world beside the game's.
		if (InWorld == nullptr || InWorld != World.Get())
		{
			return;
		}
		// World time stands still while the game is paused and follows time dilation, and the
		// stream with it.
		const double Now = InWorld->GetTimeSeconds() - StartTime;
		// Half a microsecond of slack: times written in a file rarely sum exactly from float frame steps.
		while (Pending.Num() > 0 && Pending[0].Time <= Now + 5e-7)
		{
			// Copied and removed before delivery, since delivery can run game code that adds
			// events and shifts the array.
			const FInjectedInput Event = Pending[0];
			Pending.RemoveAt(0);
			Deliver(Event);
		}
	}

	void FInputInjector::Deliver(const FInjectedInput& Event)
	{
		// Logged first, so the log also holds events that the checks below turn away, and the
		// warnings can quote the line.
		DeliveredLog.Add(Describe(Event));
		if (!FSlateApplication::IsInitialized())
		{
			UE_LOG(LogInputInjector, Warning, TEXT("No application to deliver '%s' to"), *DeliveredLog.Last());
			return;
		}
		FSlateApplication& App = FSlateApplication::Get();
		const FModifierKeysState Modifiers;
		switch (Event.Type)
		{
		case EInjectedInputType::Key:
		{
			// Not marked as a repeat, and with zero for the character and key codes.
			const FKeyEvent KeyEvent(Event.Key, Modifiers, 0, false, 0, 0);
			Event.bPressed ? App.ProcessKeyDownEvent(KeyEvent) : App.ProcessKeyUpEvent(KeyEvent);
			break;
		}
		case EInjectedInputType::MouseMove:
		{
			// Built before MousePosition is overwritten, as the event needs the old place too:
			// from 100,100 to 130,90 the pointer moves by 30,-10.
			const FPointerEvent Move(0, Event.Position, MousePosition, PressedButtons, EKeys::Invalid, 0.f, Modifiers);
			MousePosition = Event.Position;
			App.ProcessMouseMoveEvent(Move);
			break;
		}
		case EInjectedInputType::MouseButton:
		{
			// The set is updated before the event is built, so a press already counts its button
			// as held and a release no longer does.
			if (Event.bPressed)
			{
				PressedButtons.Add(Event.Key);
			}
			else
			{
				PressedButtons.Remove(Event.Key);
			}
			const FPointerEvent Button(0, MousePosition, MousePosition, PressedButtons, Event.Key, 0.f, Modifiers);
			Event.bPressed ? App.ProcessMouseButtonDownEvent(Button) : App.ProcessMouseButtonUpEvent(Button);
			break;
		}
		case EInjectedInputType::Wheel:
			// The wheel turns at the last known mouse position, with no movement.
			App.ProcessMouseWheelOrGestureEvent(FPointerEvent(0, MousePosition, MousePosition, PressedButtons, EKeys::Invalid, Event.Delta, Modifiers), nullptr);
			break;
		case EInjectedInputType::Touch:
		{
			const int32 Index = Event.Finger - 1;
			// A new touch starts from its own position; the finger's place from an earlier touch
			// would show as a jump.
			const FVector2D Last = Event.TouchPhase == ETouchType::Began ? Event.Position : FingerPositions[Index];
			FingerPositions[Index] = Event.Position;
			const FPointerEvent Touch(0, static_cast<uint32>(Index), Event.Position, Last, Event.TouchPhase == ETouchType::Ended ? 0.f : 1.f,
				Event.TouchPhase != ETouchType::Ended);
			if (Event.TouchPhase == ETouchType::Began)
			{
				App.ProcessTouchStartedEvent(Touch);
			}
			else if (Event.TouchPhase == ETouchType::Ended)
			{
				App.ProcessTouchEndedEvent(Touch);
			}
			else
			{
				App.ProcessTouchMovedEvent(Touch);
			}
			break;
		}
		case EInjectedInputType::Action:
		{
			UWorld* Target = World.Get();
			APlayerController* Controller = Target ? Target->GetFirstPlayerController() : nullptr;
			UEnhancedPlayerInput* PlayerInput = Controller ? Cast<UEnhancedPlayerInput>(Controller->PlayerInput) : nullptr;
			if (PlayerInput == nullptr || !Event.Action.IsValid())
			{
				UE_LOG(LogInputInjector, Warning, TEXT("'%s' not delivered: no Enhanced Input player or no action"), *DeliveredLog.Last());
				break;
			}
			// The event waits in the player's input and reaches the bindings when the input stack
			// is next processed; keys, modifiers and triggers play no part.
			PlayerInput->InjectTriggerEventForAction(Event.Action.Get(), Event.Trigger, FInputActionValue(Event.Action->ValueType, Event.Value));
			break;
		}
		case EInjectedInputType::Focus:
			App.ProcessApplicationActivationEvent(Event.bPressed);
			break;
		}
	}
}
