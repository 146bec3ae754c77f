/*
 * Holds the settings of a section cut on a box component, much like those of ACuttingSectionScene,
 * but declares no method that applies them, so the owning Blueprint has to read them and drive the
 * cut.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Features/SectionCutting/CuttingSectionTypes.h"
#include "CuttingSectionComponent.generated.h"

class UMaterialParameterCollection;

/** The cut box's settings on a component, for Blueprints that carry their own cut; it does nothing by itself. */
UCLASS(EditInlineNew, DefaultToInstanced, Config = Engine,
	HideCategories = (Object, LOD, Lighting, TextureStreaming, Activation, "Components|Activation", Trigger, VirtualTexture))
class QUORVANEPRO_API UCuttingSectionComponent : public UBoxComponent
{
	GENERATED_BODY()

public:
	UCuttingSectionComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	bool bEditorUpdateCuttingVolume = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	bool bDebugBox = false;

	/* Separate from the BoxExtent inherited from UBoxComponent; it starts at zero, not at the
	   scene actor's 250 per axis. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	FVector ExtendCuttingBox = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	bool bStartCut = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	ECuttingSectionID CuttingSectionId = ECuttingSectionID::ESCI_Section1;

	/* Blueprints can read this reference but not assign it; being a UPROPERTY, it keeps the
	   collection from being garbage collected. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "CuttingSectionVolume")
	TObjectPtr<UMaterialParameterCollection> CuttingSectionCollection;
};
