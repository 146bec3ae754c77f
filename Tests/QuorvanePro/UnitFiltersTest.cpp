// Unit filters: what each kind passes, the property paths into the unit record, and the filters' own lists.
#include "Features/UnitVolume/UnitFilters.h"
#include "QuorvaneProTestFixture.h"
#include "UnitListNames.h"

namespace
{
	// The keycode identifies a unit in the expected lists, and the display name is derived from
	// it: "k1" gives "Unit k1". Fields not set here keep the record's defaults, which several
	// cases rely on, such as the empty phase and the zero availability.
	FUnitData PricedUnit(const TCHAR* Keycode, float Price = 0.f, int32 Rooms = 0)
	{
		FUnitData Result;
		Result.keycode = Keycode;
		Result.displayname = FString(TEXT("Unit ")) + Keycode;
		Result.price = Price;
		Result.rooms = Rooms;
		return Result;
	}

	using FUnitFiltersTest = FQuorvaneProFixture;
}

// Both bounds belong to the range: for [2,3], rooms 1 and 4 fail while 2 and 3 pass. A range such
// as [3,3] therefore tests for one exact value.
TEST_F(FUnitFiltersTest, NumberFiltersPassInclusiveRangesOfTheirProperty)
{
	FUnitData Floor3 = PricedUnit(TEXT("f3"));
	Floor3.homeAddress.floor = 3;
	// Rooms stay 0 in this unit, so the [7,7] case passes only if the filter reads bathrooms and
	// not rooms.
	Floor3.bathrooms = 7;
	FUnitData Terrace = PricedUnit(TEXT("t"));
	Terrace.areaTerrace = 12.5f;
	Terrace.volumeId = 42;
	// Near 100000000 neighbouring floats are 8 apart, so a price of 100000001 would round back
	// onto the bound. The failing case therefore uses twice the bound. The unknown property 77
	// falls back to the price: 15 lies within [10,20], whereas the unit's 0 rooms would not.
	const struct
	{
		const char* Case;
		EUnitPropertyNumberFilter Property;
		float Min;
		float Max;
		FUnitData Unit;
		bool bPasses;
	} Cases[] = {
		{"price 0 within the defaults", EUnitPropertyNumberFilter::EHPNF_Price, -1.f, 100000000.f, PricedUnit(TEXT("a"), 0.f), true},
		{"price at the upper default", EUnitPropertyNumberFilter::EHPNF_Price, -1.f, 100000000.f, PricedUnit(TEXT("a"), 100000000.f), true},
		{"price twice the upper default", EUnitPropertyNumberFilter::EHPNF_Price, -1.f, 100000000.f, PricedUnit(TEXT("a"), 200000000.f), false},
		{"rooms 1 under [2,3]", EUnitPropertyNumberFilter::EHPNF_Rooms, 2.f, 3.f, PricedUnit(TEXT("a"), 0.f, 1), false},
		{"rooms 2 on the lower bound", EUnitPropertyNumberFilter::EHPNF_Rooms, 2.f, 3.f, PricedUnit(TEXT("a"), 0.f, 2), true},
		{"rooms 3 on the upper bound", EUnitPropertyNumberFilter::EHPNF_Rooms, 2.f, 3.f, PricedUnit(TEXT("a"), 0.f, 3), true},
		{"rooms 4 over [2,3]", EUnitPropertyNumberFilter::EHPNF_Rooms, 2.f, 3.f, PricedUnit(TEXT("a"), 0.f, 4), false},
		{"floor read inside the address", EUnitPropertyNumberFilter::EHPNF_Floor, 3.f, 3.f, Floor3, true},
		{"floor of another unit", EUnitPropertyNumberFilter::EHPNF_Floor, 3.f, 3.f, Terrace, false},
		{"bathrooms are their own field", EUnitPropertyNumberFilter::EHPNF_Bathrooms, 7.f, 7.f, Floor3, true},
		{"terrace area as float", EUnitPropertyNumberFilter::EHPNF_AreaTerrace, 12.f, 13.f, Terrace, true},
		{"volume id as int", EUnitPropertyNumberFilter::EHPNF_VolumeId, 42.f, 42.f, Terrace, true},
		{"an unknown number property stands for the price", static_cast<EUnitPropertyNumberFilter>(77), 10.f, 20.f, PricedUnit(TEXT("a"), 15.f), true},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		const UFilterNumber* Filter = UUnitFilter::FilterNumberRange(Case.Property, EUnitFilterPassType::EHFPT_Explicid, Case.Min, Case.Max);
		EXPECT_EQ(Filter->HasPassFilter(Case.Unit), Case.bPasses);
	}
	// Leaving out the range gives -1 to 100000000, so a unit whose price was never set, and is 0,
	// still passes.
	const UFilterNumber* Defaults = UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Price, EUnitFilterPassType::EHFPT_Include);
	EXPECT_EQ(Defaults->Min, -1.f);
	EXPECT_EQ(Defaults->Max, 100000000.f);
	EXPECT_EQ(Defaults->GetPassType(), EUnitFilterPassType::EHFPT_Include);
	EXPECT_TRUE(Defaults->bEnableFilter);
}

