#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialParameterCollectionInstance.generated.h"

class UMaterialParameterCollection;
class UWorld;

/**
 * A world's values of one parameter collection: it starts with the collection's defaults, and a write names a
 * parameter the collection declares (writing an unknown name changes nothing and returns false).
 */
UCLASS()
class ENGINE_API UMaterialParameterCollectionInstance : public UObject
{
	GENERATED_BODY()

public:
	void SetCollection(UMaterialParameterCollection* InCollection, UWorld* InWorld);
	UMaterialParameterCollection* GetCollection() const { return Collection; }
	UWorld* GetWorld() const override;

	bool SetScalarParameterValue(FName ParameterName, float ParameterValue);
	bool SetVectorParameterValue(FName ParameterName, const FLinearColor& ParameterValue);
	bool GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutParameterValue) const;

	/** How many writes reached a declared parameter, for tests that check a value was (or was not) written again. */
	int32 GetWriteCount() const { return WriteCount; }

private:
	UPROPERTY()
	TObjectPtr<UMaterialParameterCollection> Collection;

	TWeakObjectPtr<UWorld> World;
	TMap<FName, float> ScalarParameterValues;
	TMap<FName, FLinearColor> VectorParameterValues;
	int32 WriteCount = 0;
};
