/*
 * Creates material instances at run time and keeps their parameter overrides in three maps keyed
 * by name. Setters look up the base material through the parent chain and accept only names it
 * declares. The FindOwn functions feed these overrides to the chain search in UMaterialInstance.
 * Create assigns Parent before handing the instance out, because without a base each set would be
 * dropped.
 */
#include "Materials/MaterialInstanceDynamic.h"

#include "Engine/Texture.h"
#include "Materials/Material.h"
#include "UObject/Package.h"

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name)
{
	if (ParentMaterial == nullptr)
	{
		return nullptr;
	}
	// Without an outer the instance goes into the transient package, whose contents are not saved.
	UObject* Outer = InOuter ? InOuter : GetTransientPackage();
	// A given name serves only as a stem, so reusing it yields a new object instead of replacing
	// the existing one.
	const FName InstanceName = Name.IsNone() ? MakeUniqueObjectName(Outer, StaticClass()) : MakeUniqueObjectName(Outer, StaticClass(), Name);
	UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(Outer, InstanceName);
	Instance->Parent = ParentMaterial;
	return Instance;
}

// As in the engine, a parameter the base material does not declare is not part of the material: setting it does nothing.

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	const UMaterial* Base = GetBaseMaterial();
	if (Base && Base->ScalarParameterValues.Contains(ParameterName))
	{
		// Add overwrites an existing entry, so repeated sets keep one value per name.
		ScalarParameterValues.Add(ParameterName, Value);
	}
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, FLinearColor Value)
{
	const UMaterial* Base = GetBaseMaterial();
	if (Base && Base->VectorParameterValues.Contains(ParameterName))
	{
		VectorParameterValues.Add(ParameterName, Value);
	}
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName ParameterName, UTexture* Value)
{
	const UMaterial* Base = GetBaseMaterial();
	if (Base && Base->TextureParameterValues.Contains(ParameterName))
	{
		TextureParameterValues.Add(ParameterName, Value);
	}
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
	const float* Found = ScalarParameterValues.Find(ParameterName);
	return Found ? *Found : 0.f;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
	const FLinearColor* Found = VectorParameterValues.Find(ParameterName);
	return Found ? *Found : FLinearColor(0.f, 0.f, 0.f, 0.f);
}

UTexture* UMaterialInstanceDynamic::K2_GetTextureParameterValue(FName ParameterName) const
{
	const TObjectPtr<UTexture>* Found = TextureParameterValues.Find(ParameterName);
	return Found ? Found->Get() : nullptr;
}

// Drops the overrides but keeps Parent, so chain lookups fall through to the parents again. Reset
// keeps the maps' memory for refilling.
void UMaterialInstanceDynamic::ClearParameterValues()
{
	ScalarParameterValues.Reset();
	VectorParameterValues.Reset();
	TextureParameterValues.Reset();
}

// False means not overridden here, which sends the chain search on to the parent; OutValue is then
// untouched.
bool UMaterialInstanceDynamic::FindOwnScalarParameter(FName ParameterName, float& OutValue) const
{
	const float* Found = ScalarParameterValues.Find(ParameterName);
	if (!Found)
	{
		return false;
	}
	OutValue = *Found;
	return true;
}

bool UMaterialInstanceDynamic::FindOwnVectorParameter(FName ParameterName, FLinearColor& OutValue) const
{
	const FLinearColor* Found = VectorParameterValues.Find(ParameterName);
	if (!Found)
	{
		return false;
	}
	OutValue = *Found;
	return true;
}

bool UMaterialInstanceDynamic::FindOwnTextureParameter(FName ParameterName, UTexture*& OutValue) const
{
	const TObjectPtr<UTexture>* Found = TextureParameterValues.Find(ParameterName);
	if (!Found)
	{
		return false;
	}
	// An override of null still counts as found, so it hides the parent's texture.
	OutValue = Found->Get();
	return true;
}
