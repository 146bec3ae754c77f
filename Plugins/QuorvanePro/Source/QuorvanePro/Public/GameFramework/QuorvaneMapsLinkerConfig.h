/*
 * Describes the levels offered as travel targets, as data that designers fill in and Blueprints
 * read. A data asset holds an array of entries, and each entry joins an id and display data to a
 * soft reference to its level. Both queries take a container of map-type tags and return arrays by
 * value, so changing a returned entry leaves the asset's own list untouched.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"
#include "QuorvaneMapsLinkerConfig.generated.h"

class UWorld;

/* FMapLinkerEntry does not store this enum: it carries its kind as a gameplay tag in MapType. */
UENUM(BlueprintType)
enum class EMapLinkerType : uint8
{
	EMLT_Neutral = 0 UMETA(DisplayName = "Neutral Map"),
	EMLT_Exterior = 1 UMETA(DisplayName = "Exterior Map"),
	EMLT_Interior = 2 UMETA(DisplayName = "Interior Map"),
};

/** One level the visitor can travel to. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FMapLinkerEntry
{
	GENERATED_BODY()

	FMapLinkerEntry();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MapLinkerEntry", meta = (ToolTip = "Entry Id to be use into code"))
	FName Id;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MapLinkerEntry", meta = (ToolTip = "Optional name to be set in order to fix the real name"))
	FText DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MapLinkerEntry", meta = (ToolTip = "Specifies if it has to be exposed in the list. It is intended as decorative in lists"))
	bool Visible = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MapsLinkerConfig", meta = (ToolTip = "Map type to find a specific order"))
	FGameplayTag MapType;

	/* An entry that nobody edits keeps -1, which compares lower than an explicit 0: the values 2,
	   -1 and 0 rank as -1, 0, 2 in ascending order. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MapsLinkerConfig", meta = (ToolTip = "Importance of those on the map for when ordered"))
	int32 ImportanceOrder = -1;

	/* Being soft, the reference keeps only the level's path, so loading the config does not load
	   the levels it lists. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MapLinkerEntry", meta = (ToolTip = "Soft reference of level. NOTE: Remember include level into package list"))
	TSoftObjectPtr<UWorld> MapReference;
};

/** The levels reachable from a level, listed for menus and opened by id. */
UCLASS(BlueprintType)
class QUORVANEPRO_API UQuorvaneMapsLinkerConfig : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MapsLinkerConfig", meta = (ToolTip = "Alias to search this configuration"))
	FGameplayTag AliasConfiguration;

	/* The array itself does not enforce unique ids, so two entries may carry the same Id. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MapsLinkerConfig", meta = (ToolTip = "List of all map links entries"))
	TArray<FMapLinkerEntry> MapsList;

	/** Returns all map linkers entries */
	UFUNCTION(BlueprintCallable, Category = "MapsLinkerConfig")
	TArray<FMapLinkerEntry> GetAllMapEntryType(FGameplayTagContainer InMapType);

	/** Returns all map linkers ordered by ImportanceOrder */
	UFUNCTION(BlueprintCallable, Category = "MapsLinkerConfig")
	TArray<FMapLinkerEntry> GetAllMapEntryTypesSorted(FGameplayTagContainer InMapType);
};
