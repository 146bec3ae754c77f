/*
 * Appends characters, strings and numbers straight to the std::string behind an FString, through
 * static functions that keep no state; numbers go through the formatters in HostEngine::Json.
 */
#pragma once

#include "CoreMinimal.h"
#include "Serialization/JsonTypes.h"

#include <string_view>

/** Base print policy: appends text to an FString. Layout hooks (line breaks, tabs, spaces) are added by subclasses. */
template <class CharType>
struct TJsonPrintPolicy
{
	static_assert(sizeof(CharType) == 1, "JSON text is UTF-8 in this engine build");

	static void WriteChar(FString* Stream, CharType Char) { Stream->GetStdString().push_back(static_cast<char>(Char)); }
	static void WriteString(FString* Stream, std::string_view String) { Stream->GetStdString().append(String); }
	static void WriteString(FString* Stream, const FString& String) { Stream->GetStdString().append(String.ToStdString()); }

	/* Kept apart from WriteDouble so that a float gets only the digits it needs: 0.1f prints as
	   0.1, not 0.10000000149011612. */
	static void WriteFloat(FString* Stream, float Value)
	{
		char Buffer[HostEngine::Json::NumberBufferSize];
		Stream->GetStdString().append(Buffer, static_cast<SIZE_T>(HostEngine::Json::FormatFloat(Value, Buffer)));
	}
	static void WriteDouble(FString* Stream, double Value)
	{
		char Buffer[HostEngine::Json::NumberBufferSize];
		Stream->GetStdString().append(Buffer, static_cast<SIZE_T>(HostEngine::Json::FormatNumber(Value, Buffer)));
	}
};
