/*
 * Converts raw bytes to UTF-8 text and back, choosing the form by byte order mark. DecodeText
 * reports the encoding it found, and passing that value to EncodeText writes the text in the same
 * form again. UTF-16 goes through single code points in both directions, and malformed input there
 * becomes U+FFFD instead of an error.
 */
#include "TextEncoding.h"

namespace
{
	// The ranges pick the shortest form; U+20AC falls in the third and becomes E2 82 AC.
	void AppendUtf8(std::string& Out, uint32 CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out += char(CodePoint);
		}
		else if (CodePoint < 0x800)
		{
			Out += char(0xC0 | (CodePoint >> 6));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
		else if (CodePoint < 0x10000)
		{
			Out += char(0xE0 | (CodePoint >> 12));
			Out += char(0x80 | ((CodePoint >> 6) & 0x3F));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
		else
		{
			Out += char(0xF0 | (CodePoint >> 18));
			Out += char(0x80 | ((CodePoint >> 12) & 0x3F));
			Out += char(0x80 | ((CodePoint >> 6) & 0x3F));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
	}

	std::string Utf16ToUtf8(const uint8* Data, int64 Size, bool bBigEndian)
	{
		std::string Result;
		Result.reserve(size_t(Size / 2));
		const auto Unit = [&](int64 Index) -> uint32
		{
			return bBigEndian ? (uint32(Data[Index]) << 8) | Data[Index + 1] : (uint32(Data[Index + 1]) << 8) | Data[Index];
		};
		// The bound needs a full pair of bytes, so an odd byte at the end is dropped.
		for (int64 Index = 0; Index + 1 < Size; Index += 2)
		{
			uint32 CodePoint = Unit(Index);
			const bool bHighSurrogate = CodePoint >= 0xD800 && CodePoint < 0xDC00;
			if (bHighSurrogate && Index + 3 < Size && Unit(Index + 2) >= 0xDC00 && Unit(Index + 2) < 0xE000)
			{
				// Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
				// U+1F600. The extra step skips the second half.
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Unit(Index + 2) - 0xDC00);
				Index += 2;
			}
			else if (CodePoint >= 0xD800 && CodePoint < 0xE000)
			{
				// A surrogate without its partner is not a character and has no valid UTF-8 form.
				CodePoint = 0xFFFD;
			}
			AppendUtf8(Result, CodePoint);
		}
		return Result;
	}

	/** Next code point; a malformed sequence reads as U+FFFD one byte at a time. */
	uint32 NextCodePoint(const std::string& Text, size_t& Index)
	{
		const uint8 Lead = uint8(Text[Index]);
		// The high bits of the first byte tell the length; 0 marks a stray continuation byte or an
		// invalid lead.
		const int32 Length = Lead < 0x80 ? 1 : (Lead >> 5) == 0x6 ? 2 : (Lead >> 4) == 0xE ? 3 : (Lead >> 3) == 0x1E ? 4 : 0;
		if (Length == 0 || Index + size_t(Length) > Text.size())
		{
			++Index;
			return 0xFFFD;
		}
		uint32 CodePoint = Length == 1 ? Lead : Lead & (0xFF >> (Length + 1));
		for (int32 Offset = 1; Offset < Length; ++Offset)
		{
			const uint8 Continuation = uint8(Text[Index + size_t(Offset)]);
			if ((Continuation & 0xC0) != 0x80)
			{
				// Moves on by one byte only, because the byte that broke the sequence may itself
				// start a valid character.
				++Index;
				return 0xFFFD;
			}
			CodePoint = (CodePoint << 6) | (Continuation & 0x3F);
		}
		Index += size_t(Length);
		return CodePoint;
	}
}

namespace HostEngine::Private
{
	ETextEncoding DecodeText(const uint8* Data, int64 Size, std::string& OutText)
	{
		if (Size >= 2 && Data[0] == 0xFF && Data[1] == 0xFE)
		{
			OutText = Utf16ToUtf8(Data + 2, Size - 2, false);
			return ETextEncoding::UTF16LE;
		}
		if (Size >= 2 && Data[0] == 0xFE && Data[1] == 0xFF)
		{
			OutText = Utf16ToUtf8(Data + 2, Size - 2, true);
			return ETextEncoding::UTF16BE;
		}
		if (Size >= 3 && Data[0] == 0xEF && Data[1] == 0xBB && Data[2] == 0xBF)
		{
			OutText.assign(reinterpret_cast<const char*>(Data) + 3, size_t(Size - 3));
			return ETextEncoding::UTF8WithBOM;
		}
		// Without a mark the bytes are taken as UTF-8 and copied unchecked. A Size of zero or less
		// gives empty text.
		OutText.assign(reinterpret_cast<const char*>(Data), size_t(Size > 0 ? Size : 0));
		return ETextEncoding::UTF8;
	}

	std::string EncodeText(const std::string& Text, ETextEncoding Encoding)
	{
		switch (Encoding)
		{
		case ETextEncoding::UTF8WithBOM: return std::string("\xEF\xBB\xBF") + Text;
		case ETextEncoding::UTF16LE: return Utf8ToUtf16(Text, false, true);
		case ETextEncoding::UTF16BE: return Utf8ToUtf16(Text, true, true);
		case ETextEncoding::UTF8:
		default: return Text;
		}
	}

	std::string Utf8ToUtf16(const std::string& Text, bool bBigEndian, bool bWithBOM)
	{
		std::string Result;
		// A UTF-8 byte yields at most two bytes of UTF-16, and the other two are for the mark, so
		// the buffer does not regrow.
		Result.reserve(Text.size() * 2 + 2);
		const auto Put = [&Result, bBigEndian](uint32 Unit)
		{
			const char Low = char(Unit & 0xFF);
			const char High = char(Unit >> 8);
			Result += bBigEndian ? High : Low;
			Result += bBigEndian ? Low : High;
		};
		if (bWithBOM)
		{
			Put(0xFEFF);
		}
		for (size_t Index = 0; Index < Text.size();)
		{
			const uint32 CodePoint = NextCodePoint(Text, Index);
			if (CodePoint >= 0x10000)
			{
				// U+1F600 less 0x10000 is 0xF600: its top ten bits give D83D and its low ten DE00.
				Put(0xD800 + ((CodePoint - 0x10000) >> 10));
				Put(0xDC00 + ((CodePoint - 0x10000) & 0x3FF));
			}
			else
			{
				Put(CodePoint);
			}
		}
		return Result;
	}

	std::string Utf8ToAscii(const std::string& Text)
	{
		std::string Result;
		Result.reserve(Text.size());
		for (size_t Index = 0; Index < Text.size();)
		{
			const uint32 CodePoint = NextCodePoint(Text, Index);
			// A two-byte character gives a single '?', while malformed input can give one for each
			// byte.
			Result += CodePoint < 0x80 ? char(CodePoint) : '?';
		}
		return Result;
	}
}
