/*
 * Wraps a shared JSON object, held in JsonObj, behind typed getters and setters, with decoding,
 * encoding, pretty printing and merging on top. Getters that return nested data make new wrapper
 * objects in the transient package, while setters put value nodes into JsonObj. Most methods first
 * check JsonObj: without it a setter does nothing and a getter falls back to an empty, zero, false
 * or null result. The data is passed on as shared pointers rather than deep copies, so one node
 * can be reached from several documents. Printing for people is left to FQuorvaneJsonPrettyText,
 * while EncodeJson writes the compact form that other programs read.
 */
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"

#include "QuorvaneCommon/Json/QuorvaneJsonValue.h"
#include "QuorvaneCommon/Json/QuorvaneJsonPrettyText.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/Package.h"

// Starts with an empty object rather than none, because the setters silently do nothing while
// JsonObj is null.
UQuorvaneJsonObject::UQuorvaneJsonObject()
	: JsonObj(MakeShared<FJsonObject>())
{
}

UQuorvaneJsonObject* UQuorvaneJsonObject::ConstructJsonObject()
{
	// The transient package keeps the object out of saved assets. Nothing here holds a reference
	// to it, so the caller must keep it reachable or garbage collection takes it.
	return NewObject<UQuorvaneJsonObject>(GetTransientPackage());
}

void UQuorvaneJsonObject::Reset()
{
	// A new object is put in place instead of emptying the old one, so anyone still sharing the
	// old object keeps its fields.
	JsonObj = MakeShared<FJsonObject>();
}

// Replaces the whole content, with no merging. On failure the earlier content is lost too: the
// wrapper is left with an empty object, still usable by the setters. The root must be a JSON
// object, so "[1,2]" gives false.
bool UQuorvaneJsonObject::DecodeJson(const FString& JsonString)
{
	TSharedPtr<FJsonObject> Parsed;
	const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(JsonString);
	if (FJsonSerializer::Deserialize(Reader, Parsed) && Parsed.IsValid())
	{
		JsonObj = Parsed;
		return true;
	}
	Reset();
	return false;
}

FString UQuorvaneJsonObject::EncodeJson() const
{
	if (!JsonObj.IsValid())
	{
		return FString();
	}
	FString Out;
	// The condensed policy writes no line breaks or indentation, as in {"a":true,"b":null}.
	// Serialize closes the writer by default, which completes Out before it is returned.
	const TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	FJsonSerializer::Serialize(JsonObj.ToSharedRef(), Writer);
	return Out;
}

// IndentLevel is the level of the members, and the closing brace stands one level further left; 1
// therefore puts the outer brace at the margin. A missing root gives an empty string, not an empty
// pair of braces.
FString UQuorvaneJsonObject::GetPrettifiedJsonObjectString(int32 IndentLevel)
{
	FString Out;
	if (JsonObj.IsValid())
	{
		PrettifyJsonObject(JsonObj, IndentLevel, Out);
	}
	return Out;
}

void UQuorvaneJsonObject::PrettifyJsonObject(const TSharedPtr<FJsonObject>& Object, int32 IndentLevel, FString& Out)
{
	// A printer with its default settings neither masks nor escapes and has no length bound, so
	// its result is true in every case and can be ignored here.
	FQuorvaneJsonPrettyText().AppendObject(Object, IndentLevel, Out);
}

void UQuorvaneJsonObject::PrettifyJsonArray(const TArray<TSharedPtr<FJsonValue>>& Array, int32 IndentLevel, FString& Out)
{
	FQuorvaneJsonPrettyText().AppendArray(Array, IndentLevel, Out);
}

TArray<FString> UQuorvaneJsonObject::GetFieldNames() const
{
	TArray<FString> Names;
	if (JsonObj.IsValid())
	{
		JsonObj->Values.GetKeys(Names);
	}
	return Names;
}

bool UQuorvaneJsonObject::HasField(const FString& FieldName) const
{
	return JsonObj.IsValid() && JsonObj->HasField(FieldName);
}

void UQuorvaneJsonObject::RemoveField(const FString& FieldName)
{
	if (JsonObj.IsValid())
	{
		JsonObj->RemoveField(FieldName);
	}
}

