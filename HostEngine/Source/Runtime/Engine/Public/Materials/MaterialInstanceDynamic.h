#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInstance.h"
#include "MaterialInstanceDynamic.generated.h"

class UTexture;

/**
 * A material instance made at run time whose parameters can be set while playing. Parameters are kept by name; a
 * parameter never set reads as the zero value (no texture), and one its base material does not declare is not set.
 */
UCLASS(BlueprintType, Transient)
class ENGINE_API UMaterialInstanceDynamic : public UMaterialInstance
{
	GENERATED_BODY()

public:
	/** A new instance of ParentMaterial in InOuter (the transient package when null); null without a parent. */
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (Keywords = "CreateDynamicMaterialInstance"))
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name = NAME_None);

	UFUNCTION(BlueprintCallable, meta = (Keywords = "SetFloatParameterValue"), Category = "Rendering|Material")
	void SetScalarParameterValue(FName ParameterName, float Value);

	UFUNCTION(BlueprintCallable, meta = (Keywords = "SetColorParameterValue"), Category = "Rendering|Material")
	void SetVectorParameterValue(FName ParameterName, FLinearColor Value);

	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetTextureParameterValue(FName ParameterName, UTexture* Value);

	UFUNCTION(BlueprintCallable, meta = (DisplayName = "GetScalarParameterValue", ScriptName = "GetScalarParameterValue"), Category = "Rendering|Material")
	float K2_GetScalarParameterValue(FName ParameterName) const;

	UFUNCTION(BlueprintCallable, meta = (DisplayName = "GetVectorParameterValue", ScriptName = "GetVectorParameterValue"), Category = "Rendering|Material")
	FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;

	UFUNCTION(BlueprintCallable, meta = (DisplayName = "GetTextureParameterValue", ScriptName = "GetTextureParameterValue"), Category = "Rendering|Material")
	UTexture* K2_GetTextureParameterValue(FName ParameterName) const;

	/** Forgets every parameter set on the instance. */
	UFUNCTION(BlueprintCallable, meta = (Keywords = "Clear"), Category = "Rendering|Material")
	void ClearParameterValues();

	const TMap<FName, float>& GetScalarParameterValues() const { return ScalarParameterValues; }
	const TMap<FName, FLinearColor>& GetVectorParameterValues() const { return VectorParameterValues; }

protected:
	virtual bool FindOwnScalarParameter(FName ParameterName, float& OutValue) const override;
	virtual bool FindOwnVectorParameter(FName ParameterName, FLinearColor& OutValue) const override;
	virtual bool FindOwnTextureParameter(FName ParameterName, UTexture*& OutValue) const override;

private:
	UPROPERTY()
	TMap<FName, float> ScalarParameterValues;

	UPROPERTY()
	TMap<FName, FLinearColor> VectorParameterValues;

	UPROPERTY()
	TMap<FName, TObjectPtr<UTexture>> TextureParameterValues;
};
