#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "UnitVolumeConfig.generated.h"

class UMaterialInterface;

/** A configuration asset for UnitVolumeScene to have a color scheme and display parameters. */
UCLASS(BlueprintType)
class QUORVANEPRO_API UUnitVolumeConfig : public UDataAsset
{
	GENERATED_BODY()

public:
	/** Parent of each volume's own material, in slot 0. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MaterialInstance")
	TObjectPtr<UMaterialInterface> UnitVolumeMaterial;

	/** Parent of each volume's frame material, in slot 1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MaterialInstance")
	TObjectPtr<UMaterialInterface> UnitVolumeMaterialFrame;

	/** Colour of available units; in the editor, also of volumes that have a keycode. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorInstance")
	FLinearColor AvailableColor = FLinearColor(0.f, 0.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorInstance")
	FLinearColor ReserveColor = FLinearColor(0.f, 0.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorInstance")
	FLinearColor SoldColor = FLinearColor(0.f, 0.f, 0.f, 0.f);

	/** Colour of volumes without a valid unit; in the editor, also of volumes that lack a keycode. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorInstance")
	FLinearColor UnvalidColor = FLinearColor(0.f, 0.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorInstance")
	FLinearColor FrameColor = FLinearColor(0.f, 0.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorParameters", meta = (ToolTip = "Flickering time speed"))
	float TimeSpeed = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorParameters", meta = (ToolTip = "Max emissive color by default"))
	float EmissivePower = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorParameters", meta = (ToolTip = "Normal opacity"))
	float Opacity = 0.4f;
};
