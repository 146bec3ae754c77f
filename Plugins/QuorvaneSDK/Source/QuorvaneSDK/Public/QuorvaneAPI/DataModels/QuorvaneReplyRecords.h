#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "QuorvaneAPI/DataModels/QuorvaneCompanyRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneLoginInfo.h"
#include "QuorvaneAPI/DataModels/QuorvaneProjectRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUserRecords.h"
#include "QuorvaneAPI/QuorvaneFilterPetitions.h"
#include "QuorvaneReplyRecords.generated.h"

/** The counters every list reply carries beside its "data" array. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultData")
	int32 results = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultData")
	FFilterPaginationResult pagination;
};

/** The company of a unit group. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultCompany : public FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultCompany")
	TArray<FCompanyData> data;
};

/** The data of one project: one entry per unit group. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultProjectData : public FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultProjectData")
	TArray<FProjectData> data;

	/**
	 * Reads "data" element by element, so one element whose values do not fit keeps its defaults there
	 * without losing the elements after it; elements that are not objects are skipped. The counters are
	 * not read and stay at -1.
	 */
	static FResultProjectData ParseProjectDataList(TSharedPtr<FJsonObject> JsonObject);
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultUnit : public FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultUnit")
	TArray<FUnitData> data;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultUnitGroup : public FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultUnitGroup")
	TArray<FUnitGroupData> data;
};

/** The projects of the signed-in user. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultUserProjects : public FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultUserProjects")
	TArray<FProject> data;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultLoginData
{
	GENERATED_BODY()

	/** The session token of the signed-in user. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultLoginData")
	FString token;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultLoginData")
	FLoginInfo user;
};

/** The login reply holds one object under "data", not a list. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultLogin
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultLogin")
	FResultLoginData data;
};

/** The favourites of a user; nothing fills it yet. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultUserFavorites : public FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultUserFavorites")
	TArray<FQuorvaneUserFavorites> data;
};
