#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Styling/QuorvaneColorHandler.h"
#include "Styling/QuorvaneCornerStyle.h"
#include "Styling/QuorvaneSizeOverride.h"
#include "Styling/SlateBrush.h"
#include "QuorvaneWidgetStyles.generated.h"

/** A text's colour and font schema, for engine text blocks styled through UQuorvaneStyleModels. */
USTRUCT(BlueprintType, meta = (ToolTip = "Components Styles"))
struct QUORVANEPROUI_API FQuorvaneTextStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneTextStyleSchema")
	FQuorvaneColorHandler ColorStyle;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneTextStyleSchema")
	FName FontSchema;
};

/** A rounded background of a style colour, for engine borders and buttons styled through UQuorvaneStyleModels. */
USTRUCT(BlueprintType)
struct QUORVANEPROUI_API FQuorvaneBorderStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorderStyleSchema")
	FQuorvaneColorHandler ColorStyle = FQuorvaneColorHandler(TEXT("Background"), false);

	/** Replaces the colour's alpha (the handler's own opacity override is not used here). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorderStyleSchema")
	float Opacity = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorderStyleSchema")
	TEnumAsByte<ESlateBrushRoundingType::Type> RoundType = ESlateBrushRoundingType::FixedRadius;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorderStyleSchema")
	bool bUniformCorner = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorderStyleSchema")
	float UniformBorder = 5.f;

	/** Top-left, top-right, bottom-right, bottom-left. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorderStyleSchema")
	FVector4 CornerBorder = FVector4(5.0, 5.0, 5.0, 5.0);
};

/** A styled button's colour, corners, size and opacity in one record. */
USTRUCT(BlueprintType)
struct QUORVANEPROUI_API FQuorvaneButtonStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButtonStyle")
	FQuorvaneColorHandler ColorStyle = FQuorvaneColorHandler(TEXT("Background"), false);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButtonStyle")
	FQuorvaneCornerStyle CornerStyle;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButtonStyle")
	FQuorvaneSizeOverride SizeOverride;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButtonStyle")
	float Opacity = 1.f;
};
