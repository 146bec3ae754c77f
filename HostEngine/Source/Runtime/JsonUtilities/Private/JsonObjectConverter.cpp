/*
 * Converts between JSON value trees and the memory of reflected structs, in both directions. A
 * read walks the struct's properties, finds each one's JSON value by name and hands it to
 * JsonValueToUProperty, which calls itself for elements and nested structs and leaves single
 * values to ScalarToProperty. A write mirrors this: UStructToJsonAttributes asks
 * UPropertyToJsonValue for a value per property, and that builds arrays and objects by recursion.
 * The same CheckFlags and SkipFlags go down through every level. Reads fill the target in place
 * and stop at the first failure, so whatever was filled before it stays changed.
 */
#include "JsonObjectConverter.h"

#include "JsonValueConversion.h"
#include "Logging/LogMacros.h"
#include "Math/Color.h"
#include "Misc/DateTime.h"

DEFINE_LOG_CATEGORY_STATIC(LogJsonUtilities, Log, All);

namespace
{
	using HostEngine::JsonUtilities::IsDelegate;

	// CheckFlags of 0 means no filter; otherwise one shared flag is enough. SkipFlags has the last
	// word: with CheckFlags 6 and SkipFlags 2, a property flagged 4 is visited, while one flagged
	// 2 or 6 is not.
	bool ShouldVisit(const FProperty* Property, int64 CheckFlags, int64 SkipFlags)
	{
		if (CheckFlags != 0 && !Property->HasAnyPropertyFlags(static_cast<uint64>(CheckFlags)))
		{
			return false;
		}
		return !Property->HasAnyPropertyFlags(static_cast<uint64>(SkipFlags));
	}

	/** Enumerator by name ("Name" or "EType::Name", ignoring case) or by number; either must be one of the enum's values. */
	bool ReadEnumValue(const FJsonValue& JsonValue, const UEnum* Enum, const FNumericProperty& Underlying, int64& OutValue)
	{
		if (JsonValue.Type == EJson::String)
		{
			OutValue = Enum->GetValueByNameString(JsonValue.AsString());
			// INDEX_NONE is the lookup's answer for an unknown name, so it cannot also count as a
			// value here.
			return OutValue != INDEX_NONE;
		}
		double Number = 0.0;
		// Checked before the conversion, which is undefined for a double out of the int64 range.
		if (!JsonValue.TryGetNumber(Number) || !Underlying.CanHoldDoubleValue(Number))
		{
			return false;
		}
		OutValue = static_cast<int64>(Number);
		// The MAX entry reflection adds past the largest value is not one of them.
		return Enum->IsValidEnumValue(OutValue) && OutValue <= Enum->GetMaxEnumValue();
	}

	// The enum test comes first, so text given for an enum-backed integer is looked up as an
	// enumerator name and not parsed as digits. Plain numbers may also arrive as strings, which
	// the property parses itself.
	bool ReadNumeric(const FJsonValue& JsonValue, const FNumericProperty* Property, void* OutValue)
	{
		if (const UEnum* Enum = Property->GetIntPropertyEnum())
		{
			int64 Value = 0;
			// Read into a local first, so a name or number the enum does not have leaves the
			// property as it was.
			if (!ReadEnumValue(JsonValue, Enum, *Property, Value))
			{
				return false;
			}
			Property->SetIntPropertyValue(OutValue, Value);
			return true;
		}
		if (JsonValue.Type == EJson::String)
		{
			return Property->SetNumericPropertyValueFromString(OutValue, *JsonValue.AsString());
		}
		double Number = 0.0;
		// Containers are refused by type, whatever TryGetNumber would make of them.
		if (JsonValue.Type == EJson::Array || JsonValue.Type == EJson::Object || !JsonValue.TryGetNumber(Number))
		{
			return false;
		}
		if (Property->IsFloatingPoint())
		{
			if (!Property->CanHoldDoubleValue(Number))
			{
				return false;
			}
			Property->SetFloatingPointPropertyValue(OutValue, Number);
		}
		else
		{
			// Fractions are truncated toward zero, as a C cast does; a number no 64-bit integer can hold (or NaN)
			// does not fit, rather than overflowing the cast.
			if (!(Number >= -9223372036854775808.0 && Number < 9223372036854775808.0))
			{
				return false;
			}
			// The test above makes this cast defined. Its upper bound is exclusive because 2^63
			// itself does not fit: -2.9 is stored as -2, -2^63 passes and 2^63 is refused.
			Property->SetIntPropertyValue(OutValue, static_cast<int64>(Number));
		}
		return true;
	}

