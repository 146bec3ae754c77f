#pragma once

#include "CoreMinimal.h"

#include <ostream>

// Readable values in test failure messages.
inline void PrintTo(const FString& Value, std::ostream* Out) { *Out << '"' << *Value << '"'; }
inline void PrintTo(const FName& Value, std::ostream* Out) { *Out << *Value.ToString(); }
inline void PrintTo(const FText& Value, std::ostream* Out) { *Out << '"' << *Value.ToString() << '"'; }
