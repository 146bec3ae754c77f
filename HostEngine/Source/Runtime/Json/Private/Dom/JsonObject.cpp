/*
 * Implements reading and writing of the fields of a JSON object held in the Values map from field
 * name to shared value. The Get functions go through GetFieldOfType, which logs a problem and
 * hands back a shared null value, and then let the value convert itself. The TryGet functions look
 * in the map directly, log nothing here and report failure through their result. The Set functions
 * wrap the input in a new value node and put it in the map, replacing what the name held before. A
 * map entry may itself hold an empty pointer, so lookups that dereference test both the entry and
 * the pointer.
 */
#include "Dom/JsonObject.h"

#include "JsonGlobals.h"

#include <cmath>
#include <limits>

namespace
{
	/** Returned for missing or mistyped fields, so getters can chain without null checks. */
	const TSharedPtr<FJsonValue>& SharedNullValue()
	{
		// One node serves all failed lookups for the life of the program, so a reference taken
		// from it stays valid after the getter returns.
		static const TSharedPtr<FJsonValue> NullValue = MakeShared<FJsonValueNull>();
		return NullValue;
	}

	// The type of OutNumber picks the FJsonValue::TryGetNumber overload, so each public overload
	// gets the rounding and range rules of its own type.
	template <typename NumberType>
	bool TryGetNumberFieldImpl(const FJsonObject& Object, const FString& FieldName, NumberType& OutNumber)
	{
		const TSharedPtr<FJsonValue>* Field = Object.Values.Find(FieldName);
		return Field && Field->IsValid() && (*Field)->TryGetNumber(OutNumber);
	}
}

// Never returns an empty pointer: the getters below dereference the result without a check.
TSharedPtr<FJsonValue> FJsonObject::GetFieldOfType(const FString& FieldName, EJson JsonType) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	if (Field && Field->IsValid())
	{
		// EJson::None means any type is accepted, which leaves the conversion to the value; any
		// other type must match exactly.
		if (JsonType == EJson::None || (*Field)->Type == JsonType)
		{
			return *Field;
		}
		UE_LOG(LogJson, Warning, TEXT("Field %s is of the wrong type."), *FieldName);
	}
	else
	{
		UE_LOG(LogJson, Warning, TEXT("Field %s was not found."), *FieldName);
	}
	return SharedNullValue();
}

// Unlike GetFieldOfType this can return an empty pointer, so the caller must check it.
TSharedPtr<FJsonValue> FJsonObject::TryGetField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field ? *Field : TSharedPtr<FJsonValue>();
}

// A field set to JSON null counts as present, because its node exists; only a missing name or an
// empty pointer gives false.
bool FJsonObject::HasField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid();
}

// Asking for any type lets a number field be read as text, since number values convert to strings.
FString FJsonObject::GetStringField(const FString& FieldName) const
{
	return GetFieldOfType(FieldName, EJson::None)->AsString();
}

bool FJsonObject::TryGetStringField(const FString& FieldName, FString& OutString) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetString(OutString);
}

bool FJsonObject::TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const
{
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!TryGetArrayField(FieldName, Array))
	{
		return false;
	}
	// A missing or non-array field leaves OutArray untouched. From here on its old content is
	// gone, and a failing element leaves the ones before it in place.
	OutArray.Reset(Array->Num());
	for (const TSharedPtr<FJsonValue>& Element : *Array)
	{
		FString Text;
		if (!Element.IsValid() || !Element->TryGetString(Text))
		{
			return false;
		}
		OutArray.Add(MoveTemp(Text));
	}
	return true;
}

double FJsonObject::GetNumberField(const FString& FieldName) const
{
	return GetFieldOfType(FieldName, EJson::None)->AsNumber();
}

// Rounds half away from zero and clamps, so 2.5 gives 3, -2.5 gives -3 and 3e9 gives 2147483647.
// TryGetNumberField with an int32 refuses 3e9 instead.
int32 FJsonObject::GetIntegerField(const FString& FieldName) const
{
	const double Rounded = std::round(GetNumberField(FieldName));
	// The negated test also catches NaN, for which every ordering comparison is false. Both limits
	// must be handled before the cast, because casting an out-of-range double to int32 is
	// undefined.
	if (!(Rounded > static_cast<double>(std::numeric_limits<int32>::min())))
	{
		return std::isnan(Rounded) ? 0 : std::numeric_limits<int32>::min();
	}
	if (Rounded >= static_cast<double>(std::numeric_limits<int32>::max()))
	{
		return std::numeric_limits<int32>::max();
	}
	return static_cast<int32>(Rounded);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, double& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, float& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, int8& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, int16& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, int32& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, int64& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, uint8& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, uint16& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, uint32& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, uint64& OutNumber) const { return TryGetNumberFieldImpl(*this, FieldName, OutNumber); }

bool FJsonObject::GetBoolField(const FString& FieldName) const
{
	return GetFieldOfType(FieldName, EJson::None)->AsBool();
}

bool FJsonObject::TryGetBoolField(const FString& FieldName, bool& OutBool) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetBool(OutBool);
}

const TArray<TSharedPtr<FJsonValue>>& FJsonObject::GetArrayField(const FString& FieldName) const
{
	// The reference points into the value, which the map (or the shared null) keeps alive.
	return GetFieldOfType(FieldName, EJson::Array)->AsArray();
}

bool FJsonObject::TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	// The cast to const selects the TryGetArray overload that yields a pointer to a const array.
	return Field && Field->IsValid() && static_cast<const FJsonValue&>(**Field).TryGetArray(OutArray);
}

const TSharedPtr<FJsonObject>& FJsonObject::GetObjectField(const FString& FieldName) const
{
	return GetFieldOfType(FieldName, EJson::Object)->AsObject();
}

bool FJsonObject::TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && static_cast<const FJsonValue&>(**Field).TryGetObject(OutObject);
}

void FJsonObject::SetStringField(const FString& FieldName, const FString& StringValue)
{
	Values.Add(FieldName, MakeShared<FJsonValueString>(StringValue));
}

void FJsonObject::SetNumberField(const FString& FieldName, double Number)
{
	Values.Add(FieldName, MakeShared<FJsonValueNumber>(Number));
}

void FJsonObject::SetBoolField(const FString& FieldName, bool InValue)
{
	Values.Add(FieldName, MakeShared<FJsonValueBoolean>(InValue));
}

void FJsonObject::SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array)
{
	Values.Add(FieldName, MakeShared<FJsonValueArray>(Array));
}

void FJsonObject::SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject)
{
	// An empty pointer is stored as JSON null, so the field still exists and HasField returns true
	// for it.
	if (JsonObject.IsValid())
	{
		Values.Add(FieldName, MakeShared<FJsonValueObject>(JsonObject));
	}
	else
	{
		Values.Add(FieldName, MakeShared<FJsonValueNull>());
	}
}

// Copies one level only: both objects then share the same value nodes, so a change inside a nested
// object shows in both. Names found only in Dest stay, names in both take the value from Source,
// and nothing happens if either pointer is empty.
void FJsonObject::Duplicate(const TSharedPtr<const FJsonObject>& Source, const TSharedPtr<FJsonObject>& Dest)
{
	if (Source.IsValid() && Dest.IsValid())
	{
		Dest->Values.Append(Source->Values);
	}
}
