#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "QuorvaneConfiguratorRecords.generated.h"

/** One choosable product of a configurator group. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneConfigProduct
{
	GENERATED_BODY()

	/** The ids are what a saved selection holds. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigProduct")
	int32 id = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigProduct")
	FString name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigProduct")
	FString description;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigProduct")
	float price = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigProduct")
	FImageObjectData thumbnail;

	/** The unit's current choice in its group. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigProduct")
	bool isSelected = false;

	/** Same id, or else same name ignoring case. */
	bool operator==(const FQuorvaneConfigProduct& Other) const;
	bool operator!=(const FQuorvaneConfigProduct& Other) const { return !(*this == Other); }

	bool IsValid() const { return !name.IsEmpty(); }

	bool HasDiff(const FQuorvaneConfigProduct& Other) const;
};

/** A group of alternative products. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneConfigGroup
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigGroup")
	int32 id = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigGroup")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigGroup")
	TArray<FQuorvaneConfigProduct> products;

	/** Id and display name only; the products are not compared. */
	bool HasDiff(const FQuorvaneConfigGroup& Other) const;
};

/** A room of a unit. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneConfigRoom
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigRoom")
	int32 id = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigRoom")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigRoom")
	TArray<FQuorvaneConfigGroup> groups;

	/** Id and display name only; the groups are not compared. */
	bool HasDiff(const FQuorvaneConfigRoom& Other) const;
};

/** The configurator tree of one unit. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneConfigUnit
{
	GENERATED_BODY()

	FQuorvaneConfigUnit() = default;
	explicit FQuorvaneConfigUnit(const TArray<FQuorvaneConfigRoom>& InRooms);
	FQuorvaneConfigUnit(const FString& InOwner, const TArray<FQuorvaneConfigRoom>& InRooms);

	/** Keycode of the unit that owns the tree. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigUnit")
	FString ConfigtorOwner;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfigUnit")
	TArray<FQuorvaneConfigRoom> ConfigtorRooms;

	/** Every product, rooms then groups then products, in array order. */
	void ForEachProductItems(TFunctionRef<void(const FQuorvaneConfigProduct&)> Callback) const;
};

/** One configurator of a unit group and the homes it applies to. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneConfiguratorUnitGroup
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "ConfiguratorUnitGroup")
	FString keycode;

	UPROPERTY(BlueprintReadWrite, Category = "ConfiguratorUnitGroup")
	TArray<FUnitData> homes;

	UPROPERTY(BlueprintReadWrite, Category = "ConfiguratorUnitGroup")
	FString name;

	UPROPERTY(BlueprintReadWrite, Category = "ConfiguratorUnitGroup")
	bool isPublic = false;

	UPROPERTY(BlueprintReadWrite, Category = "ConfiguratorUnitGroup")
	bool isLocked = false;

	/** Whether one of the homes has the unit's keycode. */
	bool IsValidUnitForConfigurator(const FUnitData& Unit) const;

	/** The first home with a keycode; the default unit record when none has one. */
	FUnitData GetValidUnitData() const;

	/** Name, flags and the homes' keycodes by position; the configurator's own keycode is not compared. */
	bool HasDiff(const FQuorvaneConfiguratorUnitGroup& Other) const;
};

/** The configurator tree of a unit, as rooms. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultConfigurator : public FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultConfigurator")
	TArray<FQuorvaneConfigRoom> data;
};

/** The configurators of a unit group. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FResultConfiguratorUnitGroup : public FResultDataCommon
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ResultConfiguratorUnitGroup")
	TArray<FQuorvaneConfiguratorUnitGroup> data;
};

/** Readers of the configurator replies whose shape differs from the records. */
UCLASS()
class QUORVANESDK_API UQuorvaneConfiguratorModels : public UObject
{
	GENERATED_BODY()

public:
	/**
	 * The rooms of a configurator tree reply's content. Elements that are not objects, and rooms or groups
	 * without an "instance" object, are skipped; no "data" gives no rooms.
	 */
	static TArray<FQuorvaneConfigRoom> ParseConfiguratorFromResponse(TSharedPtr<FJsonObject> Content);

	/** The product ids of a selection reply's content, truncated, first occurrence kept, non-numbers skipped. */
	static TArray<int32> ParseConfiguratorSelectionFromResponse(TSharedPtr<FJsonObject> Content);
};
