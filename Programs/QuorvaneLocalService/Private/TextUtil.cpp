/*
 * ASCII text helpers for headers, keycodes and secrets; the case-insensitive ones all rest on
 * FoldAscii.
 */
#include "TextUtil.h"

#include <openssl/crypto.h>

namespace QuorvaneLocal::Private
{

namespace
{
// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay intact and the locale plays no
// part.
char FoldAscii(char C)
{
	return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}
} // namespace

bool EqualsIgnoreCase(std::string_view A, std::string_view B)
{
	// With equal sizes, the prefix test covers the whole string.
	return A.size() == B.size() && StartsWithIgnoreCase(A, B);
}

bool StartsWithIgnoreCase(std::string_view Text, std::string_view Prefix)
{
	if (Text.size() < Prefix.size())
	{
		return false;
	}
	for (size_t Index = 0; Index < Prefix.size(); ++Index)
	{
		if (FoldAscii(Text[Index]) != FoldAscii(Prefix[Index]))
		{
			return false;
		}
	}
	return true;
}

bool ConstantTimeEquals(const std::string& A, const std::string& B)
{
	// The sizes must match first, because CRYPTO_memcmp reads the same number of bytes from both.
	return A.size() == B.size() && CRYPTO_memcmp(A.data(), B.data(), A.size()) == 0;
}

std::string TrimHttpWhitespace(std::string_view Text)
{
	const auto IsSpace = [](char C) { return C == ' ' || C == '\t'; };
	size_t Begin = 0;
	size_t End = Text.size();
	while (Begin < End && IsSpace(Text[Begin]))
	{
		++Begin;
	}
	// Stopping at Begin makes text of blanks alone come out empty.
	while (End > Begin && IsSpace(Text[End - 1]))
	{
		--End;
	}
	return std::string(Text.substr(Begin, End - Begin));
}

std::string ToLowerAscii(std::string_view Text)
{
	std::string Out(Text);
	for (char& C : Out)
	{
		C = FoldAscii(C);
	}
	return Out;
}

} // namespace QuorvaneLocal::Private
