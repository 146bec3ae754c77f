#include "Materials/Material.h"

#include "Engine/Texture.h"
#include "Materials/MaterialInstance.h"

namespace
{
	// Deeper chains are taken for a loop of instances that name each other as parents.
	constexpr int32 MaxInstanceChainDepth = 64;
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
	OutValue = Found->Get();
	return true;
}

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

bool UMaterialInstance::GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue, bool bOveriddenOnly) const
{
	const UMaterialInterface* Current = this;
	for (int32 Depth = 0; Current && Depth < MaxInstanceChainDepth; ++Depth)
	{
		const UMaterialInstance* Instance = Cast<const UMaterialInstance>(Current);
		if (!Instance)
		{
			return !bOveriddenOnly && Current->GetVectorParameterValue(ParameterInfo, OutValue);
		}
		if (Instance->FindOwnVectorParameter(ParameterInfo.Name, OutValue))
		{
			return true;
		}
		if (bOveriddenOnly)
		{
			return false;
		}
		Current = Instance->Parent;
	}
	return false;
}

bool UMaterialInstance::GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue, bool bOveriddenOnly) const
{
	const UMaterialInterface* Current = this;
	for (int32 Depth = 0; Current && Depth < MaxInstanceChainDepth; ++Depth)
	{
		const UMaterialInstance* Instance = Cast<const UMaterialInstance>(Current);
		if (!Instance)
		{
			return !bOveriddenOnly && Current->GetTextureParameterValue(ParameterInfo, OutValue);
		}
		if (Instance->FindOwnTextureParameter(ParameterInfo.Name, OutValue))
		{
			return true;
		}
		if (bOveriddenOnly)
		{
			return false;
		}
		Current = Instance->Parent;
	}
	return false;
}

FLinearColor UMaterialInterface::GetFlatSurfaceColor() const
{
	const UMaterial* Base = GetBaseMaterial();
	if (!Base)
	{
		return FLinearColor(0.5f, 0.5f, 0.5f, 1.f);
	}
	FLinearColor Value;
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
	if (Base && !Base->BaseColorParameter.IsNone() && GetTextureParameterValue(Base->BaseColorParameter, Value))
	{
		return Value;
	}
	return nullptr;
}
