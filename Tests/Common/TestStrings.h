#pragma once

#include "CoreMinimal.h"

#include <initializer_list>
#include <string>

/** Byte-exact view of an FString, for expectations that must see case (FString's own == ignores it). */
inline std::string Str(const FString& Value)
{
	return Value.ToStdString();
}

/** The lines as an array, to compare with a recorded list in one expectation. */
inline TArray<FString> Lines(std::initializer_list<FString> InLines)
{
	TArray<FString> Result;
	for (const FString& Line : InLines)
	{
		Result.Add(Line);
	}
	return Result;
}