// An empty match text is compared like any other and is no wildcard: it passes the unset phase and
// fails the filled keycode. "Bloque A" fails because the display name goes on after it.
TEST_F(FUnitFiltersTest, StringFiltersMatchTheWholeTextIgnoringCase)
{
	FUnitData Flat = PricedUnit(TEXT("tilos-a-1b"));
	Flat.displayname = TEXT("Bloque A 1º B");
	Flat.homeAddress.building = TEXT("A");
	Flat.homeAddress.normalized = TEXT("Avenida de los Tilos 12");
	const struct
	{
		const char* Case;
		EUnitPropertyStringFilter Property;
		const TCHAR* Match;
		bool bPasses;
	} Cases[] = {
		{"display name in other letter case", EUnitPropertyStringFilter::EHPSF_Displayname, TEXT("BLOQUE a 1º b"), true},
		{"part of the display name", EUnitPropertyStringFilter::EHPSF_Displayname, TEXT("Bloque A"), false},
		{"keycode", EUnitPropertyStringFilter::EHPSF_Keycode, TEXT("TILOS-A-1B"), true},
		{"building inside the address", EUnitPropertyStringFilter::EHPSF_Building, TEXT("a"), true},
		{"normalized address", EUnitPropertyStringFilter::EHPSF_Normalized, TEXT("avenida de los tilos 12"), true},
		{"empty match passes an empty phase", EUnitPropertyStringFilter::EHPSF_Phase, TEXT(""), true},
		{"empty match fails a set keycode", EUnitPropertyStringFilter::EHPSF_Keycode, TEXT(""), false},
		{"an unknown text property stands for the keycode", static_cast<EUnitPropertyStringFilter>(99), TEXT("tilos-a-1b"), true},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		EXPECT_EQ(UUnitFilter::FilterMatchString(Case.Property, Case.Match, EUnitFilterPassType::EHFPT_Explicid)->HasPassFilter(Flat), Case.bPasses);
	}
}

