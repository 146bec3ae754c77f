#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/Json/QuorvaneJsonValue.h"
#include "UObject/Object.h"
#include "QuorvaneFilterPetitions.generated.h"

/** The unit or unit-group property a list is sorted by; the enumerator name, less "EFOP", is the body key. */
UENUM(BlueprintType)
enum class EFilterOrderByParam : uint8
{
	EFOP_id = 0 UMETA(DisplayName = "By Id"),
	EFOP_name = 1 UMETA(DisplayName = "By Name"),
	EFOP_company = 2 UMETA(DisplayName = "By Unit Type (Promotion)"),
	EFOP_price = 3 UMETA(DisplayName = "By Price (Unit)"),
	EFOP_area_built = 4 UMETA(DisplayName = "By Area Built (Unit)"),
	EFOP_area_useful = 5 UMETA(DisplayName = "By Area Useful (Unit)"),
	EFOP_rooms = 6 UMETA(DisplayName = "By Rooms (Unit)"),
	EFOP_bathrooms = 7 UMETA(DisplayName = "By Bathrooms (Unit)"),
	EFOP_availability = 8 UMETA(DisplayName = "By Availability (Unit)"),
	EFOP_area_common = 9 UMETA(DisplayName = "By Area Common (Unit)"),
	EFOP_area_terrace = 10 UMETA(DisplayName = "By Area Terrace (Unit)"),
	EFOP_floor = 11 UMETA(DisplayName = "By Floor (Unit)"),
	EFOP_home_type = 12 UMETA(DisplayName = "By Home Type (Unit)"),
};

/** The enumerator name is the value the service reads. */
UENUM(BlueprintType)
enum class EFilterOrderDirection : uint8
{
	asc = 0 UMETA(DisplayName = "Ascendent"),
	desc = 1 UMETA(DisplayName = "Descendent"),
};

/** The "pagination" block a list request sends; field names are the body keys. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FFilterPaginationBuilder
{
	GENERATED_BODY()

	FFilterPaginationBuilder() = default;
	FFilterPaginationBuilder(bool bInEnabled, int32 InResultsPerPage, int32 InPage)
		: enabled(bInEnabled)
		, results_per_page(InResultsPerPage)
		, page(InPage)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilterPage")
	bool enabled = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilterPage")
	int32 results_per_page = 25;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilterPage")
	int32 page = 1;
};

/** The "pagination" counters a list reply carries. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FFilterPaginationResult
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilterPage")
	int32 results_per_page = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilterPage")
	int32 page = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FilterPage")
	int32 page_limit = -1;

	/** A reply without counters keeps the -1 defaults. */
	bool HasPagination() const { return results_per_page >= 0; }
};

/** Top-level entries that a builder copies into its request body. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneFilterPetition : public UObject
{
	GENERATED_BODY()

public:
	/** Adds the entry, replacing the value of a key already present. */
	UFUNCTION()
	void AddParameter(const FString& InKey, UQuorvaneJsonValue* InJsonValue);

	TMap<FString, UQuorvaneJsonValue*> GetFilterMapValues() const { return FilterMap; }

protected:
	UPROPERTY()
	TMap<FString, UQuorvaneJsonValue*> FilterMap;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UFilterCustomParam : public UQuorvaneFilterPetition
{
	GENERATED_BODY()

public:
	/** Key with a JSON string value. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Filters", meta = (DisplayName = "FilterCustom"))
	static UFilterCustomParam* ConstructFilterCustom(FString Key, FString Value);
};

UCLASS(BlueprintType)
class QUORVANESDK_API UFilterKeycodeList : public UQuorvaneFilterPetition
{
	GENERATED_BODY()

public:
	/** ParamName with an array of the keycodes, in order. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Filters", meta = (DisplayName = "FilterKeycodeList", HidePin = "ParamName"))
	static UFilterKeycodeList* ConstructFilterKeycodeList(TArray<FString> Keycodes, FString ParamName = TEXT("keycodes"));

	/** As the string list; the empty name is sent as "None". */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Filters", meta = (DisplayName = "FilterKeycodeList", HidePin = "ParamName"))
	static UFilterKeycodeList* ConstructFilterKeycodeFList(TArray<FName> Keycodes, FString ParamName = TEXT("keycodes"));
};

UCLASS(BlueprintType)
class QUORVANESDK_API UFilterOrderByProperty : public UQuorvaneFilterPetition
{
	GENERATED_BODY()

public:
	/** One entry: the property's enumerator name without "EFOP" (so "_price"), holding "asc" or "desc". */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Filters", meta = (DisplayName = "FilterOrderByProperty"))
	static UFilterOrderByProperty* ConstructFilterOrderByProperty(EFilterOrderByParam OrderBy, EFilterOrderDirection OrderDir);
};

UCLASS(BlueprintType)
class QUORVANESDK_API UFilterPagination : public UQuorvaneFilterPetition
{
	GENERATED_BODY()

public:
	/** "pagination" with the block; sent also when not applied, as "enabled" false. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|Filters", meta = (DisplayName = "FilterPagination", AdvancedDisplay = "ApplyPagination"))
	static UFilterPagination* ConstructFilterPagination(int32 Page = 1, int32 ResultsPerPage = 25, bool ApplyPagination = true);
};
