#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

/**
 * A material asset: the base that instances take their parameters' defaults from. The headless engine keeps no
 * shader graph, only the parameters it declares with their defaults, and what feeds its base colour: a constant or
 * one of its vector or texture parameters.
 */
UCLASS(BlueprintType)
class ENGINE_API UMaterial : public UMaterialInterface
{
	GENERATED_BODY()

public:
	virtual UMaterial* GetBaseMaterial() override { return this; }
	virtual bool GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue, bool bOveriddenOnly = false) const override;
	virtual bool GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue, bool bOveriddenOnly = false) const override;
	virtual bool GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue, bool bOveriddenOnly = false) const override;

	/** The scalar parameters the material declares, with their defaults. */
	UPROPERTY(EditAnywhere, Category = "Material")
	TMap<FName, float> ScalarParameterValues;

	/** The vector parameters the material declares, with their defaults. */
	UPROPERTY(EditAnywhere, Category = "Material")
	TMap<FName, FLinearColor> VectorParameterValues;

	/** The texture parameters the material declares, with their defaults (none is a default too). */
	UPROPERTY(EditAnywhere, Category = "Material")
	TMap<FName, TObjectPtr<UTexture>> TextureParameterValues;

	/** The base colour when no parameter feeds it. */
	UPROPERTY(EditAnywhere, Category = "Material")
	FLinearColor BaseColor = FLinearColor(0.5f, 0.5f, 0.5f, 1.f);

	/** The vector or texture parameter that feeds the base colour; none for the constant. */
	UPROPERTY(EditAnywhere, Category = "Material")
	FName BaseColorParameter;
};
