#pragma once

#include "Input/Events.h"

/** A press or release of Key without modifiers, as the application receives it from the first user. */
inline FKeyEvent KeyEvent(FKey Key)
{
	return FKeyEvent(Key, FModifierKeysState(), 0, false, 0, 0);
}
