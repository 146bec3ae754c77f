/*
 * Wraps C library string calls and adds ASCII case-insensitive comparison and search, plus parsing
 * of booleans and numeric text. Stricmp and Strnicmp fold case through FChar, and Stristr and
 * ToBool build on them. Strings must be null-terminated, and only Strlen accepts a null pointer.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

#include <cstdlib>
#include <cstring>

/** C-string helpers of the engine over the C library. */
struct FCString
{
	/* Counts bytes, so a UTF-8 character can count for more than one. */
	static int32 Strlen(const TCHAR* S) { return S ? static_cast<int32>(std::strlen(S)) : 0; }
	static int32 Strcmp(const TCHAR* A, const TCHAR* B) { return std::strcmp(A, B); }
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count) { return std::strncmp(A, B, Count); }
	static int32 Stricmp(const TCHAR* A, const TCHAR* B)
	{
		for (;; ++A, ++B)
		{
			const TCHAR CA = FChar::ToLower(*A);
			const TCHAR CB = FChar::ToLower(*B);
			/* Equal characters that are both the terminator end the loop, so neither string is
			   read past its end. */
			if (CA != CB || CA == 0)
			{
				/* Compared as unsigned, so bytes of 128 and up sort after ASCII even where char is
				   signed. */
				return static_cast<unsigned char>(CA) - static_cast<unsigned char>(CB);
			}
		}
	}
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
	{
		for (SIZE_T Index = 0; Index < Count; ++Index)
		{
			const TCHAR CA = FChar::ToLower(A[Index]);
			const TCHAR CB = FChar::ToLower(B[Index]);
			if (CA != CB || CA == 0)
			{
				return static_cast<unsigned char>(CA) - static_cast<unsigned char>(CB);
			}
		}
		return 0;
	}
	static const TCHAR* Strstr(const TCHAR* Str, const TCHAR* Find) { return std::strstr(Str, Find); }
	static const TCHAR* Stristr(const TCHAR* Str, const TCHAR* Find)
	{
		const SIZE_T Length = std::strlen(Find);
		for (; *Str; ++Str)
		{
			if (Strnicmp(Str, Find, Length) == 0)
			{
				return Str;
			}
		}
		/* Reached with an empty Find only if Str is empty too; otherwise the first pass already
		   matched. */
		return Length == 0 ? Str : nullptr;
	}
	/* Stops at the first character that doesn't fit: "12abc" gives 12, "abc" gives 0. */
	static int32 Atoi(const TCHAR* S) { return static_cast<int32>(std::strtol(S, nullptr, 10)); }
	static int64 Atoi64(const TCHAR* S) { return std::strtoll(S, nullptr, 10); }
	static float Atof(const TCHAR* S) { return std::strtof(S, nullptr); }
	static double Atod(const TCHAR* S) { return std::strtod(S, nullptr); }
	static int32 Strtoi(const TCHAR* S, TCHAR** End, int32 Base) { return static_cast<int32>(std::strtol(S, End, Base)); }
	static int64 Strtoi64(const TCHAR* S, TCHAR** End, int32 Base) { return std::strtoll(S, End, Base); }
	static uint64 Strtoui64(const TCHAR* S, TCHAR** End, int32 Base) { return std::strtoull(S, End, Base); }
	static bool ToBool(const TCHAR* S)
	{
		/* The number is read as an integer, so "-1" is true but "0.5" is false. */
		return Stricmp(S, "true") == 0 || Stricmp(S, "yes") == 0 || Stricmp(S, "on") == 0 || Atoi(S) != 0;
	}
	/** Optional sign, digits, at most one dot: the engine's notion of a numeric string. */
	static bool IsNumeric(const TCHAR* S)
	{
		if (*S == '-' || *S == '+')
		{
			++S;
		}
		bool bHasDot = false;
		bool bHasDigit = false;
		for (; *S; ++S)
		{
			if (*S == '.')
			{
				if (bHasDot)
				{
					return false;
				}
				bHasDot = true;
			}
			else if (FChar::IsDigit(*S))
			{
				bHasDigit = true;
			}
			else
			{
				return false;
			}
		}
		/* Rejects "", "-" and "."; "5." and ".5" pass. */
		return bHasDigit;
	}
};
using FCStringAnsi = FCString;
using FCStringWide = FCString;