// The returned wrapper is never null, even for an unknown name; it then simply was not given a
// value. Use HasField to tell a missing field from a present one.
UQuorvaneJsonValue* UQuorvaneJsonObject::GetField(const FString& FieldName) const
{
	UQuorvaneJsonValue* Value = NewObject<UQuorvaneJsonValue>(GetTransientPackage());
	if (JsonObj.IsValid())
	{
		if (const TSharedPtr<FJsonValue>* Field = JsonObj->Values.Find(FieldName))
		{
			// Copies the pointer, not the value: the wrapper is handed the same node that the
			// document holds.
			TSharedPtr<FJsonValue> Shared = *Field;
			Value->SetRootValue(Shared);
		}
	}
	return Value;
}

void UQuorvaneJsonObject::SetField(const FString& FieldName, UQuorvaneJsonValue* JsonValue)
{
	if (!JsonObj.IsValid())
	{
		return;
	}
	// A missing wrapper or value is stored as a JSON null so that the document stays printable.
	TSharedPtr<FJsonValue> Value = JsonValue ? JsonValue->GetRootValue() : nullptr;
	JsonObj->SetField(FieldName, Value.IsValid() ? Value : MakeShared<FJsonValueNull>());
}

// Fields not named in the map stay as they are, and an entry with a null wrapper becomes a JSON
// null through SetField.
void UQuorvaneJsonObject::SetFields(const TMap<FString, UQuorvaneJsonValue*>& JsonValues)
{
	for (const TPair<FString, UQuorvaneJsonValue*>& Pair : JsonValues)
	{
		SetField(Pair.Key, Pair.Value);
	}
}

void UQuorvaneJsonObject::SetFieldNull(const FString& FieldName)
{
	if (JsonObj.IsValid())
	{
		// The name stays in the document with an explicit null, so HasField still finds it;
		// RemoveField is the way to drop the name itself.
		JsonObj->SetField(FieldName, MakeShared<FJsonValueNull>());
	}
}

FString UQuorvaneJsonObject::GetStringField(const FString& FieldName) const
{
	// The check covers only a missing root. An absent name or a value of another type is left to
	// FJsonObject's own handling, as in the number and boolean getters.
	return JsonObj.IsValid() ? JsonObj->GetStringField(FieldName) : FString();
}

void UQuorvaneJsonObject::SetStringField(const FString& FieldName, const FString& StringValue)
{
	if (JsonObj.IsValid())
	{
		JsonObj->SetStringField(FieldName, StringValue);
	}
}

// JSON numbers are held as doubles and narrowed here, so whole numbers above 16777216 can lose
// their last digits: 16777217 comes back as 16777216.
float UQuorvaneJsonObject::GetNumberField(const FString& FieldName) const
{
	return JsonObj.IsValid() ? static_cast<float>(JsonObj->GetNumberField(FieldName)) : 0.f;
}

void UQuorvaneJsonObject::SetNumberField(const FString& FieldName, float Number)
{
	if (JsonObj.IsValid())
	{
		// Widening keeps the float's exact value, not the decimal that was typed: 0.1f is stored
		// as about 0.10000000149.
		JsonObj->SetNumberField(FieldName, static_cast<double>(Number));
	}
}

bool UQuorvaneJsonObject::GetBoolField(const FString& FieldName) const
{
	return JsonObj.IsValid() && JsonObj->GetBoolField(FieldName);
}

void UQuorvaneJsonObject::SetBoolField(const FString& FieldName, bool InValue)
{
	if (JsonObj.IsValid())
	{
		JsonObj->SetBoolField(FieldName, InValue);
	}
}

// Null is returned only when this wrapper has no root; otherwise a new wrapper is made on each
// call, so two calls for one field give different UObjects.
UQuorvaneJsonObject* UQuorvaneJsonObject::GetObjectField(const FString& FieldName) const
{
	if (!JsonObj.IsValid())
	{
		return nullptr;
	}
	UQuorvaneJsonObject* Object = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	Object->SetRootObject(JsonObj->GetObjectField(FieldName));
	return Object;
}

void UQuorvaneJsonObject::SetObjectField(const FString& FieldName, UQuorvaneJsonObject* JsonObject)
{
	if (!JsonObj.IsValid())
	{
		return;
	}
	if (JsonObject && JsonObject->IsValidJsonObject())
	{
		JsonObj->SetObjectField(FieldName, JsonObject->GetRootObject());
	}
	else
	{
		// An absent object overwrites the field with null instead of leaving the earlier value in
		// place.
		JsonObj->SetField(FieldName, MakeShared<FJsonValueNull>());
	}
}

