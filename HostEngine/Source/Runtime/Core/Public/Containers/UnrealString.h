/*
 * Wraps a std::string of UTF-8 bytes behind the engine's string interface, so lengths, indices and
 * counts are in bytes, not visible characters. Searches, prefix and suffix tests and the
 * comparison operators ignore case by default, while Equals and Compare are case-sensitive unless
 * told otherwise. Edits act on the one Data member; the Inline forms build a new value with their
 * const counterpart and assign it back. The C string constructor, assignment and Append take null
 * as empty text. The free functions at the end turn values into text and back for generic code,
 * choosing the conversion by overload.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/CString.h"
#include "Templates/TypeHash.h"

#include <string>
#include <string_view>

/**
 * The engine's string: UTF-8 text. Equality through == and hashing ignore ASCII case, as in the engine;
 * Equals() defaults to case-sensitive.
 */
class CORE_API FString
{
public:
	using ElementType = TCHAR;

	FString() = default;
	FString(const TCHAR* Str) : Data(Str ? Str : "") {}
	// Copies exactly Count bytes without looking for a terminator, so Str may be a slice of a
	// longer buffer: (2, "abc") gives "ab". A null Str or a Count of zero or less gives an empty
	// string. The caller must make sure that Count bytes can be read.
	FString(int32 Count, const TCHAR* Str) : Data(Str ? std::string(Str, static_cast<SIZE_T>(Count > 0 ? Count : 0)) : std::string()) {}
	explicit FString(std::string_view View) : Data(View) {}
	explicit FString(std::string&& Str) : Data(MoveTemp(Str)) {}
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;
	FString& operator=(const TCHAR* Str) { Data = Str ? Str : ""; return *this; }

	// Takes the pointer first and the size second, the reverse of the constructor it forwards to.
	static FString ConstructFromPtrSize(const TCHAR* Ptr, int32 Size) { return FString(Size, Ptr); }

	// Never null: an empty string yields a pointer to a terminator. The pointer stays valid only
	// until the string is changed or destroyed, so don't keep the result of dereferencing a
	// temporary.
	const TCHAR* operator*() const { return Data.c_str(); }
	// Counts bytes: a two-byte UTF-8 letter such as "é" has a Len of 2, and cutting the string at
	// index 1 would split it.
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	// Stricter than operator[], which also accepts Len(): for "abc", index 2 is valid and 3 is
	// not.
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	// Without Slack this asks the library to give the memory back; with Slack it keeps room for
	// that many bytes. Reset is the choice for a string about to be refilled, as it clears the
	// text without asking to shrink.
	void Empty(int32 Slack = 0) { Data.clear(); if (Slack > 0) { Data.reserve(static_cast<SIZE_T>(Slack)); } else { Data.shrink_to_fit(); } }
	void Reset(int32 Slack = 0) { Data.clear(); Data.reserve(static_cast<SIZE_T>(Slack > 0 ? Slack : 0)); }
	void Reserve(int32 Size) { Data.reserve(static_cast<SIZE_T>(Size > 0 ? Size : 0)); }
	void Shrink() { Data.shrink_to_fit(); }
	// Reports capacity, not length, so it can be above zero for an empty string.
	SIZE_T GetAllocatedSize() const { return Data.capacity(); }

	// Index may equal Len(), which reads the terminating zero and lets a loop run up to it. That
	// last position must not be overwritten with anything but zero. Other indices outside the text
	// fail the check.
	TCHAR& operator[](int32 Index) { check(Index >= 0 && Index <= Len()); return Data[static_cast<SIZE_T>(Index)]; }
	const TCHAR& operator[](int32 Index) const { check(Index >= 0 && Index <= Len()); return Data[static_cast<SIZE_T>(Index)]; }
	// Plain pointers, so a range-for visits single bytes. Appending or anything else that
	// reallocates Data invalidates them in the middle of a loop.
	TCHAR* begin() { return Data.data(); }
	TCHAR* end() { return Data.data() + Data.size(); }
	const TCHAR* begin() const { return Data.data(); }
	const TCHAR* end() const { return Data.data() + Data.size(); }

	/** Direct access for the stand-in's own code (JSON, HTTP, files). */
	const std::string& ToStdString() const { return Data; }
	// Changes made through this reference change the string itself, and growing it can invalidate
	// pointers taken earlier from operator* or begin().
	std::string& GetStdString() { return Data; }
	// The view doesn't own the text: it must not outlive this string or a change to it.
	std::string_view ToView() const { return Data; }