TEST_F(FUnitFiltersTest, SpecificFiltersTestOnlyTheirOwnEnumeration)
{
	FUnitData Terraced = PricedUnit(TEXT("h"));
	Terraced.homeType = EUnitBuildingType::EHT_House_Terraced;
	Terraced.availability = EAvailabilityState::EAS_Sold;

	// The factory takes one raw byte for either enumeration, and the property decides which of the
	// two value fields receives it. The other field stays 0.
	const UFilterSpecific* ByType = UUnitFilter::FilterEnum(
		EUnitPropertySpecificFilter::EHPSpF_HomeType, static_cast<uint8>(EUnitBuildingType::EHT_House_Terraced), EUnitFilterPassType::EHFPT_Exclude);
	EXPECT_EQ(ByType->AvailabilityValue, 0) << "the home-type value does not go to availability";
	EXPECT_EQ(ByType->HomeTypeValue, static_cast<int32>(EUnitBuildingType::EHT_House_Terraced));
	// The filter is of the Exclude type and still passes the matching unit: HasPassFilter only
	// reports the match, and the pass type does not invert it.
	EXPECT_TRUE(ByType->HasPassFilter(Terraced));
	Terraced.availability = EAvailabilityState::EAS_Null;
	EXPECT_TRUE(ByType->HasPassFilter(Terraced)) << "availability is not looked at";

	const UFilterSpecific* Sold = UUnitFilter::FilterEnum(
		EUnitPropertySpecificFilter::EHPSpF_Availability, static_cast<uint8>(EAvailabilityState::EAS_Sold), EUnitFilterPassType::EHFPT_Explicid);
	EXPECT_EQ(Sold->HomeTypeValue, 0);
	// Availability was set to EAS_Null above, so the Sold filter must fail here and pass once the
	// state is put back.
	EXPECT_FALSE(Sold->HasPassFilter(Terraced));
	Terraced.availability = EAvailabilityState::EAS_Sold;
	EXPECT_TRUE(Sold->HasPassFilter(Terraced));

	// Unlike the number and text filters, this kind has no fallback property. Value 0 against a
	// default unit would match either field if one were compared.
	const UFilterSpecific* Unknown = UUnitFilter::FilterEnum(static_cast<EUnitPropertySpecificFilter>(5), 0, EUnitFilterPassType::EHFPT_Explicid);
	EXPECT_FALSE(Unknown->HasPassFilter(FUnitData())) << "an unknown property passes nothing, not even zero values";
}

// FilterUnitData returns the units that pass and ExcludeFromUnitData the rest, both in input
// order. With prices 100, 900 and 400 and the range [0,500], the first gives cheap and mid, the
// second dear.
TEST_F(FUnitFiltersTest, EveryKindSplitsUnitsByWhetherTheyPassUnlessSwitchedOff)
{
	const TArray<FUnitData> Units = {PricedUnit(TEXT("cheap"), 100.f), PricedUnit(TEXT("dear"), 900.f), PricedUnit(TEXT("mid"), 400.f)};
	FUnitData Sold = PricedUnit(TEXT("mid"), 400.f);
	UUnitFilter* Filters[] = {
		UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Price, EUnitFilterPassType::EHFPT_Explicid, 0.f, 500.f),
		UUnitFilter::FilterMatchString(EUnitPropertyStringFilter::EHPSF_Keycode, TEXT("DEAR"), EUnitFilterPassType::EHFPT_Explicid),
		UUnitFilter::FilterEnum(EUnitPropertySpecificFilter::EHPSpF_Availability, 0, EUnitFilterPassType::EHFPT_Explicid),
	};
	// Rows follow the order of Filters, with the kept keycodes first and the excluded ones second.
	// A new filter needs a row at the same index. The availability filter looks for 0, the value
	// these units have by default, so it keeps all three and excludes none.
	const TArray<FString> Expected[][2] = {
		{{TEXT("cheap"), TEXT("mid")}, {TEXT("dear")}},
		{{TEXT("dear")}, {TEXT("cheap"), TEXT("mid")}},
		{{TEXT("cheap"), TEXT("dear"), TEXT("mid")}, {}},
	};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Filters)); ++Index)
	{
		SCOPED_TRACE(*Filters[Index]->GetClass()->GetName());
		EXPECT_EQ(Keycodes(Filters[Index]->FilterUnitData(Units)), Expected[Index][0]);
		EXPECT_EQ(Keycodes(Filters[Index]->ExcludeFromUnitData(Units)), Expected[Index][1]);
		// Switching a filter off does not turn the exclusion into an empty list: both calls then
		// hand back the whole input.
		Filters[Index]->bEnableFilter = false;
		EXPECT_EQ(Keycodes(Filters[Index]->FilterUnitData(Units)), Keycodes(Units)) << "switched off, every unit is kept";
		EXPECT_EQ(Keycodes(Filters[Index]->ExcludeFromUnitData(Units)), Keycodes(Units));
	}
}

