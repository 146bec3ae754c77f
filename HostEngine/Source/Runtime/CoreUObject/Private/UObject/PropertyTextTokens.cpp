// The lexical layer of the property text format: bare words, quoted strings and the delimited values of structs and
// containers.
#include "UObject/PropertyTextTokens.h"

namespace HostEngine::Private
{
	// A null terminator stops the loop, so Buffer never passes the end of the text. Text that is
	// all blanks leaves it on the terminator.
	void SkipWhitespace(const TCHAR*& Buffer)
	{
		while (*Buffer == ' ' || *Buffer == '\t' || *Buffer == '\r' || *Buffer == '\n')
		{
			++Buffer;
		}
	}

	// ReadQuotedString undoes this escaping: a"b becomes "a\"b" here and reads back as a"b.
	FString QuoteString(const FString& Value)
	{
		FString Out;
		Out.Reserve(Value.Len() + 2);
		Out += '"';
		for (const TCHAR C : Value)
		{
			switch (C)
			{
			case '"': Out += TEXT("\\\""); break;
			case '\\': Out += TEXT("\\\\"); break;
			case '\n': Out += TEXT("\\n"); break;
			case '\r': Out += TEXT("\\r"); break;
			case '\t': Out += TEXT("\\t"); break;
			default: Out += C; break;
			}
		}
		Out += '"';
		return Out;
	}

	bool ReadQuotedString(const TCHAR*& Buffer, FString& Out)
	{
		if (*Buffer != '"')
		{
			return false;
		}
		// Works on a copy of the pointer. Buffer and Out are assigned only once the closing quote
		// is found, so a failed read changes neither.
		const TCHAR* Cursor = Buffer + 1;
		FString Result;
		while (*Cursor && *Cursor != '"')
		{
			if (*Cursor == '\\' && Cursor[1])
			{
				++Cursor;
				switch (*Cursor)
				{
				case 'n': Result += '\n'; break;
				case 'r': Result += '\r'; break;
				case 't': Result += '\t'; break;
				default: Result += *Cursor; break;
				}
			}
			else
			{
				Result += *Cursor;
			}
			++Cursor;
		}
		if (*Cursor != '"')
		{
			return false;
		}
		Buffer = Cursor + 1;
		Out = MoveTemp(Result);
		return true;
	}

	bool ReadDelimitedToken(const TCHAR*& Buffer, FString& Out)
	{
		SkipWhitespace(Buffer);
		if (*Buffer == '"')
		{
			return ReadQuotedString(Buffer, Out);
		}
		const TCHAR* Start = Buffer;
		int32 Depth = 0;
		// Commas inside parentheses belong to the token: from (X=1,Y=2),3) it takes (X=1,Y=2) and
		// leaves Buffer on the comma after it.
		while (*Buffer && !((*Buffer == ',' || *Buffer == ')') && Depth == 0))
		{
			if (*Buffer == '(')
			{
				++Depth;
			}
			else if (*Buffer == ')')
			{
				--Depth;
			}
			++Buffer;
		}
		Out = FString(static_cast<int32>(Buffer - Start), Start).TrimStartAndEnd();
		return true;
	}

	bool SkipDelimitedValue(const TCHAR*& Buffer)
	{
		int32 Depth = 0;
		while (*Buffer)
		{
			// Strings are read whole so that a ',' or ')' inside one does not end the value.
			// ReadQuotedString has already moved Buffer past the closing quote, hence the
			// continue.
			if (*Buffer == '"')
			{
				FString Ignored;
				if (!ReadQuotedString(Buffer, Ignored))
				{
					return false;
				}
				continue;
			}
			if (*Buffer == '(')
			{
				++Depth;
			}
			else if (*Buffer == ')')
			{
				if (Depth == 0)
				{
					return true;
				}
				--Depth;
			}
			else if (*Buffer == ',' && Depth == 0)
			{
				return true;
			}
			++Buffer;
		}
		return Depth == 0;
	}

	// Returns an empty string, with only whitespace skipped, when the next character cannot be
	// part of a word.
	FString ReadWord(const TCHAR*& Buffer)
	{
		SkipWhitespace(Buffer);
		const TCHAR* Start = Buffer;
		while ((*Buffer >= '0' && *Buffer <= '9') || (*Buffer >= 'a' && *Buffer <= 'z') || (*Buffer >= 'A' && *Buffer <= 'Z') || *Buffer == '_' ||
			*Buffer == '-' || *Buffer == '+' || *Buffer == '.' || *Buffer == ':')
		{
			++Buffer;
		}
		return FString(static_cast<int32>(Buffer - Start), Start);
	}
}