	FString& Append(const FString& Str) { Data += Str.Data; return *this; }
	// Null is tested here because std::string may not be given a null pointer.
	FString& Append(const TCHAR* Str) { if (Str) { Data += Str; } return *this; }
	FString& Append(const TCHAR* Str, int32 Count) { if (Str && Count > 0) { Data.append(Str, static_cast<SIZE_T>(Count)); } return *this; }
	// Adds one byte, so a character outside ASCII has to be appended as a string.
	FString& AppendChar(TCHAR C) { Data += C; return *this; }
	FString& AppendChars(const TCHAR* Str, int32 Count) { return Append(Str, Count); }
	void AppendInt(int32 Value) { Data += std::to_string(Value); }
	FString& operator+=(const FString& Str) { return Append(Str); }
	FString& operator+=(const TCHAR* Str) { return Append(Str); }
	FString& operator+=(TCHAR C) { return AppendChar(C); }
	FString& operator/=(const FString& Str);
	FString& operator/=(const TCHAR* Str) { return *this /= FString(Str); }

	// Index runs from 0 to Len(), and Len() itself appends. A value outside that range makes
	// std::string throw, since a negative one converts to a huge unsigned position.
	void InsertAt(int32 Index, TCHAR C) { Data.insert(static_cast<SIZE_T>(Index), 1, C); }
	void InsertAt(int32 Index, const FString& Str) { Data.insert(static_cast<SIZE_T>(Index), Str.Data); }
	// Count may reach past the end, as erase stops at the last byte: RemoveAt(1, 10) on "abc"
	// leaves "a".
	void RemoveAt(int32 Index, int32 Count = 1) { Data.erase(static_cast<SIZE_T>(Index), static_cast<SIZE_T>(Count)); }
	bool RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		// Passes the text as a C string, so a zero byte inside SubStr ends the pattern there.
		return Find(*SubStr, SearchCase, SearchDir, StartPosition);
	}
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		// Compared with INDEX_NONE rather than used as a bool, because a match at the very start
		// has index 0.
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(*SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool FindChar(TCHAR C, int32& Index) const;
	bool FindLastChar(TCHAR C, int32& Index) const;
	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return StartsWith(*Prefix, SearchCase); }
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return EndsWith(*Suffix, SearchCase); }

	FString Left(int32 Count) const;
	FString Right(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString RightChop(int32 Count) const;
	// The default Count is the largest int32, so leaving it out asks for everything from Start on.
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	void LeftInline(int32 Count) { *this = Left(Count); }
	void RightInline(int32 Count) { *this = Right(Count); }
	void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
	void RightChopInline(int32 Count) { *this = RightChop(Count); }
	void MidInline(int32 Start, int32 Count = 0x7fffffff) { *this = Mid(Start, Count); }

	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelimiter = nullptr, bool bCullEmpty = true) const;

	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	FString ReplaceCharWithEscapedChar() const;
	FString ReplaceQuotesWithEscapedQuotes() const;

	FString ToUpper() const;
	FString ToLower() const;
	void ToUpperInline();
	void ToLowerInline();
	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	void TrimStartInline() { *this = TrimStart(); }
	void TrimEndInline() { *this = TrimEnd(); }
	void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	FString TrimChar(TCHAR C, bool* bCharRemoved = nullptr) const;
	FString Reverse() const;
	FString LeftPad(int32 ChCount) const;
	FString RightPad(int32 ChCount) const;

	// The empty test comes first, so an empty string is not numeric whatever FCString says. In
	// **this the first star reaches the object and the second calls operator* for its C string.
	bool IsNumeric() const { return !IsEmpty() && FCString::IsNumeric(**this); }
	bool ToBool() const { return FCString::ToBool(**this); }

	// The attribute has the compiler check the arguments against Fmt. An FString argument for %s
	// must be passed as *Str, since the variadic list needs a C string.
	static FString Printf(const TCHAR* Fmt, ...) __attribute__((format(printf, 1, 2)));
	static FString FromInt(int32 Num) { return FString(std::to_string(Num)); }
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
	// Uses the counted constructor because &C points at a single byte with no terminator after it.
	static FString Chr(TCHAR C) { return FString(1, &C); }
	static FString ChrN(int32 Count, TCHAR C) { return FString(std::string(static_cast<SIZE_T>(Count > 0 ? Count : 0), C)); }
	// Puts Separator in front of every item but the first, so none trails: "a", "b" and "c" with
	// "-" give "a-b-c". No items give an empty string, and one item gives just itself. T must be
	// something operator+= accepts.
	template <typename T>
	static FString Join(const TArray<T>& Items, const TCHAR* Separator)
	{
		FString Result;
		for (int32 Index = 0; Index < Items.Num(); ++Index)
		{
			if (Index > 0)
			{
				Result += Separator;
			}
			Result += Items[Index];
		}
		return Result;
	}

	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	// Compares in place without building an FString, and treats a null B as empty text.
	friend bool operator==(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B ? B : "") == 0; }
	friend bool operator==(const TCHAR* A, const FString& B) { return B == A; }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
	friend bool operator!=(const TCHAR* A, const FString& B) { return !(B == A); }
	// Orders without regard to case, to agree with ==: neither of "Apple" and "apple" is less than
	// the other, so a sorted container treats them as one key.
	friend bool operator<(const FString& A, const FString& B) { return FCString::Stricmp(*A, *B) < 0; }
	friend bool operator>(const FString& A, const FString& B) { return FCString::Stricmp(*A, *B) > 0; }
	friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
	friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

	friend FString operator+(const FString& A, const FString& B) { FString R(A); R += B; return R; }
	// Reuses the buffer of a temporary left operand, so a chain such as A + B + C copies A once
	// and then appends to that copy.
	friend FString operator+(FString&& A, const FString& B) { A += B; return MoveTemp(A); }
	friend FString operator+(const FString& A, const TCHAR* B) { FString R(A); R += B; return R; }
	friend FString operator+(FString&& A, const TCHAR* B) { A += B; return MoveTemp(A); }
	friend FString operator+(const TCHAR* A, const FString& B) { FString R(A); R += B; return R; }
	friend FString operator/(const FString& A, const FString& B) { FString R(A); R /= B; return R; }
	friend FString operator/(const FString& A, const TCHAR* B) { FString R(A); R /= B; return R; }

