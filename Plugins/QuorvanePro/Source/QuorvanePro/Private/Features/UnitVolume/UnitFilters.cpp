/*
 * Sifts unit records by number range, text match or enum value. Factories build a filter that
 * stores its property as a plain integer; HasPassFilter turns it back into an enum and tests one
 * unit, and SelectUnits collects the units on the wanted side of that test. Numbers and texts are
 * read by reflection: a property gives a path, the path a cached kind and byte offset, and the
 * getters refuse a kind that does not fit. A new property therefore needs a path and a place
 * inside the counted enum range.
 */
#include "Features/UnitVolume/UnitFilters.h"

#include "UObject/Package.h"
#include "UObject/UnrealType.h"

namespace
{
	/** Where a property path leads inside FUnitData, worked out once from the reflection data. */
	struct FUnitFieldLocation
	{
		enum class EKind : uint8 { None, Int, Float, String };

		EKind Kind = EKind::None;
		int32 Offset = 0;
	};

	// Resolves a path of one or two names to a kind and a byte offset from the start of FUnitData.
	// A name that is not found gives kind None, which the getters treat as unreadable, so a
	// misspelt path fails quietly instead of reading wrong memory.
	FUnitFieldLocation LocateField(const FString& Path)
	{
		FUnitFieldLocation Location;
		FString Head;
		FString Tail;
		// A path without a dot is not split, so the whole of it becomes Head and Tail stays empty.
		if (!Path.Split(TEXT("."), &Head, &Tail))
		{
			Head = Path;
		}
		// Field names are matched ignoring case: "displayName" names the field displayname.
		const FProperty* Field = FindFProperty<FProperty>(FUnitData::StaticStruct(), FName(*Head));
		if (Field == nullptr)
		{
			return Location;
		}
		int32 Offset = Field->GetOffset_ForInternal();
		// For a nested field the two offsets add up. With "homeAddress.floor", if homeAddress
		// began at byte 96 and floor lay 12 bytes into it, the result would be 108. A struct named
		// without an inner field has no single value to read and stays None.
		if (const FStructProperty* Nested = CastField<FStructProperty>(Field))
		{
			Field = Nested->Struct ? FindFProperty<FProperty>(Nested->Struct, FName(*Tail)) : nullptr;
			if (Field == nullptr || Tail.IsEmpty())
			{
				return Location;
			}
			Offset += Field->GetOffset_ForInternal();
		}
		// These are the only types the getters can read; a field of another type keeps kind None.
		if (CastField<FIntProperty>(Field))
		{
			Location.Kind = FUnitFieldLocation::EKind::Int;
		}
		else if (CastField<FFloatProperty>(Field))
		{
			Location.Kind = FUnitFieldLocation::EKind::Float;
		}
		else if (CastField<FStrProperty>(Field))
		{
			Location.Kind = FUnitFieldLocation::EKind::String;
		}
		Location.Offset = Offset;
		return Location;
	}

	// Counts the properties by the last enum entry, so EHPF_HomeType has to stay last and the
	// values have to run from 0 without gaps.
	constexpr int32 NumUnitProperties = static_cast<int32>(EUnitPropertyFilter::EHPF_HomeType) + 1;

	/** The field of each filterable property; the record's layout is fixed, so one look-up serves every unit. */
	const FUnitFieldLocation& GetFieldLocation(EUnitPropertyFilter Property)
	{
		// Built on first use, in enum order, so that a property's number is also its index in the
		// table.
		static const TArray<FUnitFieldLocation> Locations = []()
		{
			TArray<FUnitFieldLocation> Result;
			for (int32 Index = 0; Index < NumUnitProperties; ++Index)
			{
				Result.Add(LocateField(UUnitFilterUtils::GetUnitPropertyParse(static_cast<EUnitPropertyFilter>(Index))));
			}
			return Result;
		}();
		static const FUnitFieldLocation Nowhere;
		const int32 Index = static_cast<int32>(Property);
		// A number outside the enum, which a cast from a stored integer could produce, gets the
		// None location instead of an index past the table.
		return Index >= 0 && Index < NumUnitProperties ? Locations[Index] : Nowhere;
	}

