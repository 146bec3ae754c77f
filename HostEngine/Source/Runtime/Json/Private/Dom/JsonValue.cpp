/*
 * Implements the conversions and the deep comparison of JSON values. The TryGet functions are the
 * base: they report failure by returning false, and the As functions wrap them, logging an error
 * and returning a zero, empty or null default instead. Integer and float reads all go through the
 * double overload of TryGetNumber, so a value type that supplies that one gets the others from it.
 * String, number and number-text values add their own cross-type conversions at the end.
 */
#include "Dom/JsonValue.h"

#include "Dom/JsonObject.h"
#include "JsonGlobals.h"

#include <cmath>
#include <limits>

namespace
{
	/** Rounds half away from zero; fails when the result does not fit IntType. */
	template <typename IntType>
	bool ConvertToInteger(const FJsonValue& Value, IntType& OutNumber)
	{
		// Every integer passes through double, so whole numbers beyond 2^53 may lose their last
		// digits: 9007199254740993 is read as 9007199254740992.
		double Number = 0.0;
		if (!Value.TryGetNumber(Number))
		{
			return false;
		}
		const double Rounded = std::round(Number);
		// [min, 2^digits) is exact in double for every integer type, unlike the type's max.
		const double Lowest = static_cast<double>(std::numeric_limits<IntType>::min());
		// For int8, digits is 7 and the bound is 128: 127.4 rounds to 127 and fits, while 127.5
		// rounds to 128 and fails. For uint8, -0.4 rounds to zero and fits, while -0.5 rounds to
		// -1 and fails.
		const double UpperBound = std::ldexp(1.0, std::numeric_limits<IntType>::digits);
		// Written as a negated range so that NaN, which fails both comparisons, is refused before
		// the cast.
		if (!(Rounded >= Lowest && Rounded < UpperBound))
		{
			return false;
		}
		OutNumber = static_cast<IntType>(Rounded);
		return true;
	}

	// Matches the whole text in any letter case, without trimming: "TRUE" passes, "1" and " true"
	// do not. OutBool is left alone on failure.
	bool ParseBoolWord(const FString& Text, bool& OutBool)
	{
		if (Text.Equals(TEXT("true"), ESearchCase::IgnoreCase))
		{
			OutBool = true;
			return true;
		}
		if (Text.Equals(TEXT("false"), ESearchCase::IgnoreCase))
		{
			OutBool = false;
			return true;
		}
		return false;
	}
}

const TCHAR* FJsonValue::GetTypeName(EJson InType)
{
	switch (InType)
	{
	case EJson::None: return TEXT("None");
	case EJson::Null: return TEXT("Null");
	case EJson::String: return TEXT("String");
	case EJson::Number: return TEXT("Number");
	case EJson::Boolean: return TEXT("Boolean");
	case EJson::Array: return TEXT("Array");
	case EJson::Object: return TEXT("Object");
	}
	return TEXT("Unknown");
}

// Only logs; the caller still has to return its own default.
void FJsonValue::ErrorMessage(const TCHAR* InType) const
{
	UE_LOG(LogJson, Error, TEXT("Json Value of type '%s' used as a '%s'."), *GetType(), InType);
}

double FJsonValue::AsNumber() const
{
	double Number = 0.0;
	if (!TryGetNumber(Number))
	{
		ErrorMessage(TEXT("Number"));
		return 0.0;
	}
	return Number;
}

FString FJsonValue::AsString() const
{
	FString String;
	if (!TryGetString(String))
	{
		ErrorMessage(TEXT("String"));
		return FString();
	}
	return String;
}

bool FJsonValue::AsBool() const
{
	bool bValue = false;
	if (!TryGetBool(bValue))
	{
		ErrorMessage(TEXT("Boolean"));
		return false;
	}
	return bValue;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	// The result is a reference, so the fallback must outlive the call; a static array does. The
	// same holds for NullObject in AsObject.
	static const TArray<TSharedPtr<FJsonValue>> EmptyArray;
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!TryGetArray(Array) || !Array)
	{
		ErrorMessage(TEXT("Array"));
		return EmptyArray;
	}
	return *Array;
}

const TSharedPtr<FJsonObject>& FJsonValue::AsObject() const
{
	static const TSharedPtr<FJsonObject> NullObject;
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (!TryGetObject(Object) || !Object)
	{
		ErrorMessage(TEXT("Object"));
		return NullObject;
	}
	return *Object;
}

// Narrowing can lose precision: 16777217 becomes 16777216.
bool FJsonValue::TryGetNumber(float& OutNumber) const
{
	double Number = 0.0;
	if (!TryGetNumber(Number))
	{
		return false;
	}
	OutNumber = static_cast<float>(Number);
	return true;
}

