/*
 * Carries input to the widgets that handle it, as values filled in by a constructor and then read
 * through const getters. Modifier state, user and repeat flag sit in a common base, to which key,
 * analog, pointer and motion events add their own data. Code holding only the base can pick out
 * key and pointer events through two virtual queries. Mouse, touch and gesture input share one
 * pointer type: the constructor chosen decides which fields are filled and the others keep their
 * defaults, so check the touch flag or gesture type before relying on a field specific to one
 * source.
 */
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericApplication.h"
#include "InputCoreTypes.h"
#include "Events.generated.h"

/** The gestures a trackpad reports through the wheel-or-gesture event. */
enum class EGestureEvent : uint8
{
	/* What mouse and touch events report, since only the gesture constructor of FPointerEvent
	   takes a gesture type. */
	None,
	Scroll,
	Magnify,
	Swipe,
	Rotate,
	LongPress,
};

/** What every input event carries: the modifier keys, the user and whether it repeats a held key. */
USTRUCT(BlueprintType)
struct SLATECORE_API FInputEvent
{
	GENERATED_BODY()

public:
	FInputEvent() = default;
	FInputEvent(const FModifierKeysState& InModifierKeys, const uint32 InUserIndex, const bool bInIsRepeat)
		: ModifierKeys(InModifierKeys), UserIndex(InUserIndex), bIsRepeat(bInIsRepeat)
	{
	}
	/* Virtual because derived events own members such as a TSet, whose destructors must run even
	   when an event is deleted through a base pointer. */
	virtual ~FInputEvent() = default;

	bool IsRepeat() const { return bIsRepeat; }
	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
	bool IsAltDown() const { return ModifierKeys.IsAltDown(); }
	bool IsCommandDown() const { return ModifierKeys.IsCommandDown(); }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	uint32 GetUserIndex() const { return UserIndex; }

	/* Both queries answer false here and are overridden by the pointer and key types. A motion
	   event overrides neither, so it answers false to both. */
	virtual bool IsPointerEvent() const { return false; }
	virtual bool IsKeyEvent() const { return false; }

protected:
	FModifierKeysState ModifierKeys;
	uint32 UserIndex = 0;
	bool bIsRepeat = false;
};

/** A key went down or up. */
USTRUCT(BlueprintType)
struct SLATECORE_API FKeyEvent : public FInputEvent
{
	GENERATED_BODY()

public:
	FKeyEvent() = default;
	/* The character code and key code are neighbouring parameters of the same type, so swapping
	   them compiles without complaint. Analog events are built through here too. */
	FKeyEvent(const FKey InKey, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex, const bool bInIsRepeat,
		const uint32 InCharacterCode, const uint32 InKeyCode)
		: FInputEvent(InModifierKeys, InUserIndex, bInIsRepeat), Key(InKey), CharacterCode(InCharacterCode), KeyCode(InKeyCode)
	{
	}

	FKey GetKey() const { return Key; }
	uint32 GetCharacter() const { return CharacterCode; }
	uint32 GetKeyCode() const { return KeyCode; }

	/* FAnalogInputEvent inherits this answer, so true does not tell a key press from an axis
	   change. */
	virtual bool IsKeyEvent() const override { return true; }

private:
	FKey Key;
	uint32 CharacterCode = 0;
	uint32 KeyCode = 0;
};

/** An analog key (an axis) changed its value. */
USTRUCT(BlueprintType)
struct SLATECORE_API FAnalogInputEvent : public FKeyEvent
{
	GENERATED_BODY()

public:
	FAnalogInputEvent() = default;
	FAnalogInputEvent(const FKey InKey, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex, const bool bInIsRepeat,
		const uint32 InCharacterCode, const uint32 InKeyCode, const float InAnalogValue)
		: FKeyEvent(InKey, InModifierKeys, InUserIndex, bInIsRepeat, InCharacterCode, InKeyCode), AnalogValue(InAnalogValue)
	{
	}

	float GetAnalogValue() const { return AnalogValue; }

private:
	float AnalogValue = 0.f;
};

/**
 * The mouse or a finger: where it is and was on the screen (in screen pixels), the buttons held, the button
 * this event is about, the wheel or gesture delta, and for touches the finger (pointer index) and its force.
 */
USTRUCT(BlueprintType)
struct SLATECORE_API FPointerEvent : public FInputEvent
{
	GENERATED_BODY()

public:
	FPointerEvent() = default;

	/** A mouse event. */
	FPointerEvent(uint32 InPointerIndex, const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition,
		const TSet<FKey>& InPressedButtons, FKey InEffectingButton, float InWheelDelta, const FModifierKeysState& InModifierKeys)
		: FInputEvent(InModifierKeys, 0, false)
		, ScreenSpacePosition(InScreenSpacePosition)
		, LastScreenSpacePosition(InLastScreenSpacePosition)
		, CursorDelta(InScreenSpacePosition - InLastScreenSpacePosition)
		, PressedButtons(InPressedButtons)
		, EffectingButton(InEffectingButton)
		, PointerIndex(InPointerIndex)
		, WheelOrGestureDelta(0.f, InWheelDelta)
	{
	}

