/*
 * Checks the objects that wrap decoded replies. A result handler takes a whole reply through
 * SetRawData and hands out data handlers for single records, and a data handler copies the fields
 * of its record into output parameters. The tests build records by hand, pass them through both
 * layers and look at three questions: when a record counts as valid, what happens to the caller's
 * outputs when it does not, and whether handlers share data or own a copy. The answers differ by
 * type, so a rule proved for units need not hold for unit groups. The last test covers how long
 * objects referenced from a record stay alive.
 */
#include "QuorvaneAPI/FeatureTags/TagContainerHandler.h"
#include "QuorvaneAPI/QuorvaneDataHandlers.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "SDKTestFixture.h"
#include "TestStrings.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <functional>
#include <string>

namespace
{
	// Name is a parameter of its own because validity of a unit depends on it: an empty name makes
	// the record invalid even with a keycode.
	FUnitData MakeUnit(const TCHAR* Keycode, const TCHAR* Name)
	{
		FUnitData Unit;
		Unit.keycode = Keycode;
		Unit.displayname = Name;
		return Unit;
	}

	FUnitGroupData MakeUnitGroup(const TCHAR* Keycode, const TCHAR* Name)
	{
		FUnitGroupData UnitGroup;
		UnitGroup.keycode = Keycode;
		UnitGroup.displayname = Name;
		return UnitGroup;
	}

	FImageObjectData MakeImage(const TCHAR* Keycode, const TCHAR* Url)
	{
		FImageObjectData Image;
		Image.keycode = Keycode;
		Image.url = Url;
		return Image;
	}

	// Items is taken by value and moved into the record, so a braced list at the call is not
	// copied a second time.
	FTagContainer MakeTags(const TCHAR* Context, TArray<FString> Items)
	{
		FTagContainer Tags;
		Tags.context = Context;
		Tags.items = MoveTemp(Items);
		return Tags;
	}

	/** A unit with every field the handler reads set to a recognisable value. */
	FUnitData MakeFullUnit(const TCHAR* Name)
	{
		// The name comes from the caller, so the same filled record serves as a valid unit and,
		// with an empty name, as an invalid one.
		FUnitData Unit = MakeUnit(TEXT("U-1"), Name);
		Unit.externalId = TEXT("EXT-1");
		Unit.volumeId = 12;
		Unit.reference = TEXT("REF-1");
		Unit.homeGroup.keycode = TEXT("UG-1");
		Unit.homeAddress.normalized = TEXT("1 Main Street, 3B");
		Unit.homeAddress.building = TEXT("North");
		Unit.homeAddress.staircase = TEXT("A");
		Unit.homeAddress.floor = 3;
		Unit.homeAddress.floorLetter = TEXT("B");
		Unit.availability = EAvailabilityState::EAS_Reserved;
		Unit.phase = TEXT("Phase 2");
		Unit.dateReservation = TEXT("2024-01-02");
		Unit.dateSold = TEXT("2024-03-04");
		Unit.description = TEXT("Bright corner flat");
		Unit.homeType = EUnitBuildingType::EHT_Flat_Penthouse;
		Unit.price = 250000.f;
		// The areas are all different, 120, 110, 95, 10 and 15, so two swapped outputs in the
		// getter would be noticed.
		Unit.area = 120.f;
		Unit.areaBuilt = 110.f;
		Unit.areaUseful = 95.f;
		Unit.areaCommon = 10.f;
		Unit.areaTerrace = 15.f;
		Unit.rooms = 3;
		Unit.bathrooms = 2;
		Unit.images = {MakeImage(TEXT("IMG-1"), TEXT("https://cdn.example.com/a.jpg"))};
		Unit.tags = MakeTags(TEXT("Amenities"), {TEXT("Pool"), TEXT("Garden")});
		return Unit;
	}

	FLoginInfo MakeUser(const TCHAR* Name, const TCHAR* Surname, const TCHAR* Displayname, const TCHAR* ThumbnailUrl)
	{
		FLoginInfo User;
		User.name = Name;
		User.surname = Surname;
		User.displayname = Displayname;
		// The thumbnail has its keycode even when the URL is empty. That lets a test show that the
		// missing URL, not a missing record, makes the image lookup fail.
		User.thumbnail = MakeImage(TEXT("THUMB"), ThumbnailUrl);
		return User;
	}

	// The handler is filled from a complete login reply, so the token and the user are placed in
	// the same structure that a login delivers.
	UQuorvaneUserHandler* MakeUserHandler(const FLoginInfo& User, const TCHAR* Token = TEXT("tok"))
	{
		FResultLogin Login;
		Login.data.token = Token;
		Login.data.user = User;
		UQuorvaneUserHandler* Handler = NewObject<UQuorvaneUserHandler>(GetTransientPackage());
		Handler->SetUserInfo(Login);
		return Handler;
	}
}

