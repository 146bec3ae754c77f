#pragma once

#include "CoreMinimal.h"
#include "Serialization/JsonTypes.h"

class FJsonObject;

/** A JSON value. Conversions go through the TryGet* virtuals; the As* helpers log an error when they fail. */
class JSON_API FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	/** The kind of this value. */
	EJson Type = EJson::None;

	/** The number, or 0 (with an error logged) if this value has none. */
	double AsNumber() const;
	/** The string, or empty (with an error logged) if this value has none. */
	FString AsString() const;
	/** The boolean, or false (with an error logged) if this value has none. */
	bool AsBool() const;
	/** The elements, or a shared empty array (with an error logged). */
	const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	/** The object, or a shared null pointer (with an error logged). */
	const TSharedPtr<FJsonObject>& AsObject() const;

	virtual bool TryGetNumber(double& OutNumber) const { return false; }
	bool TryGetNumber(float& OutNumber) const;
	// Integers are rounded half away from zero and fail when the result does not fit.
	bool TryGetNumber(int8& OutNumber) const;
	bool TryGetNumber(int16& OutNumber) const;
	bool TryGetNumber(int32& OutNumber) const;
	bool TryGetNumber(int64& OutNumber) const;
	bool TryGetNumber(uint8& OutNumber) const;
	bool TryGetNumber(uint16& OutNumber) const;
	bool TryGetNumber(uint32& OutNumber) const;
	bool TryGetNumber(uint64& OutNumber) const;

	virtual bool TryGetString(FString& OutString) const { return false; }
	virtual bool TryGetBool(bool& OutBool) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const { return false; }
	virtual bool TryGetArray(TArray<TSharedPtr<FJsonValue>>*& OutArray) { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const { return false; }
	virtual bool TryGetObject(TSharedPtr<FJsonObject>*& OutObject) { return false; }

	/** Null and unset values both count as null. */
	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	/** Deep comparison; strings compare as FString's == does (ignoring case), as in the engine. */
	static bool CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs);
	friend bool operator==(const FJsonValue& Lhs, const FJsonValue& Rhs) { return CompareEqual(Lhs, Rhs); }
	friend bool operator!=(const FJsonValue& Lhs, const FJsonValue& Rhs) { return !CompareEqual(Lhs, Rhs); }

	/** The name of a kind as the error messages print it. */
	static const TCHAR* GetTypeName(EJson InType);

protected:
	FJsonValue() = default;

	/** The kind's name for error messages. */
	virtual FString GetType() const { return GetTypeName(Type); }
	void ErrorMessage(const TCHAR* InType) const;
};

class JSON_API FJsonValueString : public FJsonValue
{
public:
	FJsonValueString(const FString& InString) : Value(InString) { Type = EJson::String; }
	FJsonValueString(FString&& InString) : Value(MoveTemp(InString)) { Type = EJson::String; }
	FJsonValueString(const TCHAR* InString) : Value(InString) { Type = EJson::String; }

	using FJsonValue::TryGetNumber;
	virtual bool TryGetString(FString& OutString) const override { OutString = Value; return true; }
	/** Succeeds only for a numeric string. */
	virtual bool TryGetNumber(double& OutNumber) const override;
	/** Accepts "true" and "false" in any case. */
	virtual bool TryGetBool(bool& OutBool) const override;

protected:
	FString Value;
};

class JSON_API FJsonValueNumber : public FJsonValue
{
public:
	FJsonValueNumber(double InNumber) : Value(InNumber) { Type = EJson::Number; }

	using FJsonValue::TryGetNumber;
	virtual bool TryGetNumber(double& OutNumber) const override { OutNumber = Value; return true; }
	/** True for any nonzero number. */
	virtual bool TryGetBool(bool& OutBool) const override { OutBool = Value != 0.0; return true; }
	/** The number as the writer prints it. */
	virtual bool TryGetString(FString& OutString) const override;

protected:
	double Value;
};

/** A number kept as its text, so integers beyond double precision survive a round trip. */
class JSON_API FJsonValueNumberString : public FJsonValue
{
public:
	FJsonValueNumberString(const FString& InString) : Value(InString) { Type = EJson::Number; }
	FJsonValueNumberString(FString&& InString) : Value(MoveTemp(InString)) { Type = EJson::Number; }

	using FJsonValue::TryGetNumber;
	virtual bool TryGetString(FString& OutString) const override { OutString = Value; return true; }
	virtual bool TryGetNumber(double& OutNumber) const override;
	/** Nonzero numbers are true; "true"/"false" in any case are accepted too. */
	virtual bool TryGetBool(bool& OutBool) const override;

protected:
	FString Value;
};

class JSON_API FJsonValueBoolean : public FJsonValue
{
public:
	FJsonValueBoolean(bool InBool) : Value(InBool) { Type = EJson::Boolean; }

	using FJsonValue::TryGetNumber;
	virtual bool TryGetNumber(double& OutNumber) const override { OutNumber = Value ? 1.0 : 0.0; return true; }
	virtual bool TryGetBool(bool& OutBool) const override { OutBool = Value; return true; }
	virtual bool TryGetString(FString& OutString) const override { OutString = Value ? TEXT("true") : TEXT("false"); return true; }

protected:
	bool Value;
};

class JSON_API FJsonValueArray : public FJsonValue
{
public:
	FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray) : Value(InArray) { Type = EJson::Array; }
	FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& InArray) : Value(MoveTemp(InArray)) { Type = EJson::Array; }

	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override { OutArray = &Value; return true; }
	virtual bool TryGetArray(TArray<TSharedPtr<FJsonValue>>*& OutArray) override { OutArray = &Value; return true; }

protected:
	TArray<TSharedPtr<FJsonValue>> Value;
};

class JSON_API FJsonValueObject : public FJsonValue
{
public:
	FJsonValueObject(TSharedPtr<FJsonObject> InObject) : Value(MoveTemp(InObject)) { Type = EJson::Object; }

	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override { OutObject = &Value; return true; }
	virtual bool TryGetObject(TSharedPtr<FJsonObject>*& OutObject) override { OutObject = &Value; return true; }

protected:
	TSharedPtr<FJsonObject> Value;
};

class JSON_API FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }
};