TEST_F(FUnitFiltersTest, PropertyPathsReadNestedFieldsIgnoringCaseAndNothingElse)
{
	EXPECT_EQ(UUnitFilterUtils::GetUnitPropertyParse(EUnitPropertyFilter::EHPF_Normalied), TEXT("homeAddress.normalized"));
	// The path is spelled with a capital N while the field is displayname, so reading it works
	// only because the lookup ignores case.
	EXPECT_EQ(UUnitFilterUtils::GetUnitPropertyParse(EUnitPropertyFilter::EHPF_Displayname), TEXT("displayName"));
	EXPECT_EQ(UUnitFilterUtils::GetUnitPropertyParse(static_cast<EUnitPropertyFilter>(40)), TEXT("None"));

	FUnitData Flat = PricedUnit(TEXT("k1"), 250.5f, 3);
	Flat.homeAddress.floorLetter = TEXT("C");
	Flat.homeAddress.floor = 4;
	// These starting values differ from anything stored in the unit, so a read that wrongly writes
	// its output shows up.
	FString Text = TEXT("untouched");
	int32 Number = -7;
	float Real = -7.f;

	EXPECT_TRUE(UUnitFilterUtils::TryGetUnitPropertyString(Flat, EUnitPropertyFilter::EHPF_Displayname, Text)) << "displayName names displayname";
	EXPECT_EQ(Text, TEXT("Unit k1"));
	EXPECT_TRUE(UUnitFilterUtils::TryGetUnitPropertyString(Flat, EUnitPropertyFilter::EHPF_FloorLetter, Text));
	EXPECT_EQ(Text, TEXT("C"));
	EXPECT_TRUE(UUnitFilterUtils::TryGetUnitPropertyInt(Flat, EUnitPropertyFilter::EHPF_Floor, Number));
	EXPECT_EQ(Number, 4);
	// Numbers convert one way only: an int field can be read as float, but reading the float price
	// as int is refused further down, so no fraction is silently lost.
	EXPECT_TRUE(UUnitFilterUtils::TryGetUnitPropertyFloat(Flat, EUnitPropertyFilter::EHPF_Rooms, false, Real));
	EXPECT_EQ(Real, 3.f) << "an int read as float";
	EXPECT_EQ(UUnitFilterUtils::GetUnitPropertyFloat(Flat, EUnitPropertyFilter::EHPF_Price, true), 250.5f);

	// What names no field of the reader's kind reads nothing: the "None" path, a byte field, a float read as int.
	Text = TEXT("untouched");
	// The successful reads above overwrote both variables, so they are reset before checking that
	// failed reads leave them alone.
	Number = -7;
	EXPECT_FALSE(UUnitFilterUtils::TryGetUnitPropertyString(Flat, static_cast<EUnitPropertyFilter>(40), Text));
	EXPECT_FALSE(UUnitFilterUtils::TryGetUnitPropertyInt(Flat, EUnitPropertyFilter::EHPF_Availability, Number));
	EXPECT_FALSE(UUnitFilterUtils::TryGetUnitPropertyInt(Flat, EUnitPropertyFilter::EHPF_Price, Number));
	EXPECT_FALSE(UUnitFilterUtils::TryGetUnitPropertyFloat(Flat, EUnitPropertyFilter::EHPF_Keycode, true, Real));
	EXPECT_EQ(Text, TEXT("untouched"));
	EXPECT_EQ(Number, -7);
	// The variant without an output parameter has no way to report failure. It returns an empty
	// string, which a caller cannot tell from a field that is really empty.
	EXPECT_EQ(UUnitFilterUtils::GetUnitPropertyString(Flat, static_cast<EUnitPropertyFilter>(40)), FString());
}
