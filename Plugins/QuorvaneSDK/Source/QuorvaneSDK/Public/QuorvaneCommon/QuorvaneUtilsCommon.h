#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "JsonObjectConverter.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "QuorvaneUtilsCommon.generated.h"

/** Helpers for CDN image URLs and log files. */
UCLASS()
class QUORVANESDK_API UQuorvaneUtilsCommon : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUtilsCommon")
	static FString AppendImageSize(const FString& ImageURL, EImageRequestSize SizeImage);

	/** The CDN URL of an image file of the service in the given size. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUtilsCommon")
	static FString GetImageCdnURL(const FString& ImageFile, EImageRequestSize SizeImage);

	/** "?" followed by the size word; empty for a value outside the known sizes. */
	static FString GetImageSizeExtension(EImageRequestSize SizeImage);

	/**
	 * Appends each line followed by the platform line terminator to Directory/FileName, as UTF-8. A log can hold personal
	 * data: the file, and any folder made for it, can be read by its owner only.
	 */
	static bool AppendStringToFileLog(const TArray<FString>& Lines, const FString& FileName, const FString& Directory);

	static bool FileExist(const FString& FileName, const FString& Directory);

	/**
	 * A record filled from a reply's content object, keys matched ignoring case. Values that do not fit
	 * leave the record as far as the conversion got, with defaults elsewhere; no object gives the defaults.
	 */
	template <typename RecordType>
	static RecordType ToDataStruct(const TSharedPtr<FJsonObject>& JsonObject)
	{
		RecordType Record;
		if (JsonObject.IsValid())
		{
			FJsonObjectConverter::JsonObjectToUStruct(JsonObject.ToSharedRef(), &Record);
		}
		return Record;
	}
};