class FQuorvaneHandlersTest : public FSDKEngineFixture
{
};

TEST_F(FQuorvaneHandlersTest, ResultHandlersAreValidByTheirFirstEntry)
{
	struct FCase
	{
		const char* Name;
		// The base pointer lets one table hold handlers of different types, and IsValidData is
		// called through it.
		std::function<UQuorvaneResultHandler*()> Make;
		bool bExpected;
	};
	// Takes the records themselves, since for companies the keycode of the first one matters. The
	// projects helper below does the same.
	const auto Company = [](TArray<FCompanyData> Data) {
		FResultCompany Result;
		Result.data = MoveTemp(Data);
		UQuorvaneCompanyResultHandler* Handler = NewObject<UQuorvaneCompanyResultHandler>(GetTransientPackage());
		Handler->SetRawData(Result);
		return Handler;
	};
	const auto Projects = [](TArray<FProject> Data) {
		FResultUserProjects Result;
		Result.data = MoveTemp(Data);
		UQuorvaneUserProjectsResultHandler* Handler = NewObject<UQuorvaneUserProjectsResultHandler>(GetTransientPackage());
		Handler->SetRawData(Result);
		return Handler;
	};
	// Takes just a count: SetNum fills the array with default records, and for this type a
	// non-empty array is enough. The unit group and project data helpers follow the same pattern.
	const auto Units = [](int32 Count) {
		FResultUnit Result;
		Result.data.SetNum(Count);
		UQuorvaneUnitResultHandler* Handler = NewObject<UQuorvaneUnitResultHandler>(GetTransientPackage());
		Handler->SetRawData(Result);
		return Handler;
	};
	const auto UnitGroups = [](int32 Count) {
		FResultUnitGroup Result;
		Result.data.SetNum(Count);
		UQuorvaneUnitGroupResultHandler* Handler = NewObject<UQuorvaneUnitGroupResultHandler>(GetTransientPackage());
		Handler->SetRawData(Result);
		return Handler;
	};
	const auto ProjectData = [](int32 Count) {
		FResultProjectData Result;
		Result.data.SetNum(Count);
		UQuorvaneProjectDataResultHandler* Handler = NewObject<UQuorvaneProjectDataResultHandler>(GetTransientPackage());
		Handler->SetRawData(Result);
		return Handler;
	};
	FCompanyData NamedCompany;
	NamedCompany.keycode = TEXT("CO-1");
	FProject NamedProject;
	NamedProject.keycode = TEXT("P-1");

	// Two rules show up here. Companies and user projects need a keycode in the first entry, so a
	// blank record followed by a named one is invalid while the reverse order is valid. Units,
	// unit groups and project data need at least one entry, even a default one. The base class
	// answers false.
	const FCase Cases[] = {
		{"base", [] { return NewObject<UQuorvaneResultHandler>(GetTransientPackage()); }, false},
		{"company, none", [&] { return Company({}); }, false},
		{"company, first without keycode", [&] { return Company({FCompanyData(), NamedCompany}); }, false},
		{"company, first with keycode", [&] { return Company({NamedCompany, FCompanyData()}); }, true},
		{"user projects, none", [&] { return Projects({}); }, false},
		{"user projects, first without keycode", [&] { return Projects({FProject(), NamedProject}); }, false},
		{"user projects, first with keycode", [&] { return Projects({NamedProject}); }, true},
		{"units, none", [&] { return Units(0); }, false},
		{"units, one default entry", [&] { return Units(1); }, true},
		{"unit groups, none", [&] { return UnitGroups(0); }, false},
		{"unit groups, one default entry", [&] { return UnitGroups(1); }, true},
		{"project data, none", [&] { return ProjectData(0); }, false},
		{"project data, one default entry", [&] { return ProjectData(1); }, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const UQuorvaneResultHandler* Handler = Case.Make();
		ASSERT_NE(Handler, nullptr);
		EXPECT_EQ(Handler->IsValidData(), Case.bExpected);
	}
}

TEST_F(FQuorvaneHandlersTest, UnitListAppendsNewHandlersAndReportsMinusOneForNoUnits)
{
	// No reply has been set on this handler, so it stands for a result without units.
	UQuorvaneUnitResultHandler* Empty = NewObject<UQuorvaneUnitResultHandler>(GetTransientPackage());
	TArray<UQuorvaneUnitHandler*> List = {UQuorvaneUnitHandler::Create(MakeUnit(TEXT("OLD"), TEXT("Old")))};
	// The return value -1 tells an empty result from a count, and the entry already in the list
	// stays.
	EXPECT_EQ(Empty->GetUnitList(List), -1);
	ASSERT_EQ(List.Num(), 1);

	FResultUnit Reply;
	Reply.data = {MakeUnit(TEXT("U-1"), TEXT("One")), MakeUnit(TEXT("U-2"), TEXT("Two")), MakeUnit(TEXT("U-3"), TEXT("Three"))};
	UQuorvaneUnitResultHandler* Handler = NewObject<UQuorvaneUnitResultHandler>(GetTransientPackage());
	Handler->SetRawData(Reply);
	List.Add(UQuorvaneUnitHandler::Create(MakeUnit(TEXT("OLD-2"), TEXT("Old"))));
	// The return value is the length of the whole list, not the number added: two old entries plus
	// three units give 5.
	EXPECT_EQ(Handler->GetUnitList(List), 5);
	ASSERT_EQ(List.Num(), 5);
	// New handlers go behind the existing ones and keep the order of the reply.
	const char* const Expected[] = {"OLD", "OLD-2", "U-1", "U-2", "U-3"};
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Str(List[Index]->GetRawData().keycode), Expected[Index]);
	}
	// Making handlers does not use up the reply, so its three records can be read again.
	EXPECT_EQ(Handler->GetUnitDataArray().Num(), 3);
}

