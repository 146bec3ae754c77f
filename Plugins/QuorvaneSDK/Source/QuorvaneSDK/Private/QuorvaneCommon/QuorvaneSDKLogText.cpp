/*
 * Copies text character by character, writing control characters as visible backslash escapes.
 */
#include "QuorvaneCommon/QuorvaneSDKLogText.h"

FString QuorvaneSDKLog::EscapeControlCharacters(const FString& Text)
{
	FString Escaped;
	Escaped.Reserve(Text.Len());
	for (const TCHAR Char : Text)
	{
		const uint32 Code = static_cast<uint32>(Char);
		switch (Code)
		{
		case '\n': Escaped += TEXT("\\n"); break;
		case '\r': Escaped += TEXT("\\r"); break;
		case '\t': Escaped += TEXT("\\t"); break;
		default:
			// The remaining control characters and DEL become two-digit hex: code 27 is written as
			// \x1B.
			if (Code < 0x20 || Code == 0x7F)
			{
				Escaped += FString::Printf(TEXT("\\x%02X"), Code);
			}
			else
			{
				Escaped.AppendChar(Char);
			}
			break;
		}
	}
	return Escaped;
}
