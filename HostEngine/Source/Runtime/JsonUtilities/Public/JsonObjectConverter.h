#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace HostEngine::JsonUtilities
{
	/**
	 * Reads a JSON object text straight into a struct, with the tree converter's rules and result, for text that
	 * converts whole. Anything else (no object, a value that does not fit, a field given twice, a set or a map)
	 * returns false, with OutStruct partly written: the caller then converts through the tree, which says why.
	 */
	JSONUTILITIES_API bool ReadJsonStringToUStruct(const FString& JsonString, const UStruct* StructDefinition, void* OutStruct);
}

/**
 * Converts between JSON objects and reflected structs. Field names match property names ignoring case;
 * missing fields and nulls keep the struct's values; the first value that does not fit stops the conversion.
 * Output uses each property's own name.
 */
class JSONUTILITIES_API FJsonObjectConverter
{
public:
	static bool JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, const UStruct* StructDefinition, void* OutStruct,
		int64 CheckFlags = 0, int64 SkipFlags = 0, bool bStrictMode = false);

	template <typename OutStructType>
	static bool JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, OutStructType* OutStruct, int64 CheckFlags = 0, int64 SkipFlags = 0,
		bool bStrictMode = false)
	{
		return JsonObjectToUStruct(JsonObject, OutStructType::StaticStruct(), OutStruct, CheckFlags, SkipFlags, bStrictMode);
	}

	template <typename OutStructType>
	static bool JsonObjectStringToUStruct(const FString& JsonString, OutStructType* OutStruct, int64 CheckFlags = 0, int64 SkipFlags = 0,
		bool bStrictMode = false)
	{
		if (CheckFlags == 0 && SkipFlags == 0 && !bStrictMode)
		{
			// Text that converts whole skips the tree: a copy is filled and kept only then.
			OutStructType Direct(*OutStruct);
			if (HostEngine::JsonUtilities::ReadJsonStringToUStruct(JsonString, OutStructType::StaticStruct(), &Direct))
			{
				*OutStruct = MoveTemp(Direct);
				return true;
			}
		}
		TSharedPtr<FJsonObject> JsonObject;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(JsonString), JsonObject) || !JsonObject.IsValid())
		{
			return false;
		}
		return JsonObjectToUStruct(JsonObject.ToSharedRef(), OutStruct, CheckFlags, SkipFlags, bStrictMode);
	}

	/** Reads the fields of an object into the struct's properties (same rules as JsonObjectToUStruct). */
	static bool JsonAttributesToUStruct(const TMap<FString, TSharedPtr<FJsonValue>>& JsonAttributes, const UStruct* StructDefinition, void* OutStruct,
		int64 CheckFlags = 0, int64 SkipFlags = 0, bool bStrictMode = false);

	/** Each element of a JSON array of objects into a TArray of structs. */
	template <typename OutStructType>
	static bool JsonArrayToUStruct(const TArray<TSharedPtr<FJsonValue>>& JsonArray, TArray<OutStructType>* OutStructArray, int64 CheckFlags = 0,
		int64 SkipFlags = 0, bool bStrictMode = false)
	{
		OutStructArray->Reserve(JsonArray.Num());
		OutStructArray->SetNum(JsonArray.Num());
		for (int32 Index = 0; Index < JsonArray.Num(); ++Index)
		{
			const TSharedPtr<FJsonValue>& Value = JsonArray[Index];
			if (!Value.IsValid() || Value->Type != EJson::Object
				|| !JsonObjectToUStruct(Value->AsObject().ToSharedRef(), &(*OutStructArray)[Index], CheckFlags, SkipFlags, bStrictMode))
			{
				return false;
			}
		}
		return true;
	}

	/** One JSON value into the value of a property (OutValue points at the value, not its container). */
	static bool JsonValueToUProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* OutValue, int64 CheckFlags = 0,
		int64 SkipFlags = 0, bool bStrictMode = false);

	static bool UStructToJsonObject(const UStruct* StructDefinition, const void* Struct, TSharedRef<FJsonObject> OutJsonObject, int64 CheckFlags = 0,
		int64 SkipFlags = 0);

	template <typename InStructType>
	static TSharedPtr<FJsonObject> UStructToJsonObject(const InStructType& InStruct, int64 CheckFlags = 0, int64 SkipFlags = 0)
	{
		TSharedRef<FJsonObject> JsonObject = MakeShared<FJsonObject>();
		if (!UStructToJsonObject(InStructType::StaticStruct(), &InStruct, JsonObject, CheckFlags, SkipFlags))
		{
			return nullptr;
		}
		return JsonObject;
	}

	static bool UStructToJsonAttributes(const UStruct* StructDefinition, const void* Struct, TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes,
		int64 CheckFlags = 0, int64 SkipFlags = 0);

	static bool UStructToJsonObjectString(const UStruct* StructDefinition, const void* Struct, FString& OutJsonString, int64 CheckFlags = 0,
		int64 SkipFlags = 0, int32 Indent = 0, bool bPrettyPrint = true);

	template <typename InStructType>
	static bool UStructToJsonObjectString(const InStructType& InStruct, FString& OutJsonString, int64 CheckFlags = 0, int64 SkipFlags = 0,
		int32 Indent = 0, bool bPrettyPrint = true)
	{
		return UStructToJsonObjectString(InStructType::StaticStruct(), &InStruct, OutJsonString, CheckFlags, SkipFlags, Indent, bPrettyPrint);
	}

	/** The JSON form of one property value; null for values that have none (delegates). */
	static TSharedPtr<FJsonValue> UPropertyToJsonValue(FProperty* Property, const void* Value, int64 CheckFlags = 0, int64 SkipFlags = 0);
};