TEST_F(FQuorvaneHandlersTest, UnitGroupListAppendsNewHandlersAndReportsMinusOneForNoGroups)
{
	UQuorvaneUnitGroupResultHandler* Empty = NewObject<UQuorvaneUnitGroupResultHandler>(GetTransientPackage());
	TArray<UQuorvaneUnitGroupHandler*> List;
	// An empty list also gives -1 and not 0, so callers have to test for the negative value.
	EXPECT_EQ(Empty->GetUnitGroupList(List), -1);
	EXPECT_EQ(List.Num(), 0);

	FResultUnitGroup Reply;
	Reply.data = {MakeUnitGroup(TEXT("UG-1"), TEXT("North")), MakeUnitGroup(TEXT("UG-2"), TEXT("South"))};
	UQuorvaneUnitGroupResultHandler* Handler = NewObject<UQuorvaneUnitGroupResultHandler>(GetTransientPackage());
	Handler->SetRawData(Reply);
	// The list was empty before, so here the total length and the number of added groups are both
	// 2.
	EXPECT_EQ(Handler->GetUnitGroupList(List), 2);
	ASSERT_EQ(List.Num(), 2);
	EXPECT_EQ(Str(List[0]->GetRawData().keycode), "UG-1");
	EXPECT_EQ(Str(List[1]->GetRawData().keycode), "UG-2");
}

TEST_F(FQuorvaneHandlersTest, UniqueGettersGiveTheFirstEntryOrLeaveTheOutputAsPassed)
{
	// Recognisable handlers serve as starting values. Their pointers are const, so they stay
	// available for comparison after the output variables change.
	UQuorvaneUnitHandler* const PassedUnit = UQuorvaneUnitHandler::Create(MakeUnit(TEXT("PASSED"), TEXT("Passed")));
	UQuorvaneUnitGroupHandler* const PassedGroup = UQuorvaneUnitGroupHandler::ConstructHandler(MakeUnitGroup(TEXT("PASSED"), TEXT("Passed")));

	UQuorvaneUnitHandler* UnitOut = PassedUnit;
	// Without a reply the call returns false and does not reset the output to null, so the caller
	// must look at the return value and not at the pointer.
	EXPECT_FALSE(NewObject<UQuorvaneUnitResultHandler>(GetTransientPackage())->GetUnitUnique(UnitOut));
	EXPECT_EQ(UnitOut, PassedUnit);
	UQuorvaneUnitGroupHandler* GroupOut = PassedGroup;
	EXPECT_FALSE(NewObject<UQuorvaneUnitGroupResultHandler>(GetTransientPackage())->GetUnitGroupUnique(GroupOut));
	EXPECT_EQ(GroupOut, PassedGroup);

	FResultUnit Units;
	Units.data = {MakeUnit(TEXT("U-1"), TEXT("One")), MakeUnit(TEXT("U-2"), TEXT("Two"))};
	UQuorvaneUnitResultHandler* UnitReply = NewObject<UQuorvaneUnitResultHandler>(GetTransientPackage());
	UnitReply->SetRawData(Units);
	ASSERT_TRUE(UnitReply->GetUnitUnique(UnitOut));
	// UnitOut still holds the passed handler from the first part, so a different pointer proves
	// that this call wrote it.
	ASSERT_NE(UnitOut, PassedUnit);
	// The reply has two units and the first is handed out, with no complaint about the second.
	EXPECT_EQ(Str(UnitOut->GetRawData().keycode), "U-1");

	FResultUnitGroup Groups;
	Groups.data = {MakeUnitGroup(TEXT("UG-1"), TEXT("North")), MakeUnitGroup(TEXT("UG-2"), TEXT("South"))};
	UQuorvaneUnitGroupResultHandler* GroupReply = NewObject<UQuorvaneUnitGroupResultHandler>(GetTransientPackage());
	GroupReply->SetRawData(Groups);
	ASSERT_TRUE(GroupReply->GetUnitGroupUnique(GroupOut));
	ASSERT_NE(GroupOut, PassedGroup);
	EXPECT_EQ(Str(GroupOut->GetRawData().keycode), "UG-1");
}