	// Shared by the string, name, text and soft reference kinds, so all four refuse arrays and
	// objects alike and take other values as far as TryGetString converts them.
	bool ReadString(const FJsonValue& JsonValue, FString& Out)
	{
		if (JsonValue.Type == EJson::Array || JsonValue.Type == EJson::Object)
		{
			return false;
		}
		return JsonValue.TryGetString(Out);
	}

	/** Structs that travel as strings: colours as hex, dates as ISO 8601, anything else in the engine's text form. */
	bool ReadStructFromString(const FString& Text, const FStructProperty* Property, void* OutValue)
	{
		// Structs are matched by identity, so one merely derived from a colour or date type takes
		// the ImportText route at the end.
		const UScriptStruct* Struct = Property->Struct;
		// The hex digits are read as an FColor and converted from that. Both colour branches
		// report success for any text, taking what FromHex gives.
		if (Struct == TBaseStructure<FLinearColor>::Get())
		{
			*static_cast<FLinearColor*>(OutValue) = FLinearColor(FColor::FromHex(Text));
			return true;
		}
		if (Struct == TBaseStructure<FColor>::Get())
		{
			*static_cast<FColor*>(OutValue) = FColor::FromHex(Text);
			return true;
		}
		if (Struct == TBaseStructure<FDateTime>::Get())
		{
			return FDateTime::ParseIso8601(*Text, *static_cast<FDateTime*>(OutValue));
		}
		// ImportText returns null on failure and otherwise the place where it stopped reading;
		// only the null matters here.
		return Struct->ImportText(*Text, OutValue, nullptr, PPF_None, nullptr, Struct->GetName()) != nullptr;
	}
}

// Delegates take no part in either direction: reading passes over them before the field lookup,
// and writing produces no value for them.
bool HostEngine::JsonUtilities::IsDelegate(const FProperty* Property)
{
	return CastField<FDelegateProperty>(Property) != nullptr || CastField<FMulticastDelegateProperty>(Property) != nullptr;
}

// The kinds that can only be read from a single value. Structs are absent because they accept an
// object as well as a string. A scalar kind missing from this list would fall through to the end
// of JsonValueToUProperty, where an array or object given for it is ignored and reported as
// success.
bool HostEngine::JsonUtilities::IsScalarKind(const FProperty* Property)
{
	return CastField<FEnumProperty>(Property) || CastField<FNumericProperty>(Property) || CastField<FBoolProperty>(Property)
		|| CastField<FStrProperty>(Property) || CastField<FNameProperty>(Property) || CastField<FTextProperty>(Property)
		|| CastField<FSoftObjectProperty>(Property);
}

