/*
 * Checks the records that carry the service's data: their defaults, their conversion from JSON,
 * and how they are compared. Conversion tests pass literal JSON through Convert and inspect both
 * the result and the fields, including what a failed conversion leaves behind. Comparison tests
 * build one sample record, apply a single change to a fresh copy for each table row, and check
 * equality or HasDiff. The two comparisons differ on purpose in the tables: equality asks whether
 * it is the same item, HasDiff whether its compared contents changed.
 */
#include "JsonObjectConverter.h"
#include "QuorvaneAPI/DataModels/QuorvaneCompanyRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneProjectRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneVocabularyRecords.h"
#include "TestPrinters.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
	// Writes into the caller's record and returns the converter's verdict. On failure the record
	// is not rolled back: fields converted before the misfit keep their new values, which the
	// misfit tests use to see how far the conversion got.
	template <typename RecordType>
	bool Convert(const TCHAR* Json, RecordType& Out)
	{
		return FJsonObjectConverter::JsonObjectStringToUStruct(FString(Json), &Out);
	}

	/** One change to a copy of a record, and what comparing it with the original should say. */
	template <typename RecordType>
	struct TChangeCase
	{
		// The label names the row in a failure message. Apply edits the copy in place, and the
		// meaning of bExpected depends on the table: equal in the equality tests, different in the
		// HasDiff tests.
		const char* Change;
		std::function<void(RecordType&)> Apply;
		bool bExpected;
	};

	// Gives the compared fields values that the diff table can change one at a time. The lists are
	// sized for its rows: two tags so that swapping them matters, one image so that emptying the
	// list removes something, and one garage so that clearing garages is a real change. The sale
	// date stays empty, and its row fills it in.
	FUnitData MakeSampleUnit()
	{
		FUnitData Unit;
		Unit.keycode = TEXT("tilos-a-1b");
		Unit.homeGroup.keycode = TEXT("ug-tilos-a");
		Unit.homeGroup.displayname = TEXT("Edificio Tilo");
		Unit.availability = EAvailabilityState::EAS_Available;
		FImageObjectData Image;
		Image.keycode = TEXT("img-plan");
		Image.url = TEXT("images/plan.png");
		Image.tags = FTagContainer(TEXT("view"), {TEXT("Plan")});
		Unit.images = {Image};
		Unit.displayname = TEXT("Bloque A 1B");
		Unit.reference = TEXT("TIL-A-01B");
		Unit.price = 245000.f;
		Unit.rooms = 2;
		Unit.bathrooms = 1;
		Unit.dateReservation = TEXT("2024-02-01");
		Unit.phase = TEXT("Fase 1");
		Unit.area = 90.f;
		Unit.areaBuilt = 80.f;
		Unit.areaUseful = 70.f;
		Unit.areaCommon = 8.f;
		Unit.areaTerrace = 12.f;
		Unit.externalId = TEXT("ERP-1B");
		Unit.volumeId = 102;
		Unit.tags = FTagContainer(TEXT("Features"), {TEXT("Terrace"), TEXT("Garden")});
		Unit.homeAddress.floor = 1;
		Unit.homeAddress.floorLetter = TEXT("B");
		Unit.homeType = EUnitBuildingType::EHT_Flat_Flat;
		Unit.garages.AddDefaulted();
		Unit.boxrooms.AddDefaulted();
		Unit.description = TEXT("Two bedrooms");
		return Unit;
	}

	// Sets just the two fields that equality of home summaries looks at; the reference stays
	// empty.
	FUnitInfo MakeHome(const TCHAR* Keycode, const TCHAR* Name)
	{
		FUnitInfo Home;
		Home.keycode = Keycode;
		Home.displayname = Name;
		return Home;
	}

	FUnitGroupData MakeSampleUnitGroup()
	{
		FUnitGroupData Group;
		Group.keycode = TEXT("ug-tilos-a");
		Group.displayname = TEXT("Edificio Tilo");
		Group.slug = TEXT("edificio-tilo");
		Group.address.building = TEXT("A");
		Group.description = TEXT("26 homes");
		Group.images.AddDefaulted();
		Group.tags = FTagContainer(TEXT("Amenities"), {TEXT("Pool")});
		// Two homes are the least that allows a row to swap their order.
		Group.homes = {MakeHome(TEXT("tilos-a-0a"), TEXT("Bajo A")), MakeHome(TEXT("tilos-a-1b"), TEXT("1 B"))};
		// Differs from the default, so the row that sets it to false is a real change.
		Group.enabled = true;
		return Group;
	}
}

