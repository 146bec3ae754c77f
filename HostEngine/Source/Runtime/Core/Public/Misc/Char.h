/*
 * Classifies and converts single characters by fixed ASCII ranges, independent of the C locale.
 */
#pragma once

#include "CoreTypes.h"

/** Character classification; case folding covers ASCII only, bytes of UTF-8 sequences pass through. */
struct FChar
{
	static constexpr TCHAR ToUpper(TCHAR C) { return (C >= 'a' && C <= 'z') ? static_cast<TCHAR>(C - 'a' + 'A') : C; }
	static constexpr TCHAR ToLower(TCHAR C) { return (C >= 'A' && C <= 'Z') ? static_cast<TCHAR>(C - 'A' + 'a') : C; }
	static constexpr bool IsUpper(TCHAR C) { return C >= 'A' && C <= 'Z'; }
	static constexpr bool IsLower(TCHAR C) { return C >= 'a' && C <= 'z'; }
	static constexpr bool IsAlpha(TCHAR C) { return IsUpper(C) || IsLower(C); }
	static constexpr bool IsDigit(TCHAR C) { return C >= '0' && C <= '9'; }
	static constexpr bool IsAlnum(TCHAR C) { return IsAlpha(C) || IsDigit(C); }
	static constexpr bool IsHexDigit(TCHAR C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
	static constexpr bool IsWhitespace(TCHAR C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f'; }
	static constexpr bool IsLinebreak(TCHAR C) { return C == '\n' || C == '\r'; }
	/* The four ASCII runs around the digits and letters; space (32) is left out. */
	static constexpr bool IsPunct(TCHAR C) { return (C >= 33 && C <= 47) || (C >= 58 && C <= 64) || (C >= 91 && C <= 96) || (C >= 123 && C <= 126); }
	/* The cast makes bytes of 128 and up count as printable; as a signed char they would be
	   negative and fail. */
	static constexpr bool IsPrint(TCHAR C) { return static_cast<unsigned char>(C) >= 32 && C != 127; }
	/* Valid only for '0' to '9': '7' gives 7, but 'a' gives 49, so hex letters need their own
	   handling. */
	static constexpr int32 ConvertCharDigitToInt(TCHAR C) { return C - '0'; }
};
using TChar = FChar;
