#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "UObject/Object.h"
#include "UnitFilters.generated.h"

/** How a filter takes part in a filtering pass. */
UENUM(BlueprintType)
enum class EUnitFilterPassType : uint8
{
	/** Every such filter must pass. */
	EHFPT_Explicid UMETA(DisplayName = "Explicid"),
	/** A unit that passes any such filter is dropped. */
	EHFPT_Exclude UMETA(DisplayName = "Exclude"),
	/** A unit that passes any such filter stays, whatever the others say. */
	EHFPT_Include UMETA(DisplayName = "Include"),
};

/** Every filterable property of a unit record. */
UENUM(BlueprintType)
enum class EUnitPropertyFilter : uint8
{
	EHPF_Keycode UMETA(DisplayName = "(str) Keycode"),
	EHPF_Availability UMETA(DisplayName = "Availability"),
	EHPF_Displayname UMETA(DisplayName = "(str) DisplayName"),
	EHPF_Reference UMETA(DisplayName = "(str) Reference"),
	EHPF_Price UMETA(DisplayName = "(float) Price"),
	EHPF_Rooms UMETA(DisplayName = "(int) Rooms"),
	EHPF_Bathrooms UMETA(DisplayName = "(int) Bathrooms"),
	EHPF_DateReservation UMETA(DisplayName = "(str) Date Reservation"),
	EHPF_DateSold UMETA(DisplayName = "(str) Date Sold"),
	EHPF_Phase UMETA(DisplayName = "(str) Phase"),
	EHPF_Area UMETA(DisplayName = "(float) Area"),
	EHPF_AreaBuilt UMETA(DisplayName = "(float) Area Built"),
	EHPF_AreaUseful UMETA(DisplayName = "(float) Area UseFul"),
	EHPF_AreaCommon UMETA(DisplayName = "(float) Area Common"),
	EHPF_AreaTerrace UMETA(DisplayName = "(float) Area Terrace"),
	EHPF_ExternalId UMETA(DisplayName = "(str) External ID"),
	EHPF_VolumeId UMETA(DisplayName = "(int) VolumenId"),
	EHPF_Building UMETA(DisplayName = "(str) Building"),
	EHPF_Staircase UMETA(DisplayName = "(str) Staircase"),
	EHPF_Floor UMETA(DisplayName = "(int) Floor"),
	EHPF_FloorLetter UMETA(DisplayName = "(str) Floor Letter"),
	EHPF_Normalied UMETA(DisplayName = "(str) Normalized"),
	EHPF_HomeType UMETA(DisplayName = "Home Type"),
};

/** The numeric properties a range filter can test. */
UENUM(BlueprintType)
enum class EUnitPropertyNumberFilter : uint8
{
	EHPNF_Price UMETA(DisplayName = "Price"),
	EHPNF_Rooms UMETA(DisplayName = "Rooms"),
	EHPNF_Bathrooms UMETA(DisplayName = "Bathrooms"),
	EHPNF_Floor UMETA(DisplayName = "Floor"),
	EHPNF_Area UMETA(DisplayName = "Area"),
	EHPNF_AreaBuilt UMETA(DisplayName = "Area Built"),
	EHPNF_AreaUseful UMETA(DisplayName = "Area UseFul"),
	EHPNF_AreaCommon UMETA(DisplayName = "Area Common"),
	EHPNF_AreaTerrace UMETA(DisplayName = "Area Terrace"),
	EHPNF_VolumeId UMETA(DisplayName = "VolumenId"),
};

/** The text properties a match filter can test. */
UENUM(BlueprintType)
enum class EUnitPropertyStringFilter : uint8
{
	EHPSF_Keycode UMETA(DisplayName = "Keycode"),
	EHPSF_Displayname UMETA(DisplayName = "DisplayName"),
	EHPSF_Reference UMETA(DisplayName = "Reference"),
	EHPSF_DateReservation UMETA(DisplayName = "Date Reservation"),
	EHPSF_DateSold UMETA(DisplayName = "Date Sold"),
	EHPSF_Phase UMETA(DisplayName = "Phase"),
	EHPSF_ExternalId UMETA(DisplayName = "External ID"),
	EHPSF_Building UMETA(DisplayName = "Building"),
	EHPSF_Staircase UMETA(DisplayName = "Staircase"),
	EHPSF_FloorLetter UMETA(DisplayName = "FloorLetter"),
	EHPSF_Normalized UMETA(DisplayName = "Normalized"),
};

/** The enumerated properties a specific filter can test. */
UENUM(BlueprintType)
enum class EUnitPropertySpecificFilter : uint8
{
	EHPSpF_Availability UMETA(DisplayName = "Availability"),
	EHPSpF_HomeType UMETA(DisplayName = "UnitType"),
};

class UFilterNumber;
class UFilterSpecific;
class UUnitFilterString;

/** Whether one unit passes a criterion, and how the criterion combines with others. */
UCLASS(BlueprintType, Transient)
class QUORVANEPRO_API UUnitFilter : public UObject
{
	GENERATED_BODY()

public:
	/** Whether the unit passes; a filter of no kind passes nothing. */
	virtual bool HasPassFilter(const FUnitData& UnitData) const { return false; }
	/** The units that pass, in input order. */
	virtual TArray<FUnitData> FilterUnitData(const TArray<FUnitData>& InUnitData);
	/** The units that do not pass, in input order. */
	virtual TArray<FUnitData> ExcludeFromUnitData(const TArray<FUnitData>& InUnitData);

