#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneTagContainer.h"
#include "QuorvaneSharedRecords.generated.h"

/** A postal address as the service sends it. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FAddress
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Address")
	FString building;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Address")
	FString staircase;

	// Not 0: the ground floor is a real floor, so "no floor given" needs a value of its own.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Address")
	int32 floor = -56;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Address")
	FString floorLetter;

	/** The whole address as one normalised text. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Address")
	FString normalized;

	bool operator==(const FAddress& Other) const;
	bool operator!=(const FAddress& Other) const { return !(*this == Other); }
};

/** An image of the service's CDN. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FImageObjectData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageObjectData")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageObjectData")
	FString url;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageObjectData")
	FString title;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageObjectData")
	FString alt;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageObjectData")
	FTagContainer tags;

	/** Keycode, URL, title and alt text; the tags are not compared. */
	bool operator==(const FImageObjectData& Other) const;
	bool operator!=(const FImageObjectData& Other) const { return !(*this == Other); }
};

/** One PDF document of a unit. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FFilesPDFData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilesPDFData")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilesPDFData")
	FString name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilesPDFData")
	FString extension;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilesPDFData")
	FString contentType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilesPDFData")
	FString url;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilesPDFData")
	FString pdf2images_callback;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilesPDFData")
	TArray<FImageObjectData> pdf_images;
};

/** The PDF documents of a unit. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FFiles
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Files")
	TArray<FFilesPDFData> pdfs;
};
