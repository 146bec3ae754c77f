/*
 * Records the state of keys, axes and touches between frames. Events update a map from key to
 * state, queries read it, and FinishFrame at the end of ProcessInputStack clears what belongs to a
 * single frame. Touches are stored by finger and also fed in as key presses, so both kinds of
 * query see them.
 */
#include "GameFramework/PlayerInput.h"

#include "GameFramework/PlayerController.h"

bool UPlayerInput::InputKey(const FInputKeyParams& Params)
{
	if (!Params.Key.IsValid())
	{
		return false;
	}
	FKeyState& State = KeyStateMap.FindOrAdd(Params.Key);
	switch (Params.Event)
	{
	case IE_Pressed:
	case IE_Repeat:
	case IE_DoubleClick:
		State.bDown = true;
		// A press stays marked for the rest of the frame; a repeat alone does not count as a new
		// press.
		State.bPressedThisFrame = State.bPressedThisFrame || Params.Event != IE_Repeat;
		State.Value = FVector(1.0, 0.0, 0.0);
		break;
	case IE_Released:
		State.bDown = false;
		// A key pressed and released within one frame keeps its value of 1 until FinishFrame, so
		// that short taps are not lost.
		if (!State.bPressedThisFrame)
		{
			State.Value = FVector::ZeroVector;
		}
		break;
	case IE_Axis:
		State.Value += Params.Delta;
		// The mouse's two axes also make up its 2D key.
		if (Params.Key == EKeys::MouseX)
		{
			KeyStateMap.FindOrAdd(EKeys::Mouse2D).Value.X += Params.Delta.X;
		}
		else if (Params.Key == EKeys::MouseY)
		{
			// Each mouse axis carries its movement in Delta.X, so the vertical axis also reads X
			// but adds it to Y.
			KeyStateMap.FindOrAdd(EKeys::Mouse2D).Value.Y += Params.Delta.X;
		}
		break;
	default:
		return false;
	}
	return true;
}

bool UPlayerInput::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, uint32 TouchpadIndex)
{
	// The handle is used as an array index below, so it must be under the number of touch keys.
	if (Handle >= static_cast<uint32>(EKeys::NUM_TOUCH_KEYS))
	{
		return false;
	}
	FVector& Touch = Touches[Handle];
	Touch.X = TouchLocation.X;
	Touch.Y = TouchLocation.Y;
	const FKey TouchKey = EKeys::GetTouchKey(static_cast<int32>(Handle));
	// Other touch types, such as a move, only update the position and leave the pressed state
	// alone.
	if (Type == ETouchType::Began)
	{
		Touch.Z = 1.0;
		InputKey(FInputKeyParams(TouchKey, IE_Pressed, FVector(1.0, 0.0, 0.0)));
	}
	else if (Type == ETouchType::Ended)
	{
		Touch.Z = 0.0;
		InputKey(FInputKeyParams(TouchKey, IE_Released, FVector::ZeroVector));
	}
	return true;
}

bool UPlayerInput::IsPressed(FKey InKey) const
{
	const FKeyState* State = KeyStateMap.Find(InKey);
	return State && (State->bDown || State->bPressedThisFrame);
}

float UPlayerInput::GetKeyValue(FKey InKey) const
{
	return static_cast<float>(GetRawVectorKeyValue(InKey).X);
}

FVector UPlayerInput::GetRawVectorKeyValue(FKey InKey) const
{
	const FKeyState* State = KeyStateMap.Find(InKey);
	return State ? State->Value : FVector::ZeroVector;
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, const float DeltaTime, const bool bGamePaused)
{
	FinishFrame();
}

void UPlayerInput::FinishFrame()
{
	for (auto& Pair : KeyStateMap)
	{
		FKeyState& State = Pair.Value;
		State.bPressedThisFrame = false;
		// Analog values are sums of one frame's movement and start again from zero, while a held
		// button keeps its value of 1 until it is released.
		if (Pair.Key.IsAnalog())
		{
			State.Value = FVector::ZeroVector;
		}
		else if (!State.bDown)
		{
			State.Value = FVector::ZeroVector;
		}
	}
}

APlayerController* UPlayerInput::GetOuterAPlayerController() const
{
	return Cast<APlayerController>(GetOuter());
}
