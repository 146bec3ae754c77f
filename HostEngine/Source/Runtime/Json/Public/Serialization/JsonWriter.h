#pragma once

#include "CoreMinimal.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonTypes.h"

#include <charconv>

/**
 * Streams JSON text into an FString. Inside objects every entry takes an identifier; inside arrays, and for
 * the top-level value, entries take none. The print policy decides the layout (condensed or the engine's pretty form).
 */
template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter
{
public:
	explicit TJsonWriter(FString* InStream, int32 InitialIndentLevel = 0)
		: Stream(InStream)
		, IndentLevel(InitialIndentLevel)
	{
		check(Stream != nullptr);
	}
	virtual ~TJsonWriter() = default;

	int32 GetIndentLevel() const { return IndentLevel; }
	/** True at the top level, inside an array, or right after WriteIdentifierPrefix. */
	bool CanWriteValueWithoutIdentifier() const
	{
		return Stack.IsEmpty() || Stack.Top() == EJson::Array || PreviousTokenWritten == EJsonToken::Identifier;
	}
	bool CanWriteObjectWithoutIdentifier() const { return CanWriteValueWithoutIdentifier(); }

	void WriteObjectStart()
	{
		BeginEntry(nullptr, true);
		OpenScope(EJson::Object, '{', EJsonToken::CurlyOpen);
	}
	void WriteObjectStart(const FString& Identifier)
	{
		BeginEntry(&Identifier, true);
		OpenScope(EJson::Object, '{', EJsonToken::CurlyOpen);
	}
	void WriteObjectEnd()
	{
		CloseScope();
		// The engine's pretty form always breaks the line before a closing brace, even for an empty object.
		PrintPolicy::WriteLineTerminator(Stream);
		PrintPolicy::WriteTabs(Stream, IndentLevel);
		PrintPolicy::WriteChar(Stream, CharType('}'));
		PreviousTokenWritten = EJsonToken::CurlyClose;
	}

	void WriteArrayStart()
	{
		BeginEntry(nullptr, false);
		OpenScope(EJson::Array, '[', EJsonToken::SquareOpen);
	}
	void WriteArrayStart(const FString& Identifier)
	{
		BeginEntry(&Identifier, false);
		OpenScope(EJson::Array, '[', EJsonToken::SquareOpen);
	}
	void WriteArrayEnd()
	{
		CloseScope();
		if (PreviousTokenWritten != EJsonToken::SquareOpen)
		{
			PrintPolicy::WriteLineTerminator(Stream);
			PrintPolicy::WriteTabs(Stream, IndentLevel);
		}
		PrintPolicy::WriteChar(Stream, CharType(']'));
		PreviousTokenWritten = EJsonToken::SquareClose;
	}

	/** Writes `"Identifier":`; the next value or container is written without one. */
	void WriteIdentifierPrefix(const FString& Identifier)
	{
		BeginEntry(nullptr, false, false);
		HostEngine::Json::AppendQuoted(Stream->GetStdString(), Identifier.ToStdString());
		PrintPolicy::WriteChar(Stream, CharType(':'));
		PreviousTokenWritten = EJsonToken::Identifier;
	}

	void WriteValue(const FString& Value) { BeginEntry(nullptr, false); WriteStringBody(Value.ToStdString()); }
	void WriteValue(const TCHAR* Value) { BeginEntry(nullptr, false); WriteStringBody(Value ? std::string_view(Value) : std::string_view()); }
	void WriteValue(bool Value) { BeginEntry(nullptr, false); WriteBoolBody(Value); }
	void WriteValue(int32 Value) { BeginEntry(nullptr, false); WriteIntegerBody(Value); }
	void WriteValue(int64 Value) { BeginEntry(nullptr, false); WriteIntegerBody(Value); }
	void WriteValue(uint32 Value) { BeginEntry(nullptr, false); WriteIntegerBody(Value); }
	void WriteValue(uint64 Value) { BeginEntry(nullptr, false); WriteIntegerBody(Value); }
	void WriteValue(double Value) { BeginEntry(nullptr, false); WriteDoubleBody(Value); }
	void WriteValue(float Value) { BeginEntry(nullptr, false); WriteFloatBody(Value); }

	void WriteValue(const FString& Identifier, const FString& Value) { BeginEntry(&Identifier, false); WriteStringBody(Value.ToStdString()); }
	void WriteValue(const FString& Identifier, const TCHAR* Value) { BeginEntry(&Identifier, false); WriteStringBody(Value ? std::string_view(Value) : std::string_view()); }
	void WriteValue(const FString& Identifier, bool Value) { BeginEntry(&Identifier, false); WriteBoolBody(Value); }
	void WriteValue(const FString& Identifier, int32 Value) { BeginEntry(&Identifier, false); WriteIntegerBody(Value); }
	void WriteValue(const FString& Identifier, int64 Value) { BeginEntry(&Identifier, false); WriteIntegerBody(Value); }
	void WriteValue(const FString& Identifier, uint32 Value) { BeginEntry(&Identifier, false); WriteIntegerBody(Value); }
	void WriteValue(const FString& Identifier, uint64 Value) { BeginEntry(&Identifier, false); WriteIntegerBody(Value); }
	void WriteValue(const FString& Identifier, double Value) { BeginEntry(&Identifier, false); WriteDoubleBody(Value); }
	void WriteValue(const FString& Identifier, float Value) { BeginEntry(&Identifier, false); WriteFloatBody(Value); }

	/** An array of plain values under an identifier. */
	template <class ElementType>
	void WriteValue(const FString& Identifier, const TArray<ElementType>& Array)
	{
		WriteArrayStart(Identifier);
		for (const ElementType& Element : Array)
		{
			WriteValue(Element);
		}
		WriteArrayEnd();
	}
	template <class ElementType>
	void WriteValue(const TArray<ElementType>& Array)
	{
		WriteArrayStart();
		for (const ElementType& Element : Array)
		{
			WriteValue(Element);
		}
		WriteArrayEnd();
	}

	void WriteNull() { BeginEntry(nullptr, false); WriteRaw("null", EJsonToken::Null); }
	void WriteNull(const FString& Identifier) { BeginEntry(&Identifier, false); WriteRaw("null", EJsonToken::Null); }

	/** Writes already-formed JSON text as it is. */
	void WriteRawJSONValue(const FString& Value) { BeginEntry(nullptr, false); WriteRaw(Value.ToStdString(), EJsonToken::String); }
	void WriteRawJSONValue(const FString& Identifier, const FString& Value) { BeginEntry(&Identifier, false); WriteRaw(Value.ToStdString(), EJsonToken::String); }

	/** True once every object and array has been closed. Output goes straight to the string, so nothing is flushed. */
	bool Close() { return Stack.IsEmpty() && PreviousTokenWritten != EJsonToken::Identifier; }

protected:
	/**
	 * Separates a new entry from the previous one (comma, line break, indentation) and writes its identifier
	 * when the current scope is an object. Objects put their brace on a line of its own after an identifier.
	 */
	void BeginEntry(const FString* Identifier, bool bIsObjectStart, bool bAllowIdentifier = true)
	{
		if (PreviousTokenWritten == EJsonToken::Identifier)
		{
			AfterColon(bIsObjectStart);
			return;
		}
		if (!Stack.IsEmpty())
		{
			if (PreviousTokenWritten != EJsonToken::CurlyOpen && PreviousTokenWritten != EJsonToken::SquareOpen)
			{
				PrintPolicy::WriteChar(Stream, CharType(','));
			}
			PrintPolicy::WriteLineTerminator(Stream);
			PrintPolicy::WriteTabs(Stream, IndentLevel);
			if (Identifier && bAllowIdentifier && Stack.Top() == EJson::Object)
			{
				HostEngine::Json::AppendQuoted(Stream->GetStdString(), Identifier->ToStdString());
				PrintPolicy::WriteChar(Stream, CharType(':'));
				AfterColon(bIsObjectStart);
			}
		}
	}
	void AfterColon(bool bIsObjectStart)
	{
		if (bIsObjectStart)
		{
			PrintPolicy::WriteLineTerminator(Stream);
			PrintPolicy::WriteTabs(Stream, IndentLevel);
		}
		else
		{
			PrintPolicy::WriteSpace(Stream);
		}
	}
	void OpenScope(EJson Kind, char Brace, EJsonToken Token)
	{
		PrintPolicy::WriteChar(Stream, CharType(Brace));
		Stack.Add(Kind);
		++IndentLevel;
		PreviousTokenWritten = Token;
	}
	void CloseScope()
	{
		if (!Stack.IsEmpty())
		{
			Stack.Pop(false);
		}
		--IndentLevel;
	}

	void WriteStringBody(std::string_view Value)
	{
		HostEngine::Json::AppendQuoted(Stream->GetStdString(), Value);
		PreviousTokenWritten = EJsonToken::String;
	}
	void WriteBoolBody(bool Value) { WriteRaw(Value ? "true" : "false", Value ? EJsonToken::True : EJsonToken::False); }
	template <class IntType>
	void WriteIntegerBody(IntType Value)
	{
		char Buffer[24];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		PrintPolicy::WriteString(Stream, std::string_view(Buffer, static_cast<SIZE_T>(Result.ptr - Buffer)));
		PreviousTokenWritten = EJsonToken::Number;
	}
	void WriteDoubleBody(double Value)
	{
		// JSON has no spelling for NaN or infinity.
		if (Value - Value != 0.0)
		{
			WriteRaw("null", EJsonToken::Null);
			return;
		}
		PrintPolicy::WriteDouble(Stream, Value);
		PreviousTokenWritten = EJsonToken::Number;
	}
	void WriteFloatBody(float Value)
	{
		if (Value - Value != 0.0f)
		{
			WriteRaw("null", EJsonToken::Null);
			return;
		}
		PrintPolicy::WriteFloat(Stream, Value);
		PreviousTokenWritten = EJsonToken::Number;
	}
	void WriteRaw(std::string_view Text, EJsonToken Token)
	{
		PrintPolicy::WriteString(Stream, Text);
		PreviousTokenWritten = Token;
	}

	FString* Stream;
	TArray<EJson> Stack;
	EJsonToken PreviousTokenWritten = EJsonToken::None;
	int32 IndentLevel;
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriterFactory
{
public:
	/** A writer appending to *Stream, which must outlive it. */
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* const Stream, int32 InitialIndent = 0)
	{
		return MakeShared<TJsonWriter<CharType, PrintPolicy>>(Stream, InitialIndent);
	}
};