// The tree converter and the streaming reader both end up here for single values, so a change
// affects both. A true result does not prove that something was written: null, and kinds JSON does
// not carry, succeed with the property untouched.
bool HostEngine::JsonUtilities::ScalarToProperty(const FJsonValue& JsonValue, FProperty* Property, void* OutValue)
{
	if (JsonValue.Type == EJson::Null || JsonValue.Type == EJson::None)
	{
		return true;
	}
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		int64 Value = 0;
		const FNumericProperty* Underlying = EnumProperty->GetUnderlyingProperty();
		if (!Underlying || !ReadEnumValue(JsonValue, EnumProperty->GetEnum(), *Underlying, Value))
		{
			return false;
		}
		// Stored through the underlying number, so the write has the width of the enum's own
		// storage.
		EnumProperty->GetUnderlyingProperty()->SetIntPropertyValue(OutValue, Value);
		return true;
	}
	if (const FNumericProperty* NumericProperty = CastField<FNumericProperty>(Property))
	{
		return ReadNumeric(JsonValue, NumericProperty, OutValue);
	}
	if (const FBoolProperty* BoolProperty = CastField<FBoolProperty>(Property))
	{
		bool Value = false;
		if (!JsonValue.TryGetBool(Value))
		{
			return false;
		}
		// Set through the property and not through a bool pointer, since a reflected bool may be a
		// single bit in a byte shared with its neighbours.
		BoolProperty->SetPropertyValue(OutValue, Value);
		return true;
	}
	if (CastField<FStrProperty>(Property))
	{
		return ReadString(JsonValue, *static_cast<FString*>(OutValue));
	}
	if (CastField<FNameProperty>(Property))
	{
		FString Text;
		if (!ReadString(JsonValue, Text))
		{
			return false;
		}
		*static_cast<FName*>(OutValue) = FName(*Text);
		return true;
	}
	if (CastField<FTextProperty>(Property))
	{
		FString Text;
		if (!ReadString(JsonValue, Text))
		{
			return false;
		}
		*static_cast<FText*>(OutValue) = FText::FromString(Text);
		return true;
	}
	// A single value is not wrapped into a container: the number 5 given for an array of integers
	// is a failure, not an array of one.
	if (CastField<FArrayProperty>(Property) || CastField<FSetProperty>(Property) || CastField<FMapProperty>(Property))
	{
		return false;
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		// Numbers and booleans are refused for any struct; only text has a reading here.
		return JsonValue.Type == EJson::String && ReadStructFromString(JsonValue.AsString(), StructProperty, OutValue);
	}
	if (CastField<FSoftObjectProperty>(Property))
	{
		FString Path;
		return ReadString(JsonValue, Path) && Property->ImportText_Direct(*Path, OutValue, nullptr, PPF_None) != nullptr;
	}
	// Object references, interfaces and delegates are not carried by JSON.
	return true;
}

bool FJsonObjectConverter::JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, const UStruct* StructDefinition, void* OutStruct,
	int64 CheckFlags, int64 SkipFlags, bool bStrictMode)
{
	return JsonAttributesToUStruct(JsonObject->Values, StructDefinition, OutStruct, CheckFlags, SkipFlags, bStrictMode);
}

// The struct drives the loop, not the JSON, so fields the struct has no property for are ignored
// without an error, in strict mode too.
bool FJsonObjectConverter::JsonAttributesToUStruct(const TMap<FString, TSharedPtr<FJsonValue>>& JsonAttributes, const UStruct* StructDefinition,
	void* OutStruct, int64 CheckFlags, int64 SkipFlags, bool bStrictMode)
{
	if (StructDefinition == nullptr || OutStruct == nullptr)
	{
		return false;
	}
	// The struct's own list, walked in place: a reply fills the same few structs hundreds of thousands of times.
	for (FProperty* Property : StructDefinition->GetLinkedProperties())
	{
		// Filtering comes before the lookup, so strict mode does not demand fields for properties
		// that are not visited.
		if (!ShouldVisit(Property, CheckFlags, SkipFlags) || IsDelegate(Property))
		{
			continue;
		}
		const TSharedPtr<FJsonValue>* JsonValue = JsonAttributes.Find(Property->GetNameText());
		if (JsonValue == nullptr)
		{
			// Without strict mode a missing field leaves the property as it is. A field that is
			// present but null satisfies strict mode, because the lookup finds it and the null
			// then counts as read.
			if (bStrictMode)
			{
				UE_LOG(LogJsonUtilities, Warning, TEXT("JsonObjectToUStruct - Missing JSON field '%s' for %s"), *Property->GetName(), *StructDefinition->GetName());
				return false;
			}
			continue;
		}
		if (!JsonValueToUProperty(*JsonValue, Property, Property->ContainerPtrToValuePtr<void>(OutStruct), CheckFlags, SkipFlags, bStrictMode))
		{
			// A failure inside nested structs logs one warning per struct level, the innermost
			// first, so the lines together give the path to the bad field.
			UE_LOG(LogJsonUtilities, Warning, TEXT("JsonObjectToUStruct - Unable to parse %s.%s from JSON"), *StructDefinition->GetName(), *Property->GetName());
			return false;
		}
	}
	return true;
}

