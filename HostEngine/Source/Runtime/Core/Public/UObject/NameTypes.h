#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

enum EName { NAME_None = 0 };

enum EFindName { FNAME_Find, FNAME_Add };

// A name's number is stored one above the number it prints, so that 0 means "no number".
#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x) - 1)
#define NAME_NO_NUMBER NAME_INTERNAL_TO_EXTERNAL(NAME_NO_NUMBER_INTERNAL)

/**
 * Interned name: compares and hashes ignoring case, yet each name prints with its own spelling.
 * Any content is accepted; the empty string and "None" are NAME_None.
 * A trailing "_<number>" is kept apart from the text, so that "Actor_1" and "Actor_2" share the entry "Actor";
 * a number written with a leading zero ("Actor_01") stays part of the text, since it would not print back the same.
 */
class CORE_API FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(EName, int32 InNumber) : Number(static_cast<uint32>(InNumber)) {}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	/** Name taken as plain text (no number is parsed from it), with the internal number InNumber. */
	FName(const TCHAR* Name, int32 InNumber, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add) : FName(*Name, FindType) {}
	FName(int32 Len, const TCHAR* Name) : FName(FString(Len, Name)) {}
	/** Other's text with the internal number InNumber. */
	FName(const FName& Other, int32 InNumber) : ComparisonIndex(Other.ComparisonIndex), DisplayIndex(Other.DisplayIndex), Number(static_cast<uint32>(InNumber)) {}

	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	void AppendString(FString& Out) const { Out += ToString(); }
	/** The text without its number. */
	FString GetPlainNameString() const;
	bool IsNone() const { return ComparisonIndex == 0 && Number == NAME_NO_NUMBER_INTERNAL; }
	bool IsValid() const { return true; }
	uint32 GetComparisonIndex() const { return ComparisonIndex; }
	uint32 GetDisplayIndex() const { return DisplayIndex; }
	/** The internal number: NAME_NO_NUMBER_INTERNAL without one, else the printed number plus one. */
	int32 GetNumber() const { return static_cast<int32>(Number); }
	void SetNumber(int32 InNumber) { Number = static_cast<uint32>(InNumber); }

	bool IsEqual(const FName& Other, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return Number == Other.Number && (SearchCase == ESearchCase::IgnoreCase ? ComparisonIndex == Other.ComparisonIndex : DisplayIndex == Other.DisplayIndex);
	}
	bool operator==(const FName& Other) const { return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number; }
	bool operator!=(const FName& Other) const { return !(*this == Other); }
	bool operator==(EName) const { return IsNone(); }
	bool operator!=(EName) const { return !IsNone(); }
	/** Alphabetical order ignoring case, then by number. */
	bool LexicalLess(const FName& Other) const;
	bool FastLess(const FName& Other) const { return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex : Number < Other.Number; }
	bool operator<(const FName& Other) const { return LexicalLess(Other); }
	int32 Compare(const FName& Other) const;

	friend uint32 GetTypeHash(const FName& Name) { return GetTypeHash(Name.ComparisonIndex) + 23u * Name.Number; }

private:
	/** Points the name at Text's entry; false, leaving it None, when FNAME_Find finds none. */
	bool Intern(const TCHAR* Text, SIZE_T Len, EFindName FindType);

	uint32 ComparisonIndex = 0;
	uint32 DisplayIndex = 0;
	uint32 Number = NAME_NO_NUMBER_INTERNAL;
};

inline FString LexToString(const FName& Name) { return Name.ToString(); }

/** The name of a member, checked by the compiler: a renamed member breaks the build instead of the comparison. */
#define GET_MEMBER_NAME_CHECKED(ClassName, MemberName) ((void)sizeof(((ClassName*)0)->MemberName), FName(TEXT(#MemberName)))
#define GET_FUNCTION_NAME_CHECKED(ClassName, FunctionName) ((void)sizeof(&ClassName::FunctionName), FName(TEXT(#FunctionName)))
#define GET_MEMBER_NAME_STRING_CHECKED(ClassName, MemberName) ((void)sizeof(((ClassName*)0)->MemberName), TEXT(#MemberName))