// Makes one new wrapper per element, in the array's order. Adding to or removing from the returned
// array does not change the document; that takes a call to SetArrayField.
TArray<UQuorvaneJsonValue*> UQuorvaneJsonObject::GetArrayField(const FString& FieldName)
{
	TArray<UQuorvaneJsonValue*> Result;
	if (!JsonObj.IsValid())
	{
		return Result;
	}
	for (TSharedPtr<FJsonValue> Element : JsonObj->GetArrayField(FieldName))
	{
		UQuorvaneJsonValue* Value = NewObject<UQuorvaneJsonValue>(GetTransientPackage());
		Value->SetRootValue(Element);
		Result.Add(Value);
	}
	return Result;
}

// Missing wrappers and values are skipped, so later elements move up: a, null pointer, b is stored
// as two elements. SetObjectArrayField, by contrast, keeps such a place as a null.
void UQuorvaneJsonObject::SetArrayField(const FString& FieldName, const TArray<UQuorvaneJsonValue*>& InArray)
{
	if (!JsonObj.IsValid())
	{
		return;
	}
	TArray<TSharedPtr<FJsonValue>> Elements;
	for (UQuorvaneJsonValue* Wrapper : InArray)
	{
		const TSharedPtr<FJsonValue> Value = Wrapper ? Wrapper->GetRootValue() : nullptr;
		if (!Value.IsValid())
		{
			continue;
		}
		// Each element gets a new outer node of its own type, but the copy is shallow: an object
		// element still points to the same inner object, and an array element to the same inner
		// values.
		switch (Value->Type)
		{
		case EJson::Null:
			Elements.Add(MakeShared<FJsonValueNull>());
			break;
		case EJson::String:
			Elements.Add(MakeShared<FJsonValueString>(Value->AsString()));
			break;
		case EJson::Number:
			Elements.Add(MakeShared<FJsonValueNumber>(Value->AsNumber()));
			break;
		case EJson::Boolean:
			Elements.Add(MakeShared<FJsonValueBoolean>(Value->AsBool()));
			break;
		case EJson::Array:
			Elements.Add(MakeShared<FJsonValueArray>(Value->AsArray()));
			break;
		case EJson::Object:
			Elements.Add(MakeShared<FJsonValueObject>(Value->AsObject()));
			break;
		// A value of any other type, such as EJson::None, is left out of the stored array.
		default:
			break;
		}
	}
	JsonObj->SetArrayField(FieldName, Elements);
}

TArray<FString> UQuorvaneJsonObject::GetStringArrayField(const FString& FieldName)
{
	TArray<FString> Result;
	if (JsonObj.IsValid())
	{
		for (const TSharedPtr<FJsonValue>& Element : JsonObj->GetArrayField(FieldName))
		{
			// An element without a value still adds an entry, so the result's indexes match those
			// of the JSON array. The number and boolean versions do the same with 0 and false.
			Result.Add(Element.IsValid() ? Element->AsString() : FString());
		}
	}
	return Result;
}

TArray<float> UQuorvaneJsonObject::GetNumberArrayField(const FString& FieldName)
{
	TArray<float> Result;
	if (JsonObj.IsValid())
	{
		for (const TSharedPtr<FJsonValue>& Element : JsonObj->GetArrayField(FieldName))
		{
			Result.Add(Element.IsValid() ? static_cast<float>(Element->AsNumber()) : 0.f);
		}
	}
	return Result;
}

TArray<bool> UQuorvaneJsonObject::GetBoolArrayField(const FString& FieldName)
{
	TArray<bool> Result;
	if (JsonObj.IsValid())
	{
		for (const TSharedPtr<FJsonValue>& Element : JsonObj->GetArrayField(FieldName))
		{
			Result.Add(Element.IsValid() && Element->AsBool());
		}
	}
	return Result;
}

// Replaces the field as a whole. An empty input stores an empty array; it does not remove the
// field.
void UQuorvaneJsonObject::SetStringArrayField(const FString& FieldName, const TArray<FString>& StringArray)
{
	if (!JsonObj.IsValid())
	{
		return;
	}
	TArray<TSharedPtr<FJsonValue>> Elements;
	Elements.Reserve(StringArray.Num());
	for (const FString& Item : StringArray)
	{
		Elements.Add(MakeShared<FJsonValueString>(Item));
	}
	JsonObj->SetArrayField(FieldName, Elements);
}

