/*
 * Turns numbers and strings into JSON text and reads numeric text back into doubles. FormatNumber
 * and FormatFloat share one path: non-finite values first, then whole numbers, then the shortest
 * digits that read back unchanged. On the reading side, ParseNumericString checks the shape of
 * loosely written text and hands it to ReadValidatedNumber for conversion, while IsJsonNumber
 * applies the strict JSON grammar and converts nothing. The only shared state is a constant escape
 * table, and the formatters write into a caller's buffer of NumberBufferSize chars.
 */
#include "Serialization/JsonTypes.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace HostEngine::Json
{
	namespace
	{
		// Below 2^53 every integer is exact in a double, so it can be printed without a fraction.
		constexpr double MaxExactInteger = 9007199254740992.0;

		// Returns the length and writes no terminator, as the other formatters here do, so callers
		// must use the count.
		int32 FormatNonFinite(double Value, char* Buffer)
		{
			const char* Text = std::isnan(Value) ? "nan" : (Value < 0 ? "-inf" : "inf");
			const SIZE_T Length = std::strlen(Text);
			std::memcpy(Buffer, Text, Length);
			return static_cast<int32>(Length);
		}

		// The value must be whole and within int64, which both callers ensure by testing against
		// MaxExactInteger. Negative zero passes that test and prints as 0.
		int32 FormatExactInteger(double Value, char* Buffer)
		{
			const std::to_chars_result Result = std::to_chars(Buffer, Buffer + NumberBufferSize, static_cast<int64>(Value));
			return static_cast<int32>(Result.ptr - Buffer);
		}

		/** The shortest "%.Ng" for N in [MinPrecision, MaxPrecision] that reads back as the same value. */
		template <typename FloatType>
		int32 FormatShortest(FloatType Value, char* Buffer, int32 MinPrecision, int32 MaxPrecision)
		{
			char* const End = Buffer + NumberBufferSize;
			for (int32 Precision = MinPrecision;; ++Precision)
			{
				const std::to_chars_result Result = std::to_chars(Buffer, End, Value, std::chars_format::general, Precision);
				// The last precision is returned without a read-back: 17 significant digits
				// identify any double and 9 any float. For 0.1 + 0.2, 15 and 16 digits read back
				// as 0.3, so the loop ends at 17 with 0.30000000000000004.
				if (Precision >= MaxPrecision)
				{
					return static_cast<int32>(Result.ptr - Buffer);
				}
				FloatType Back = 0;
				const std::from_chars_result Parsed = std::from_chars(Buffer, Result.ptr, Back);
				if (Parsed.ec == std::errc() && Back == Value)
				{
					return static_cast<int32>(Result.ptr - Buffer);
				}
			}
		}

		bool IsDigit(char C) { return C >= '0' && C <= '9'; }

		/** Characters the quoted form must escape: controls, '"' and '\\'. */
		struct FEscapeTable
		{
			bool bEscape[256] = {};
			constexpr FEscapeTable()
			{
				for (int32 C = 0; C < 0x20; ++C)
				{
					bEscape[C] = true;
				}
				bEscape[static_cast<unsigned char>('"')] = true;
				bEscape[static_cast<unsigned char>('\\')] = true;
			}
		};
		// Built at compile time. Bytes from 0x80 up stay unmarked, so multi-byte UTF-8 sequences
		// are copied through unchanged.
		constexpr FEscapeTable EscapeTable;
	}

	int32 FormatNumber(double Value, char* Buffer)
	{
		if (!std::isfinite(Value))
		{
			return FormatNonFinite(Value, Buffer);
		}
		// The bound is checked before the int64 cast, which would be undefined for a value too
		// large. 3.0 prints as 3, while 2.5 goes on to FormatShortest.
		if (std::fabs(Value) < MaxExactInteger && std::trunc(Value) == Value)
		{
			return FormatExactInteger(Value, Buffer);
		}
		return FormatShortest(Value, Buffer, 15, 17);
	}

	int32 FormatFloat(float Value, char* Buffer)
	{
		if (!std::isfinite(Value))
		{
			return FormatNonFinite(Value, Buffer);
		}
		if (std::fabs(Value) < static_cast<float>(MaxExactInteger) && std::trunc(Value) == Value)
		{
			return FormatExactInteger(Value, Buffer);
		}
		return FormatShortest(Value, Buffer, 6, 9);
	}

	std::string NumberToString(double Value)
	{
		char Buffer[NumberBufferSize];
		return std::string(Buffer, static_cast<SIZE_T>(FormatNumber(Value, Buffer)));
	}

	// Copies unescaped stretches in one append each: Run marks the first byte not yet written, and
	// moves past each escaped character. For a"b it appends a, then the escaped quote, and the
	// final append after the loop adds b.
	void AppendQuoted(std::string& Out, std::string_view Text)
	{
		static constexpr char HexDigits[] = "0123456789abcdef";
		Out.reserve(Out.size() + Text.size() + 2);
		Out.push_back('"');
		const char* Run = Text.data();
		const char* const End = Text.data() + Text.size();
		for (const char* It = Run; It != End; ++It)
		{
			// The cast keeps the table index in 0..255; a plain char may be negative for non-ASCII
			// bytes.
			const unsigned char C = static_cast<unsigned char>(*It);
			if (!EscapeTable.bEscape[C])
			{
				continue;
			}
			Out.append(Run, static_cast<SIZE_T>(It - Run));
			Run = It + 1;
			switch (C)
			{
			case '"': Out.append("\\\""); break;
			case '\\': Out.append("\\\\"); break;
			case '\b': Out.append("\\b"); break;
			case '\f': Out.append("\\f"); break;
			case '\n': Out.append("\\n"); break;
			case '\r': Out.append("\\r"); break;
			case '\t': Out.append("\\t"); break;
			default:
			{
				const char Escaped[6] = {'\\', 'u', '0', '0', HexDigits[C >> 4], HexDigits[C & 0xF]};
				Out.append(Escaped, sizeof(Escaped));
				break;
			}
			}
		}
		Out.append(Run, static_cast<SIZE_T>(End - Run));
		Out.push_back('"');
	}

	bool IsJsonNumber(std::string_view Text)
	{
		SIZE_T Pos = 0;
		const SIZE_T Size = Text.size();
		if (Pos < Size && Text[Pos] == '-')
		{
			++Pos;
		}
		if (Pos >= Size)
		{
			return false;
		}
		// A leading zero must stand alone. For 01 the scan stops at the 1, and the final test that
		// all the text was used fails.
		if (Text[Pos] == '0')
		{
			++Pos;
		}
		else if (IsDigit(Text[Pos]))
		{
			while (Pos < Size && IsDigit(Text[Pos]))
			{
				++Pos;
			}
		}
		else
		{
			return false;
		}
		if (Pos < Size && Text[Pos] == '.')
		{
			++Pos;
			if (Pos >= Size || !IsDigit(Text[Pos]))
			{
				return false;
			}
			while (Pos < Size && IsDigit(Text[Pos]))
			{
				++Pos;
			}
		}
		if (Pos < Size && (Text[Pos] == 'e' || Text[Pos] == 'E'))
		{
			++Pos;
			if (Pos < Size && (Text[Pos] == '+' || Text[Pos] == '-'))
			{
				++Pos;
			}
			if (Pos >= Size || !IsDigit(Text[Pos]))
			{
				return false;
			}
			while (Pos < Size && IsDigit(Text[Pos]))
			{
				++Pos;
			}
		}
		return Pos == Size;
	}

	// Looser than IsJsonNumber: it also takes a leading plus, leading zeros, and a dot without
	// digits on one side, as in +5, 007, .5 and 5. with nothing after the dot. OutValue is left
	// untouched on failure.
	bool ParseNumericString(std::string_view Text, double& OutValue)
	{
		// Validate the shape first: from_chars alone would also take "inf", "nan" and hex forms.
		SIZE_T Pos = 0;
		const SIZE_T Size = Text.size();
		if (Pos < Size && Text[Pos] == '+')
		{
			++Pos;
		}
		// The plus is left out of the text passed on, because from_chars does not accept one. A
		// minus counts only at position 0, so +-5 is refused.
		const SIZE_T NumberStart = Pos;
		if (Pos < Size && Text[Pos] == '-' && NumberStart == 0)
		{
			++Pos;
		}
		int32 Digits = 0;
		bool bSeenDot = false;
		for (; Pos < Size; ++Pos)
		{
			if (IsDigit(Text[Pos]))
			{
				++Digits;
			}
			else if (Text[Pos] == '.' && !bSeenDot)
			{
				bSeenDot = true;
			}
			else
			{
				break;
			}
		}
		if (Digits == 0)
		{
			return false;
		}
		if (Pos < Size && (Text[Pos] == 'e' || Text[Pos] == 'E'))
		{
			++Pos;
			if (Pos < Size && (Text[Pos] == '+' || Text[Pos] == '-'))
			{
				++Pos;
			}
			if (Pos >= Size || !IsDigit(Text[Pos]))
			{
				return false;
			}
			while (Pos < Size && IsDigit(Text[Pos]))
			{
				++Pos;
			}
		}
		if (Pos != Size)
		{
			return false;
		}

		return ReadValidatedNumber(Text.substr(NumberStart), OutValue);
	}

	// Expects text whose shape has already been checked. 1e999 fails, 1e-400 gives 0, and OutValue
	// is set only on success.
	bool ReadValidatedNumber(std::string_view Text, double& OutValue)
	{
		// from_chars is exact, locale-independent and much faster than strtod; it only refuses out-of-range values.
		double Value = 0.0;
		const std::from_chars_result Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
		if (Result.ec == std::errc::result_out_of_range)
		{
			// Underflow reads as zero or a subnormal; overflow has no finite value.
			const std::string Copy(Text);
			Value = std::strtod(Copy.c_str(), nullptr);
			if (!std::isfinite(Value))
			{
				return false;
			}
		}
		else if (Result.ec != std::errc() || Result.ptr != Text.data() + Text.size())
		{
			return false;
		}
		OutValue = Value;
		return true;
	}
}
