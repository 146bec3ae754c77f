#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

class UMaterial;
class UTexture;

/** The name of a material parameter, as the parameter queries take it. */
struct FHashedMaterialParameterInfo
{
	FHashedMaterialParameterInfo() = default;
	FHashedMaterialParameterInfo(const FName InName) : Name(InName) {}
	FHashedMaterialParameterInfo(const TCHAR* InName) : Name(InName) {}

	FName Name;
};

/**
 * A surface material from content. Parameters are looked up by name along the chain of instances down to the
 * base material, which declares them with their defaults.
 */
UCLASS(BlueprintType)
class ENGINE_API UMaterialInterface : public UObject
{
	GENERATED_BODY()

public:
	/** The material at the bottom of the chain; null for an instance without a parent. */
	virtual UMaterial* GetBaseMaterial() { return nullptr; }
	const UMaterial* GetBaseMaterial() const { return const_cast<UMaterialInterface*>(this)->GetBaseMaterial(); }

	/** True when the material has the scalar parameter (its value in OutValue); bOveriddenOnly: only an instance's own value counts. */
	virtual bool GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue, bool bOveriddenOnly = false) const
	{
		return false;
	}
	/** True when the material has the vector parameter (its value in OutValue); bOveriddenOnly: only an instance's own value counts. */
	virtual bool GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue, bool bOveriddenOnly = false) const
	{
		return false;
	}
	/** True when the material has the texture parameter (its value, which may be none, in OutValue). */
	virtual bool GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue, bool bOveriddenOnly = false) const
	{
		return false;
	}

	// HostEngine: how the headless renderer shades the surface, flat and unlit.

	/** The base colour: the vector parameter that feeds it, else the base material's constant; mid grey without a base. */
	FLinearColor GetFlatSurfaceColor() const;
	/** The texture that feeds the base colour, when a texture parameter does; null otherwise. */
	UTexture* GetSurfaceTexture() const;
};
