/*
 * Interns names in a process-wide pool so that they can be told apart by integers. Intern looks a
 * name up under the pool's lock and hands out one index that ignores case and one for the exact
 * spelling; a number is kept beside them in the name itself. Comparison uses the first index and
 * the number, while text is rebuilt from the second. Entries are never removed, so an index stays
 * valid for the life of the process.
 */
#include "UObject/NameTypes.h"

#include "Math/NumericLimits.h"

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{
	/** Global name pool: one entry per exact spelling, one comparison id per case-folded spelling. */
	struct FNamePool
	{
		std::mutex Mutex;
		// The position in this list is the display index.
		std::deque<std::string> Spellings;
		std::unordered_map<std::string, uint32> DisplayIds;
		std::unordered_map<std::string, uint32> ComparisonIds;

		// Seeds index 0 with "None", so a comparison index of 0 means no name in whatever case it
		// was written.
		FNamePool()
		{
			Spellings.emplace_back("None");
			DisplayIds.emplace("None", 0);
			ComparisonIds.emplace("none", 0);
		}

		static FNamePool& Get()
		{
			static FNamePool* Pool = new FNamePool();
			return *Pool;
		}
	};

	std::string Folded(std::string_view Text)
	{
		std::string Result(Text);
		for (char& C : Result)
		{
			C = FChar::ToLower(C);
		}
		return Result;
	}

	/**
	 * Splits a trailing "_<digits>" off Text as the engine does: at most ten digits, no leading zero unless the number
	 * is 0, below the largest int32, and some text before the underscore. Returns the internal number, or
	 * NAME_NO_NUMBER_INTERNAL with Len unchanged.
	 */
	uint32 ParseNumber(const TCHAR* Text, SIZE_T& Len)
	{
		SIZE_T Digits = 0;
		// "Item_12" has two digits and an underscore at index 4, so Len drops from 7 to 4 and the
		// value is 12.
		while (Digits < Len && Text[Len - 1 - Digits] >= '0' && Text[Len - 1 - Digits] <= '9')
		{
			++Digits;
		}
		constexpr SIZE_T MaxDigits = 10;
		if (Digits == 0 || Digits > MaxDigits || Digits + 1 >= Len || Text[Len - Digits - 1] != '_')
		{
			return NAME_NO_NUMBER_INTERNAL;
		}
		const TCHAR* FirstDigit = Text + Len - Digits;
		// "Item_007" stays whole, because the number 7 could not give the zeros back.
		if (Digits > 1 && *FirstDigit == '0')
		{
			return NAME_NO_NUMBER_INTERNAL;
		}
		// Ten digits can exceed 32 bits, so the sum is held in 64 until the range check.
		int64 Value = 0;
		for (SIZE_T Index = 0; Index < Digits; ++Index)
		{
			Value = Value * 10 + (FirstDigit[Index] - '0');
		}
		if (Value >= MAX_int32)
		{
			return NAME_NO_NUMBER_INTERNAL;
		}
		Len -= Digits + 1;
		return static_cast<uint32>(NAME_EXTERNAL_TO_INTERNAL(Value));
	}
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	if (Name == nullptr || *Name == 0)
	{
		return;
	}
	SIZE_T Len = std::char_traits<TCHAR>::length(Name);
	const uint32 Parsed = ParseNumber(Name, Len);
	// When FNAME_Find misses, Number is left alone, so the name keeps its default state.
	if (Intern(Name, Len, FindType))
	{
		Number = Parsed;
	}
}

// The text is not searched for a suffix, and InNumber is taken as the internal form. A null or
// empty name still receives the number.
FName::FName(const TCHAR* Name, int32 InNumber, EFindName FindType)
{
	if (Name == nullptr || *Name == 0 || Intern(Name, std::char_traits<TCHAR>::length(Name), FindType))
	{
		Number = static_cast<uint32>(InNumber);
	}
}

bool FName::Intern(const TCHAR* Text, SIZE_T Len, EFindName FindType)
{
	const std::string_view Spelling(Text, Len);
	FNamePool& Pool = FNamePool::Get();
	std::lock_guard<std::mutex> Lock(Pool.Mutex);
	const std::string FoldedName = Folded(Spelling);
	auto Comparison = Pool.ComparisonIds.find(FoldedName);
	if (Comparison == Pool.ComparisonIds.end())
	{
		// Only an unknown name makes a find fail; a new casing of a known name is still added
		// below.
		if (FindType == FNAME_Find)
		{
			return false;
		}
		// The size serves as the new index, since the spelling is appended right after. In a fresh
		// pool "Foo" gets 1 for both indexes, and a later "FOO" gets comparison 1 and display 2.
		Comparison = Pool.ComparisonIds.emplace(FoldedName, static_cast<uint32>(Pool.Spellings.size())).first;
	}
	auto Display = Pool.DisplayIds.find(std::string(Spelling));
	if (Display == Pool.DisplayIds.end())
	{
		Display = Pool.DisplayIds.emplace(std::string(Spelling), static_cast<uint32>(Pool.Spellings.size())).first;
		Pool.Spellings.emplace_back(Spelling);
	}
	ComparisonIndex = Comparison->second;
	DisplayIndex = Display->second;
	return true;
}

FString FName::GetPlainNameString() const
{
	if (ComparisonIndex == 0)
	{
		return FString(TEXT("None"));
	}
	FNamePool& Pool = FNamePool::Get();
	// The list may grow on another thread, so the text is copied out under the lock.
	std::lock_guard<std::mutex> Lock(Pool.Mutex);
	return FString(std::string_view(Pool.Spellings[DisplayIndex]));
}

FString FName::ToString() const
{
	if (IsNone())
	{
		return FString(TEXT("None"));
	}
	FString Result = GetPlainNameString();
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		Result.AppendChar(TEXT('_'));
		Result.Append(FString(std::to_string(NAME_INTERNAL_TO_EXTERNAL(static_cast<int64>(Number)))));
	}
	return Result;
}

bool FName::LexicalLess(const FName& Other) const
{
	return Compare(Other) < 0;
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex == Other.ComparisonIndex)
	{
		return Number == Other.Number ? 0 : (Number < Other.Number ? -1 : 1);
	}
	// Orders different names alphabetically without regard to case, not by when they were
	// interned. Each string is fetched before comparing, so the lock is not held here.
	const int32 Text = FCString::Stricmp(*GetPlainNameString(), *Other.GetPlainNameString());
	return Text != 0 ? Text : (Number < Other.Number ? -1 : (Number > Other.Number ? 1 : 0));
}
