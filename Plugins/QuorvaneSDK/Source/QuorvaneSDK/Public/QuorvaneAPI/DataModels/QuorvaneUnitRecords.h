/*
 * Plain value records for a unit and the things listed with it, built from the bottom up: the two
 * enums, then garages, box rooms and the two summaries, then the full unit that holds most of
 * them. A unit and its group point at each other through short summaries, FUnitInfo inside the
 * group and FUnitGroupInfo inside the unit, because QuorvaneUnitGroupRecords.h includes this
 * header and an include back would be circular. Equality answers "is this the same item", while
 * HasDiff on the unit answers "did its content change". The records own their contents by value,
 * so copying a unit copies its lists too.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneTagContainer.h"
#include "QuorvaneUnitRecords.generated.h"

/** Commercial state of a unit, garage or box room; the service sends the number or the enumerator's name. */
UENUM(BlueprintType)
enum class EAvailabilityState : uint8
{
	/* Numbering is implicit from 0: Null 0, Available 1, Reserved 2, Sold 3. As the service may
	   send the number, a new state belongs at the end; one inserted in the middle would shift the
	   meaning of the numbers after it. Hidden keeps this start value out of the editor's pick
	   lists. */
	EAS_Null UMETA(Hidden),
	EAS_Available UMETA(DisplayName = "Available"),
	EAS_Reserved UMETA(DisplayName = "Reserved"),
	EAS_Sold UMETA(DisplayName = "Sold"),
};

/* The values run from 0 to 8 in the order written. Identifiers cannot contain a dot, so the family
   and form, as in "Flat.Duplex", are spelled out in the display name only. */
UENUM(BlueprintType)
enum class EUnitBuildingType : uint8
{
	EHT_NONE UMETA(Hidden),
	EHT_Flat_Flat UMETA(DisplayName = "Flat.Flat"),
	EHT_Flat_GroundFloor UMETA(DisplayName = "Flat.GroundFloor"),
	EHT_Flat_Duplex UMETA(DisplayName = "Flat.Duplex"),
	EHT_Flat_Loft UMETA(DisplayName = "Flat.Loft"),
	EHT_Flat_Penthouse UMETA(DisplayName = "Flat.Penthouse"),
	EHT_House_House UMETA(DisplayName = "House.House"),
	EHT_House_SemiDettached UMETA(DisplayName = "House.Semi-Deattached"),
	EHT_House_Terraced UMETA(DisplayName = "House.Terraced"),
};

/** A garage sold with a unit or a unit group. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FGarage
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	FString reference;

	/* A float keeps about seven significant digits. Between 131072 and 262144 it moves in steps of
	   1/64, so 250000.10 is held as 250000.09375; compare prices with a tolerance and do not
	   expect exact cents. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	float price = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	bool freeSale = false;

	/* Starts at 0, so an unfilled garage reads the same as one on floor 0, whereas FAddress::floor
	   starts at -56. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	int32 floor = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	float areaBuilt = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	float areaUseful = 0.f;

	/* Kept as the text that was received; this record neither parses it nor checks its format.
	   Empty until filled, as is dateSold. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	FString dateReservation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	FString dateSold;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	FString externalId;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Garage")
	EAvailabilityState availability = EAvailabilityState::EAS_Null;
};

/** A box room sold with a unit or a unit group; unlike a garage it has no external id, and useful area comes first. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FBoxRoom
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	FString reference;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	float price = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	bool freeSale = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	int32 floor = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	float areaUseful = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	float areaBuilt = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	FString dateReservation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	FString dateSold;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "BoxRoom")
	EAvailabilityState availability = EAvailabilityState::EAS_Null;
};

/** A unit as summarised inside its unit group. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FUnitInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitInfo")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitInfo")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitInfo")
	FString reference;

	/** Keycode and display name; the reference is not compared. */
	bool operator==(const FUnitInfo& Other) const;
	/* Defined through ==, so a changed reference alone does not make two summaries unequal either. */
	bool operator!=(const FUnitInfo& Other) const { return !(*this == Other); }
};

/** The unit group as summarised inside one of its units. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FUnitGroupInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupInfo")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupInfo")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupInfo")
	FString slug;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupInfo")
	FImageObjectData logo;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupInfo")
	FAddress address;

	/* Starts false, so a summary that was never filled counts as not enabled. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupInfo")
	bool enabled = false;

	/** The keycode alone identifies the group. */
	bool operator==(const FUnitGroupInfo& Other) const;
	bool operator!=(const FUnitGroupInfo& Other) const { return !(*this == Other); }
};

/** One unit (home) as the service delivers it. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FUnitData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FString keycode;

	/* A copy owned by this unit, not a link to the group: units of one group each carry their own,
	   and a later change to an FUnitGroupData does not reach it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FUnitGroupInfo homeGroup;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	EAvailabilityState availability = EAvailabilityState::EAS_Null;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	TArray<FImageObjectData> images;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FString reference;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	float price = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	int32 rooms = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	int32 bathrooms = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FString dateReservation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FString dateSold;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FString phase;

	/* Stored independently of the four area fields below; nothing in the record derives one from
	   another or checks that they add up. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	float area = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	float areaBuilt = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	float areaUseful = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	float areaCommon = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	float areaTerrace = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FString externalId;

	/** The unit volume of the level that shows this unit. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	int32 volumeId = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FTagContainer tags;

	/* Its floor starts at -56, so a unit without an address does not appear to be on the ground
	   floor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FAddress homeAddress;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	EUnitBuildingType homeType = EUnitBuildingType::EHT_NONE;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	TArray<FGarage> garages;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	TArray<FBoxRoom> boxrooms;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FString description;

	/* Nested plain values, unlike the object wrappers in FUnitGroupData::files. A unit therefore
	   holds no UObject references, and UQuorvaneUnitHandler can keep one in an unreflected member
	   without reporting anything to the garbage collector. Adding an object pointer to this record
	   would end that. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitData")
	FFiles files;

	/** The keycode alone identifies the unit. */
	bool operator==(const FUnitData& Other) const;
	/* Two copies of one unit priced 200000 and 210000 are not unequal here, because only the
	   keycode counts. Use HasDiff to detect changed content. */
	bool operator!=(const FUnitData& Other) const { return !(*this == Other); }

	/* Looser than UQuorvaneUnitHandler::IsValidInfo, which also needs a display name: a unit with
	   only a keycode passes here and fails there. */
	bool IsValid() const { return !keycode.IsEmpty(); }

	/**
	 * Whether a newly received copy changes what a visitor sees. Garages, box rooms, files and the unit
	 * group's fields other than its keycode are not compared.
	 */
	bool HasDiff(const FUnitData& Other) const;
};
