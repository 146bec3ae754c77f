// The lexical layer of the property text format, shared by the readers and writers of each property kind.
#pragma once

#include "CoreMinimal.h"

namespace HostEngine::Private
{
	void SkipWhitespace(const TCHAR*& Buffer);

	/** The value in double quotes, with quotes, backslashes and control characters escaped. */
	FString QuoteString(const FString& Value);

	/** Reads a quoted string at Buffer and moves past it; false (Buffer untouched) when it is not one or not closed. */
	bool ReadQuotedString(const TCHAR*& Buffer, FString& Out);

	/** One member of a struct or container text: a quoted string, or everything up to the next ',' or ')' at its depth. */
	bool ReadDelimitedToken(const TCHAR*& Buffer, FString& Out);

	/** Moves past one delimited value of any shape; false on an unclosed quote or parenthesis. */
	bool SkipDelimitedValue(const TCHAR*& Buffer);

	/** The characters of a bare word: identifier characters, sign, '.', ':' (for scoped enum names). */
	FString ReadWord(const TCHAR*& Buffer);
}
