#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

enum EName { NAME_None = 0 };

enum EFindName { FNAME_Find, FNAME_Add };

/**
 * Interned name: compares and hashes ignoring case, yet each name prints with its own spelling.
 * Any content is accepted; the empty string and "None" are NAME_None.
 */
class CORE_API FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add) : FName(*Name, FindType) {}
	FName(int32 Len, const TCHAR* Name) : FName(FString(Len, Name)) {}

	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	void AppendString(FString& Out) const { Out += ToString(); }
	FString GetPlainNameString() const { return ToString(); }
	bool IsNone() const { return ComparisonIndex == 0; }
	bool IsValid() const { return true; }
	uint32 GetComparisonIndex() const { return ComparisonIndex; }
	uint32 GetDisplayIndex() const { return DisplayIndex; }
	int32 GetNumber() const { return 0; }

	bool IsEqual(const FName& Other, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return SearchCase == ESearchCase::IgnoreCase ? ComparisonIndex == Other.ComparisonIndex : DisplayIndex == Other.DisplayIndex;
	}
	bool operator==(const FName& Other) const { return ComparisonIndex == Other.ComparisonIndex; }
	bool operator!=(const FName& Other) const { return ComparisonIndex != Other.ComparisonIndex; }
	bool operator==(EName) const { return IsNone(); }
	bool operator!=(EName) const { return !IsNone(); }
	/** Alphabetical order ignoring case. */
	bool LexicalLess(const FName& Other) const;
	bool FastLess(const FName& Other) const { return ComparisonIndex < Other.ComparisonIndex; }
	bool operator<(const FName& Other) const { return LexicalLess(Other); }
	int32 Compare(const FName& Other) const;

	friend uint32 GetTypeHash(const FName& Name) { return GetTypeHash(Name.ComparisonIndex); }

private:
	uint32 ComparisonIndex = 0;
	uint32 DisplayIndex = 0;
};

inline FString LexToString(const FName& Name) { return Name.ToString(); }