private:
	std::string Data;
};

/** Hash that ignores ASCII case, consistent with FString's ==. */
CORE_API uint32 GetTypeHash(const FString& S);

// The engine's text conversion macros: everything is UTF-8 already.
#define TCHAR_TO_UTF8(Str) (Str)
// Hands the same pointer through, so the result lives exactly as long as Str and no temporary
// buffer is involved.
#define UTF8_TO_TCHAR(Str) (Str)
#define TCHAR_TO_ANSI(Str) (Str)
#define ANSI_TO_TCHAR(Str) (Str)
#define StringCast(Str) (Str)

// Lexical conversions used by the engine's generic code.
inline FString LexToString(const FString& Value) { return Value; }
// Needed beside the bool overload: a pointer converts to bool more readily than to FString, so
// without this a C string would come out as "true".
inline FString LexToString(const TCHAR* Value) { return FString(Value); }
inline FString LexToString(bool Value) { return Value ? FString(TEXT("true")) : FString(TEXT("false")); }
inline FString LexToString(int32 Value) { return FString(std::to_string(Value)); }
inline FString LexToString(uint32 Value) { return FString(std::to_string(Value)); }
inline FString LexToString(int64 Value) { return FString(std::to_string(Value)); }
inline FString LexToString(uint64 Value) { return FString(std::to_string(Value)); }
// The value is promoted to int first, so 65 gives the digits "65" and not the letter "A".
inline FString LexToString(uint8 Value) { return FString(std::to_string(Value)); }
inline FString LexToString(float Value) { return FString::SanitizeFloat(Value); }
inline FString LexToString(double Value) { return FString::SanitizeFloat(Value); }
// The result goes to Out because overloads can't differ by return type alone; the type of Out
// picks the parser.
CORE_API void LexFromString(int32& Out, const TCHAR* Buffer);
CORE_API void LexFromString(int64& Out, const TCHAR* Buffer);
CORE_API void LexFromString(uint8& Out, const TCHAR* Buffer);
CORE_API void LexFromString(float& Out, const TCHAR* Buffer);
CORE_API void LexFromString(double& Out, const TCHAR* Buffer);
CORE_API void LexFromString(bool& Out, const TCHAR* Buffer);
CORE_API void LexFromString(FString& Out, const TCHAR* Buffer);