TEST_F(FQuorvaneHandlersTest, EveryGetCompanyMakesANewHandlerOverACopy)
{
	UQuorvaneCompanyResultHandler* Empty = NewObject<UQuorvaneCompanyResultHandler>(GetTransientPackage());
	// This getter reports an empty reply with null, unlike the unique getters, which return a
	// flag.
	EXPECT_EQ(Empty->GetCompany(), nullptr);

	FResultCompany Reply;
	Reply.data.AddDefaulted();
	Reply.data[0].keycode = TEXT("CO-1");
	Reply.data[0].displayname = TEXT("Builders Inc");
	UQuorvaneCompanyResultHandler* Handler = NewObject<UQuorvaneCompanyResultHandler>(GetTransientPackage());
	Handler->SetRawData(Reply);
	UQuorvaneCompanyHandler* First = Handler->GetCompany();
	UQuorvaneCompanyHandler* Second = Handler->GetCompany();
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	// Handlers are not cached, so callers must not compare pointers to find out whether two of
	// them describe the same company.
	EXPECT_NE(First, Second);
	EXPECT_EQ(First->GetOuter(), GetTransientPackage());
	// Unrooted and placed in the transient package: a caller that keeps the handler must reference
	// it, or garbage collection may remove it.
	EXPECT_FALSE(First->IsRooted());
	EXPECT_EQ(Str(First->GetRawData().keycode), "CO-1");
	EXPECT_EQ(Str(Second->GetRawData().displayname), "Builders Inc");

	// Changes a copy of the record and writes it back into the first handler. The reply and the
	// second handler keep CO-1, which shows that the three do not share a record.
	FCompanyData Changed = First->GetRawData();
	Changed.keycode = TEXT("CHANGED");
	First->SetRawData(Changed);
	EXPECT_EQ(Str(Handler->GetRawData().data[0].keycode), "CO-1");
	EXPECT_EQ(Str(Second->GetRawData().keycode), "CO-1");
}

