/*
 * Holds one world's working copy of a parameter collection's values. SetCollection copies the
 * defaults, after which setters change only that copy and accept only names it already holds;
 * getters read the same maps.
 */
#include "Materials/MaterialParameterCollectionInstance.h"

#include "Engine/World.h"
#include "Materials/MaterialParameterCollection.h"

void UMaterialParameterCollectionInstance::SetCollection(UMaterialParameterCollection* InCollection, UWorld* InWorld)
{
	Collection = InCollection;
	World = InWorld;
	// Copied whole, so a second call discards earlier writes, and later writes never reach the
	// collection itself. A null collection leaves both maps empty, and each set or get then
	// returns false.
	ScalarParameterValues = InCollection ? InCollection->ScalarParameters : TMap<FName, float>();
	VectorParameterValues = InCollection ? InCollection->VectorParameters : TMap<FName, FLinearColor>();
}

UWorld* UMaterialParameterCollectionInstance::GetWorld() const
{
	return World.Get();
}

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float ParameterValue)
{
	if (float* Value = ScalarParameterValues.Find(ParameterName))
	{
		*Value = ParameterValue;
		// Counts accepted writes, even those that store an equal value; unknown names leave it
		// alone.
		++WriteCount;
		return true;
	}
	return false;
}

bool UMaterialParameterCollectionInstance::SetVectorParameterValue(FName ParameterName, const FLinearColor& ParameterValue)
{
	if (FLinearColor* Value = VectorParameterValues.Find(ParameterName))
	{
		*Value = ParameterValue;
		++WriteCount;
		return true;
	}
	return false;
}

bool UMaterialParameterCollectionInstance::GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const
{
	if (const float* Value = ScalarParameterValues.Find(ParameterName))
	{
		OutParameterValue = *Value;
		return true;
	}
	return false;
}

bool UMaterialParameterCollectionInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutParameterValue) const
{
	if (const FLinearColor* Value = VectorParameterValues.Find(ParameterName))
	{
		OutParameterValue = *Value;
		return true;
	}
	return false;
}
