/*
 * Carries a snapshot of the modifier keys, set at construction and read through const queries.
 * Left and right keys are stored apart, and the side-neutral queries combine them.
 */
#pragma once

#include "CoreMinimal.h"

/** Which modifier keys were down when an input event happened. */
class FModifierKeysState
{
public:
	FModifierKeysState() = default;
	/* Nine adjacent bools: swapped arguments still compile, so keep the order shift, control, alt,
	   command, left before right, then caps lock. */
	FModifierKeysState(bool bInIsLeftShiftDown, bool bInIsRightShiftDown, bool bInIsLeftControlDown, bool bInIsRightControlDown,
		bool bInIsLeftAltDown, bool bInIsRightAltDown, bool bInIsLeftCommandDown, bool bInIsRightCommandDown, bool bInAreCapsLocked)
		: bIsLeftShiftDown(bInIsLeftShiftDown)
		, bIsRightShiftDown(bInIsRightShiftDown)
		, bIsLeftControlDown(bInIsLeftControlDown)
		, bIsRightControlDown(bInIsRightControlDown)
		, bIsLeftAltDown(bInIsLeftAltDown)
		, bIsRightAltDown(bInIsRightAltDown)
		, bIsLeftCommandDown(bInIsLeftCommandDown)
		, bIsRightCommandDown(bInIsRightCommandDown)
		, bAreCapsLocked(bInAreCapsLocked)
	{
	}

	/* Either side is enough: left false and right true gives true. */
	bool IsShiftDown() const { return bIsLeftShiftDown || bIsRightShiftDown; }
	bool IsLeftShiftDown() const { return bIsLeftShiftDown; }
	bool IsRightShiftDown() const { return bIsRightShiftDown; }
	bool IsControlDown() const { return bIsLeftControlDown || bIsRightControlDown; }
	bool IsLeftControlDown() const { return bIsLeftControlDown; }
	bool IsRightControlDown() const { return bIsRightControlDown; }
	bool IsAltDown() const { return bIsLeftAltDown || bIsRightAltDown; }
	bool IsLeftAltDown() const { return bIsLeftAltDown; }
	bool IsRightAltDown() const { return bIsRightAltDown; }
	bool IsCommandDown() const { return bIsLeftCommandDown || bIsRightCommandDown; }
	bool IsLeftCommandDown() const { return bIsLeftCommandDown; }
	bool IsRightCommandDown() const { return bIsRightCommandDown; }
	bool AreCapsLocked() const { return bAreCapsLocked; }
	/* Caps lock is left out: a state with only bAreCapsLocked set returns false here. */
	bool AnyModifiersDown() const { return IsShiftDown() || IsControlDown() || IsAltDown() || IsCommandDown(); }

private:
	/* The defaulted constructor relies on these initializers; without them a default-initialized
	   local state would hold indeterminate flags. */
	bool bIsLeftShiftDown = false;
	bool bIsRightShiftDown = false;
	bool bIsLeftControlDown = false;
	bool bIsRightControlDown = false;
	bool bIsLeftAltDown = false;
	bool bIsRightAltDown = false;
	bool bIsLeftCommandDown = false;
	bool bIsRightCommandDown = false;
	bool bAreCapsLocked = false;
};
