#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PropertyValue.generated.h"

class UVariantObjectBinding;

/**
 * One captured property of a bound object: its path from the object ("StaticMeshComponent0.OverrideMaterials[0]":
 * property names through components and structs, an index into an array) and the value recorded for it, as text.
 */
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class VARIANTMANAGERCONTENT_API UPropertyValue : public UObject
{
	GENERATED_BODY()

public:
	/** The path this value was captured at, as shown to people. */
	UFUNCTION(BlueprintPure, Category = "PropertyValue")
	FString GetFullDisplayString() const { return PropertyPath; }

	void SetPropertyPath(const FString& InPropertyPath) { PropertyPath = InPropertyPath; }
	bool HasRecordedData() const { return bHasRecordedData; }
	const FString& GetRecordedData() const { return RecordedData; }
	void SetRecordedData(const FString& InRecordedData);

	/** Reads the current value of the path on Object; false (and nothing recorded) when the path does not resolve. */
	bool RecordDataFromObject(UObject* Object);
	/** Writes the recorded value to Object; false, Object unchanged, when the path or the value does not fit. */
	bool ApplyDataToObject(UObject* Object) const;
	/** Whether Object holds the recorded value now; false without recorded data or when the path does not resolve. */
	bool IsRecordedDataCurrentOn(UObject* Object) const;

protected:
	UPROPERTY(EditAnywhere, Category = "PropertyValue")
	FString PropertyPath;

	UPROPERTY(EditAnywhere, Category = "PropertyValue")
	FString RecordedData;

	UPROPERTY(EditAnywhere, Category = "PropertyValue")
	bool bHasRecordedData = false;
};
