#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "StaticMeshComponent.generated.h"

class UMaterialInterface;
class UStaticMesh;

/** A mesh placed in the world with the materials that override its own, slot by slot. */
UCLASS(BlueprintType)
class ENGINE_API UStaticMeshComponent : public USceneComponent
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
};