TEST_F(FQuorvaneHandlersTest, CompanyGettersFillOnlyForACompanyWithADisplayName)
{
	// Filled except for the display name, which the loop sets. The keycode is present in both
	// passes, so it cannot be what decides validity.
	FCompanyData Data;
	Data.keycode = TEXT("CO-1");
	Data.fiscalVat = TEXT("VAT-9");
	Data.fiscalRegistration = TEXT("REG-4");
	Data.slug = TEXT("builders");
	Data.website = TEXT("https://builders.example.com");
	Data.description = TEXT("We build");
	Data.logoDarkTheme = MakeImage(TEXT("DARK"), TEXT("https://cdn.example.com/dark.png"));
	Data.logoLightTheme = MakeImage(TEXT("LIGHT"), TEXT("https://cdn.example.com/light.png"));
	Data.colorDark = FLinearColor(0.1f, 0.2f, 0.3f, 1.f);
	Data.colorLight = FLinearColor(0.9f, 0.8f, 0.7f, 1.f);

	for (const bool bNamed : {false, true})
	{
		SCOPED_TRACE(bNamed ? "with display name" : "without display name");
		FCompanyData Record = Data;
		Record.displayname = bNamed ? TEXT("Builders Inc") : TEXT("");
		const UQuorvaneCompanyHandler* Handler = UQuorvaneCompanyHandler::ConstructHandler(Record);
		EXPECT_EQ(Handler->IsValidInfo(), bNamed);

		// The outputs start with a marker. For a company without a display name the getters return
		// early in effect: the marker is still there, not an empty string.
		FString Keycode = TEXT("as passed"), Name = TEXT("as passed"), Description = TEXT("as passed"), Slug = TEXT("as passed"), Website = TEXT("as passed");
		Handler->GetCompanyInfo(Keycode, Name, Description, Slug, Website);
		FString Vat = TEXT("as passed"), Registration = TEXT("as passed");
		Handler->GetCompanyFiscalData(Vat, Registration);
		FImageObjectData LogoDark, LogoLight;
		// Components of 5 lie outside the colours in the record, so an untouched output cannot be
		// confused with a copied one.
		FLinearColor ColorDark(5.f, 5.f, 5.f, 5.f), ColorLight(5.f, 5.f, 5.f, 5.f);
		Handler->GetCompanyCustomization(LogoDark, LogoLight, ColorDark, ColorLight);

		EXPECT_EQ(Str(Keycode), bNamed ? "CO-1" : "as passed");
		EXPECT_EQ(Str(Name), bNamed ? "Builders Inc" : "as passed");
		EXPECT_EQ(Str(Description), bNamed ? "We build" : "as passed");
		EXPECT_EQ(Str(Slug), bNamed ? "builders" : "as passed");
		EXPECT_EQ(Str(Website), bNamed ? "https://builders.example.com" : "as passed");
		EXPECT_EQ(Str(Vat), bNamed ? "VAT-9" : "as passed");
		EXPECT_EQ(Str(Registration), bNamed ? "REG-4" : "as passed");
		// The image outputs start as default records, so untouched means an empty keycode here
		// rather than the marker text.
		EXPECT_EQ(Str(LogoDark.keycode), bNamed ? "DARK" : "");
		EXPECT_EQ(Str(LogoLight.keycode), bNamed ? "LIGHT" : "");
		EXPECT_EQ(ColorDark, bNamed ? Data.colorDark : FLinearColor(5.f, 5.f, 5.f, 5.f));
		EXPECT_EQ(ColorLight, bNamed ? Data.colorLight : FLinearColor(5.f, 5.f, 5.f, 5.f));
		// The raw record is available in both passes, so data hidden by the getters can still be
		// read this way.
		EXPECT_EQ(Str(Handler->GetRawData().fiscalVat), "VAT-9");
		EXPECT_EQ(Str(Handler->GetRawData().keycode), "CO-1");
	}
}

TEST_F(FQuorvaneHandlersTest, UnitGroupGettersFillWhetherValidOrNot)
{
	// The empty display name makes this group invalid, and the getters below are called on it all
	// the same.
	FUnitGroupData Data = MakeUnitGroup(TEXT("UG-1"), TEXT(""));
	Data.slug = TEXT("north");
	Data.enabled = true;
	Data.description = TEXT("Twelve floors");
	Data.address.normalized = TEXT("2 Harbour Road");
	Data.logo = MakeImage(TEXT("LOGO"), TEXT("https://cdn.example.com/logo.png"));
	Data.images = {MakeImage(TEXT("IMG-1"), TEXT("https://cdn.example.com/1.jpg")), MakeImage(TEXT("IMG-2"), TEXT("https://cdn.example.com/2.jpg"))};
	Data.tags = MakeTags(TEXT("Amenities"), {TEXT("Gym")});
	const UQuorvaneUnitGroupHandler* Handler = UQuorvaneUnitGroupHandler::ConstructHandler(Data);
	EXPECT_FALSE(Handler->IsValidInfo());
	// Changes the local record after the first handler was built. The first one still reports an
	// empty name further down, so it holds its own copy.
	Data.displayname = TEXT("North Tower");
	EXPECT_TRUE(UQuorvaneUnitGroupHandler::ConstructHandler(Data)->IsValidInfo());

	FString Keycode, Name = TEXT("as passed"), Slug;
	bool bEnabled = false;
	Handler->GetUnitGroupDeveloperInfo(Keycode, Name, Slug, bEnabled);
	EXPECT_EQ(Str(Keycode), "UG-1");
	// The marker was replaced with an empty string. Unlike the company getters, this one writes
	// its outputs for an invalid record too.
	EXPECT_EQ(Str(Name), "");
	EXPECT_EQ(Str(Slug), "north");
	EXPECT_TRUE(bEnabled);

	FString Description, VideoURL = TEXT("as passed"), ConstructionDate = TEXT("as passed");
	FAddress Address;
	Handler->GetUnitGroupUserInfo(Description, Address, VideoURL, ConstructionDate);
	EXPECT_EQ(Str(Description), "Twelve floors");
	EXPECT_EQ(Str(Address.normalized), "2 Harbour Road");
	// The video URL and the construction date are left as passed although the same call fills the
	// description and the address, so a caller has to initialise them.
	EXPECT_EQ(Str(VideoURL), "as passed");
	EXPECT_EQ(Str(ConstructionDate), "as passed");

	TArray<FImageObjectData> Images;
	Handler->GetUnitGroupImages(Images);
	ASSERT_EQ(Images.Num(), 2);
	EXPECT_EQ(Str(Images[1].keycode), "IMG-2");

	FImageObjectData Logo;
	// Two different fill values show that each colour output keeps its own value. The logo, filled
	// by the same call, is copied from the record.
	FLinearColor Main(5.f, 5.f, 5.f, 5.f), Secondary(6.f, 6.f, 6.f, 6.f);
	Handler->GetUnitGroupCustomization(Logo, Main, Secondary);
	EXPECT_EQ(Str(Logo.keycode), "LOGO");
	EXPECT_EQ(Main, FLinearColor(5.f, 5.f, 5.f, 5.f));
	EXPECT_EQ(Secondary, FLinearColor(6.f, 6.f, 6.f, 6.f));

	UTagContainerHandler* Tags = Handler->GetFeatureContainerTag();
	ASSERT_NE(Tags, nullptr);
	// Each call makes a new tag handler, so a caller that wants one object has to keep the
	// returned pointer.
	EXPECT_NE(Tags, Handler->GetFeatureContainerTag());
	EXPECT_EQ(Str(Tags->GetContextTag()), "Amenities");
	EXPECT_EQ(Tags->GetContainerTagsList().Num(), 1);
}