	template <typename T>
	const T& ValueAt(const FUnitData& UnitData, const FUnitFieldLocation& Location)
	{
		// Reads raw memory without a check: T must be the exact type behind Location.Kind, so
		// callers compare the kind first. The reference points into UnitData and is valid only as
		// long as that record is.
		return *reinterpret_cast<const T*>(reinterpret_cast<const uint8*>(&UnitData) + Location.Offset);
	}
}

// Factories

UFilterNumber* UUnitFilter::FilterNumberRange(
	EUnitPropertyNumberFilter InProperty, EUnitFilterPassType FilterPassType, float InMin, float InMax, bool bEnableFilter)
{
	// The new filter lives in the transient package, which does not keep it alive: the caller has
	// to hold a reference the garbage collector can see. Min and Max are stored as given, without
	// being put in order.
	UFilterNumber* Filter = NewObject<UFilterNumber>(GetTransientPackage());
	Filter->Property = static_cast<int32>(InProperty);
	Filter->PassType = static_cast<int32>(FilterPassType);
	Filter->Min = InMin;
	Filter->Max = InMax;
	Filter->bEnableFilter = bEnableFilter;
	return Filter;
}

UUnitFilterString* UUnitFilter::FilterMatchString(
	EUnitPropertyStringFilter InProperty, const FString& InString, EUnitFilterPassType FilterPassType, bool bEnableFilter)
{
	UUnitFilterString* Filter = NewObject<UUnitFilterString>(GetTransientPackage());
	Filter->Property = static_cast<int32>(InProperty);
	Filter->MatchString = InString;
	Filter->PassType = static_cast<int32>(FilterPassType);
	Filter->bEnableFilter = bEnableFilter;
	return Filter;
}

// Stores EnumByte in the field that belongs to the chosen property. The other value keeps its
// default, which does no harm because HasPassFilter compares only the one that Property names.
UFilterSpecific* UUnitFilter::FilterEnum(EUnitPropertySpecificFilter Enum, uint8 EnumByte, EUnitFilterPassType FilterType, bool bEnableFilter)
{
	UFilterSpecific* Filter = NewObject<UFilterSpecific>(GetTransientPackage());
	Filter->Property = static_cast<int32>(Enum);
	Filter->PassType = static_cast<int32>(FilterType);
	Filter->bEnableFilter = bEnableFilter;
	if (Enum == EUnitPropertySpecificFilter::EHPSpF_Availability)
	{
		Filter->AvailabilityValue = EnumByte;
	}
	else if (Enum == EUnitPropertySpecificFilter::EHPSpF_HomeType)
	{
		Filter->HomeTypeValue = EnumByte;
	}
	return Filter;
}

// Base

TArray<FUnitData> UUnitFilter::FilterUnitData(const TArray<FUnitData>& InUnitData)
{
	// The base has no test of its own and returns no units; the number, string and specific
	// filters override both methods.
	return TArray<FUnitData>();
}

TArray<FUnitData> UUnitFilter::ExcludeFromUnitData(const TArray<FUnitData>& InUnitData)
{
	return TArray<FUnitData>();
}

// Shared by filtering and excluding: bPassing says which side of HasPassFilter to keep, and input
// order is preserved. A disabled filter returns the whole input for either side, so switching a
// filter off never removes a unit.
TArray<FUnitData> UUnitFilter::SelectUnits(const TArray<FUnitData>& InUnitData, bool bPassing) const
{
	if (!bEnableFilter)
	{
		return InUnitData;
	}
	TArray<FUnitData> Selected;
	for (const FUnitData& Unit : InUnitData)
	{
		// With rooms of 1, 2 and 4 and a filter that passes 2 to 3, true keeps the unit with 2
		// rooms, and false keeps those with 1 and 4.
		if (HasPassFilter(Unit) == bPassing)
		{
			Selected.Add(Unit);
		}
	}
	return Selected;
}

