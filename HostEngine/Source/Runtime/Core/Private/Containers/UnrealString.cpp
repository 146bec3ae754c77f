/*
 * Implements a string over the std::string Data: searching, slicing, splitting, replacing,
 * trimming, formatting and hashing. Positions and lengths count TCHARs, and INDEX_NONE stands for
 * no match. MatchAt does the comparing for Find, StartsWith, EndsWith and ReplaceInline, with or
 * without case. The slicing methods clamp their counts instead of failing, and const methods
 * return new strings while the Inline ones change Data. GetTypeHash folds ASCII case so that
 * strings equal without case share a hash.
 */
#include "Containers/UnrealString.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
	bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
	{
		return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
	}

	bool MatchAt(const std::string& Data, SIZE_T Pos, const TCHAR* Sub, SIZE_T SubLen, ESearchCase::Type SearchCase)
	{
		// Keeps the indexing below in range; an empty Sub passes and matches at any valid
		// position.
		if (Pos + SubLen > Data.size())
		{
			return false;
		}
		for (SIZE_T Index = 0; Index < SubLen; ++Index)
		{
			if (!CharsEqual(Data[Pos + Index], Sub[Index], SearchCase))
			{
				return false;
			}
		}
		return true;
	}
}

FString& FString::operator/=(const FString& Str)
{
	if (Str.IsEmpty())
	{
		return *this;
	}
	// Joins with one slash: "a" and "b" get one added, "a/" and "/b" lose one, "a/" and "b" are
	// just appended. An empty left side takes Str as it is, so "/b" stays absolute.
	if (!Data.empty() && Data.back() != '/' && Str.Data.front() != '/')
	{
		Data += '/';
	}
	else if (!Data.empty() && Data.back() == '/' && Str.Data.front() == '/')
	{
		Data.pop_back();
	}
	Data += Str.Data;
	return *this;
}

bool FString::RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase)
{
	if (Prefix.IsEmpty() || !StartsWith(Prefix, SearchCase))
	{
		return false;
	}
	Data.erase(0, Prefix.Data.size());
	return true;
}

bool FString::RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase)
{
	if (Suffix.IsEmpty() || !EndsWith(Suffix, SearchCase))
	{
		return false;
	}
	Data.erase(Data.size() - Suffix.Data.size());
	return true;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	if (SearchCase == ESearchCase::CaseSensitive)
	{
		return Data == Other.Data;
	}
	// Folding case replaces characters one for one, so strings of different length can't be equal.
	if (Data.size() != Other.Data.size())
	{
		return false;
	}
	// Keys looked up in maps mostly match byte for byte; only a difference needs the case-folding comparison.
	return std::memcmp(Data.data(), Other.Data.data(), Data.size()) == 0 || FCString::Stricmp(Data.c_str(), Other.Data.c_str()) == 0;
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other) : FCString::Stricmp(**this, *Other);
}

int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	if (SubStr == nullptr)
	{
		return INDEX_NONE;
	}
	const SIZE_T SubLen = std::strlen(SubStr);
	const int32 Length = Len();
	if (SearchDir == ESearchDir::FromStart)
	{
		// Any negative start means the beginning; a start past the end skips the loop and finds
		// nothing.
		const int32 Start = StartPosition == INDEX_NONE ? 0 : std::max(0, StartPosition);
		for (int32 Pos = Start; Pos + static_cast<int32>(SubLen) <= Length; ++Pos)
		{
			if (MatchAt(Data, static_cast<SIZE_T>(Pos), SubStr, SubLen, SearchCase))
			{
				return Pos;
			}
		}
		return INDEX_NONE;
	}
	// From the end, StartPosition is where the match must end at the latest, as in the engine.
	int32 Pos = (StartPosition == INDEX_NONE ? Length : std::min(StartPosition, Length)) - static_cast<int32>(SubLen);
	// In "a/b/c" a search for "/" starts at 4 and finds 3; with StartPosition 3 it starts at 2 and
	// finds 1. A substring longer than the allowed range makes Pos negative, so the loop doesn't
	// run.
	for (; Pos >= 0; --Pos)
	{
		if (MatchAt(Data, static_cast<SIZE_T>(Pos), SubStr, SubLen, SearchCase))
		{
			return Pos;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR C, int32& Index) const
{
	const SIZE_T Pos = Data.find(C);
	Index = Pos == std::string::npos ? INDEX_NONE : static_cast<int32>(Pos);
	return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR C, int32& Index) const
{
	const SIZE_T Pos = Data.rfind(C);
	Index = Pos == std::string::npos ? INDEX_NONE : static_cast<int32>(Pos);
	return Index != INDEX_NONE;
}

bool FString::StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase) const
{
	// An empty prefix counts as no match here, although MatchAt alone would accept it.
	if (Prefix == nullptr || *Prefix == 0)
	{
		return false;
	}
	return MatchAt(Data, 0, Prefix, std::strlen(Prefix), SearchCase);
}