TEST_F(FQuorvaneHandlersTest, UnitGettersFillFromTheRecordWhenValid)
{
	const UQuorvaneUnitHandler* Handler = UQuorvaneUnitHandler::Create(MakeFullUnit(TEXT("Flat 3B")));
	// Fatal, because an invalid unit would leave the outputs below at their starting values and
	// bury the cause under many failures.
	ASSERT_TRUE(Handler->IsValidInfo());

	FString Keycode, ExternalId, Name, Reference, UnitGroupKeycode;
	int32 IdVolume = 0;
	Handler->GetUnitDeveloperInfo(Keycode, ExternalId, IdVolume, Name, Reference, UnitGroupKeycode);
	EXPECT_EQ(Str(Keycode), "U-1");
	EXPECT_EQ(Str(ExternalId), "EXT-1");
	EXPECT_EQ(IdVolume, 12);
	EXPECT_EQ(Str(Name), "Flat 3B");
	EXPECT_EQ(Str(Reference), "REF-1");
	// The group's keycode comes from the homeGroup record nested in the unit, and the address
	// parts below come from homeAddress in the same way.
	EXPECT_EQ(Str(UnitGroupKeycode), "UG-1");

	FString FullAddress, Building, Staircase, Letter;
	int32 Floor = 0;
	Handler->GetUnitAddressInfo(FullAddress, Building, Staircase, Floor, Letter);
	EXPECT_EQ(Str(FullAddress), "1 Main Street, 3B");
	EXPECT_EQ(Str(Building), "North");
	EXPECT_EQ(Str(Staircase), "A");
	EXPECT_EQ(Floor, 3);
	EXPECT_EQ(Str(Letter), "B");

	// Starts at a state other than the one in the record, so reading Reserved proves that the
	// getter wrote it.
	EAvailabilityState Availability = EAvailabilityState::EAS_Null;
	FString Phase, DateReservation, DateSold;
	Handler->GetUnitStatusInfo(Availability, Phase, DateReservation, DateSold);
	EXPECT_EQ(Availability, EAvailabilityState::EAS_Reserved);
	EXPECT_EQ(Str(Phase), "Phase 2");
	EXPECT_EQ(Str(DateReservation), "2024-01-02");
	EXPECT_EQ(Str(DateSold), "2024-03-04");

	FString Description;
	EUnitBuildingType HomeType = EUnitBuildingType::EHT_NONE;
	float Price = 0.f, Total = 0.f, Built = 0.f, Useful = 0.f, Common = 0.f, Terrace = 0.f;
	int32 Rooms = 0, Bathrooms = 0;
	// Six float outputs stand side by side and the compiler cannot tell them apart, so their order
	// in this call has to match the declaration.
	Handler->GetUnitUserInfo(Description, HomeType, Price, Total, Built, Useful, Common, Terrace, Rooms, Bathrooms);
	EXPECT_EQ(Str(Description), "Bright corner flat");
	EXPECT_EQ(HomeType, EUnitBuildingType::EHT_Flat_Penthouse);
	EXPECT_FLOAT_EQ(Price, 250000.f);
	EXPECT_FLOAT_EQ(Total, 120.f);
	EXPECT_FLOAT_EQ(Built, 110.f);
	EXPECT_FLOAT_EQ(Useful, 95.f);
	EXPECT_FLOAT_EQ(Common, 10.f);
	EXPECT_FLOAT_EQ(Terrace, 15.f);
	EXPECT_EQ(Rooms, 3);
	EXPECT_EQ(Bathrooms, 2);
}

