#pragma once

#include "CoreTypes.h"

#include <string>

namespace HostEngine::Private
{
	enum class ETextEncoding { UTF8, UTF8WithBOM, UTF16LE, UTF16BE };

	/** Encoding told by the BOM (UTF8 when there is none), and the text decoded to UTF-8 without its BOM. */
	ETextEncoding DecodeText(const uint8* Data, int64 Size, std::string& OutText);
	/** UTF-8 text in the encoding, with the BOM the encoding implies. */
	std::string EncodeText(const std::string& Text, ETextEncoding Encoding);
	std::string Utf8ToUtf16(const std::string& Text, bool bBigEndian, bool bWithBOM);
	/** Each code point outside ASCII becomes '?'. */
	std::string Utf8ToAscii(const std::string& Text);
}