// Two kinds of null differ here: a missing value pointer is a failure, while a JSON null is a
// success that changes nothing.
bool FJsonObjectConverter::JsonValueToUProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* OutValue, int64 CheckFlags,
	int64 SkipFlags, bool bStrictMode)
{
	if (!JsonValue.IsValid() || Property == nullptr || OutValue == nullptr)
	{
		return false;
	}
	// A null stands for "no value": the property keeps what it has.
	if (JsonValue->Type == EJson::Null || JsonValue->Type == EJson::None)
	{
		return true;
	}

	// Single values leave here, so the branches below deal only with arrays and objects.
	if (JsonValue->Type != EJson::Array && JsonValue->Type != EJson::Object)
	{
		return HostEngine::JsonUtilities::ScalarToProperty(*JsonValue, Property, OutValue);
	}
	if (HostEngine::JsonUtilities::IsScalarKind(Property))
	{
		// Every kind that reads strings, numbers or booleans refuses arrays and objects.
		return false;
	}
	if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
	{
		if (JsonValue->Type != EJson::Array)
		{
			return false;
		}
		const TArray<TSharedPtr<FJsonValue>>& Items = JsonValue->AsArray();
		const HostEngine::Private::FArrayOps* Ops = ArrayProperty->GetArrayOps();
		if (Ops->Num(OutValue) == 0)
		{
			// Exactly as many as the reply holds: a loaded tree keeps these arrays for as long as it lives.
			Ops->Empty(OutValue, Items.Num());
		}
		// Elements already present are kept and read into. An array holding 7, 8, 9 that is given
		// [1, null] is cut to two elements and ends as 1, 8, because the null keeps the 8.
		Ops->SetNum(OutValue, Items.Num());
		// Fetched only after SetNum, which may move the storage. The loop below does not resize
		// this array, so the pointer stays good.
		uint8* Data = Ops->GetData(OutValue);
		for (int32 Index = 0; Index < Items.Num(); ++Index)
		{
			if (!JsonValueToUProperty(Items[Index], ArrayProperty->Inner, Data + Index * ArrayProperty->Inner->ElementSize, CheckFlags, SkipFlags, bStrictMode))
			{
				return false;
			}
		}
		return true;
	}
	if (const FSetProperty* SetProperty = CastField<FSetProperty>(Property))
	{
		if (JsonValue->Type != EJson::Array)
		{
			return false;
		}
		const FProperty* ElementProp = SetProperty->GetElementProperty();
		const HostEngine::Private::FSetOps* Ops = SetProperty->GetSetOps();
		// Unlike an array, a set starts afresh, so none of its earlier elements survive the read.
		Ops->Empty(OutValue, 0);
		TArray<uint8> Element;
		Element.SetNum(ElementProp->ElementSize + 16);
		void* ElementPtr = Element.GetData();
		bool bOk = true;
		for (const TSharedPtr<FJsonValue>& Item : JsonValue->AsArray())
		{
			// The scratch element is initialised for every item, so fields an item leaves out do
			// not show the previous item's values. A null item therefore adds an element with its
			// initial value.
			ElementProp->InitializeValue(ElementPtr);
			bOk = JsonValueToUProperty(Item, const_cast<FProperty*>(ElementProp), ElementPtr, CheckFlags, SkipFlags, bStrictMode);
			if (bOk)
			{
				Ops->Add(OutValue, ElementPtr);
			}
			// Destroyed before the result is tested, so a failed item also releases what it owns.
			ElementProp->DestroyValue(ElementPtr);
			if (!bOk)
			{
				return false;
			}
		}
		return true;
	}
	if (const FMapProperty* MapProperty = CastField<FMapProperty>(Property))
	{
		if (JsonValue->Type != EJson::Object)
		{
			return false;
		}
		const FProperty* KeyProp = MapProperty->GetKeyProperty();
		const FProperty* ValueProp = MapProperty->GetValueProperty();
		const HostEngine::Private::FMapOps* Ops = MapProperty->GetMapOps();
		// Earlier pairs are dropped, as with sets; the read does not merge into the existing map.
		Ops->Empty(OutValue, 0);
		TArray<uint8> KeyStorage;
		TArray<uint8> ValueStorage;
		KeyStorage.SetNum(KeyProp->ElementSize + 16);
		ValueStorage.SetNum(ValueProp->ElementSize + 16);
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Pair : JsonValue->AsObject()->Values)
		{
			void* KeyPtr = KeyStorage.GetData();
			void* ValuePtr = ValueStorage.GetData();
			KeyProp->InitializeValue(KeyPtr);
			ValueProp->InitializeValue(ValuePtr);
			bool bOk;
			// JSON keys are always text. A string key takes it directly, and other kinds parse it,
			// so "12" becomes 12 for an integer key.
			if (CastField<FStrProperty>(KeyProp))
			{
				*static_cast<FString*>(KeyPtr) = Pair.Key;
				bOk = true;
			}
			else
			{
				bOk = KeyProp->ImportText_Direct(*Pair.Key, KeyPtr, nullptr, PPF_None) != nullptr;
			}
			// The value is not read once the key has failed, but both were initialised, so both
			// are destroyed below either way. A null value still adds its key, paired with the
			// value's initial state.
			bOk = bOk && JsonValueToUProperty(Pair.Value, const_cast<FProperty*>(ValueProp), ValuePtr, CheckFlags, SkipFlags, bStrictMode);
			if (bOk)
			{
				Ops->AddPair(OutValue, KeyPtr, ValuePtr);
			}
			KeyProp->DestroyValue(KeyPtr);
			ValueProp->DestroyValue(ValuePtr);
			if (!bOk)
			{
				return false;
			}
		}
		return true;
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		// The nested struct is filled where it stands, so outside strict mode the fields its
		// object lacks keep their current values.
		return JsonValue->Type == EJson::Object
			&& JsonObjectToUStruct(JsonValue->AsObject().ToSharedRef(), StructProperty->Struct, OutValue, CheckFlags, SkipFlags, bStrictMode);
	}
	// Object references, interfaces and delegates are not carried by JSON.
	return true;
}

