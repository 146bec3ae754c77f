/*
 * Wraps one shared FJsonValue in a UObject, so that Blueprints can pass around a JSON value whose
 * type is known only at run time. A value is built by a construct function or installed with
 * SetRootValue, then its type is queried and its content read through the matching As function.
 * Arrays and objects lead on to further wrappers, which is how nested JSON is walked.
 */
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonValue.h"
#include "QuorvaneCommon/Json/QuorvaneJsonTypes.h"
#include "UObject/Object.h"
#include "QuorvaneJsonValue.generated.h"

class UQuorvaneJsonObject;

/** One JSON value of any type for Blueprints and the SDK. */
UCLASS(BlueprintType, Blueprintable)
class QUORVANESDK_API UQuorvaneJsonValue : public UObject
{
	GENERATED_BODY()

public:
	/* The context pin is hidden in Blueprints and filled with the calling object; native callers
	   may leave it out, which passes null. */
	UFUNCTION(BlueprintPure, meta = (DisplayName = "Construct Json String Value", HidePin = "WorldContextObject", DefaultToSelf = "WorldContextObject"), Category = "Quorvane | Json")
	static UQuorvaneJsonValue* ConstructJsonValueString(const FString& StringValue, UObject* WorldContextObject = nullptr);

	UFUNCTION(BlueprintPure, meta = (DisplayName = "Construct Json Number Value", HidePin = "WorldContextObject", DefaultToSelf = "WorldContextObject"), Category = "Quorvane | Json")
	static UQuorvaneJsonValue* ConstructJsonValueNumber(float Number, UObject* WorldContextObject = nullptr);

	UFUNCTION(BlueprintPure, meta = (DisplayName = "Construct Json Bool Value", HidePin = "WorldContextObject", DefaultToSelf = "WorldContextObject"), Category = "Quorvane | Json")
	static UQuorvaneJsonValue* ConstructJsonValueBool(bool InValue, UObject* WorldContextObject = nullptr);

	UFUNCTION(BlueprintPure, meta = (DisplayName = "Construct Json Array Value", HidePin = "WorldContextObject", DefaultToSelf = "WorldContextObject"), Category = "Quorvane | Json")
	static UQuorvaneJsonValue* ConstructJsonValueArray(const TArray<UQuorvaneJsonValue*>& InArray, UObject* WorldContextObject = nullptr);

	UFUNCTION(BlueprintPure, meta = (DisplayName = "Construct Json Object Value", HidePin = "WorldContextObject", DefaultToSelf = "WorldContextObject"), Category = "Quorvane | Json")
	static UQuorvaneJsonValue* ConstructJsonValueObject(UQuorvaneJsonObject* JsonObject, UObject* WorldContextObject = nullptr);

	/* Native only, as a TSharedPtr cannot be a UFUNCTION parameter. */
	static UQuorvaneJsonValue* ConstructJsonValue(const TSharedPtr<FJsonValue>& InValue, UObject* WorldContextObject = nullptr);

	/* None (0) and Null (1) are separate results, so a test for one does not cover the other. */
	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	EQrvJson GetType() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	FString GetTypeString() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	bool IsNull() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	FString AsString() const;

	/* Narrowed to float, with the same loss above 16777216 as GetNumberField. */
	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	float AsNumber() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	bool AsBool() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	TArray<UQuorvaneJsonValue*> AsArray() const;

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	UQuorvaneJsonObject* AsObject();

	TSharedPtr<FJsonValue>& GetRootValue() { return JsonVal; }
	/* The parameter is a non-const reference, so it needs a named TSharedPtr<FJsonValue>; a
	   temporary or a pointer to a derived value type does not bind. The value is then shared, not
	   copied. */
	void SetRootValue(TSharedPtr<FJsonValue>& JsonValue) { JsonVal = JsonValue; }

protected:
	/** Logs the use of a missing value as a value of another type. */
	void ErrorMessage(const FString& InType) const;

private:
	/* Null in a newly created object until a value is installed. */
	TSharedPtr<FJsonValue> JsonVal;
};