void UQuorvaneJsonObject::SetNumberArrayField(const FString& FieldName, const TArray<float>& NumberArray)
{
	if (!JsonObj.IsValid())
	{
		return;
	}
	TArray<TSharedPtr<FJsonValue>> Elements;
	Elements.Reserve(NumberArray.Num());
	for (const float Item : NumberArray)
	{
		Elements.Add(MakeShared<FJsonValueNumber>(static_cast<double>(Item)));
	}
	JsonObj->SetArrayField(FieldName, Elements);
}

void UQuorvaneJsonObject::SetNumberIntArrayField(const FString& FieldName, const TArray<int32>& NumberArray)
{
	if (!JsonObj.IsValid())
	{
		return;
	}
	TArray<TSharedPtr<FJsonValue>> Elements;
	Elements.Reserve(NumberArray.Num());
	for (const int32 Item : NumberArray)
	{
		// A double holds every int32 exactly, so 16777217 survives here, whereas passing it
		// through the float version would round it.
		Elements.Add(MakeShared<FJsonValueNumber>(static_cast<double>(Item)));
	}
	JsonObj->SetArrayField(FieldName, Elements);
}

void UQuorvaneJsonObject::SetBoolArrayField(const FString& FieldName, const TArray<bool>& BoolArray)
{
	if (!JsonObj.IsValid())
	{
		return;
	}
	TArray<TSharedPtr<FJsonValue>> Elements;
	Elements.Reserve(BoolArray.Num());
	for (const bool Item : BoolArray)
	{
		Elements.Add(MakeShared<FJsonValueBoolean>(Item));
	}
	JsonObj->SetArrayField(FieldName, Elements);
}

TArray<UQuorvaneJsonObject*> UQuorvaneJsonObject::GetObjectArrayField(const FString& FieldName)
{
	TArray<UQuorvaneJsonObject*> Result;
	if (!JsonObj.IsValid())
	{
		return Result;
	}
	for (const TSharedPtr<FJsonValue>& Element : JsonObj->GetArrayField(FieldName))
	{
		UQuorvaneJsonObject* Object = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
		// The wrapper is added even when the element has no value, with a null root, so that
		// positions still match the JSON array.
		Object->SetRootObject(Element.IsValid() ? Element->AsObject() : nullptr);
		Result.Add(Object);
	}
	return Result;
}

void UQuorvaneJsonObject::SetObjectArrayField(const FString& FieldName, const TArray<UQuorvaneJsonObject*>& ObjectArray)
{
	if (!JsonObj.IsValid())
	{
		return;
	}
	TArray<TSharedPtr<FJsonValue>> Elements;
	Elements.Reserve(ObjectArray.Num());
	for (UQuorvaneJsonObject* Object : ObjectArray)
	{
		if (Object && Object->IsValidJsonObject())
		{
			Elements.Add(MakeShared<FJsonValueObject>(Object->GetRootObject()));
		}
		else
		{
			// The null holds the place of a missing object, so the stored array has as many
			// elements as the input.
			Elements.Add(MakeShared<FJsonValueNull>());
		}
	}
	JsonObj->SetArrayField(FieldName, Elements);
}

// Merges the top level only: a nested object is replaced whole, not combined. With {"a":1,"b":2}
// here and {"b":3,"c":4} coming in, Overwrite gives a=1, b=3, c=4; without it b stays 2.
void UQuorvaneJsonObject::MergeJsonObject(UQuorvaneJsonObject* InJsonObject, bool Overwrite)
{
	if (!JsonObj.IsValid() || InJsonObject == nullptr || !InJsonObject->IsValidJsonObject())
	{
		return;
	}
	// Copy first: the other wrapper may share this very object.
	const TMap<FString, TSharedPtr<FJsonValue>> OtherValues = InJsonObject->GetRootObject()->Values;
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : OtherValues)
	{
		// A field that is present with a JSON null counts as existing, so it is kept as null when
		// Overwrite is false.
		if (!Overwrite && JsonObj->HasField(Field.Key))
		{
			continue;
		}
		// Stores the same value node, so after the merge both documents share it.
		JsonObj->SetField(Field.Key, Field.Value);
	}
}

void UQuorvaneJsonObject::Append(UQuorvaneJsonObject* QuorvaneJsonObject)
{
	MergeJsonObject(QuorvaneJsonObject, true);
}