bool FJsonObjectConverter::UStructToJsonObject(const UStruct* StructDefinition, const void* Struct, TSharedRef<FJsonObject> OutJsonObject,
	int64 CheckFlags, int64 SkipFlags)
{
	return UStructToJsonAttributes(StructDefinition, Struct, OutJsonObject->Values, CheckFlags, SkipFlags);
}

// Adds to the given map without clearing it, so fields already there under other names remain.
bool FJsonObjectConverter::UStructToJsonAttributes(const UStruct* StructDefinition, const void* Struct,
	TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes, int64 CheckFlags, int64 SkipFlags)
{
	if (StructDefinition == nullptr || Struct == nullptr)
	{
		return false;
	}
	for (TFieldIterator<FProperty> It(StructDefinition); It; ++It)
	{
		FProperty* Property = *It;
		if (!ShouldVisit(Property, CheckFlags, SkipFlags))
		{
			continue;
		}
		TSharedPtr<FJsonValue> Value = UPropertyToJsonValue(Property, Property->ContainerPtrToValuePtr<void>(Struct), CheckFlags, SkipFlags);
		// With both pointers valid, only a delegate yields no value, and its field is left out. A
		// null object reference does yield a value and appears as null.
		if (Value.IsValid())
		{
			OutJsonAttributes.Add(Property->GetName(), Value);
		}
	}
	return true;
}