// Number

EUnitPropertyFilter UFilterNumber::ConvertPropNumberToPropFilter(EUnitPropertyNumberFilter InProperty, bool& bIsFloat)
{
	// The flag tells the getter which kind of field to expect: counts, floor and volume id are
	// asked for as whole numbers, areas and price as floats. If it disagrees with the record's
	// field, the value cannot be read.
	bIsFloat = false;
	switch (InProperty)
	{
	case EUnitPropertyNumberFilter::EHPNF_Rooms:
		return EUnitPropertyFilter::EHPF_Rooms;
	case EUnitPropertyNumberFilter::EHPNF_Bathrooms:
		return EUnitPropertyFilter::EHPF_Bathrooms;
	case EUnitPropertyNumberFilter::EHPNF_Floor:
		return EUnitPropertyFilter::EHPF_Floor;
	case EUnitPropertyNumberFilter::EHPNF_VolumeId:
		return EUnitPropertyFilter::EHPF_VolumeId;
	case EUnitPropertyNumberFilter::EHPNF_Area:
		bIsFloat = true;
		return EUnitPropertyFilter::EHPF_Area;
	case EUnitPropertyNumberFilter::EHPNF_AreaBuilt:
		bIsFloat = true;
		return EUnitPropertyFilter::EHPF_AreaBuilt;
	case EUnitPropertyNumberFilter::EHPNF_AreaUseful:
		bIsFloat = true;
		return EUnitPropertyFilter::EHPF_AreaUseful;
	case EUnitPropertyNumberFilter::EHPNF_AreaCommon:
		bIsFloat = true;
		return EUnitPropertyFilter::EHPF_AreaCommon;
	case EUnitPropertyNumberFilter::EHPNF_AreaTerrace:
		bIsFloat = true;
		return EUnitPropertyFilter::EHPF_AreaTerrace;
	case EUnitPropertyNumberFilter::EHPNF_Price:
	// An unknown number property is treated as the price.
	default:
		bIsFloat = true;
		return EUnitPropertyFilter::EHPF_Price;
	}
}

bool UFilterNumber::HasPassFilter(const FUnitData& UnitData) const
{
	bool bIsFloat = false;
	const EUnitPropertyFilter General = ConvertPropNumberToPropFilter(static_cast<EUnitPropertyNumberFilter>(Property), bIsFloat);
	float Value = 0.f;
	// An unreadable property counts as not passing, so filtering drops such a unit and excluding
	// keeps it. The read comes first, because Value means nothing if it fails.
	return UUnitFilterUtils::TryGetUnitPropertyFloat(UnitData, General, bIsFloat, Value) && IsValueInRange(Value);
}

TArray<FUnitData> UFilterNumber::FilterUnitData(const TArray<FUnitData>& InUnitData)
{
	// Filtering and excluding split the input between them: while the filter is enabled, each unit
	// lands in exactly one of the two results.
	return SelectUnits(InUnitData, true);
}

TArray<FUnitData> UFilterNumber::ExcludeFromUnitData(const TArray<FUnitData>& InUnitData)
{
	return SelectUnits(InUnitData, false);
}

// String

