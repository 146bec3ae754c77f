#pragma once

#include "CoreMinimal.h"

namespace QuorvaneSDKLog
{
	/**
	 * Text from outside (service replies, URLs, keycodes) as it may stand inside one log line: line breaks, tabs and the
	 * other control characters are written as escapes, so that the text can neither start a line of its own nor send
	 * commands to a terminal. Everything else is kept as it is.
	 */
	FString EscapeControlCharacters(const FString& Text);
}
