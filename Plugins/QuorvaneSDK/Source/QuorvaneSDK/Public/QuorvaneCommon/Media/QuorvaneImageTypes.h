#pragma once

#include "CoreMinimal.h"
#include "QuorvaneImageTypes.generated.h"

/** The sizes in which the CDN serves an image, selected by a word after "?" in the URL. */
UENUM(BlueprintType)
enum class EImageRequestSize : uint8
{
	EIRS_Default UMETA(DisplayName = "Default", ToolTip = "Size original"),
	EIRS_Profile UMETA(DisplayName = "Profile", ToolTip = "Size image to 75x75 px"),
	EIRS_Small UMETA(DisplayName = "Small", ToolTip = "Size image to 250x250 px"),
	EIRS_Medium UMETA(DisplayName = "Medium", ToolTip = "Size image to 750x750 px"),
	EIRS_Large UMETA(DisplayName = "Large", ToolTip = "Size image to 1000x1000 px"),
	EIRS_ExtraLarge UMETA(DisplayName = "ExtraLarge", ToolTip = "Size image to 2000x2000 px"),
	EIRS_FullHD UMETA(DisplayName = "FullHD", ToolTip = "Size image to 4000x4000 px"),
};
