/*
 * Resolves material parameters, and the flat colour and texture that stand for a surface. A base
 * material answers from its own maps, while an instance searches itself, then its parents, then
 * the base. That search is written once as a template; the scalar, vector and texture lookups
 * supply callbacks for an instance's own value and for the base's default. Both walks over parents
 * are bounded, so a cyclic chain ends in failure instead of hanging.
 */
#include "Materials/Material.h"

#include "Engine/Texture.h"
#include "Materials/MaterialInstance.h"

namespace
{
	// Deeper chains are taken for a loop of instances that name each other as parents.
	constexpr int32 MaxInstanceChainDepth = 64;
}

// Only the Name part of ParameterInfo serves as the key, and a miss leaves OutValue as it was.
bool UMaterial::GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue, bool bOveriddenOnly) const
{
	const float* Found = ScalarParameterValues.Find(ParameterInfo.Name);
	if (!Found)
	{
		return false;
	}
	OutValue = *Found;
	return true;
}

bool UMaterial::GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue, bool bOveriddenOnly) const
{
	const FLinearColor* Found = VectorParameterValues.Find(ParameterInfo.Name);
	if (!Found)
	{
		return false;
	}
	OutValue = *Found;
	return true;
}

bool UMaterial::GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue, bool bOveriddenOnly) const
{
	const TObjectPtr<UTexture>* Found = TextureParameterValues.Find(ParameterInfo.Name);
	if (!Found)
	{
		return false;
	}
	// A declared texture parameter may hold null, so a true result does not promise a usable
	// pointer.
	OutValue = Found->Get();
	return true;
}

// Follows Parent links until one is a UMaterial. Null comes back for a missing parent or when no
// base turns up within the depth limit, so callers must check.
UMaterial* UMaterialInstance::GetBaseMaterial()
{
	UMaterialInterface* Current = Parent;
	for (int32 Depth = 0; Current && Depth < MaxInstanceChainDepth; ++Depth)
	{
		if (UMaterial* Base = Cast<UMaterial>(Current))
		{
			return Base;
		}
		const UMaterialInstance* Instance = Cast<const UMaterialInstance>(Current);
		Current = Instance ? Instance->Parent.Get() : nullptr;
	}
	return nullptr;
}

namespace
{
	/**
	 * The nearest value along a chain of instances: an instance's own (OwnValue), then its parents', then the base
	 * material's default (BaseValue); with bOveriddenOnly only the first instance's own counts.
	 */
	template <typename ValueT, typename OwnValueT, typename BaseValueT>
	bool FindAlongChain(const UMaterialInterface* Start, ValueT& OutValue, bool bOveriddenOnly, OwnValueT OwnValue, BaseValueT BaseValue)
	{
		const UMaterialInterface* Current = Start;
		for (int32 Depth = 0; Current && Depth < MaxInstanceChainDepth; ++Depth)
		{
			const UMaterialInstance* Instance = Cast<const UMaterialInstance>(Current);
			if (!Instance)
			{
				// The first link that is not an instance is taken as the base and ends the search,
				// whether or not it declares the parameter.
				return !bOveriddenOnly && BaseValue(*Current, OutValue);
			}
			if (OwnValue(*Instance, OutValue))
			{
				return true;
			}
			// Tested after the own value, so only the starting instance is asked in this mode. If
			// a child leaves Tint unset and its parent sets it, the child reports the parent's
			// value normally, but false here.
			if (bOveriddenOnly)
			{
				return false;
			}
			Current = Instance->Parent;
		}
		return false;
	}
}

bool UMaterialInstance::GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue, bool bOveriddenOnly) const
{
	return FindAlongChain(this, OutValue, bOveriddenOnly,
		[&ParameterInfo](const UMaterialInstance& Instance, float& Out) { return Instance.FindOwnScalarParameter(ParameterInfo.Name, Out); },
		[&ParameterInfo](const UMaterialInterface& Base, float& Out) { return Base.GetScalarParameterValue(ParameterInfo, Out); });
}

bool UMaterialInstance::GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue, bool bOveriddenOnly) const
{
	return FindAlongChain(this, OutValue, bOveriddenOnly,
		[&ParameterInfo](const UMaterialInstance& Instance, FLinearColor& Out) { return Instance.FindOwnVectorParameter(ParameterInfo.Name, Out); },
		[&ParameterInfo](const UMaterialInterface& Base, FLinearColor& Out) { return Base.GetVectorParameterValue(ParameterInfo, Out); });
}

bool UMaterialInstance::GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue, bool bOveriddenOnly) const
{
	return FindAlongChain(this, OutValue, bOveriddenOnly,
		[&ParameterInfo](const UMaterialInstance& Instance, UTexture*& Out) { return Instance.FindOwnTextureParameter(ParameterInfo.Name, Out); },
		[&ParameterInfo](const UMaterialInterface& Base, UTexture*& Out) { return Base.GetTextureParameterValue(ParameterInfo, Out); });
}

FLinearColor UMaterialInterface::GetFlatSurfaceColor() const
{
	const UMaterial* Base = GetBaseMaterial();
	if (!Base)
	{
		// Mid grey stands in when the parent chain leads to no base material.
		return FLinearColor(0.5f, 0.5f, 0.5f, 1.f);
	}
	FLinearColor Value;
	// Asked of this object and not of Base, so an instance's override beats the default; Base only
	// supplies the parameter's name.
	if (!Base->BaseColorParameter.IsNone() && GetVectorParameterValue(Base->BaseColorParameter, Value))
	{
		return Value;
	}
	return Base->BaseColor;
}

UTexture* UMaterialInterface::GetSurfaceTexture() const
{
	const UMaterial* Base = GetBaseMaterial();
	UTexture* Value = nullptr;
	// The texture is looked up under the same name as the colour, but in the texture parameters.
	if (Base && !Base->BaseColorParameter.IsNone() && GetTextureParameterValue(Base->BaseColorParameter, Value))
	{
		return Value;
	}
	return nullptr;
}
