/*
 * Wraps one shared FJsonObject in a UObject so that Blueprints can read and edit JSON that native
 * code holds through a plain shared pointer. Fields are addressed by name on the root, either with
 * typed accessors or as a UQuorvaneJsonValue when the type is known only at run time. Text enters
 * through DecodeJson and leaves through EncodeJson or the prettified form, while native code takes
 * or installs the tree itself through the root accessors. The state is the single pointer JsonObj,
 * so wrappers given the same root see each other's edits.
 */
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "UObject/Object.h"
#include "QuorvaneJsonObject.generated.h"

/* Declared rather than included, because QuorvaneJsonValue.h also refers to this class; headers
   including each other would form a cycle. */
class UQuorvaneJsonValue;

/** One JSON object for Blueprints and the SDK: request bodies, filter values and decoded replies. */
UCLASS(BlueprintType, Blueprintable)
class QUORVANESDK_API UQuorvaneJsonObject : public UObject
{
	GENERATED_BODY()

public:
	UQuorvaneJsonObject();

	UFUNCTION(BlueprintPure, meta = (DisplayName = "Construct Json Object"), Category = "Quorvane | Json")
	static UQuorvaneJsonObject* ConstructJsonObject();

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void Reset();

	/** Replaces the root with the parsed text; a text that is not a JSON object leaves an empty object. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	bool DecodeJson(const FString& JsonString);

	/** Condensed form: no spaces, no line breaks. */
	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	FString EncodeJson() const;

	/** Four spaces per level, starting at IndentLevel. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	FString GetPrettifiedJsonObjectString(int32 IndentLevel = 1);

	/* The names are returned by value, so a caller can loop over them and call RemoveField on the
	   way without disturbing the loop. */
	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	TArray<FString> GetFieldNames() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	bool HasField(const FString& FieldName) const;

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void RemoveField(const FString& FieldName);

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	UQuorvaneJsonValue* GetField(const FString& FieldName) const;

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetField(const FString& FieldName, UQuorvaneJsonValue* JsonValue);

	/* FString map keys compare without regard to case, so one call cannot carry both "Id" and
	   "ID". */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetFields(const TMap<FString, UQuorvaneJsonValue*>& JsonValues);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetFieldNull(const FString& FieldName);

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	FString GetStringField(const FString& FieldName) const;

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetStringField(const FString& FieldName, const FString& StringValue);

	/* The result is a float, exact for whole numbers only up to 16777216: a field holding 16777217
	   comes back as 16777216. Large ids are better kept as strings. */
	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	float GetNumberField(const FString& FieldName) const;

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetNumberField(const FString& FieldName, float Number);

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	bool GetBoolField(const FString& FieldName) const;

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetBoolField(const FString& FieldName, bool InValue);

	UFUNCTION(BlueprintPure, Category = "Quorvane | Json")
	UQuorvaneJsonObject* GetObjectField(const FString& FieldName) const;

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetObjectField(const FString& FieldName, UQuorvaneJsonObject* JsonObject);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	TArray<UQuorvaneJsonValue*> GetArrayField(const FString& FieldName);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetArrayField(const FString& FieldName, const TArray<UQuorvaneJsonValue*>& InArray);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	TArray<FString> GetStringArrayField(const FString& FieldName);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	TArray<float> GetNumberArrayField(const FString& FieldName);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	TArray<bool> GetBoolArrayField(const FString& FieldName);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetStringArrayField(const FString& FieldName, const TArray<FString>& StringArray);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetNumberArrayField(const FString& FieldName, const TArray<float>& NumberArray);

	/* Takes int32 so that the numbers arrive exact; passed through the float array of
	   SetNumberArrayField, 16777217 would already have been rounded. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetNumberIntArrayField(const FString& FieldName, const TArray<int32>& NumberArray);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetBoolArrayField(const FString& FieldName, const TArray<bool>& BoolArray);

	/* The returned array does not keep its objects alive in native code; hold them in a UPROPERTY
	   if they must outlast a garbage collection. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	TArray<UQuorvaneJsonObject*> GetObjectArrayField(const FString& FieldName);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void SetObjectArrayField(const FString& FieldName, const TArray<UQuorvaneJsonObject*>& ObjectArray);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void MergeJsonObject(UQuorvaneJsonObject* InJsonObject, bool Overwrite);

	UFUNCTION(BlueprintCallable, Category = "Quorvane | Json")
	void Append(UQuorvaneJsonObject* QuorvaneJsonObject);

	/* Hands out the pointer itself, not a copy: assigning to the result replaces this wrapper's
	   root. */
	TSharedPtr<FJsonObject>& GetRootObject() { return JsonObj; }
	/* Shares the given tree without copying it, so later edits show on both sides. A null pointer
	   is accepted and leaves the wrapper without a root. */
	void SetRootObject(const TSharedPtr<FJsonObject>& JsonObject) { JsonObj = JsonObject; }
	/* Tests only that a root exists; an empty object counts as valid. */
	bool IsValidJsonObject() const { return JsonObj.IsValid(); }

protected:
	static void PrettifyJsonObject(const TSharedPtr<FJsonObject>& Object, int32 IndentLevel, FString& Out);
	static void PrettifyJsonArray(const TArray<TSharedPtr<FJsonValue>>& Array, int32 IndentLevel, FString& Out);

private:
	/* Not a UPROPERTY, since FJsonObject is no UObject: reference counting frees the tree once its
	   last holder lets go. */
	TSharedPtr<FJsonObject> JsonObj;
};
