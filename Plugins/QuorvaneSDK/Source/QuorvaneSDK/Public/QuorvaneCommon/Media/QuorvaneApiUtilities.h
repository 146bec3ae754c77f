#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "QuorvaneApiUtilities.generated.h"

/** Image helpers for Blueprints: 360° images of a unit and CDN download URLs. */
UCLASS()
class QUORVANESDK_API UQuorvaneApiUtilities : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** Appends the unit's images tagged "360" to OutImage, in gallery order. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane Utilities|360")
	static void DoesUnitDataContain360Image(const FUnitData& UnitData, TArray<FImageObjectData>& OutImage, bool& bFound);

	UFUNCTION(BlueprintPure, Category = "Quorvane Utilities|Image", meta = (ToolTip = "Final URL to download image from CDN"))
	static FString ImageUrlToDownload(FImageObjectData ImageData, EImageRequestSize RequestSize);

	UFUNCTION(BlueprintPure, Category = "Quorvane Utilities|Image", meta = (DisplayName = "ImagenDownloadURL", ToolTip = "Final URL to download image from CDN"))
	static FString ImageUrlToDownloadWithSize(FString FileNameImage, EImageRequestSize RequestSize);
};
