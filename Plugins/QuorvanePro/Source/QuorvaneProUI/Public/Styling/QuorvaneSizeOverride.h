#pragma once

#include "CoreMinimal.h"
#include "QuorvaneSizeOverride.generated.h"

class SBox;
class USizeBox;

/**
 * A fixed width and/or height (an axis of 0 or less stays free) and an optional aspect ratio (width over height) for
 * the box that wraps a styled widget.
 */
USTRUCT(BlueprintType, meta = (ToolTip = "SixeOverride"))
struct QUORVANEPROUI_API FQuorvaneSizeOverride
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSizeOverride")
	bool bUseOverride = true;

	/** Width and height. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSizeOverride", meta = (EditCondition = "bUseOverride"))
	FVector2D SizeOverride = FVector2D(0.0, 0.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSizeOverride", meta = (InlineEditConditionToggle))
	bool bUseAspectRatio = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneSizeOverride", meta = (EditCondition = "bUseAspectRatio"))
	float AspectRatio = 1.f;

	/**
	 * Sets the Slate box's width and height overrides (unspecified where an axis is free) and, when asked, holds it
	 * to the aspect ratio. An aspect ratio set before is kept when this one is off. Nothing without a box.
	 */
	void SetBoxOverride(const TSharedPtr<SBox>& Box) const;
	/** Sets or clears the size box's width and height overrides; the aspect ratio is not applied. Nothing without a box. */
	void SetSizeBoxOverride(USizeBox* SizeBox) const;
};
