#include "Serialization/JsonSerializer.h"

#include "JsonNodeArena.h"
#include "Serialization/JsonEventReader.h"
#include "JsonSaxParse.h"
#include "Serialization/JsonTypes.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
	/**
	 * Builds the value tree straight from RapidJSON's SAX events. Finished values wait on one flat stack (and
	 * object keys on another) until their container closes, so each container is built once at its final size.
	 */
	class FTreeBuilder
	{
	public:
		FTreeBuilder(bool bInKeepNumberText, SIZE_T TextBytes)
			: Arena(HostEngine::Json::FJsonNodeArena::Create(TextBytes))
			, bKeepNumberText(bInKeepNumberText)
		{
			Values.reserve(64);
			Keys.reserve(64);
		}
		~FTreeBuilder()
		{
			// Unfinished values of a failed parse go first; the arena itself lives on with the nodes handed out.
			Values.clear();
			Arena->Release();
		}
		FTreeBuilder(const FTreeBuilder&) = delete;
		FTreeBuilder& operator=(const FTreeBuilder&) = delete;

		bool Null() { return Push(MakeNode<FJsonValueNull>()); }
		bool Bool(bool bValue) { return Push(MakeNode<FJsonValueBoolean>(bValue)); }
		bool Int(int Value) { return Number(static_cast<double>(Value)); }
		bool Uint(unsigned Value) { return Number(static_cast<double>(Value)); }
		bool Int64(int64_t Value) { return Number(static_cast<double>(Value)); }
		bool Uint64(uint64_t Value) { return Number(static_cast<double>(Value)); }
		bool Double(double Value) { return Number(Value); }
		bool RawNumber(const char* Text, rapidjson::SizeType Length, bool)
		{
			if (bKeepNumberText)
			{
				return Push(MakeNode<FJsonValueNumberString>(FString(std::string(Text, Length))));
			}
			// The text is a valid JSON number; only its magnitude can still be refused.
			double Value = 0.0;
			if (!HostEngine::Json::ReadValidatedNumber(std::string_view(Text, Length), Value))
			{
				bNumberTooBig = true;
				return false;
			}
			return Number(Value);
		}
		bool String(const char* Text, rapidjson::SizeType Length, bool)
		{
			return Push(MakeNode<FJsonValueString>(FString(std::string(Text, Length))));
		}

		bool StartObject() { return Enter(); }
		bool Key(const char* Text, rapidjson::SizeType Length, bool)
		{
			Keys.emplace_back(std::string(Text, Length));
			return true;
		}
		bool EndObject(rapidjson::SizeType MemberCount)
		{
			--Depth;
			std::shared_ptr<FJsonObject> Object = MakeNode<FJsonObject>();
			TMap<FString, TSharedPtr<FJsonValue>>& Map = Object->Values;
			Map.Reserve(static_cast<int32>(MemberCount));
			const SIZE_T KeyStart = Keys.size() - MemberCount;
			const SIZE_T ValueStart = Values.size() - MemberCount;
			for (SIZE_T Index = 0; Index < MemberCount; ++Index)
			{
				// A repeated key keeps its first position and takes the last value.
				Map.Add(MoveTemp(Keys[KeyStart + Index]), MoveTemp(Values[ValueStart + Index]));
			}
			Keys.erase(Keys.begin() + static_cast<std::ptrdiff_t>(KeyStart), Keys.end());
			Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(ValueStart), Values.end());
			return Push(MakeNode<FJsonValueObject>(TSharedPtr<FJsonObject>(std::move(Object))));
		}

		bool StartArray() { return Enter(); }
		bool EndArray(rapidjson::SizeType ElementCount)
		{
			--Depth;
			TArray<TSharedPtr<FJsonValue>> Array;
			Array.Reserve(static_cast<int32>(ElementCount));
			const SIZE_T Start = Values.size() - ElementCount;
			for (SIZE_T Index = Start; Index < Values.size(); ++Index)
			{
				Array.Emplace(MoveTemp(Values[Index]));
			}
			Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(Start), Values.end());
			return Push(MakeNode<FJsonValueArray>(MoveTemp(Array)));
		}

		bool DepthExceeded() const { return bDepthExceeded; }
		/** The finished top-level value; valid after a successful parse. */
		TSharedPtr<FJsonValue> TakeResult() { return Values.size() == 1 ? MoveTemp(Values.back()) : TSharedPtr<FJsonValue>(); }

	private:
		template <class NodeType, typename... ArgsType>
		std::shared_ptr<NodeType> MakeNode(ArgsType&&... Args)
		{
#if HOSTENGINE_JSON_NODE_ARENA
			return std::allocate_shared<NodeType>(HostEngine::Json::TJsonNodeAllocator<NodeType>(Arena), std::forward<ArgsType>(Args)...);
#else
			return std::make_shared<NodeType>(std::forward<ArgsType>(Args)...);
#endif
		}

		template <class ValueType>
		bool Push(std::shared_ptr<ValueType>&& Value)
		{
			// Moving the std::shared_ptr in avoids the reference-count traffic of converting a TSharedRef.
			Values.emplace_back(std::shared_ptr<FJsonValue>(std::move(Value)));
			return true;
		}
		bool Number(double Value) { return Push(MakeNode<FJsonValueNumber>(Value)); }
		bool Enter()
		{
			if (++Depth > FJsonSerializer::MaxDepth)
			{
				bDepthExceeded = true;
				return false;
			}
			return true;
		}

		HostEngine::Json::FJsonNodeArena* Arena;
		std::vector<TSharedPtr<FJsonValue>> Values;
		std::vector<FString> Keys;
		int32 Depth = 0;
		bool bDepthExceeded = false;
		bool bKeepNumberText = false;

	public:
		bool bNumberTooBig = false;
	};

	/** The first byte after leading whitespace, or 0 for blank text; lets a wrong top-level kind fail before parsing. */
	char FirstSignificantChar(const std::string& Text)
	{
		for (const char C : Text)
		{
			if (!HostEngine::Json::IsJsonWhitespace(C))
			{
				return C;
			}
		}
		return 0;
	}

	/**
	 * ParseSax for text already known to be well-formed UTF-8, on a copy the parser may write into: strings are
	 * unescaped where they stand instead of being pushed through the parser's stack a byte at a time, and the copy
	 * ends in zeros, so the sixteen-byte reads of the wide scans never leave it. Reads the text exactly as ParseSax
	 * does (a NUL byte, inside or at the end, stops it the same way), so results and error offsets are the same.
	 */
	template <unsigned ParseFlags, class HandlerType>
	bool ParseSaxInPlace(const std::string& Text, HandlerType& Handler, HostEngine::Json::FSaxParseError& OutError)
	{
		constexpr SIZE_T Padding = 16;
		// Left uninitialised but for the copy and the zeros after it: replies run to megabytes.
		const std::unique_ptr<char[]> Buffer(new char[Text.size() + 1 + Padding]);
		std::memcpy(Buffer.get(), Text.data(), Text.size());
		std::memset(Buffer.get() + Text.size(), 0, 1 + Padding);

		rapidjson::Reader Reader;
		rapidjson::InsituStringStream Stream(Buffer.get());
		const rapidjson::ParseResult Result = Reader.Parse<ParseFlags | rapidjson::kParseInsituFlag>(Stream, Handler);
		if (Result.IsError())
		{
			OutError.Code = Result.Code();
			OutError.Offset = Result.Offset();
			return false;
		}
		for (SIZE_T Pos = Stream.Tell(); Pos < Text.size(); ++Pos)
		{
			if (!HostEngine::Json::IsJsonWhitespace(Text[Pos]))
			{
				OutError.Code = rapidjson::kParseErrorDocumentRootNotSingular;
				OutError.Offset = Pos;
				return false;
			}
		}
		return true;
	}

	/**
	 * Parses Text into Handler. The parser checks the encoding one character at a time, inside strings only. Text
	 * that is well-formed as a whole, which a fast pass tells, parses the same without that check; any other text
	 * takes the checking parse, so that its error and offset stay the parser's own.
	 */
	template <class HandlerType>
	bool ParseText(const std::string& Text, HandlerType& Handler, HostEngine::Json::FSaxParseError& OutError)
	{
		constexpr unsigned CheckedFlags = HostEngine::Json::DefaultParseFlags;
		constexpr unsigned UncheckedFlags = CheckedFlags & ~static_cast<unsigned>(rapidjson::kParseValidateEncodingFlag);
		return HostEngine::Json::IsValidUtf8(Text) ? ParseSaxInPlace<UncheckedFlags>(Text, Handler, OutError)
			: HostEngine::Json::ParseSax<CheckedFlags>(Text, Handler, OutError);
	}

	/** Hands the parser's events on as the tree builder would read them: numbers converted, nesting limited. */
	class FEventRelay
	{
	public:
		explicit FEventRelay(HostEngine::Json::IJsonEventHandler& InHandler) : Handler(InHandler) {}

		bool Null() { return Handler.Null(); }
		bool Bool(bool bValue) { return Handler.Bool(bValue); }
		bool Int(int Value) { return Handler.Number(static_cast<double>(Value)); }
		bool Uint(unsigned Value) { return Handler.Number(static_cast<double>(Value)); }
		bool Int64(int64_t Value) { return Handler.Number(static_cast<double>(Value)); }
		bool Uint64(uint64_t Value) { return Handler.Number(static_cast<double>(Value)); }
		bool Double(double Value) { return Handler.Number(Value); }
		bool RawNumber(const char* Text, rapidjson::SizeType Length, bool)
		{
			double Value = 0.0;
			return HostEngine::Json::ReadValidatedNumber(std::string_view(Text, Length), Value) && Handler.Number(Value);
		}
		bool String(const char* Text, rapidjson::SizeType Length, bool) { return Handler.String(Text, Length); }
		bool StartObject() { return Enter() && Handler.StartObject(); }
		bool Key(const char* Text, rapidjson::SizeType Length, bool) { return Handler.Key(Text, Length); }
		bool EndObject(rapidjson::SizeType) { --Depth; return Handler.EndObject(); }
		bool StartArray() { return Enter() && Handler.StartArray(); }
		bool EndArray(rapidjson::SizeType) { --Depth; return Handler.EndArray(); }

	private:
		bool Enter() { return ++Depth <= FJsonSerializer::MaxDepth; }

		HostEngine::Json::IJsonEventHandler& Handler;
		int32 Depth = 0;
	};

	bool ParseValue(const std::string& Text, FJsonSerializer::EFlags Flags, TSharedPtr<FJsonValue>& OutValue, FString& OutError)
	{
		FTreeBuilder Builder((Flags & FJsonSerializer::EFlags::StoreNumbersAsStrings) != 0, Text.size());
		HostEngine::Json::FSaxParseError Error;
		const bool bParsed = ParseText(Text, Builder, Error);
		if (!bParsed)
		{
			if (Builder.DepthExceeded())
			{
				OutError = FString::Printf(TEXT("Nesting deeper than %d levels at offset %zu."), FJsonSerializer::MaxDepth, Error.Offset);
			}
			else if (Builder.bNumberTooBig)
			{
				OutError = FString::Printf(TEXT("Number too big to be stored in double at offset %zu."), Error.Offset);
			}
			else
			{
				OutError = FString(HostEngine::Json::DescribeParseError(Error));
			}
			return false;
		}
		OutValue = Builder.TakeResult();
		return OutValue.IsValid();
	}

}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonObject>& OutObject, EFlags Flags)
{
	Reader->ErrorMessage.Empty();
	if (FirstSignificantChar(Reader->Text.ToStdString()) != '{')
	{
		Reader->ErrorMessage = TEXT("The JSON text is not an object.");
		return false;
	}
	TSharedPtr<FJsonValue> Value;
	if (!ParseValue(Reader->Text.ToStdString(), Flags, Value, Reader->ErrorMessage))
	{
		return false;
	}
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (!static_cast<const FJsonValue&>(*Value).TryGetObject(Object) || !Object || !Object->IsValid())
	{
		Reader->ErrorMessage = TEXT("The JSON text is not an object.");
		return false;
	}
	OutObject = *Object;
	return true;
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonValue>& OutValue, EFlags Flags)
{
	Reader->ErrorMessage.Empty();
	TSharedPtr<FJsonValue> Value;
	if (!ParseValue(Reader->Text.ToStdString(), Flags, Value, Reader->ErrorMessage))
	{
		return false;
	}
	OutValue = MoveTemp(Value);
	return true;
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray, EFlags Flags)
{
	Reader->ErrorMessage.Empty();
	if (FirstSignificantChar(Reader->Text.ToStdString()) != '[')
	{
		Reader->ErrorMessage = TEXT("The JSON text is not an array.");
		return false;
	}
	TSharedPtr<FJsonValue> Value;
	if (!ParseValue(Reader->Text.ToStdString(), Flags, Value, Reader->ErrorMessage))
	{
		return false;
	}
	TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!Value->TryGetArray(Array) || !Array)
	{
		Reader->ErrorMessage = TEXT("The JSON text is not an array.");
		return false;
	}
	// The value is uniquely owned here, so its elements can be moved out.
	OutArray = MoveTemp(*Array);
	return true;
}

bool HostEngine::Json::ReadJsonEvents(const FString& Text, IJsonEventHandler& Handler)
{
	FEventRelay Relay(Handler);
	FSaxParseError Error;
	return ParseText(Text.ToStdString(), Relay, Error);
}