	/** A range filter on a numeric property; both bounds are inclusive. */
	UFUNCTION(BlueprintPure, Category = "UnitFilter|Filters")
	static UFilterNumber* FilterNumberRange(EUnitPropertyNumberFilter InProperty, EUnitFilterPassType FilterPassType, float InMin = -1.f,
		float InMax = 100000000.f, bool bEnableFilter = true);

	/** A filter that passes units whose text property equals InString, ignoring case. */
	UFUNCTION(BlueprintPure, Category = "UnitFilter|Filters")
	static UUnitFilterString* FilterMatchString(EUnitPropertyStringFilter InProperty, const FString& InString, EUnitFilterPassType FilterPassType,
		bool bEnableFilter = true);

	/** A filter on availability or home type; EnumByte is the value of the chosen enumeration. */
	UFUNCTION(BlueprintPure, Category = "UnitFilter|Filters")
	static UFilterSpecific* FilterEnum(EUnitPropertySpecificFilter Enum, uint8 EnumByte, EUnitFilterPassType FilterType, bool bEnableFilter = true);

	int32 PassType = static_cast<int32>(EUnitFilterPassType::EHFPT_Explicid);
	bool bEnableFilter = true;

	EUnitFilterPassType GetPassType() const { return static_cast<EUnitFilterPassType>(PassType); }

protected:
	/** Splits the units by HasPassFilter; a disabled filter keeps them all on both sides. */
	TArray<FUnitData> SelectUnits(const TArray<FUnitData>& InUnitData, bool bPassing) const;
};

/** Passes units whose numeric property lies in [Min, Max]. */
UCLASS(Transient, NotBlueprintable)
class QUORVANEPRO_API UFilterNumber : public UUnitFilter
{
	GENERATED_BODY()

public:
	virtual bool HasPassFilter(const FUnitData& UnitData) const override;
	virtual TArray<FUnitData> FilterUnitData(const TArray<FUnitData>& InUnitData) override;
	virtual TArray<FUnitData> ExcludeFromUnitData(const TArray<FUnitData>& InUnitData) override;

	bool IsValueInRange(float Value) const { return Min <= Value && Value <= Max; }
	/** The general property of a numeric one; bIsFloat tells whether its value is read as float or as int32. */
	static EUnitPropertyFilter ConvertPropNumberToPropFilter(EUnitPropertyNumberFilter InProperty, bool& bIsFloat);

	int32 Property = static_cast<int32>(EUnitPropertyNumberFilter::EHPNF_Price);
	float Min = 0.f;
	float Max = 0.f;
};

/** Passes units whose text property equals MatchString, ignoring case. */
UCLASS(Transient)
class QUORVANEPRO_API UUnitFilterString : public UUnitFilter
{
	GENERATED_BODY()

public:
	virtual bool HasPassFilter(const FUnitData& UnitData) const override;
	virtual TArray<FUnitData> FilterUnitData(const TArray<FUnitData>& InUnitData) override;
	virtual TArray<FUnitData> ExcludeFromUnitData(const TArray<FUnitData>& InUnitData) override;

	bool CompareString(const FString& Value) const { return Value.Equals(MatchString, ESearchCase::IgnoreCase); }
	static EUnitPropertyFilter ConvertPropStringToPropFilter(EUnitPropertyStringFilter InProperty);

	int32 Property = static_cast<int32>(EUnitPropertyStringFilter::EHPSF_Keycode);
	FString MatchString;
};

/** Passes units whose availability or home type equals the chosen value. */
UCLASS(Transient)
class QUORVANEPRO_API UFilterSpecific : public UUnitFilter
{
	GENERATED_BODY()

public:
	virtual bool HasPassFilter(const FUnitData& UnitData) const override;
	virtual TArray<FUnitData> FilterUnitData(const TArray<FUnitData>& InUnitData) override;
	virtual TArray<FUnitData> ExcludeFromUnitData(const TArray<FUnitData>& InUnitData) override;

	int32 Property = static_cast<int32>(EUnitPropertySpecificFilter::EHPSpF_Availability);
	int32 AvailabilityValue = 0;
	int32 HomeTypeValue = 0;
};

/** The paths of the unit record's filterable properties and the readers that follow them. */
UCLASS(NotPlaceable, NotBlueprintable)
class QUORVANEPRO_API UUnitFilterUtils : public UObject
{
	GENERATED_BODY()

public:
	/** The property's path in FUnitData ("homeAddress.floor"); "None" for a value out of the table. */
	static FString GetUnitPropertyParse(EUnitPropertyFilter Property);

	/**
	 * The value at the property's path, read as the reader's kind. False when the path names no field of that kind
	 * (an unknown name, a tail the nested record lacks, a field of another type); the value is then left as it was.
	 */
	static bool TryGetUnitPropertyInt(const FUnitData& UnitData, EUnitPropertyFilter Property, int32& OutValue);
	static bool TryGetUnitPropertyFloat(const FUnitData& UnitData, EUnitPropertyFilter Property, bool bIsFloat, float& OutValue);
	static bool TryGetUnitPropertyString(const FUnitData& UnitData, EUnitPropertyFilter Property, FString& OutValue);

	/** The readers above, with 0 or an empty text where nothing could be read. */
	static int32 GetUnitPropertyInt(const FUnitData& UnitData, EUnitPropertyFilter Property);
	static float GetUnitPropertyFloat(const FUnitData& UnitData, EUnitPropertyFilter Property, bool bIsFloat);
	static FString GetUnitPropertyString(const FUnitData& UnitData, EUnitPropertyFilter Property);
};