EUnitPropertyFilter UUnitFilterString::ConvertPropStringToPropFilter(EUnitPropertyStringFilter InProperty)
{
	switch (InProperty)
	{
	case EUnitPropertyStringFilter::EHPSF_Displayname:
		return EUnitPropertyFilter::EHPF_Displayname;
	case EUnitPropertyStringFilter::EHPSF_Reference:
		return EUnitPropertyFilter::EHPF_Reference;
	case EUnitPropertyStringFilter::EHPSF_DateReservation:
		return EUnitPropertyFilter::EHPF_DateReservation;
	case EUnitPropertyStringFilter::EHPSF_DateSold:
		return EUnitPropertyFilter::EHPF_DateSold;
	case EUnitPropertyStringFilter::EHPSF_Phase:
		return EUnitPropertyFilter::EHPF_Phase;
	case EUnitPropertyStringFilter::EHPSF_ExternalId:
		return EUnitPropertyFilter::EHPF_ExternalId;
	case EUnitPropertyStringFilter::EHPSF_Building:
		return EUnitPropertyFilter::EHPF_Building;
	case EUnitPropertyStringFilter::EHPSF_Staircase:
		return EUnitPropertyFilter::EHPF_Staircase;
	case EUnitPropertyStringFilter::EHPSF_FloorLetter:
		return EUnitPropertyFilter::EHPF_FloorLetter;
	case EUnitPropertyStringFilter::EHPSF_Normalized:
		return EUnitPropertyFilter::EHPF_Normalied;
	case EUnitPropertyStringFilter::EHPSF_Keycode:
	// An unknown text property is treated as the keycode.
	default:
		return EUnitPropertyFilter::EHPF_Keycode;
	}
}

bool UUnitFilterString::HasPassFilter(const FUnitData& UnitData) const
{
	FString Value;
	// As with numbers, a text that cannot be read fails the filter before any comparison is made.
	return UUnitFilterUtils::TryGetUnitPropertyString(UnitData, ConvertPropStringToPropFilter(static_cast<EUnitPropertyStringFilter>(Property)), Value) &&
		   CompareString(Value);
}

TArray<FUnitData> UUnitFilterString::FilterUnitData(const TArray<FUnitData>& InUnitData)
{
	return SelectUnits(InUnitData, true);
}

TArray<FUnitData> UUnitFilterString::ExcludeFromUnitData(const TArray<FUnitData>& InUnitData)
{
	return SelectUnits(InUnitData, false);
}

// Specific

bool UFilterSpecific::HasPassFilter(const FUnitData& UnitData) const
{
	// These two enum fields are compared directly as integers, without the path table, whose kinds
	// cover only integers, floats and strings.
	switch (static_cast<EUnitPropertySpecificFilter>(Property))
	{
	case EUnitPropertySpecificFilter::EHPSpF_Availability:
		return static_cast<int32>(UnitData.availability) == AvailabilityValue;
	case EUnitPropertySpecificFilter::EHPSpF_HomeType:
		return static_cast<int32>(UnitData.homeType) == HomeTypeValue;
	default:
		// An unknown property matches no unit, so filtering returns nothing and excluding returns
		// everything.
		return false;
	}
}

TArray<FUnitData> UFilterSpecific::FilterUnitData(const TArray<FUnitData>& InUnitData)
{
	return SelectUnits(InUnitData, true);
}

TArray<FUnitData> UFilterSpecific::ExcludeFromUnitData(const TArray<FUnitData>& InUnitData)
{
	return SelectUnits(InUnitData, false);
}

// Property paths

FString UUnitFilterUtils::GetUnitPropertyParse(EUnitPropertyFilter Property)
{
	// Each path has to follow the member names of FUnitData, letter case aside; a dot steps into
	// the nested address. Renaming a member without its path here makes the property unreadable,
	// with no compile error.
	switch (Property)
	{
	case EUnitPropertyFilter::EHPF_Keycode: return TEXT("keycode");
	case EUnitPropertyFilter::EHPF_Availability: return TEXT("availability");
	case EUnitPropertyFilter::EHPF_Displayname: return TEXT("displayName");
	case EUnitPropertyFilter::EHPF_Reference: return TEXT("reference");
	case EUnitPropertyFilter::EHPF_Price: return TEXT("price");
	case EUnitPropertyFilter::EHPF_Rooms: return TEXT("rooms");
	case EUnitPropertyFilter::EHPF_Bathrooms: return TEXT("bathrooms");
	case EUnitPropertyFilter::EHPF_DateReservation: return TEXT("dateReservation");
	case EUnitPropertyFilter::EHPF_DateSold: return TEXT("dateSold");
	case EUnitPropertyFilter::EHPF_Phase: return TEXT("phase");
	case EUnitPropertyFilter::EHPF_Area: return TEXT("area");
	case EUnitPropertyFilter::EHPF_AreaBuilt: return TEXT("areaBuilt");
	case EUnitPropertyFilter::EHPF_AreaUseful: return TEXT("areaUseful");
	case EUnitPropertyFilter::EHPF_AreaCommon: return TEXT("areaCommon");
	case EUnitPropertyFilter::EHPF_AreaTerrace: return TEXT("areaTerrace");
	case EUnitPropertyFilter::EHPF_ExternalId: return TEXT("externalId");
	case EUnitPropertyFilter::EHPF_VolumeId: return TEXT("volumeId");
	case EUnitPropertyFilter::EHPF_Building: return TEXT("homeAddress.building");
	case EUnitPropertyFilter::EHPF_Staircase: return TEXT("homeAddress.staircase");
	case EUnitPropertyFilter::EHPF_Floor: return TEXT("homeAddress.floor");
	case EUnitPropertyFilter::EHPF_FloorLetter: return TEXT("homeAddress.floorLetter");
	case EUnitPropertyFilter::EHPF_Normalied: return TEXT("homeAddress.normalized");
	case EUnitPropertyFilter::EHPF_HomeType: return TEXT("homeType");
	// This name finds no field, so a property without a path ends up with kind None.
	default: return TEXT("None");
	}
}

