/*
 * Picks out a unit's 360 images by tag and builds image URLs for a requested size.
 */
#include "QuorvaneCommon/Media/QuorvaneApiUtilities.h"

#include "QuorvaneCommon/QuorvaneUtilsCommon.h"

void UQuorvaneApiUtilities::DoesUnitDataContain360Image(const FUnitData& UnitData, TArray<FImageObjectData>& OutImage, bool& bFound)
{
	// Matches are appended to OutImage without clearing it, and bFound reports whether it holds
	// anything afterwards, so pass it empty.
	for (const FImageObjectData& Image : UnitData.images)
	{
		if (Image.tags.items.ContainsByPredicate([](const FString& Item) { return Item.Equals(TEXT("360"), ESearchCase::IgnoreCase); }))
		{
			OutImage.Add(Image);
		}
	}
	bFound = OutImage.Num() > 0;
}

FString UQuorvaneApiUtilities::ImageUrlToDownload(FImageObjectData ImageData, EImageRequestSize RequestSize)
{
	return UQuorvaneUtilsCommon::AppendImageSize(ImageData.url, RequestSize);
}

FString UQuorvaneApiUtilities::ImageUrlToDownloadWithSize(FString FileNameImage, EImageRequestSize RequestSize)
{
	return UQuorvaneUtilsCommon::AppendImageSize(FileNameImage, RequestSize);
}