	/** A touch event: the finger is the pointer index; a touch acts as the left mouse button. */
	FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition,
		float InForce, bool bPressLeftMouseButton, bool bInIsForceChanged = false, bool bInIsFirstMove = false,
		const FModifierKeysState& InModifierKeys = FModifierKeysState(), uint32 InTouchpadIndex = 0)
		: FInputEvent(InModifierKeys, InUserIndex, false)
		, ScreenSpacePosition(InScreenSpacePosition)
		, LastScreenSpacePosition(InLastScreenSpacePosition)
		, CursorDelta(InScreenSpacePosition - InLastScreenSpacePosition)
		, EffectingButton(EKeys::LeftMouseButton)
		, PointerIndex(InPointerIndex)
		, TouchpadIndex(InTouchpadIndex)
		, Force(InForce)
		, bIsTouchEvent(true)
		, bIsTouchForceChanged(bInIsForceChanged)
		, bIsTouchFirstMove(bInIsFirstMove)
	{
		/* A touch lists either the left button or nothing as held. With bPressLeftMouseButton
		   false, IsMouseButtonDown(EKeys::LeftMouseButton) is false while GetEffectingButton still
		   returns the left button, so a handler can match the button without it being held. */
		if (bPressLeftMouseButton)
		{
			PressedButtons.Add(EKeys::LeftMouseButton);
		}
	}

	/** A trackpad gesture. */
	FPointerEvent(const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition, const TSet<FKey>& InPressedButtons,
		const FModifierKeysState& InModifierKeys, EGestureEvent InGestureType, const FVector2D& InGestureDelta, bool bInIsDirectionInvertedFromDevice)
		: FInputEvent(InModifierKeys, 0, false)
		, ScreenSpacePosition(InScreenSpacePosition)
		, LastScreenSpacePosition(InLastScreenSpacePosition)
		, CursorDelta(InScreenSpacePosition - InLastScreenSpacePosition)
		, PressedButtons(InPressedButtons)
		, WheelOrGestureDelta(InGestureDelta)
		, GestureType(InGestureType)
		, bIsDirectionInvertedFromDevice(bInIsDirectionInvertedFromDevice)
	{
	}

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
	/** How far the pointer moved since the last event. */
	const FVector2D& GetCursorDelta() const { return CursorDelta; }
	/* Looks only at the set stored in this event when it was built, not at the live state of the
	   device. */
	bool IsMouseButtonDown(FKey MouseButton) const { return PressedButtons.Contains(MouseButton); }
	const TSet<FKey>& GetPressedButtons() const { return PressedButtons; }
	/** The button that went down or up in this event; the invalid key for moves. */
	FKey GetEffectingButton() const { return EffectingButton; }
	/* The wheel shares its vector with gestures: a mouse event with wheel delta 1 stores (0, 1)
	   and gives 1 here, while a gesture of (3, -2) gives -2. */
	float GetWheelDelta() const { return WheelOrGestureDelta.Y; }
	/* For a touch this is the second constructor argument, after the user index; for a mouse event
	   it is the first, and the user index is fixed at 0. */
	uint32 GetPointerIndex() const { return PointerIndex; }
	uint32 GetTouchpadIndex() const { return TouchpadIndex; }
	/* Stays 0 for mouse and gesture events, whose constructors take no force. */
	float GetTouchForce() const { return Force; }
	bool IsTouchEvent() const { return bIsTouchEvent; }
	bool IsTouchForceChanged() const { return bIsTouchForceChanged; }
	bool IsTouchFirstMove() const { return bIsTouchFirstMove; }
	EGestureEvent GetGestureType() const { return GestureType; }
	const FVector2D& GetGestureDelta() const { return WheelOrGestureDelta; }
	bool IsDirectionInvertedFromDevice() const { return bIsDirectionInvertedFromDevice; }

	virtual bool IsPointerEvent() const override { return true; }

private:
	FVector2D ScreenSpacePosition = FVector2D::ZeroVector;
	FVector2D LastScreenSpacePosition = FVector2D::ZeroVector;
	/* Worked out once by the constructors as position minus last position: moving from (100, 45)
	   to (110, 50) gives (10, 5). */
	FVector2D CursorDelta = FVector2D::ZeroVector;
	TSet<FKey> PressedButtons;
	FKey EffectingButton;
	uint32 PointerIndex = 0;
	uint32 TouchpadIndex = 0;
	float Force = 0.f;
	/* Set by the touch constructor alone. It separates a touch from a mouse event, as both can
	   name the left mouse button as the effecting button. */
	bool bIsTouchEvent = false;
	bool bIsTouchForceChanged = false;
	bool bIsTouchFirstMove = false;
	FVector2D WheelOrGestureDelta = FVector2D::ZeroVector;
	EGestureEvent GestureType = EGestureEvent::None;
	bool bIsDirectionInvertedFromDevice = false;
};

/** The device's motion sensors: tilt, rotation rate, gravity and acceleration. */
USTRUCT(BlueprintType)
struct SLATECORE_API FMotionEvent : public FInputEvent
{
	GENERATED_BODY()

public:
	FMotionEvent() = default;
	/* Takes no modifier keys: the base gets a default FModifierKeysState and a repeat flag of
	   false. */
	FMotionEvent(uint32 InUserIndex, const FVector& InTilt, const FVector& InRotationRate, const FVector& InGravity, const FVector& InAcceleration)
		: FInputEvent(FModifierKeysState(), InUserIndex, false)
		, Tilt(InTilt)
		, RotationRate(InRotationRate)
		, Gravity(InGravity)
		, Acceleration(InAcceleration)
	{
	}

	const FVector& GetTilt() const { return Tilt; }
	const FVector& GetRotationRate() const { return RotationRate; }
	const FVector& GetGravity() const { return Gravity; }
	const FVector& GetAcceleration() const { return Acceleration; }

private:
	FVector Tilt = FVector::ZeroVector;
	FVector RotationRate = FVector::ZeroVector;
	FVector Gravity = FVector::ZeroVector;
	FVector Acceleration = FVector::ZeroVector;
};