// On failure OutValue is left untouched, here and in the two getters below, so the caller's
// starting value survives.
bool UUnitFilterUtils::TryGetUnitPropertyInt(const FUnitData& UnitData, EUnitPropertyFilter Property, int32& OutValue)
{
	const FUnitFieldLocation& Location = GetFieldLocation(Property);
	if (Location.Kind != FUnitFieldLocation::EKind::Int)
	{
		return false;
	}
	OutValue = ValueAt<int32>(UnitData, Location);
	return true;
}

// Reads a float field, or an integer field converted to float, but only when bIsFloat names the
// kind that is really there. Asking for rooms with bIsFloat true fails if rooms is an integer.
// Integers up to 16,777,216 convert exactly; larger ones may be rounded.
bool UUnitFilterUtils::TryGetUnitPropertyFloat(const FUnitData& UnitData, EUnitPropertyFilter Property, bool bIsFloat, float& OutValue)
{
	const FUnitFieldLocation& Location = GetFieldLocation(Property);
	if (bIsFloat && Location.Kind == FUnitFieldLocation::EKind::Float)
	{
		OutValue = ValueAt<float>(UnitData, Location);
		return true;
	}
	if (!bIsFloat && Location.Kind == FUnitFieldLocation::EKind::Int)
	{
		OutValue = static_cast<float>(ValueAt<int32>(UnitData, Location));
		return true;
	}
	return false;
}

bool UUnitFilterUtils::TryGetUnitPropertyString(const FUnitData& UnitData, EUnitPropertyFilter Property, FString& OutValue)
{
	const FUnitFieldLocation& Location = GetFieldLocation(Property);
	if (Location.Kind != FUnitFieldLocation::EKind::String)
	{
		return false;
	}
	OutValue = ValueAt<FString>(UnitData, Location);
	return true;
}

int32 UUnitFilterUtils::GetUnitPropertyInt(const FUnitData& UnitData, EUnitPropertyFilter Property)
{
	// The plain getters return zero or an empty string for an unreadable property, which looks the
	// same as a stored zero or empty text. Use the Try versions where that difference matters.
	int32 Value = 0;
	TryGetUnitPropertyInt(UnitData, Property, Value);
	return Value;
}

float UUnitFilterUtils::GetUnitPropertyFloat(const FUnitData& UnitData, EUnitPropertyFilter Property, bool bIsFloat)
{
	float Value = 0.f;
	TryGetUnitPropertyFloat(UnitData, Property, bIsFloat, Value);
	return Value;
}

FString UUnitFilterUtils::GetUnitPropertyString(const FUnitData& UnitData, EUnitPropertyFilter Property)
{
	FString Value;
	TryGetUnitPropertyString(UnitData, Property, Value);
	return Value;
}
