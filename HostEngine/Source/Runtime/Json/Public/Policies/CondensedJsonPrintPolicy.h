/*
 * Supplies layout hooks that append nothing, so a writer calling them gets compact text, and marks
 * itself with bPretty false.
 */
#pragma once

#include "Policies/JsonPrintPolicy.h"

/** No whitespace at all: {"a":1,"b":[true,null]}. */
template <class CharType>
struct TCondensedJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static constexpr bool bPretty = false;
	static void WriteLineTerminator(FString* Stream) {}
	static void WriteTabs(FString* Stream, int32 Count) {}
	static void WriteSpace(FString* Stream) {}
};