bool FString::EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase) const
{
	if (Suffix == nullptr || *Suffix == 0)
	{
		return false;
	}
	const SIZE_T SufLen = std::strlen(Suffix);
	// The size is compared first because the unsigned subtraction would wrap for a suffix longer
	// than the string.
	return SufLen <= Data.size() && MatchAt(Data, Data.size() - SufLen, Suffix, SufLen, SearchCase);
}

FString FString::Left(int32 Count) const
{
	// A negative Count gives an empty string, one past the end the whole string.
	return FString(Data.substr(0, static_cast<SIZE_T>(std::clamp(Count, 0, Len()))));
}

FString FString::Right(int32 Count) const
{
	const int32 N = std::clamp(Count, 0, Len());
	return FString(Data.substr(Data.size() - static_cast<SIZE_T>(N)));
}

FString FString::LeftChop(int32 Count) const
{
	// Clamping before subtracting makes a negative Count chop nothing. LeftChop(2) of "abcde" is
	// Left(3), "abc".
	return Left(Len() - std::clamp(Count, 0, Len()));
}

FString FString::RightChop(int32 Count) const
{
	// Drops characters from the front: RightChop(2) of "abcde" is Right(3), "cde".
	return Right(Len() - std::clamp(Count, 0, Len()));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	if (Count <= 0)
	{
		return FString();
	}
	// Added in 64 bits, as Start plus a very large Count would overflow int32. End uses the
	// unclamped Start, so a negative Start uses up part of Count: Mid(-2, 5) of "abcdef" has End 3
	// and From 0, giving "abc".
	const int64 End = std::min<int64>(static_cast<int64>(Start) + Count, Len());
	const int32 From = std::clamp(Start, 0, Len());
	if (End <= From)
	{
		return FString();
	}
	return FString(Data.substr(static_cast<SIZE_T>(From), static_cast<SIZE_T>(End - From)));
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	const int32 Pos = Find(InS, SearchCase, SearchDir);
	// Without a match the outputs keep their old values.
	if (Pos == INDEX_NONE)
	{
		return false;
	}
	// Copy first: the outputs may alias this string.
	const FString LeftPart = Left(Pos);
	const FString RightPart = Mid(Pos + InS.Len());
	if (LeftS)
	{
		*LeftS = LeftPart;
	}
	if (RightS)
	{
		*RightS = RightPart;
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	const SIZE_T DelimLen = Delimiter ? std::strlen(Delimiter) : 0;
	if (DelimLen == 0)
	{
		// With no delimiter the whole string is the one piece.
		if (!bCullEmpty || !IsEmpty())
		{
			OutArray.Add(*this);
		}
		return OutArray.Num();
	}
	SIZE_T Start = 0;
	for (;;)
	{
		// Splitting "a,,b" at "," gives "a", "" and "b", or only "a" and "b" with bCullEmpty.
		// After a trailing delimiter Start equals the size, so one last empty piece is seen.
		const SIZE_T Pos = Data.find(Delimiter, Start);
		const std::string_view Piece(Data.data() + Start, (Pos == std::string::npos ? Data.size() : Pos) - Start);
		if (!bCullEmpty || !Piece.empty())
		{
			OutArray.Add(FString(Piece));
		}
		if (Pos == std::string::npos)
		{
			break;
		}
		Start = Pos + DelimLen;
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	OutArray.Reset();
	SIZE_T Start = 0;
	// Runs one step past the last character so that a last line without a line break is added too.
	for (SIZE_T Pos = 0; Pos <= Data.size(); ++Pos)
	{
		if (Pos == Data.size() || Data[Pos] == '\n' || Data[Pos] == '\r')
		{
			const std::string_view Piece(Data.data() + Start, Pos - Start);
			if (!bCullEmpty || !Piece.empty())
			{
				OutArray.Add(FString(Piece));
			}
			// Skips the second half of "\r\n", which would otherwise count as another, empty line.
			if (Pos + 1 < Data.size() && Data[Pos] == '\r' && Data[Pos + 1] == '\n')
			{
				++Pos;
			}
			Start = Pos + 1;
		}
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	FString Current;
	// Ends the current piece. With bCullEmpty off, two separators in a row give an empty piece
	// between them.
	auto Flush = [&]() {
		if (!bCullEmpty || !Current.IsEmpty())
		{
			OutArray.Add(Current);
		}
		Current.Reset();
	};
	const SIZE_T ExtraLen = ExtraDelimiter ? std::strlen(ExtraDelimiter) : 0;
	for (SIZE_T Pos = 0; Pos < Data.size(); ++Pos)
	{
		if (FChar::IsWhitespace(Data[Pos]))
		{
			Flush();
		}
		else if (ExtraLen > 0 && Data.compare(Pos, ExtraLen, ExtraDelimiter) == 0)
		{
			Flush();
			// The loop's own increment makes the last step past the delimiter.
			Pos += ExtraLen - 1;
		}
		else
		{
			Current.AppendChar(Data[Pos]);
		}
	}
	Flush();
	return OutArray.Num();
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	// An empty From must be refused: it would match everywhere without moving Pos, and the loop
	// would never end.
	if (From == nullptr || *From == 0 || Data.empty())
	{
		return 0;
	}
	const SIZE_T FromLen = std::strlen(From);
	const std::string_view ToView(To ? To : "");
	std::string Result;
	Result.reserve(Data.size());
	int32 Count = 0;
	SIZE_T Pos = 0;
	// Reads Data and writes to Result, so inserted text is not searched again: replacing "aa" by
	// "a" in "aaa" matches once and gives "aa".
	while (Pos < Data.size())
	{
		if (MatchAt(Data, Pos, From, FromLen, SearchCase))
		{
			Result += ToView;
			Pos += FromLen;
			++Count;
		}
		else
		{
			Result += Data[Pos++];
		}
	}
	Data = MoveTemp(Result);
	return Count;
}

FString FString::ReplaceCharWithEscapedChar() const
{
	FString Result;
	// One pass over the source, so the backslashes it adds are not escaped a second time.
	for (const TCHAR C : Data)
	{
		switch (C)
		{
		case '\\': Result += "\\\\"; break;
		case '\n': Result += "\\n"; break;
		case '\r': Result += "\\r"; break;
		case '\t': Result += "\\t"; break;
		case '"': Result += "\\\""; break;
		case '\'': Result += "\\'"; break;
		default: Result.AppendChar(C); break;
		}
	}
	return Result;
}

FString FString::ReplaceQuotesWithEscapedQuotes() const
{
	return Replace(TEXT("\""), TEXT("\\\""), ESearchCase::CaseSensitive);
}

FString FString::ToUpper() const
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

FString FString::ToLower() const
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

void FString::ToUpperInline()
{
	std::transform(Data.begin(), Data.end(), Data.begin(), [](TCHAR C) { return FChar::ToUpper(C); });
}

void FString::ToLowerInline()
{
	std::transform(Data.begin(), Data.end(), Data.begin(), [](TCHAR C) { return FChar::ToLower(C); });
}

FString FString::TrimStart() const
{
	SIZE_T Pos = 0;
	while (Pos < Data.size() && FChar::IsWhitespace(Data[Pos]))
	{
		++Pos;
	}
	return FString(Data.substr(Pos));
}

FString FString::TrimEnd() const
{
	SIZE_T End = Data.size();
	while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
	{
		--End;
	}
	return FString(Data.substr(0, End));
}

FString FString::TrimStartAndEnd() const
{
	return TrimStart().TrimEnd();
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	FString Result(*this);
	bool bRemoved = false;
	// Each end is tested on its own, so an unpaired quote is removed too, and at most one per end.
	// The size is tested again below because a lone quote leaves the string empty.
	if (Result.Data.size() >= 1 && Result.Data.front() == '"')
	{
		Result.Data.erase(0, 1);
		bRemoved = true;
	}
	if (Result.Data.size() >= 1 && Result.Data.back() == '"')
	{
		Result.Data.pop_back();
		bRemoved = true;
	}
	if (bQuotesRemoved)
	{
		*bQuotesRemoved = bRemoved;
	}
	return Result;
}

FString FString::TrimChar(TCHAR C, bool* bCharRemoved) const
{
	FString Result(*this);
	bool bRemoved = false;
	if (!Result.Data.empty() && Result.Data.front() == C)
	{
		Result.Data.erase(0, 1);
		bRemoved = true;
	}
	if (!Result.Data.empty() && Result.Data.back() == C)
	{
		Result.Data.pop_back();
		bRemoved = true;
	}
	if (bCharRemoved)
	{
		*bCharRemoved = bRemoved;
	}
	return Result;
}

FString FString::Reverse() const
{
	return FString(std::string(Data.rbegin(), Data.rend()));
}

FString FString::LeftPad(int32 ChCount) const
{
	// ChCount is the full width, not the number of spaces: LeftPad(5) of "abc" adds two. Longer
	// strings are not cut.
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? ChrN(Pad, ' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? *this + ChrN(Pad, ' ') : *this;
}

FString FString::Printf(const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	va_list Copy;
	// Measuring uses up a va_list, so it works on a copy and leaves Args for the real formatting.
	va_copy(Copy, Args);
	const int Needed = std::vsnprintf(nullptr, 0, Fmt, Copy);
	va_end(Copy);
	std::string Result;
	// A negative result is a formatting error; like a zero length, it gives an empty string.
	if (Needed > 0)
	{
		Result.resize(static_cast<SIZE_T>(Needed));
		// The extra one is for the terminator, which lands on the null that std::string already
		// keeps after its last character.
		std::vsnprintf(Result.data(), static_cast<SIZE_T>(Needed) + 1, Fmt, Args);
	}
	va_end(Args);
	return FString(MoveTemp(Result));
}

FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	if (std::isnan(Value))
	{
		return FString(TEXT("nan"));
	}
	if (std::isinf(Value))
	{
		return FString(Value > 0 ? TEXT("inf") : TEXT("-inf"));
	}
	// Shortest text that reads back to the same value, then at least MinFractionalDigits decimals.
	char Buffer[64];
	// For 0.1 six decimals already read back equal, and "0.100000" is then trimmed to "0.1"; a
	// third needs more digits.
	for (int Precision = 6; Precision <= 17; ++Precision)
	{
		std::snprintf(Buffer, sizeof(Buffer), "%.*f", Precision, Value);
		if (std::strtod(Buffer, nullptr) == Value)
		{
			break;
		}
	}
	std::string Text(Buffer);
	const SIZE_T Dot = Text.find('.');
	if (Dot != std::string::npos)
	{
		// With MinFractionalDigits 1, "3.000000" stops at "3.0"; with 0 it shrinks to "3." and the
		// dot goes below.
		while (!Text.empty() && Text.back() == '0' && Text.size() - Dot - 1 > static_cast<SIZE_T>(std::max(MinFractionalDigits, 0)))
		{
			Text.pop_back();
		}
		if (Text.back() == '.')
		{
			if (MinFractionalDigits > 0)
			{
				Text += '0';
			}
			else
			{
				Text.pop_back();
			}
		}
	}
	// Negative zero prints without its sign.
	if (Text == "-0" || Text == "-0.0")
	{
		Text.erase(0, 1);
	}
	return FString(MoveTemp(Text));
}

namespace
{
	/** The eight bytes of Word with 'A'..'Z' lower-cased, as FChar::ToLower does one at a time; other bytes unchanged. */
	uint64 LowerAsciiBytes(uint64 Word)
	{
		// Multiplying by Ones copies a small offset into each of the eight bytes.
		constexpr uint64 Ones = 0x0101010101010101ull;
		constexpr uint64 HighBits = 0x8080808080808080ull;
		// Seven-bit bytes plus an offset: a byte's high bit is then set exactly when it is at least 'A' (or past 'Z').
		const uint64 Low = Word & ~HighBits;
		// The offset is 0x3F, so 'A' (0x41) reaches exactly 0x80. The largest sum is 0x7F + 0x3F =
		// 0xBE, so nothing carries into the next byte.
		const uint64 AtLeastA = Low + Ones * (0x80 - 'A');
		// The offset is 0x25: 'Z' (0x5A) gives 0x7F and stays below the high bit, '[' (0x5B) gives
		// 0x80.
		const uint64 PastZ = Low + Ones * (0x80 - 'Z' - 1);
		// Masking with ~Word leaves out bytes that had their high bit set before, which are not
		// ASCII letters.
		const uint64 Upper = AtLeastA & ~PastZ & ~Word & HighBits;
		// 0x80 shifted by two is 0x20, the bit between the cases: 0x41 'A' becomes 0x61 'a'.
		return Word | (Upper >> 2);
	}

	uint64 LoadWord(const char* Pos)
	{
		uint64 Word;
		// Copied rather than read through a cast pointer, as Pos may be unaligned.
		std::memcpy(&Word, Pos, sizeof(Word));
		return Word;
	}

	uint32 LoadHalfWord(const char* Pos)
	{
		uint32 Word;
		std::memcpy(&Word, Pos, sizeof(Word));
		return Word;
	}

	uint64 MixHash(uint64 Hash, uint64 Word)
	{
		Hash = (Hash ^ Word) * 0x9E3779B97F4A7C15ull;
		// Multiplying carries changes only towards the high bits; the shift brings them back down.
		return Hash ^ (Hash >> 29);
	}
}

uint32 GetTypeHash(const FString& S)
{
	// Case-insensitive, as FString's == is; maps keyed by names hash every key they add or look up, so the text is
	// taken a word at a time (short texts in one or two overlapping loads), and every byte counts.
	const std::string& Text = S.ToStdString();
	const char* const Begin = Text.data();
	const SIZE_T Size = Text.size();
	// The length must be part of the hash: "a" and "aa" both load as three 'a' bytes further down.
	uint64 Hash = 0xCBF29CE484222325ull ^ Size;
	if (Size >= sizeof(uint64))
	{
		const char* Pos = Begin;
		// For 13 bytes this takes the word at 0, and the load after the loop starts at 5.
		for (; Size - static_cast<SIZE_T>(Pos - Begin) >= sizeof(uint64); Pos += sizeof(uint64))
		{
			Hash = MixHash(Hash, LowerAsciiBytes(LoadWord(Pos)));
		}
		if (Pos != Begin + Size)
		{
			// The last eight bytes, overlapping the word before: the length is already in the hash.
			Hash = MixHash(Hash, LowerAsciiBytes(LoadWord(Begin + Size - sizeof(uint64))));
		}
	}
	else if (Size >= sizeof(uint32))
	{
		// Covers 4 to 7 bytes with two loads; for 5 bytes they start at 0 and 1.
		Hash = MixHash(Hash, LowerAsciiBytes(LoadHalfWord(Begin) | (static_cast<uint64>(LoadHalfWord(Begin + Size - sizeof(uint32))) << 32)));
	}
	else if (Size > 0)
	{
		// Going through unsigned char stops a negative char from filling the upper bytes with
		// ones.
		const auto Byte = [Begin](SIZE_T Index) { return static_cast<uint64>(static_cast<unsigned char>(Begin[Index])); };
		// First, middle and last byte cover each length from 1 to 3: the indices are 0,0,0 then
		// 0,1,1 then 0,1,2.
		Hash = MixHash(Hash, LowerAsciiBytes(Byte(0) | (Byte(Size / 2) << 8) | (Byte(Size - 1) << 16)));
	}
	// Folds the upper half in, so that it still counts in the 32-bit result.
	return static_cast<uint32>(Hash ^ (Hash >> 32));
}

void LexFromString(int32& Out, const TCHAR* Buffer) { Out = FCString::Atoi(Buffer); }
void LexFromString(int64& Out, const TCHAR* Buffer) { Out = FCString::Atoi64(Buffer); }
void LexFromString(uint8& Out, const TCHAR* Buffer) { Out = static_cast<uint8>(FCString::Atoi(Buffer)); }
void LexFromString(float& Out, const TCHAR* Buffer) { Out = FCString::Atof(Buffer); }
void LexFromString(double& Out, const TCHAR* Buffer) { Out = FCString::Atod(Buffer); }
void LexFromString(bool& Out, const TCHAR* Buffer) { Out = FCString::ToBool(Buffer); }
void LexFromString(FString& Out, const TCHAR* Buffer) { Out = Buffer; }
