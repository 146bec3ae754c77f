// RapidJSON SAX parsing as the Json module does it: one place for the flags and the end-of-text rule, shared by
// the serializer and the benchmark's raw-parser baseline.
#pragma once

#include "CoreTypes.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdio>
#include <string>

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
