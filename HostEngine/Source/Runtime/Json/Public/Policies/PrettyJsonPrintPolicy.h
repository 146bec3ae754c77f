#pragma once

#include "Policies/JsonPrintPolicy.h"

/** The engine's layout: one entry per line, tab indentation, a space after each colon. */
template <class CharType>
struct TPrettyJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static constexpr bool bPretty = true;
	static void WriteLineTerminator(FString* Stream) { Stream->GetStdString().append(LINE_TERMINATOR); }
	static void WriteTabs(FString* Stream, int32 Count)
	{
		if (Count > 0)
		{
			Stream->GetStdString().append(static_cast<SIZE_T>(Count), '\t');
		}
	}
	static void WriteSpace(FString* Stream) { Stream->GetStdString().push_back(' '); }
};
