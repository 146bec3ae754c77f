#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "StaticMeshComponent.generated.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UStaticMesh;

/** A mesh placed in the world with the materials that override its own, slot by slot. */
UCLASS(BlueprintType)
class ENGINE_API UStaticMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UStaticMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "StaticMesh")
	TObjectPtr<UStaticMesh> StaticMesh;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	TArray<TObjectPtr<UMaterialInterface>> OverrideMaterials;

	/** The override of the slot; null when the slot has none. */
	UFUNCTION(BlueprintPure, Category = "Rendering|Material")
	UMaterialInterface* GetMaterial(int32 ElementIndex) const;

	/** Grows the override list up to the slot when needed; a negative slot is ignored. */
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);

	// Custom depth and collision from the mesh

	/** Whether the component draws into the custom depth pass, which outline post-process materials read. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	bool bRenderCustomDepth = false;

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetRenderCustomDepth(bool bValue) { bRenderCustomDepth = bValue; }

	/** The mesh's collision box, scaled with the component; nothing to hit without a mesh. */
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

	UFUNCTION(BlueprintCallable, Category = "Components|StaticMesh")
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	/**
	 * A dynamic instance in the slot, made from SourceMaterial (which then becomes the slot's material) or else from
	 * the slot's material; the slot's instance when it holds one already. Null when the slot has no material.
	 */
	/** Sets the scalar parameter on a dynamic instance of each slot's material (made where the slot has none yet). */
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetScalarParameterValueOnMaterials(const FName ParameterName, const float ParameterValue);

	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex, UMaterialInterface* SourceMaterial = nullptr, FName OptionalName = NAME_None);
};
