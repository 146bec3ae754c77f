#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Styling/ColorKeyValues.h"
#include "Styling/FontIconData.h"
#include "Styling/QuorvaneFontStyle.h"
#include "QuorvaneUIStyleConfiguration.generated.h"

/**
 * The look of the whole widget library: named colour styles (regular and contrast), named simple colours, the font
 * with its schemas, and the icon-font sets. Widgets name what they want and resolve it through the UI subsystem.
 */
UCLASS(BlueprintType)
class QUORVANEPROUI_API UQuorvaneUIStyleConfiguration : public UDataAsset
{
	GENERATED_BODY()

public:
	/** A new style starts from the light style's tables, font and icon set. */
	UQuorvaneUIStyleConfiguration();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUIConfig")
	TMap<FName, FColorKeyValues> ColorStyleMap;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUIConfig")
	TMap<FName, FLinearColor> ColorSimpleMap;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUIConfig")
	FQuorvaneFontStyle FontStyle;

	/** Icon-font sets by their ID. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUIConfig")
	TMap<FName, FFontIconData> FontIconMap;
};