TEST_F(FQuorvaneHandlersTest, AUnitWithoutNameKeepsTheOutputsButStillGivesImagesAndTags)
{
	// The same filled record with an empty name: the data is there, and the missing name alone
	// closes the getters.
	const UQuorvaneUnitHandler* Handler = UQuorvaneUnitHandler::Create(MakeFullUnit(TEXT("")));
	EXPECT_FALSE(Handler->IsValidInfo());

	FString Keycode = TEXT("as passed"), ExternalId, Name, Reference, UnitGroupKeycode;
	// -7 appears nowhere in the record, so finding it again means that the getter did not write
	// the output.
	int32 IdVolume = -7;
	Handler->GetUnitDeveloperInfo(Keycode, ExternalId, IdVolume, Name, Reference, UnitGroupKeycode);
	EXPECT_EQ(Str(Keycode), "as passed");
	EXPECT_EQ(IdVolume, -7);

	FString FullAddress = TEXT("as passed"), Building, Staircase, Letter;
	int32 Floor = -7;
	Handler->GetUnitAddressInfo(FullAddress, Building, Staircase, Floor, Letter);
	EXPECT_EQ(Str(FullAddress), "as passed");
	EXPECT_EQ(Floor, -7);

	// Sold differs from the Reserved state in the record, and the house type below differs from
	// the penthouse in it, so unchanged enums can be recognised.
	EAvailabilityState Availability = EAvailabilityState::EAS_Sold;
	FString Phase = TEXT("as passed"), DateReservation, DateSold;
	Handler->GetUnitStatusInfo(Availability, Phase, DateReservation, DateSold);
	EXPECT_EQ(Availability, EAvailabilityState::EAS_Sold);
	EXPECT_EQ(Str(Phase), "as passed");

	FString Description = TEXT("as passed");
	EUnitBuildingType HomeType = EUnitBuildingType::EHT_House_House;
	float Price = -1.f, Total = -1.f, Built = -1.f, Useful = -1.f, Common = -1.f, Terrace = -1.f;
	int32 Rooms = -1, Bathrooms = -1;
	Handler->GetUnitUserInfo(Description, HomeType, Price, Total, Built, Useful, Common, Terrace, Rooms, Bathrooms);
	EXPECT_EQ(Str(Description), "as passed");
	EXPECT_EQ(HomeType, EUnitBuildingType::EHT_House_House);
	EXPECT_FLOAT_EQ(Price, -1.f);
	EXPECT_EQ(Rooms, -1);

	TArray<FImageObjectData> Images;
	// Images do not depend on validity, and neither do the tags below, so both can be read from a
	// unit without a name.
	Handler->GetUnitImageCollection(Images);
	ASSERT_EQ(Images.Num(), 1);
	EXPECT_EQ(Str(Images[0].keycode), "IMG-1");
	UTagContainerHandler* Tags = Handler->GetFeatureContainerTag();
	ASSERT_NE(Tags, nullptr);
	// Tags match in any letter case: pool finds Pool and GARDEN finds Garden.
	EXPECT_TRUE(Tags->ContainAllTag({TEXT("pool"), TEXT("GARDEN")}));
	EXPECT_EQ(Str(Handler->GetRawData().keycode), "U-1");
}

