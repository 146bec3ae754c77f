/*
 * Keeps an enum value as a single uint8 and casts it back to TEnum on each read, so it can stand
 * in for the enum in comparisons and assignments.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

/** An enum stored in one byte, for plain enums declared without an underlying type. */
template <class TEnum>
class TEnumAsByte
{
public:
	using EnumType = TEnum;

	TEnumAsByte() = default;
	TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
	/* Only the low eight bits survive the cast: 257 is stored as 1. Being explicit, it needs a
	   deliberate conversion from a plain integer. */
	explicit TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit TEnumAsByte(uint8 InValue) : Value(InValue) {}

	TEnumAsByte& operator=(TEnum InValue)
	{
		Value = static_cast<uint8>(InValue);
		return *this;
	}
	bool operator==(TEnum InValue) const { return static_cast<TEnum>(Value) == InValue; }
	bool operator==(const TEnumAsByte& Other) const { return Value == Other.Value; }
	operator TEnum() const { return static_cast<TEnum>(Value); }
	TEnum GetValue() const { return static_cast<TEnum>(Value); }
	uint8 GetIntValue() const { return Value; }
	friend uint32 GetTypeHash(const TEnumAsByte& Enum) { return GetTypeHash(Enum.Value); }

private:
	uint8 Value = 0;
};