// These defaults let a reader of the record tell a value that was never sent from a real one. An
// address floor uses -56, because 0 and small negative numbers can be real floors. Ids use -1, and
// the enums have an enumerator of their own for no value. The address default must also hold where
// an address is nested inside another record.
TEST(ServiceRecords, DefaultsMarkWhatTheServiceDidNotSend)
{
	EXPECT_EQ(FAddress().floor, -56);
	EXPECT_EQ(FUnitData().homeAddress.floor, -56);
	EXPECT_EQ(FUnitData().homeGroup.address.floor, -56);
	EXPECT_EQ(FUnitGroupData().address.floor, -56);
	EXPECT_EQ(FProjectData().homeGroup.address.floor, -56);
	EXPECT_EQ(FUnitData().availability, EAvailabilityState::EAS_Null);
	EXPECT_EQ(FUnitData().homeType, EUnitBuildingType::EHT_NONE);
	// A garage has no such marker: its floor starts at 0, so a floor that was not sent reads the
	// same as ground level.
	EXPECT_EQ(FGarage().floor, 0);
	EXPECT_EQ(FBoxRoom().availability, EAvailabilityState::EAS_Null);
	EXPECT_EQ(FApikey().id, -1);
	EXPECT_EQ(FProjectData().id, -1);
	// The default colour is opaque black, with alpha 1 and not 0.
	EXPECT_EQ(FCompanyData().colorLight, FLinearColor(0.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(FCompanyData().colorDark, FLinearColor(0.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(FProvince().state, -1);
	EXPECT_EQ(FCity().province, -1);
	EXPECT_FLOAT_EQ(FCity().latitude, -1.f);
	EXPECT_FLOAT_EQ(FCity().longitude, -1.f);
	EXPECT_EQ(FDataFile().type, 0);
	EXPECT_FALSE(FEmailProfile().featured);
}

TEST(ServiceRecords, EnumerationsHideTheirNoValueEnumeratorAndShowTheServicesWords)
{
	const UEnum* Availability = StaticEnum<EAvailabilityState>();
	const UEnum* BuildingType = StaticEnum<EUnitBuildingType>();
	ASSERT_NE(Availability, nullptr);
	ASSERT_NE(BuildingType, nullptr);
	// The number passed to HasMetaData is the position of the enumerator in the enum. The first
	// one means no value and is hidden, while the next one stays visible.
	EXPECT_TRUE(Availability->HasMetaData(TEXT("Hidden"), 0));
	EXPECT_TRUE(BuildingType->HasMetaData(TEXT("Hidden"), 0));
	EXPECT_FALSE(Availability->HasMetaData(TEXT("Hidden"), 1));
	// This look-up goes by numeric value. The same number 3 arrives as the availability in the
	// unit test below and has to become EAS_Sold.
	EXPECT_EQ(Availability->GetDisplayNameTextByValue(3).ToString(), FString(TEXT("Sold")));
	EXPECT_EQ(BuildingType->GetDisplayNameTextByValue(7).ToString(), FString(TEXT("House.Semi-Deattached")));
	EXPECT_EQ(BuildingType->GetDisplayNameTextByValue(8).ToString(), FString(TEXT("House.Terraced")));
	// Fixes the storage of both enums at one byte, so a wider underlying type would be noticed
	// here.
	EXPECT_EQ(sizeof(EAvailabilityState), 1u);
	EXPECT_EQ(sizeof(EUnitBuildingType), 1u);
}

TEST(ServiceRecords, AUnitIsReadFromMixedCaseKeysWithEnumsByNumberOrName)
{
	FUnitData Unit;
	// Keys match field names without regard to case, so KEYCODE fills keycode and volumeid fills
	// volumeId. Enums are accepted in two forms: the number 3 for the unit's availability, and the
	// name EAS_Reserved for the garage. The key unknownKey matches no field and does not make the
	// conversion fail.
	ASSERT_TRUE(Convert(TEXT(R"({
		"KEYCODE": "tilos-a-0a",
		"HomeGroup": {"keycode": "ug-tilos-a", "DisplayName": "Edificio Tilo", "address": {"building": "A"}, "enabled": true},
		"availability": 3,
		"images": [{"keycode": "img-1", "URL": "images/1.jpg", "tags": {"Context": "view", "ITEMS": ["Plan"]}}, {"keycode": "img-2"}],
		"displayname": "Bajo A",
		"Price": 329000.5,
		"rooms": 3,
		"areaBuilt": 112.5,
		"volumeid": 101,
		"homeType": "EHT_Flat_GroundFloor",
		"garages": [{"keycode": "g-1", "floor": -1, "availability": "EAS_Reserved", "freeSale": true}],
		"boxrooms": [{"keycode": "b-1", "areaUseful": 7.5, "availability": 1}],
		"files": {"pdfs": [{"keycode": "pdf-1", "contentType": "application/pdf", "pdf_images": [{"keycode": "p1"}]}]},
		"orientation": {"n": true},
		"unknownKey": 1
	})"), Unit));

	EXPECT_EQ(Unit.keycode, FString(TEXT("tilos-a-0a")));
	EXPECT_EQ(Unit.homeGroup.displayname, FString(TEXT("Edificio Tilo")));
	EXPECT_EQ(Unit.homeGroup.address.building, FString(TEXT("A")));
	// The nested address was sent with a building only, so its floor keeps the default and is not
	// reset to 0.
	EXPECT_EQ(Unit.homeGroup.address.floor, -56);
	EXPECT_TRUE(Unit.homeGroup.enabled);
	EXPECT_EQ(Unit.availability, EAvailabilityState::EAS_Sold);
	ASSERT_EQ(Unit.images.Num(), 2);
	EXPECT_EQ(Unit.images[0].url, FString(TEXT("images/1.jpg")));
	EXPECT_EQ(Unit.images[0].tags, FTagContainer(TEXT("view"), {TEXT("Plan")}));
	EXPECT_FLOAT_EQ(Unit.price, 329000.5f);
	EXPECT_EQ(Unit.rooms, 3);
	// Bathrooms were not sent, and a missing count reads as 0.
	EXPECT_EQ(Unit.bathrooms, 0);
	EXPECT_FLOAT_EQ(Unit.areaBuilt, 112.5f);
	EXPECT_EQ(Unit.volumeId, 101);
	EXPECT_EQ(Unit.homeType, EUnitBuildingType::EHT_Flat_GroundFloor);
	// The unit's own address was not sent at all; the one in the group must not leak into it.
	EXPECT_EQ(Unit.homeAddress.floor, -56);
	ASSERT_EQ(Unit.garages.Num(), 1);
	// A garage below ground has a negative floor, which must be kept as sent.
	EXPECT_EQ(Unit.garages[0].floor, -1);
	EXPECT_EQ(Unit.garages[0].availability, EAvailabilityState::EAS_Reserved);
	EXPECT_TRUE(Unit.garages[0].freeSale);
	ASSERT_EQ(Unit.boxrooms.Num(), 1);
	EXPECT_FLOAT_EQ(Unit.boxrooms[0].areaUseful, 7.5f);
	EXPECT_EQ(Unit.boxrooms[0].availability, EAvailabilityState::EAS_Available);
	ASSERT_EQ(Unit.files.pdfs.Num(), 1);
	EXPECT_EQ(Unit.files.pdfs[0].contentType, FString(TEXT("application/pdf")));
	ASSERT_EQ(Unit.files.pdfs[0].pdf_images.Num(), 1);
}

TEST(ServiceRecords, AUnitWithoutOptionalKeysKeepsItsDefaults)
{
	FUnitData Unit;
	// The address object is present but partial. Its building is merged into the existing address,
	// so the floor beside it keeps -56.
	ASSERT_TRUE(Convert(TEXT(R"({"keycode": "u-1", "homeAddress": {"building": "B"}})"), Unit));
	EXPECT_EQ(Unit.volumeId, 0);
	EXPECT_EQ(Unit.availability, EAvailabilityState::EAS_Null);
	EXPECT_EQ(Unit.homeAddress.building, FString(TEXT("B")));
	EXPECT_EQ(Unit.homeAddress.floor, -56);
	EXPECT_EQ(Unit.homeGroup.address.floor, -56);
	EXPECT_EQ(Unit.files.pdfs.Num(), 0);
}

// What a unit should hold after a conversion that failed: the keycode if it was reached, and the
// room count as proof that later fields were not.
struct FMisfitCase
{
	const TCHAR* Json;
	const TCHAR* ExpectedKeycode;
	int32 ExpectedRooms;
};

// The order that counts is the order of the fields in the record, not of the keys in the text.
// With homeGroup sent as 7, keycode is written first, the number does not fit a record, the
// conversion returns false, and rooms stays 0 although 4 was sent. In the last row the keycode
// itself does not fit, so it stays empty as well.
TEST(ServiceRecords, TheFirstValueThatDoesNotFitStopsTheUnitConversion)
{
	// "rooms" follows every misfit field in declaration order, so it shows where the conversion stopped.
	const FMisfitCase Cases[] = {
		{TEXT(R"({"keycode": "u-1", "availability": "Demolished", "rooms": 4})"), TEXT("u-1"), 0},
		{TEXT(R"({"keycode": "u-1", "price": {"amount": 1}, "rooms": 4})"), TEXT("u-1"), 0},
		{TEXT(R"({"keycode": "u-1", "displayname": ["Bajo A"], "rooms": 4})"), TEXT("u-1"), 0},
		{TEXT(R"({"keycode": "u-1", "images": {"url": "1.jpg"}, "rooms": 4})"), TEXT("u-1"), 0},
		{TEXT(R"({"keycode": "u-1", "homeGroup": 7, "rooms": 4})"), TEXT("u-1"), 0},
		{TEXT(R"({"keycode": {"value": "u-1"}, "rooms": 4})"), TEXT(""), 0},
	};
	for (const FMisfitCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Json);
		// A new unit for each row, since a failed conversion leaves partial values that would
		// otherwise reach the next row.
		FUnitData Unit;
		EXPECT_FALSE(Convert(Case.Json, Unit));
		EXPECT_EQ(Unit.keycode, FString(Case.ExpectedKeycode));
		EXPECT_EQ(Unit.rooms, Case.ExpectedRooms);
	}
}

TEST(ServiceRecords, AUnitGroupKeepsOneFileSlotPerFileAndItsDefaultFloor)
{
	FUnitGroupData Group;
	ASSERT_TRUE(Convert(TEXT(R"({
		"Keycode": "ug-tilos-b",
		"displayName": "Edificio Castano",
		"address": {"normalized": "Avenida de los Tilos 14"},
		"homes": [{"keycode": "tilos-b-0a", "displayname": "Bajo A", "reference": "TIL-B-00A"}, {"keycode": "tilos-b-0b"}],
		"garages": [{"keycode": "g-1", "externalId": "ERP-G1"}],
		"enabled": true,
		"files": [{"url": "files/brochure.pdf"}, {"url": "files/plan.pdf"}]
	})"), Group));
	EXPECT_EQ(Group.keycode, FString(TEXT("ug-tilos-b")));
	EXPECT_EQ(Group.displayname, FString(TEXT("Edificio Castano")));
	EXPECT_EQ(Group.address.floor, -56);
	EXPECT_EQ(Group.address.normalized, FString(TEXT("Avenida de los Tilos 14")));
	ASSERT_EQ(Group.homes.Num(), 2);
	EXPECT_EQ(Group.homes[0].reference, FString(TEXT("TIL-B-00A")));
	ASSERT_EQ(Group.garages.Num(), 1);
	EXPECT_EQ(Group.garages[0].externalId, FString(TEXT("ERP-G1")));
	EXPECT_TRUE(Group.enabled);
	// The entries are pointers and may be null, so only the number of slots is checked here, not
	// what they hold.
	EXPECT_EQ(Group.files.Num(), 2);

	FUnitGroupData Misfit;
	// A text where a list of homes is expected stops the conversion. The keycode before it is
	// kept, while enabled after it stays false although true was sent.
	EXPECT_FALSE(Convert(TEXT(R"({"keycode": "ug-1", "homes": "all", "enabled": true})"), Misfit));
	EXPECT_EQ(Misfit.keycode, FString(TEXT("ug-1")));
	EXPECT_FALSE(Misfit.enabled);
}

TEST(ServiceRecords, CompanyColoursComeAsHexOrAsComponents)
{
	FCompanyData Company;
	// The two colours use the two accepted forms, a hex string and an object with components, in
	// one record.
	ASSERT_TRUE(Convert(TEXT(R"({
		"keycode": "cmp-valdecierzo",
		"FiscalVat": "ESB84512937",
		"logoLightTheme": {"keycode": "img-logo-light"},
		"colorLight": "#1F4E79",
		"colorDark": {"R": 0.5, "G": 0.25, "B": 0.125, "A": 1.0}
	})"), Company));
	EXPECT_EQ(Company.fiscalVat, FString(TEXT("ESB84512937")));
	EXPECT_EQ(Company.logoLightTheme.keycode, FString(TEXT("img-logo-light")));
	// The hex digits are sRGB bytes, and building a linear colour from FColor converts them. The
	// red byte 0x1F is about 0.12 when divided by 255 but about 0.014 in linear space, which the
	// next check tells apart.
	EXPECT_EQ(Company.colorLight, FLinearColor(FColor(0x1F, 0x4E, 0x79)));
	EXPECT_LT(Company.colorLight.R, 0x1F / 255.f);   // converted to linear, not a plain division
	// Components are taken as linear values without conversion. The chosen fractions are exact in
	// binary, so an exact comparison works.
	EXPECT_EQ(Company.colorDark, FLinearColor(0.5f, 0.25f, 0.125f, 1.f));

	FCompanyData Plain;
	ASSERT_TRUE(Convert(TEXT(R"({"keycode": "cmp-almendral"})"), Plain));
	EXPECT_EQ(Plain.colorLight, FLinearColor(0.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(Plain.colorDark, FLinearColor(0.f, 0.f, 0.f, 1.f));

	FCompanyData Misfit;
	// A number is neither a hex string nor a component object, so the conversion stops at the
	// colour. The colour keeps its default, and the website, which comes later in the record,
	// stays empty.
	EXPECT_FALSE(Convert(TEXT(R"({"keycode": "cmp-1", "colorLight": 255, "website": "https://example.org"})"), Misfit));
	EXPECT_EQ(Misfit.keycode, FString(TEXT("cmp-1")));
	EXPECT_EQ(Misfit.colorLight, FLinearColor(0.f, 0.f, 0.f, 1.f));
	EXPECT_TRUE(Misfit.website.IsEmpty());
}

TEST(ServiceRecords, AProjectCarriesItsKeyRecord)
{
	FProject Project;
	// The key record is an object nested in the project, and its own keys also match without
	// regard to case.
	ASSERT_TRUE(Convert(TEXT(R"({"KeyCode": "prj-los-tilos", "APIKEY": {"id": 101, "apikey": "local-dev-api-key"}, "name": "Los Tilos", "enable": true})"), Project));
	EXPECT_EQ(Project.keycode, FString(TEXT("prj-los-tilos")));
	EXPECT_EQ(Project.apiKey.id, 101);
	EXPECT_EQ(Project.apiKey.apiKey, FString(TEXT("local-dev-api-key")));
	EXPECT_TRUE(Project.enable);
	EXPECT_TRUE(Project.IsValidProject());

	FProject WithoutKey;
	ASSERT_TRUE(Convert(TEXT(R"({"keycode": "prj-1"})"), WithoutKey));
	EXPECT_EQ(WithoutKey.apiKey.id, -1);
	// A keycode alone does not make a project valid; the key text is missing and the key id is
	// still -1.
	EXPECT_FALSE(WithoutKey.IsValidProject());

	FProjectData Data;
	ASSERT_TRUE(Convert(TEXT(R"({"id": 7})"), Data));
	EXPECT_EQ(Data.id, 7);
	EXPECT_EQ(Data.homeGroup.address.floor, -56);
}

// For a unit or a group the keycode is enough. A project needs both its keycode and the key text,
// so it is still invalid after the first assignment and becomes valid with the second. The key id
// is never set here, so validity does not depend on it.
TEST(ServiceRecords, ValidityNeedsAKeycodeOrAKey)
{
	FUnitData Unit;
	EXPECT_FALSE(Unit.IsValid());
	Unit.keycode = TEXT("u");
	EXPECT_TRUE(Unit.IsValid());

	FUnitGroupData Group;
	EXPECT_FALSE(Group.IsValid());
	Group.keycode = TEXT("g");
	EXPECT_TRUE(Group.IsValid());

	FProject Project;
	EXPECT_FALSE(Project.IsValidProject());
	Project.keycode = TEXT("prj");
	EXPECT_FALSE(Project.IsValidProject());
	Project.apiKey.apiKey = TEXT("key");
	EXPECT_TRUE(Project.IsValidProject());
}

// Address equality covers building, staircase, floor, floor letter and normalized text. Image
// equality covers keycode, url, title and alt, but leaves the tags out. Text is compared without
// regard to case in both, so IMAGES/1.JPG is the same url as images/1.jpg.
TEST(ServiceRecords, AddressAndImageEqualityIgnoreCaseAndImageTags)
{
	FAddress Address;
	Address.building = TEXT("A");
	Address.staircase = TEXT("1");
	Address.floor = 2;
	Address.floorLetter = TEXT("b");
	Address.normalized = TEXT("Avenida de los Tilos 12");
	const TChangeCase<FAddress> AddressCases[] = {
		{"building in other case", [](FAddress& A) { A.building = TEXT("a"); }, true},
		{"normalized in other case", [](FAddress& A) { A.normalized = TEXT("AVENIDA DE LOS TILOS 12"); }, true},
		{"building", [](FAddress& A) { A.building = TEXT("B"); }, false},
		{"staircase", [](FAddress& A) { A.staircase = TEXT("2"); }, false},
		{"floor", [](FAddress& A) { A.floor = 3; }, false},
		{"floor letter", [](FAddress& A) { A.floorLetter = TEXT("c"); }, false},
		{"normalized", [](FAddress& A) { A.normalized = TEXT("Avenida de los Tilos 14"); }, false},
	};
	for (const TChangeCase<FAddress>& Case : AddressCases)
	{
		SCOPED_TRACE(Case.Change);
		// Each row starts again from the untouched original, so changes do not add up and a
		// failure points at one field.
		FAddress Changed = Address;
		Case.Apply(Changed);
		EXPECT_EQ(Changed == Address, Case.bExpected);
	}

	FImageObjectData Image;
	Image.keycode = TEXT("img-1");
	Image.url = TEXT("images/1.jpg");
	Image.title = TEXT("Plan");
	Image.alt = TEXT("Floor plan");
	Image.tags = FTagContainer(TEXT("view"), {TEXT("Plan")});
	const TChangeCase<FImageObjectData> ImageCases[] = {
		{"tags", [](FImageObjectData& I) { I.tags = FTagContainer(TEXT("view"), {TEXT("360")}); }, true},
		{"url in other case", [](FImageObjectData& I) { I.url = TEXT("IMAGES/1.JPG"); }, true},
		{"keycode", [](FImageObjectData& I) { I.keycode = TEXT("img-2"); }, false},
		{"url", [](FImageObjectData& I) { I.url = TEXT("images/2.jpg"); }, false},
		{"title", [](FImageObjectData& I) { I.title = TEXT("Kitchen"); }, false},
		{"alt", [](FImageObjectData& I) { I.alt = TEXT(""); }, false},
	};
	for (const TChangeCase<FImageObjectData>& Case : ImageCases)
	{
		SCOPED_TRACE(Case.Change);
		FImageObjectData Changed = Image;
		Case.Apply(Changed);
		EXPECT_EQ(Changed == Image, Case.bExpected);
	}
}

// Two fields decide: the keycode and the text of the key. A different key id, name or enable flag
// still means the same project, so equality cannot be used to detect that a project was edited.
TEST(ServiceRecords, ProjectsAreTheSameByKeycodeAndKeyString)
{
	FProject Project;
	Project.keycode = TEXT("prj-los-tilos");
	Project.apiKey.id = 101;
	Project.apiKey.apiKey = TEXT("local-dev-api-key");
	Project.name = TEXT("Los Tilos");
	const TChangeCase<FProject> Cases[] = {
		{"key in other case", [](FProject& P) { P.apiKey.apiKey = TEXT("LOCAL-DEV-API-KEY"); }, true},
		{"key id", [](FProject& P) { P.apiKey.id = 7; }, true},
		{"name", [](FProject& P) { P.name = TEXT("Other"); }, true},
		{"enable", [](FProject& P) { P.enable = true; }, true},
		{"key", [](FProject& P) { P.apiKey.apiKey = TEXT("local-dev-api-key-2"); }, false},
		{"keycode", [](FProject& P) { P.keycode = TEXT("prj-mirador"); }, false},
	};
	for (const TChangeCase<FProject>& Case : Cases)
	{
		SCOPED_TRACE(Case.Change);
		FProject Changed = Project;
		Case.Apply(Changed);
		EXPECT_EQ(Changed == Project, Case.bExpected);
	}
}

TEST(ServiceRecords, UnitsAndTheirSummariesAreTheSameByKeycode)
{
	const FUnitData Unit = MakeSampleUnit();
	// The first row resets the whole unit and restores just the keycode, which shows that no other
	// field takes part in equality. The keycode is copied to a local first, because the assignment
	// would wipe it.
	const TChangeCase<FUnitData> UnitCases[] = {
		{"everything but the keycode", [](FUnitData& U) { const FString Keycode = U.keycode; U = FUnitData(); U.keycode = Keycode; }, true},
		{"keycode in other case", [](FUnitData& U) { U.keycode = TEXT("TILOS-A-1B"); }, true},
		{"keycode", [](FUnitData& U) { U.keycode = TEXT("tilos-a-1c"); }, false},
	};
	for (const TChangeCase<FUnitData>& Case : UnitCases)
	{
		SCOPED_TRACE(Case.Change);
		FUnitData Changed = Unit;
		Case.Apply(Changed);
		EXPECT_EQ(Changed == Unit, Case.bExpected);
	}

	const FUnitInfo Home = MakeHome(TEXT("tilos-a-0a"), TEXT("Bajo A"));
	// A home summary is stricter than a full unit: its display name must match too, apart from
	// case. The reference is ignored.
	const TChangeCase<FUnitInfo> HomeCases[] = {
		{"reference", [](FUnitInfo& H) { H.reference = TEXT("TIL-A-00A"); }, true},
		{"display name in other case", [](FUnitInfo& H) { H.displayname = TEXT("BAJO A"); }, true},
		{"display name", [](FUnitInfo& H) { H.displayname = TEXT("Bajo B"); }, false},
		{"keycode", [](FUnitInfo& H) { H.keycode = TEXT("tilos-a-0b"); }, false},
	};
	for (const TChangeCase<FUnitInfo>& Case : HomeCases)
	{
		SCOPED_TRACE(Case.Change);
		FUnitInfo Changed = Home;
		Case.Apply(Changed);
		EXPECT_EQ(Changed == Home, Case.bExpected);
	}

	// A group summary goes by keycode alone, so a new name and a changed enabled flag still
	// compare equal. The last check also covers the inequality operator.
	FUnitGroupInfo GroupInfo;
	GroupInfo.keycode = TEXT("ug-tilos-a");
	FUnitGroupInfo Renamed = GroupInfo;
	Renamed.displayname = TEXT("Other name");
	Renamed.enabled = true;
	EXPECT_EQ(Renamed, GroupInfo);
	Renamed.keycode = TEXT("ug-tilos-b");
	EXPECT_NE(Renamed, GroupInfo);
}

// The homes are compared pairwise in order, by the rules for home summaries. Writing 1 b for 1 B
// therefore changes nothing, but swapping two homes, adding one or renaming one makes the groups
// different. The group's own display name does not count.
TEST(ServiceRecords, UnitGroupsAreTheSameByKeycodeAndHomesInOrder)
{
	const FUnitGroupData Group = MakeSampleUnitGroup();
	const TChangeCase<FUnitGroupData> Cases[] = {
		{"display name", [](FUnitGroupData& G) { G.displayname = TEXT("Other"); }, true},
		{"home names in other case", [](FUnitGroupData& G) { G.homes[1].displayname = TEXT("1 b"); }, true},
		{"homes in other order", [](FUnitGroupData& G) { G.homes.Swap(0, 1); }, false},
		{"one more home", [](FUnitGroupData& G) { G.homes.Add(MakeHome(TEXT("tilos-a-1c"), TEXT("1 C"))); }, false},
		{"home renamed", [](FUnitGroupData& G) { G.homes[0].displayname = TEXT("Bajo B"); }, false},
		{"keycode", [](FUnitGroupData& G) { G.keycode = TEXT("ug-tilos-b"); }, false},
	};
	for (const TChangeCase<FUnitGroupData>& Case : Cases)
	{
		SCOPED_TRACE(Case.Change);
		FUnitGroupData Changed = Group;
		Case.Apply(Changed);
		EXPECT_EQ(Changed == Group, Case.bExpected);
	}
}

// HasDiff looks at far more fields than equality does, but not at garages, box rooms or files, so
// a change there goes unreported. Nested records are compared by their own narrower rules:
// renaming the unit group or dropping an image's tags is no diff, while a new group keycode or
// image url is. The unit's own tags are compared in order, so swapping Terrace and Garden counts.
// The price row adds 1 to 245000, a step a float can still represent.
TEST(ServiceRecords, AUnitHasADiffOnlyInWhatItCompares)
{
	const FUnitData Unit = MakeSampleUnit();
	const TChangeCase<FUnitData> Cases[] = {
		{"nothing", [](FUnitData&) {}, false},
		{"garages", [](FUnitData& U) { U.garages.Empty(); }, false},
		{"box rooms", [](FUnitData& U) { U.boxrooms.AddDefaulted(); }, false},
		{"files", [](FUnitData& U) { U.files.pdfs.AddDefaulted(); }, false},
		{"unit group name", [](FUnitData& U) { U.homeGroup.displayname = TEXT("Renamed"); }, false},
		{"image tags", [](FUnitData& U) { U.images[0].tags.items.Empty(); }, false},
		{"display name in other case", [](FUnitData& U) { U.displayname = TEXT("BLOQUE A 1B"); }, false},
		{"keycode", [](FUnitData& U) { U.keycode = TEXT("tilos-a-1c"); }, true},
		{"unit group keycode", [](FUnitData& U) { U.homeGroup.keycode = TEXT("ug-tilos-b"); }, true},
		{"availability", [](FUnitData& U) { U.availability = EAvailabilityState::EAS_Sold; }, true},
		{"one image less", [](FUnitData& U) { U.images.Empty(); }, true},
		{"image url", [](FUnitData& U) { U.images[0].url = TEXT("images/other.png"); }, true},
		{"display name", [](FUnitData& U) { U.displayname = TEXT("Bloque A 1C"); }, true},
		{"reference", [](FUnitData& U) { U.reference = TEXT("TIL-A-01C"); }, true},
		{"price", [](FUnitData& U) { U.price += 1.f; }, true},
		{"rooms", [](FUnitData& U) { U.rooms = 3; }, true},
		{"bathrooms", [](FUnitData& U) { U.bathrooms = 2; }, true},
		{"reservation date", [](FUnitData& U) { U.dateReservation = TEXT("2024-03-01"); }, true},
		{"sale date", [](FUnitData& U) { U.dateSold = TEXT("2024-05-01"); }, true},
		{"phase", [](FUnitData& U) { U.phase = TEXT("Fase 2"); }, true},
		{"area", [](FUnitData& U) { U.area = 91.f; }, true},
		{"built area", [](FUnitData& U) { U.areaBuilt = 81.f; }, true},
		{"useful area", [](FUnitData& U) { U.areaUseful = 71.f; }, true},
		{"common area", [](FUnitData& U) { U.areaCommon = 9.f; }, true},
		{"terrace area", [](FUnitData& U) { U.areaTerrace = 13.f; }, true},
		{"external id", [](FUnitData& U) { U.externalId = TEXT("ERP-1C"); }, true},
		{"volume id", [](FUnitData& U) { U.volumeId = 103; }, true},
		{"tags in other order", [](FUnitData& U) { U.tags.items.Swap(0, 1); }, true},
		{"address floor", [](FUnitData& U) { U.homeAddress.floor = 2; }, true},
		{"home type", [](FUnitData& U) { U.homeType = EUnitBuildingType::EHT_Flat_Duplex; }, true},
		{"description", [](FUnitData& U) { U.description = TEXT("Renovated"); }, true},
	};
	for (const TChangeCase<FUnitData>& Case : Cases)
	{
		SCOPED_TRACE(Case.Change);
		FUnitData Changed = Unit;
		Case.Apply(Changed);
		// Asked in both directions, because the answer must not depend on which of the two records
		// is the older one. This matters for lists, where one side may hold more entries than the
		// other.
		EXPECT_EQ(Unit.HasDiff(Changed), Case.bExpected);
		EXPECT_EQ(Changed.HasDiff(Unit), Case.bExpected);
	}
}

// A group reports a diff for its display name and enabled flag, which equality ignores. The logo,
// garages, box rooms and files are left out, so a new logo url alone goes unnoticed. The address
// row changes the staircase only, which shows that the whole address is compared and not just its
// building. A slug that differs in case is no diff.
TEST(ServiceRecords, AUnitGroupHasADiffOnlyInWhatItCompares)
{
	const FUnitGroupData Group = MakeSampleUnitGroup();
	const TChangeCase<FUnitGroupData> Cases[] = {
		{"nothing", [](FUnitGroupData&) {}, false},
		{"logo", [](FUnitGroupData& G) { G.logo.url = TEXT("images/new-logo.png"); }, false},
		{"garages", [](FUnitGroupData& G) { G.garages.AddDefaulted(); }, false},
		{"box rooms", [](FUnitGroupData& G) { G.boxrooms.AddDefaulted(); }, false},
		{"files", [](FUnitGroupData& G) { G.files.Add(nullptr); }, false},
		{"slug in other case", [](FUnitGroupData& G) { G.slug = TEXT("EDIFICIO-TILO"); }, false},
		{"keycode", [](FUnitGroupData& G) { G.keycode = TEXT("ug-tilos-b"); }, true},
		{"display name", [](FUnitGroupData& G) { G.displayname = TEXT("Edificio Castano"); }, true},
		{"slug", [](FUnitGroupData& G) { G.slug = TEXT("edificio-castano"); }, true},
		{"address", [](FUnitGroupData& G) { G.address.staircase = TEXT("2"); }, true},
		{"description", [](FUnitGroupData& G) { G.description = TEXT("27 homes"); }, true},
		{"one more image", [](FUnitGroupData& G) { G.images.AddDefaulted(); }, true},
		{"tags", [](FUnitGroupData& G) { G.tags.items.Add(TEXT("Gym")); }, true},
		{"one more home", [](FUnitGroupData& G) { G.homes.Add(MakeHome(TEXT("tilos-a-1c"), TEXT("1 C"))); }, true},
		{"enabled", [](FUnitGroupData& G) { G.enabled = false; }, true},
	};
	for (const TChangeCase<FUnitGroupData>& Case : Cases)
	{
		SCOPED_TRACE(Case.Change);
		// The copy is deep for strings and lists, so a row that edits homes, images or tags leaves
		// the sample group untouched for the rows after it.
		FUnitGroupData Changed = Group;
		Case.Apply(Changed);
		EXPECT_EQ(Group.HasDiff(Changed), Case.bExpected);
	}
}
