/*
 * Declares the parsing entry points and implements the writing side, which walks a value tree and
 * drives a writer. Each Serialize overload starts at WriteObject, WriteArray or WriteAny and ends
 * in Finish. WriteAny picks the output by the value's Type and recurses through WriteObject and
 * WriteArray for nested containers. Throughout the private helpers, a null Identifier means the
 * value is written without a name, as for the root or an array element.
 */
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonWriter.h"

/** Converts between JSON text and FJsonObject / FJsonValue trees. */
class JSON_API FJsonSerializer
{
public:
	enum class EFlags
	{
		None = 0,
		/** Numbers become FJsonValueNumberString holding their exact text. */
		StoreNumbersAsStrings = 1,
	};

	/** Deepest nesting of arrays and objects a parse accepts. */
	static constexpr int32 MaxDepth = 512;

	/** Succeeds only when the text is one JSON object (whitespace around it allowed). */
	static bool Deserialize(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonObject>& OutObject, EFlags Flags = EFlags::None);
	/** Any single JSON value. */
	static bool Deserialize(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonValue>& OutValue, EFlags Flags = EFlags::None);
	/** Succeeds only when the text is one JSON array. */
	static bool Deserialize(const TSharedRef<TJsonReader<>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray, EFlags Flags = EFlags::None);

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedRef<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		WriteObject(*Writer, nullptr, Object.Get());
		return Finish(*Writer, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		WriteArray(*Writer, nullptr, Array);
		return Finish(*Writer, bCloseWriter);
	}

	/** Writes the value under Identifier when the writer is inside an object; an empty identifier writes it bare. */
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		WriteAny(*Writer, Identifier.IsEmpty() ? nullptr : &Identifier, Value.Get());
		return Finish(*Writer, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		WriteAny(*Writer, nullptr, Value.Get());
		return Finish(*Writer, bCloseWriter);
	}

private:
	// With bCloseWriter false the result is true whatever was written, and the writer stays open
	// so the caller can go on with it. Otherwise the result is that of Close.
	template <class WriterType>
	static bool Finish(WriterType& Writer, bool bCloseWriter)
	{
		return bCloseWriter ? Writer.Close() : true;
	}

	template <class WriterType>
	static void WriteObject(WriterType& Writer, const FString* Identifier, const FJsonObject& Object)
	{
		if (Identifier)
		{
			Writer.WriteObjectStart(*Identifier);
		}
		else
		{
			Writer.WriteObjectStart();
		}
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Pair : Object.Values)
		{
			// The key's address is passed even when the key is empty, so such a field still goes
			// out with a name; only the Serialize overload taking an Identifier treats empty as
			// unnamed.
			WriteAny(Writer, &Pair.Key, Pair.Value.Get());
		}
		Writer.WriteObjectEnd();
	}

	template <class WriterType>
	static void WriteArray(WriterType& Writer, const FString* Identifier, const TArray<TSharedPtr<FJsonValue>>& Array)
	{
		if (Identifier)
		{
			Writer.WriteArrayStart(*Identifier);
		}
		else
		{
			Writer.WriteArrayStart();
		}
		for (const TSharedPtr<FJsonValue>& Element : Array)
		{
			// Null elements are written too, so later elements keep their positions.
			WriteAny(Writer, nullptr, Element.Get());
		}
		Writer.WriteArrayEnd();
	}

	// ValueType selects the writer's WriteValue overload; WriteAny uses it with FString, double
	// and bool.
	template <class WriterType, class ValueType>
	static void WritePlain(WriterType& Writer, const FString* Identifier, const ValueType& Value)
	{
		if (Identifier)
		{
			Writer.WriteValue(*Identifier, Value);
		}
		else
		{
			Writer.WriteValue(Value);
		}
	}

	// Text must already be valid JSON; WriteAny checks it with IsJsonNumber before calling.
	template <class WriterType>
	static void WriteRaw(WriterType& Writer, const FString* Identifier, const FString& Text)
	{
		if (Identifier)
		{
			Writer.WriteRawJSONValue(*Identifier, Text);
		}
		else
		{
			Writer.WriteRawJSONValue(Text);
		}
	}

	/** A null pointer, like a null value, is written as null. */
	template <class WriterType>
	static void WriteAny(WriterType& Writer, const FString* Identifier, const FJsonValue* Value)
	{
		// The pointer is tested before Type is read, so the cases below can use Value freely,
		// except the null ones.
		switch (Value ? Value->Type : EJson::Null)
		{
		case EJson::String:
		{
			FString Text;
			Value->TryGetString(Text);
			WritePlain(Writer, Identifier, Text);
			break;
		}
		case EJson::Number:
		{
			// Number strings keep their exact text when it is a valid literal.
			if (dynamic_cast<const FJsonValueNumberString*>(Value))
			{
				FString Text;
				if (Value->TryGetString(Text) && HostEngine::Json::IsJsonNumber(Text.ToStdString()))
				{
					WriteRaw(Writer, Identifier, Text);
					break;
				}
			}
			// Reached by other number values and by text that is no JSON literal, such as 007.
			// Number starts at 0, which is what gets written if the conversion fails without
			// setting it.
			double Number = 0.0;
			Value->TryGetNumber(Number);
			WritePlain(Writer, Identifier, Number);
			break;
		}
		case EJson::Boolean:
		{
			bool bValue = false;
			Value->TryGetBool(bValue);
			WritePlain(Writer, Identifier, bValue);
			break;
		}
		case EJson::Array:
		{
			const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
			if (Value->TryGetArray(Array) && Array)
			{
				WriteArray(Writer, Identifier, *Array);
			}
			else
			{
				// An array value that yields no elements pointer is written as an empty array, so
				// the field or element keeps its place and kind.
				WriteArray(Writer, Identifier, TArray<TSharedPtr<FJsonValue>>());
			}
			break;
		}
		case EJson::Object:
		{
			const TSharedPtr<FJsonObject>* Object = nullptr;
			// An object value may hold a null pointer; it is then written as null, not as an empty
			// object.
			if (Value->TryGetObject(Object) && Object && Object->IsValid())
			{
				WriteObject(Writer, Identifier, **Object);
			}
			else if (Identifier)
			{
				Writer.WriteNull(*Identifier);
			}
			else
			{
				Writer.WriteNull();
			}
			break;
		}
		case EJson::None:
		case EJson::Null:
		default:
			if (Identifier)
			{
				Writer.WriteNull(*Identifier);
			}
			else
			{
				Writer.WriteNull();
			}
			break;
		}
	}
};

inline FJsonSerializer::EFlags operator|(FJsonSerializer::EFlags A, FJsonSerializer::EFlags B)
{
	return static_cast<FJsonSerializer::EFlags>(static_cast<int32>(A) | static_cast<int32>(B));
}
// Gives a bool, not EFlags, so a flag test can stand directly in a condition. Testing for None is
// false for any flags.
inline bool operator&(FJsonSerializer::EFlags A, FJsonSerializer::EFlags B)
{
	return (static_cast<int32>(A) & static_cast<int32>(B)) != 0;
}