// The text is appended to OutJsonString, which is not cleared first. It is left alone when the
// struct cannot be converted.
bool FJsonObjectConverter::UStructToJsonObjectString(const UStruct* StructDefinition, const void* Struct, FString& OutJsonString, int64 CheckFlags,
	int64 SkipFlags, int32 Indent, bool bPrettyPrint)
{
	TSharedRef<FJsonObject> JsonObject = MakeShared<FJsonObject>();
	if (!UStructToJsonObject(StructDefinition, Struct, JsonObject, CheckFlags, SkipFlags))
	{
		return false;
	}
	if (bPrettyPrint)
	{
		// The print policy is part of the writer's type, so the layout chosen at run time needs
		// two separate calls.
		return FJsonSerializer::Serialize(JsonObject, TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&OutJsonString, Indent));
	}
	return FJsonSerializer::Serialize(JsonObject, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&OutJsonString, Indent));
}

// A null result tells the caller to leave the item out; it does not stand for a JSON null.
TSharedPtr<FJsonValue> FJsonObjectConverter::UPropertyToJsonValue(FProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags)
{
	if (Property == nullptr || Value == nullptr || IsDelegate(Property))
	{
		return nullptr;
	}
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		const int64 IntValue = EnumProperty->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value);
		return MakeShared<FJsonValueString>(EnumProperty->GetEnum()->GetNameStringByValue(IntValue));
	}
	if (const FNumericProperty* NumericProperty = CastField<FNumericProperty>(Property))
	{
		if (const UEnum* Enum = NumericProperty->GetIntPropertyEnum())
		{
			// Read as unsigned, so a byte holding 200 is looked up as 200 and not as -56.
			return MakeShared<FJsonValueString>(Enum->GetNameStringByValue(static_cast<int64>(NumericProperty->GetUnsignedIntPropertyValue(Value))));
		}
		if (NumericProperty->IsFloatingPoint())
		{
			return MakeShared<FJsonValueNumber>(NumericProperty->GetFloatingPointPropertyValue(Value));
		}
		// Signedness picks the accessor, so a uint32 of 4294967295 is not written as -1. The value
		// is then held as a double, which is exact for integers up to 2^53.
		return NumericProperty->IsSigned()
			? MakeShared<FJsonValueNumber>(static_cast<double>(NumericProperty->GetSignedIntPropertyValue(Value)))
			: MakeShared<FJsonValueNumber>(static_cast<double>(NumericProperty->GetUnsignedIntPropertyValue(Value)));
	}
	if (const FBoolProperty* BoolProperty = CastField<FBoolProperty>(Property))
	{
		return MakeShared<FJsonValueBoolean>(BoolProperty->GetPropertyValue(Value));
	}
	if (CastField<FStrProperty>(Property))
	{
		return MakeShared<FJsonValueString>(*static_cast<const FString*>(Value));
	}
	if (CastField<FNameProperty>(Property))
	{
		return MakeShared<FJsonValueString>(static_cast<const FName*>(Value)->ToString());
	}
	if (CastField<FTextProperty>(Property))
	{
		return MakeShared<FJsonValueString>(static_cast<const FText*>(Value)->ToString());
	}
	if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
	{
		const HostEngine::Private::FArrayOps* Ops = ArrayProperty->GetArrayOps();
		const int32 Num = Ops->Num(Value);
		// The const_cast only satisfies the accessor's signature; the elements are just read.
		const uint8* Data = Ops->GetData(const_cast<void*>(Value));
		TArray<TSharedPtr<FJsonValue>> Items;
		Items.Reserve(Num);
		for (int32 Index = 0; Index < Num; ++Index)
		{
			// Elements that give no value are dropped, so the JSON array can be shorter than the
			// source.
			if (TSharedPtr<FJsonValue> Item = UPropertyToJsonValue(ArrayProperty->Inner, Data + Index * ArrayProperty->Inner->ElementSize, CheckFlags, SkipFlags))
			{
				Items.Add(Item);
			}
		}
		return MakeShared<FJsonValueArray>(Items);
	}
	if (const FSetProperty* SetProperty = CastField<FSetProperty>(Property))
	{
		const HostEngine::Private::FSetOps* Ops = SetProperty->GetSetOps();
		TArray<TSharedPtr<FJsonValue>> Items;
		// The index runs over storage slots, not elements, and removed elements can leave gaps.
		// With slots 0 and 2 in use the limit is 3 and two items are written.
		for (int32 Index = 0; Index < Ops->GetMaxIndex(Value); ++Index)
		{
			if (Ops->IsValidIndex(Value, Index))
			{
				if (TSharedPtr<FJsonValue> Item = UPropertyToJsonValue(SetProperty->GetElementProperty(), Ops->GetElementPtr(const_cast<void*>(Value), Index), CheckFlags, SkipFlags))
				{
					Items.Add(Item);
				}
			}
		}
		return MakeShared<FJsonValueArray>(Items);
	}
	if (const FMapProperty* MapProperty = CastField<FMapProperty>(Property))
	{
		const HostEngine::Private::FMapOps* Ops = MapProperty->GetMapOps();
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		for (int32 Index = 0; Index < Ops->GetMaxIndex(Value); ++Index)
		{
			if (!Ops->IsValidIndex(Value, Index))
			{
				continue;
			}
			// A pair is one block, with the key at its start and the value ValueOffset bytes
			// further on.
			const uint8* Pair = Ops->GetPairPtr(const_cast<void*>(Value), Index);
			FString Key;
			if (CastField<FStrProperty>(MapProperty->GetKeyProperty()))
			{
				Key = *reinterpret_cast<const FString*>(Pair);
			}
			else
			{
				// The text form made here is what ImportText_Direct parses when the map is read
				// back.
				MapProperty->GetKeyProperty()->ExportTextItem_Direct(Key, Pair, nullptr, nullptr, PPF_None);
			}
			if (TSharedPtr<FJsonValue> Item = UPropertyToJsonValue(MapProperty->GetValueProperty(), Pair + Ops->ValueOffset, CheckFlags, SkipFlags))
			{
				Object->SetField(Key, Item);
			}
		}
		return MakeShared<FJsonValueObject>(Object);
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		// Dates are the one struct written as text, in the form ReadStructFromString parses.
		// Colours go out as objects with their fields, though a read accepts hex text for them
		// too.
		if (StructProperty->Struct == TBaseStructure<FDateTime>::Get())
		{
			return MakeShared<FJsonValueString>(static_cast<const FDateTime*>(Value)->ToIso8601());
		}
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		UStructToJsonObject(StructProperty->Struct, Value, Object, CheckFlags, SkipFlags);
		return MakeShared<FJsonValueObject>(Object);
	}
	if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
	{
		const UObject* Object = ObjectProperty->GetObjectPropertyValue(Value);
		if (Object == nullptr)
		{
			// An explicit null keeps the field in the output; reading it back leaves the property
			// as it is.
			return MakeShared<FJsonValueNull>();
		}
		return MakeShared<FJsonValueString>(FObjectPropertyBase::GetExportPath(Object));
	}
	// Kinds without a branch above fall back to the property's own text form.
	FString Text;
	Property->ExportTextItem_Direct(Text, Value, nullptr, nullptr, PPF_None);
	return MakeShared<FJsonValueString>(Text);
}
