/*
 * Wraps a single JSON value, held in JsonVal, so that it can be built, queried and converted
 * through a UObject. The construct methods create a value node and pass it to MakeWrapper, and
 * AsArray uses the same helper to wrap elements on the way out. The conversions share one pattern:
 * without a value they log an error and return an empty, zero, false or null result, and otherwise
 * they rely on FJsonValue's own conversion.
 */
#include "QuorvaneCommon/Json/QuorvaneJsonValue.h"

#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "UObject/Package.h"

namespace
{
	// The wrapper lives in the transient package and is not referenced from here, so the caller
	// has to keep it alive against garbage collection.
	UQuorvaneJsonValue* MakeWrapper(TSharedPtr<FJsonValue> Value)
	{
		UQuorvaneJsonValue* Wrapper = NewObject<UQuorvaneJsonValue>(GetTransientPackage());
		Wrapper->SetRootValue(Value);
		return Wrapper;
	}
}

UQuorvaneJsonValue* UQuorvaneJsonValue::ConstructJsonValueString(const FString& StringValue, UObject* WorldContextObject)
{
	return MakeWrapper(MakeShared<FJsonValueString>(StringValue));
}

UQuorvaneJsonValue* UQuorvaneJsonValue::ConstructJsonValueNumber(float Number, UObject* WorldContextObject)
{
	return MakeWrapper(MakeShared<FJsonValueNumber>(static_cast<double>(Number)));
}

UQuorvaneJsonValue* UQuorvaneJsonValue::ConstructJsonValueBool(bool InValue, UObject* WorldContextObject)
{
	return MakeWrapper(MakeShared<FJsonValueBoolean>(InValue));
}

// The result has as many elements as InArray, in the same order. Elements that have a value are
// shared with their wrappers, not cloned.
UQuorvaneJsonValue* UQuorvaneJsonValue::ConstructJsonValueArray(const TArray<UQuorvaneJsonValue*>& InArray, UObject* WorldContextObject)
{
	TArray<TSharedPtr<FJsonValue>> Elements;
	Elements.Reserve(InArray.Num());
	for (UQuorvaneJsonValue* Wrapper : InArray)
	{
		// Missing wrappers and values become nulls so that the array stays printable.
		const TSharedPtr<FJsonValue> Value = Wrapper ? Wrapper->GetRootValue() : nullptr;
		Elements.Add(Value.IsValid() ? Value : MakeShared<FJsonValueNull>());
	}
	return MakeWrapper(MakeShared<FJsonValueArray>(Elements));
}

UQuorvaneJsonValue* UQuorvaneJsonValue::ConstructJsonValueObject(UQuorvaneJsonObject* JsonObject, UObject* WorldContextObject)
{
	if (JsonObject == nullptr || !JsonObject->IsValidJsonObject())
	{
		// An absent object still gives a usable wrapper, holding a JSON null, so callers need not
		// check the result for a null pointer.
		return MakeWrapper(MakeShared<FJsonValueNull>());
	}
	return MakeWrapper(MakeShared<FJsonValueObject>(JsonObject->GetRootObject()));
}

UQuorvaneJsonValue* UQuorvaneJsonValue::ConstructJsonValue(const TSharedPtr<FJsonValue>& InValue, UObject* WorldContextObject)
{
	// A null InValue is passed on as it is, with no JSON null put in its place as the array and
	// object versions do.
	return MakeWrapper(InValue);
}

EQrvJson UQuorvaneJsonValue::GetType() const
{
	// The cast goes by number, so the enumerators of EQrvJson must keep the same values as those
	// of EJson; reordering either one would mislabel types.
	return JsonVal.IsValid() ? static_cast<EQrvJson>(JsonVal->Type) : EQrvJson::None;
}

FString UQuorvaneJsonValue::GetTypeString() const
{
	switch (GetType())
	{
	case EQrvJson::Null: return TEXT("Null");
	case EQrvJson::String: return TEXT("String");
	case EQrvJson::Number: return TEXT("Number");
	case EQrvJson::Boolean: return TEXT("Boolean");
	case EQrvJson::Array: return TEXT("Array");
	case EQrvJson::Object: return TEXT("Object");
	default: return TEXT("None");
	}
}

// True both for a wrapper without a value and for a real JSON null; GetTypeString tells them apart
// as "None" and "Null".
bool UQuorvaneJsonValue::IsNull() const
{
	return !JsonVal.IsValid() || JsonVal->IsNull();
}

// The error is logged only when there is no value at all. A value of another type, such as a
// number read as text, goes to FJsonValue to convert or reject.
FString UQuorvaneJsonValue::AsString() const
{
	if (!JsonVal.IsValid())
	{
		ErrorMessage(TEXT("String"));
		return FString();
	}
	return JsonVal->AsString();
}

float UQuorvaneJsonValue::AsNumber() const
{
	if (!JsonVal.IsValid())
	{
		ErrorMessage(TEXT("Number"));
		return 0.f;
	}
	// Narrowing from double can round: 16777217 becomes 16777216.
	return static_cast<float>(JsonVal->AsNumber());
}

bool UQuorvaneJsonValue::AsBool() const
{
	if (!JsonVal.IsValid())
	{
		ErrorMessage(TEXT("Boolean"));
		return false;
	}
	return JsonVal->AsBool();
}

TArray<UQuorvaneJsonValue*> UQuorvaneJsonValue::AsArray() const
{
	TArray<UQuorvaneJsonValue*> Result;
	if (!JsonVal.IsValid())
	{
		ErrorMessage(TEXT("Array"));
		return Result;
	}
	for (const TSharedPtr<FJsonValue>& Element : JsonVal->AsArray())
	{
		// New wrappers are made on every call, so compare elements by content and not by wrapper
		// pointer.
		Result.Add(MakeWrapper(Element));
	}
	return Result;
}

// A null result means that this wrapper holds no value, so callers must check it before use.
UQuorvaneJsonObject* UQuorvaneJsonValue::AsObject()
{
	if (!JsonVal.IsValid())
	{
		ErrorMessage(TEXT("Object"));
		return nullptr;
	}
	UQuorvaneJsonObject* Object = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	Object->SetRootObject(JsonVal->AsObject());
	return Object;
}

void UQuorvaneJsonValue::ErrorMessage(const FString& InType) const
{
	// The conversions call this only when JsonVal is missing, so the first type reads "None", as
	// in "Json Value of type 'None' used as a 'String'."
	UE_LOG(LogTemp, Error, TEXT("Json Value of type '%s' used as a '%s'."), *GetTypeString(), *InType);
}
