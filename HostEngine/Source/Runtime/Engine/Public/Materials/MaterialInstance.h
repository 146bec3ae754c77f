#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "MaterialInstance.generated.h"

/** A material that overrides parameters of its parent. */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UMaterialInstance : public UMaterialInterface
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MaterialInstance")
	TObjectPtr<UMaterialInterface> Parent;

	virtual UMaterial* GetBaseMaterial() override;
	/** The nearest value along the chain: this instance's own, then its parents', then the base material's default. */
	virtual bool GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue, bool bOveriddenOnly = false) const override;
	virtual bool GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue, bool bOveriddenOnly = false) const override;
	virtual bool GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue, bool bOveriddenOnly = false) const override;

protected:
	/** A value set on this instance itself; none by default. */
	virtual bool FindOwnScalarParameter(FName ParameterName, float& OutValue) const { return false; }
	virtual bool FindOwnVectorParameter(FName ParameterName, FLinearColor& OutValue) const { return false; }
	virtual bool FindOwnTextureParameter(FName ParameterName, UTexture*& OutValue) const { return false; }
};
