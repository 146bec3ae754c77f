/*
 * Lets GoogleTest show engine strings, names, texts and arrays as readable text when an
 * expectation fails.
 */
#pragma once

#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable values in test failure messages.
inline void PrintTo(const FString& Value, std::ostream* Out) { *Out << '"' << *Value << '"'; }
inline void PrintTo(const FName& Value, std::ostream* Out) { *Out << *Value.ToString(); }
inline void PrintTo(const FText& Value, std::ostream* Out) { *Out << '"' << *Value.ToString() << '"'; }

// Elements go through PrintToString, which picks the overloads above: strings a and b print as
// {"a", "b"}.
template <typename T>
void PrintTo(const TArray<T>& Values, std::ostream* Out)
{
	*Out << '{';
	for (int32 Index = 0; Index < Values.Num(); ++Index)
	{
		*Out << (Index ? ", " : "") << ::testing::PrintToString(Values[Index]);
	}
	*Out << '}';
}