TEST_F(FQuorvaneHandlersTest, UserNamesFallBackToNoneOnlyForAUserWithoutAnyName)
{
	struct FCase
	{
		const char* Name;
		FLoginInfo User;
		bool bValid;
		const char* Displayed;
		const char* FirstName;
		const char* Surname;
		bool bImage;
	};
	const TCHAR* const Url = TEXT("https://cdn.example.com/me.png");
	// One non-empty name of the three makes the user valid, and the missing ones are then returned
	// as empty text: with just the surname Silva the displayed name is empty, not built from the
	// surname. When all three are empty, each getter gives the word None.
	const FCase Cases[] = {
		{"only a surname", MakeUser(TEXT(""), TEXT("Silva"), TEXT(""), Url), true, "", "", "Silva", true},
		{"only a display name", MakeUser(TEXT(""), TEXT(""), TEXT("ana.s"), Url), true, "ana.s", "", "", true},
		{"every name", MakeUser(TEXT("Ana"), TEXT("Silva"), TEXT("Ana S."), Url), true, "Ana S.", "Ana", "Silva", true},
		{"every name, no thumbnail", MakeUser(TEXT("Ana"), TEXT("Silva"), TEXT("Ana S."), TEXT("")), true, "Ana S.", "Ana", "Silva", false},
		{"no name, with thumbnail", MakeUser(TEXT(""), TEXT(""), TEXT(""), Url), false, "None", "None", "None", false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const UQuorvaneUserHandler* Handler = MakeUserHandler(Case.User);
		EXPECT_EQ(Handler->IsValidInfo(), Case.bValid);

		FString Displayed = TEXT("as passed");
		Handler->GetDisplayedName(Displayed);
		EXPECT_EQ(Str(Displayed), Case.Displayed);
		FUserName UserName;
		Handler->GetUserName(UserName);
		EXPECT_EQ(Str(UserName.Name), Case.FirstName);
		EXPECT_EQ(Str(UserName.Surname), Case.Surname);

		FString ImageUrl = TEXT("as passed");
		FImageObjectData Image;
		// Needs a valid user and a thumbnail URL. The fourth case fails for its empty URL, the
		// fifth has a URL but no name.
		EXPECT_EQ(Handler->GetProfileImageURL(EImageRequestSize::EIRS_Small, ImageUrl, Image), Case.bImage);
		// The small size is requested by adding ?small to the stored URL. On failure the text
		// output stays as passed, and the image output stays a default record.
		EXPECT_EQ(Str(ImageUrl), Case.bImage ? "https://cdn.example.com/me.png?small" : "as passed");
		EXPECT_EQ(Str(Image.keycode), Case.bImage ? "THUMB" : "");
	}
}

TEST_F(FQuorvaneHandlersTest, UserHandlerGivesTheSessionTokenAndIsNeverADeveloper)
{
	// One name is enough for a valid user, so the others are left empty. The token differs from
	// the helper's default, which shows that it comes from this login.
	const UQuorvaneUserHandler* Handler = MakeUserHandler(MakeUser(TEXT("Ana"), TEXT(""), TEXT(""), TEXT("")), TEXT("session-123"));
	EXPECT_EQ(Str(Handler->GetUserSessionToken()), "session-123");
	EXPECT_FALSE(Handler->IsDeveloperUser());
	EXPECT_EQ(Str(Handler->GetRawData().data.user.name), "Ana");
	EXPECT_EQ(Str(Handler->GetRawData().data.token), "session-123");
}

// A unit group record refers to JSON objects through its files. The garbage collector must find
// them through the handler that stores the record, also when the record is nested deeper.
TEST_F(FQuorvaneHandlersTest, HandlersOfUnitGroupsKeepTheRecordsFileWrappersAlive)
{
	struct FCase
	{
		const char* Name;
		// Returns UObject, the common base of the three holders, which is all that rooting and
		// collecting need.
		std::function<UObject*(const FUnitGroupData&)> Make;
	};
	const FCase Cases[] = {
		{"unit-group handler", [](const FUnitGroupData& Group) { return UQuorvaneUnitGroupHandler::ConstructHandler(Group); }},
		{"unit-group result", [](const FUnitGroupData& Group) {
			FResultUnitGroup Reply;
			Reply.data = {Group};
			UQuorvaneUnitGroupResultHandler* Handler = NewObject<UQuorvaneUnitGroupResultHandler>(GetTransientPackage());
			Handler->SetRawData(Reply);
			return Handler;
		}},
		{"project-data result", [](const FUnitGroupData& Group) {
			FResultProjectData Reply;
			Reply.data.AddDefaulted();
			// Here the group sits inside a project record within an array, so the reference has to
			// be followed through two more levels than in the plain handler.
			Reply.data[0].homeGroup = Group;
			UQuorvaneProjectDataResultHandler* Handler = NewObject<UQuorvaneProjectDataResultHandler>(GetTransientPackage());
			Handler->SetRawData(Reply);
			return Handler;
		}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TWeakObjectPtr<UQuorvaneJsonObject> WeakFile;
		UObject* Holder = nullptr;
		{
			// The inner block ends the life of the local record before the collection. After it
			// the holder is the one place in this test that still refers to the file.
			FUnitGroupData Group = MakeUnitGroup(TEXT("UG-1"), TEXT("North"));
			Group.files.Add(NewObject<UQuorvaneJsonObject>(GetTransientPackage()));
			// Watched weakly, so that the test itself does not keep the file alive.
			WeakFile = Group.files[0].Get();
			Holder = Case.Make(Group);
		}
		ASSERT_NE(Holder, nullptr);
		// Roots the holder alone. If the file survives the collection, it was reached through the
		// holder's stored record.
		Holder->AddToRoot();
		CollectGarbage(RF_NoFlags);
		EXPECT_TRUE(WeakFile.IsValid());

		// The counter-check: once the holder is no longer rooted, the file must go as well.
		// Without this step a file kept alive by something else would pass the first check.
		Holder->RemoveFromRoot();
		CollectGarbage(RF_NoFlags);
		EXPECT_FALSE(WeakFile.IsValid());
	}
}
