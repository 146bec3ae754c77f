#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Styling/SlateBrush.h"
#include "QuorvaneCornerStyle.generated.h"

struct FButtonStyle;

/** How a styled widget's background rounds its corners: one radius for all, or one per corner. */
USTRUCT(BlueprintType, meta = (ToolTip = "BORDER"))
struct QUORVANEPROUI_API FQuorvaneCornerStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCornerStyle")
	bool bUseUniformCorner = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCornerStyle", meta = (EditCondition = "bUseUniformCorner", EditConditionHides))
	float UniformCorner = 5.f;

	/** Top-left, top-right, bottom-right, bottom-left. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCornerStyle", meta = (EditCondition = "!bUseUniformCorner", EditConditionHides))
	FVector4 CornerRadius = FVector4(5.0, 5.0, 5.0, 5.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCornerStyle")
	TEnumAsByte<ESlateBrushRoundingType::Type> RoundingType = ESlateBrushRoundingType::FixedRadius;

	/** Makes the brush a rounded box with these corners; its tint, outline colour and width and image stay. */
	void SetCornerBrush(FSlateBrush& Brush) const;
	/** SetCornerBrush on the normal, hovered, pressed and disabled brushes. */
	void SetCornerBrushButton(FButtonStyle& Style) const;
};