bool FJsonValue::TryGetNumber(int8& OutNumber) const { return ConvertToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int16& OutNumber) const { return ConvertToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int32& OutNumber) const { return ConvertToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int64& OutNumber) const { return ConvertToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint8& OutNumber) const { return ConvertToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint16& OutNumber) const { return ConvertToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint32& OutNumber) const { return ConvertToInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint64& OutNumber) const { return ConvertToInteger(*this, OutNumber); }

// Types must match first, so the number 1 never equals the string "1". Arrays compare in order,
// objects by name regardless of order, and both recurse, so call depth grows with nesting.
bool FJsonValue::CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs)
{
	if (Lhs.Type != Rhs.Type)
	{
		return false;
	}
	switch (Lhs.Type)
	{
	case EJson::None:
	case EJson::Null:
		return true;
	case EJson::String:
	{
		FString A, B;
		return Lhs.TryGetString(A) && Rhs.TryGetString(B) && A == B;
	}
	case EJson::Number:
	{
		double A = 0.0, B = 0.0;
		// This is exact comparison with no tolerance, and NaN is not equal even to itself.
		return Lhs.TryGetNumber(A) && Rhs.TryGetNumber(B) && A == B;
	}
	case EJson::Boolean:
	{
		bool A = false, B = false;
		return Lhs.TryGetBool(A) && Rhs.TryGetBool(B) && A == B;
	}
	case EJson::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>* A = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* B = nullptr;
		if (!Lhs.TryGetArray(A) || !Rhs.TryGetArray(B) || A->Num() != B->Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A->Num(); ++Index)
		{
			const TSharedPtr<FJsonValue>& ElementA = (*A)[Index];
			const TSharedPtr<FJsonValue>& ElementB = (*B)[Index];
			// Two empty pointers count as equal, an empty one and a real one do not. Validity is
			// compared first so that neither side is dereferenced while empty.
			if (ElementA.IsValid() != ElementB.IsValid() || (ElementA.IsValid() && !CompareEqual(*ElementA, *ElementB)))
			{
				return false;
			}
		}
		return true;
	}
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject>* A = nullptr;
		const TSharedPtr<FJsonObject>* B = nullptr;
		if (!Lhs.TryGetObject(A) || !Rhs.TryGetObject(B))
		{
			return false;
		}
		// Two object values that both hold no object are equal; if just one does, they differ.
		if (!A->IsValid() || !B->IsValid())
		{
			return A->IsValid() == B->IsValid();
		}
		const TMap<FString, TSharedPtr<FJsonValue>>& ValuesA = (*A)->Values;
		const TMap<FString, TSharedPtr<FJsonValue>>& ValuesB = (*B)->Values;
		// With equal counts and unique names, finding each name of A in B is enough: B has no room
		// for an extra one.
		if (ValuesA.Num() != ValuesB.Num())
		{
			return false;
		}
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Pair : ValuesA)
		{
			const TSharedPtr<FJsonValue>* Other = ValuesB.Find(Pair.Key);
			if (!Other || Pair.Value.IsValid() != Other->IsValid() || (Pair.Value.IsValid() && !CompareEqual(*Pair.Value, **Other)))
			{
				return false;
			}
		}
		return true;
	}
	}
	// Reached only when the type is none of the cases above.
	return false;
}

bool FJsonValueString::TryGetNumber(double& OutNumber) const
{
	return HostEngine::Json::ParseNumericString(Value.ToStdString(), OutNumber);
}

// Accepts just the two words, so the text "1" fails here although FJsonValueNumberString reads it
// as true.
bool FJsonValueString::TryGetBool(bool& OutBool) const
{
	return ParseBoolWord(Value, OutBool);
}

// Always succeeds, which is why a string array field may also contain numbers.
bool FJsonValueNumber::TryGetString(FString& OutString) const
{
	OutString = FString(HostEngine::Json::NumberToString(Value));
	return true;
}

bool FJsonValueNumberString::TryGetNumber(double& OutNumber) const
{
	return HostEngine::Json::ParseNumericString(Value.ToStdString(), OutNumber);
}

bool FJsonValueNumberString::TryGetBool(bool& OutBool) const
{
	double Number = 0.0;
	// Numeric text is tried first, and anything but zero is true. Text that is not a number falls
	// through to the words true and false.
	if (HostEngine::Json::ParseNumericString(Value.ToStdString(), Number))
	{
		OutBool = Number != 0.0;
		return true;
	}
	return ParseBoolWord(Value, OutBool);
}
