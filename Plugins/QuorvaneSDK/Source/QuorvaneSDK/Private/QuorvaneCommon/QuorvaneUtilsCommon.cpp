/*
 * Stateless helpers of two kinds: some build image addresses by adding a size word to the file
 * name before the CDN route is applied, the others append to and look for files in a given
 * directory.
 */
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"

FString UQuorvaneUtilsCommon::AppendImageSize(const FString& ImageURL, EImageRequestSize SizeImage)
{
	return ImageURL + GetImageSizeExtension(SizeImage);
}

FString UQuorvaneUtilsCommon::GetImageCdnURL(const FString& ImageFile, EImageRequestSize SizeImage)
{
	return FRouteExtensionCommon::AppendRouteExtension(FRouteExtensionCommon::EEC_CDNImages, AppendImageSize(ImageFile, SizeImage));
}

FString UQuorvaneUtilsCommon::GetImageSizeExtension(EImageRequestSize SizeImage)
{
	// Indexed by the enum's numeric value, so the order must follow the enum: value 3 gives
	// "?medium". A value past the end adds nothing to the address.
	static const TCHAR* const Words[] = {TEXT(""), TEXT("extrasmall"), TEXT("small"), TEXT("medium"), TEXT("large"), TEXT("extralarge"), TEXT("fullhd")};
	const int32 Index = static_cast<int32>(SizeImage);
	if (Index < 0 || Index >= static_cast<int32>(UE_ARRAY_COUNT(Words)))
	{
		return FString();
	}
	return FString(TEXT("?")) + Words[Index];
}

// Earlier content of the file stays. Each element is written with a line terminator after it, so
// an element that itself contains a line break takes up several lines. The result is false when
// writing fails.
bool UQuorvaneUtilsCommon::AppendStringToFileLog(const TArray<FString>& Lines, const FString& FileName, const FString& Directory)
{
	const FString Path = FPaths::Combine(Directory, FileName);
	// One encoding for the whole file, whatever an entry holds, so that ordinary text tools can read it.
	return FFileHelper::SaveStringArrayToFile(Lines, *Path, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get(), FILEWRITE_Append | FILEWRITE_OwnerOnly);
}

// True for a file only; a directory of that name does not count.
bool UQuorvaneUtilsCommon::FileExist(const FString& FileName, const FString& Directory)
{
	return FPlatformFileManager::Get().GetPlatformFile().FileExists(*FPaths::Combine(Directory, FileName));
}
