#pragma once

#include "CoreTypes.h"

#include <string>
#include <string_view>

/** The kinds of JSON value. None marks a value that was never set. */
enum class EJson
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object
};

/** The tokens a writer has most recently emitted; drives comma and layout decisions. */
enum class EJsonToken : uint8
{
	None,
	Comma,
	CurlyOpen,
	CurlyClose,
	SquareOpen,
	SquareClose,
	Colon,
	String,
	Number,
	True,
	False,
	Null,
	Identifier
};

namespace HostEngine::Json
{
	/** Room for any text FormatNumber produces. */
	inline constexpr int32 NumberBufferSize = 40;

	/**
	 * Writes the JSON text of a number: an exact integer below 2^53 in magnitude without a fraction, otherwise
	 * the shortest "%.Ng" (N = 15..17) that reads back to the same double. Non-finite values give "nan"/"inf"/"-inf".
	 * Returns the length (no terminator is written).
	 */
	JSON_API int32 FormatNumber(double Value, char* Buffer);
	/** As FormatNumber, but shortest for a float (precisions 6..9). */
	JSON_API int32 FormatFloat(float Value, char* Buffer);
	JSON_API std::string NumberToString(double Value);

	/** Appends Text quoted and escaped: \" \\ \b \f \n \r \t, other control bytes as \u00XX, everything else as is. */
	JSON_API void AppendQuoted(std::string& Out, std::string_view Text);

	/** True if Text is a JSON number literal (RFC 8259 grammar, nothing around it). */
	JSON_API bool IsJsonNumber(std::string_view Text);
	/** Reads a decimal number (optional sign, digits with one optional '.', optional exponent); rejects anything else. */
	JSON_API bool ParseNumericString(std::string_view Text, double& OutValue);
	/** Reads a number whose shape is already known to be valid; false only when it has no finite double value. */
	JSON_API bool ReadValidatedNumber(std::string_view Text, double& OutValue);
}
