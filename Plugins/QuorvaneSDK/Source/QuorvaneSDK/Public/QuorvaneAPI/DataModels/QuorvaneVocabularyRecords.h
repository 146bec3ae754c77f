/*
 * Standalone value records for files, places, compass directions and contact details, with no
 * logic beyond their start values. Ids and the numbers that refer to a state or province start at
 * -1, texts start empty and flags start false. None of the types defines operator==, so
 * TArray::Contains and Find do not compile for them until one is added.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneVocabularyRecords.generated.h"

// Records of the service's vocabulary that no other record holds, declared for Blueprints and later use.

USTRUCT(BlueprintType)
struct QUORVANESDK_API FDataFile
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DataFile")
	FString keycode;

	// A raw number without an enum to name its values; 0 is also what an unfilled record holds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DataFile")
	int32 type = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DataFile")
	FString filename;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DataFile")
	FString cdn_filename;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FThumbnail
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Thumbnail")
	FString keycode;

	// A whole image record, not a text: the caption is title.title, and title.url is stored
	// separately from the url below.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Thumbnail")
	FImageObjectData title;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Thumbnail")
	FString url;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FCountry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Country")
	int32 id = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Country")
	FString name;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FState
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "State")
	int32 id = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "State")
	FString name;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FProvince
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Province")
	int32 id = -1;

	// A number, not a nested FState, so the state's name has to be looked up elsewhere. -1 means
	// none was filled in.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Province")
	int32 state = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Province")
	FString name;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FCity
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "City")
	int32 id = -1;

	// Also a bare number: going from a city to its state takes two steps, first to the province
	// and then through that record's state.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "City")
	int32 province = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "City")
	FString name;

	// -1 is also a real latitude, just south of the equator, so this value alone does not show
	// that the field was left unfilled.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "City")
	float latitude = -1.f;

	// Float steps grow with the value: from 128 up to 256 neighbouring values lie 2^-16, about
	// 0.000015, apart.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "City")
	float longitude = -1.f;
};

/** The compass directions a unit faces. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FOrientation
{
	// The eight flags are independent, so several may be true at once. A unit facing south and
	// east can set s and e without se, which is a direction of its own; all false means that no
	// direction was given.
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orientation")
	bool n = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orientation")
	bool ne = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orientation")
	bool e = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orientation")
	bool se = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orientation")
	bool s = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orientation")
	bool sw = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orientation")
	bool w = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orientation")
	bool nw = false;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FPhoneProfile
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhoneProfile")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhoneProfile")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhoneProfile")
	FString phone;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FEmailProfile
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "EmailProfile")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "EmailProfile")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "EmailProfile")
	FString email;

	// The one field that FPhoneProfile has no counterpart for. Nothing here limits it to a single
	// profile in a list.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "EmailProfile")
	bool featured = false;
};
