// RapidJSON SAX parsing as the Json module does it: one place for the flags and the end-of-text rule, shared by
// the serializer and the benchmark's raw-parser baseline.
#pragma once

#include "CoreTypes.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace HostEngine::Json
{
	/**
	 * Strict RFC 8259: UTF-8 validated, no NaN/Inf or comments (off by default), and the iterative parser so nesting
	 * depth costs heap, never call stack. Numbers arrive as their text and are converted by the C library, which
	 * rounds correctly; the parser's own full-precision conversion misbehaves on inputs such as 0e40.
	 * The end of the text is checked by ParseSax.
	 */
	inline constexpr unsigned DefaultParseFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseStopWhenDoneFlag
		| rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

	struct FSaxParseError
	{
		rapidjson::ParseErrorCode Code = rapidjson::kParseErrorNone;
		SIZE_T Offset = 0;
	};

	inline bool IsJsonWhitespace(char C)
	{
		return C == ' ' || C == '\n' || C == '\r' || C == '\t';
	}

	/**
	 * Whether Text is well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF), which
	 * the parser's own check accepts too. Runs of ASCII, most of a service reply, are passed over a word at a time.
	 */
	inline bool IsValidUtf8(std::string_view Text)
	{
		const unsigned char* Pos = reinterpret_cast<const unsigned char*>(Text.data());
		const unsigned char* const End = Pos + Text.size();
		while (Pos < End)
		{
			while (End - Pos >= 8)
			{
				uint64 Word;
				std::memcpy(&Word, Pos, sizeof(Word));
				if ((Word & 0x8080808080808080ull) != 0)
				{
					break;
				}
				Pos += 8;
			}
			if (Pos == End)
			{
				break;
			}
			const unsigned char Lead = *Pos;
			if (Lead < 0x80)
			{
				++Pos;
				continue;
			}
			// The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
			SIZE_T Length = 0;
			unsigned char Low = 0x80;
			unsigned char High = 0xBF;
			if (Lead >= 0xC2 && Lead <= 0xDF)
			{
				Length = 2;
			}
			else if (Lead >= 0xE0 && Lead <= 0xEF)
			{
				Length = 3;
				Low = Lead == 0xE0 ? 0xA0 : 0x80;
				High = Lead == 0xED ? 0x9F : 0xBF;
			}
			else if (Lead >= 0xF0 && Lead <= 0xF4)
			{
				Length = 4;
				Low = Lead == 0xF0 ? 0x90 : 0x80;
				High = Lead == 0xF4 ? 0x8F : 0xBF;
			}
			else
			{
				return false;
			}
			if (static_cast<SIZE_T>(End - Pos) < Length || Pos[1] < Low || Pos[1] > High)
			{
				return false;
			}
			for (SIZE_T Index = 2; Index < Length; ++Index)
			{
				if ((Pos[Index] & 0xC0) != 0x80)
				{
					return false;
				}
			}
			Pos += Length;
		}
		return true;
	}

	/** Parses one value from Text into Handler; only whitespace may follow it. */
	template <unsigned ParseFlags, class HandlerType>
	bool ParseSax(const std::string& Text, HandlerType& Handler, FSaxParseError& OutError)
	{
		rapidjson::Reader Reader;
		// A bounded stream: the UTF-8 validation reads all the continuation bytes a lead byte announces before
		// judging them, so on a NUL-terminated stream a sequence cut off by the end of the text reads past it.
		rapidjson::MemoryStream Stream(Text.data(), Text.size());
		const rapidjson::ParseResult Result = Reader.Parse<ParseFlags>(Stream, Handler);
		if (Result.IsError())
		{
			OutError.Code = Result.Code();
			OutError.Offset = Result.Offset();
			return false;
		}
		// Only whitespace may follow the value (an embedded NUL included).
		for (SIZE_T Pos = Stream.Tell(); Pos < Text.size(); ++Pos)
		{
			if (!IsJsonWhitespace(Text[Pos]))
			{
				OutError.Code = rapidjson::kParseErrorDocumentRootNotSingular;
				OutError.Offset = Pos;
				return false;
			}
		}
		return true;
	}

	inline std::string DescribeParseError(const FSaxParseError& Error)
	{
		char Buffer[256];
		std::snprintf(Buffer, sizeof(Buffer), "%s (at offset %zu)", rapidjson::GetParseError_En(Error.Code), Error.Offset);
		return Buffer;
	}
}
