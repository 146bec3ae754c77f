/*
 * Checks how JSON replies become reply records: which fields are read, which defaults stay when a
 * field is absent, and how far reading goes when a value has the wrong type. JSON text is parsed
 * into an object and handed to ToDataStruct, or to ParseProjectDataList for project data, which
 * reads its list entry by entry. Tables of small faulty replies cover the edge cases, and the last
 * test feeds in a full sample unit list. The value -1 marks a counter or id that was not read,
 * which keeps it apart from a real 0.
 */
#include "Dom/JsonObject.h"
#include "Misc/FileHelper.h"
#include "ParsedJson.h"
#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// A template because the list replies are separate types that merely share the member names
	// results and pagination.
	template <typename ReplyType>
	void ExpectNoCounters(const ReplyType& Reply)
	{
		EXPECT_EQ(Reply.results, -1);
		EXPECT_EQ(Reply.pagination.results_per_page, -1);
		EXPECT_EQ(Reply.pagination.page, -1);
		EXPECT_EQ(Reply.pagination.page_limit, -1);
		// With its three fields at -1 the pagination has to report itself as absent, so callers
		// can ask HasPagination and need not compare the numbers.
		EXPECT_FALSE(Reply.pagination.HasPagination());
	}

	template <typename ReplyType>
	void ExpectEmptyListReply(const ReplyType& Reply)
	{
		ExpectNoCounters(Reply);
		EXPECT_EQ(Reply.data.Num(), 0);
	}
}

TEST(ReplyRecords, ADefaultListReplyHasNoCountersAndNoData)
{
	ExpectEmptyListReply(FResultCompany());
	ExpectEmptyListReply(FResultProjectData());
	ExpectEmptyListReply(FResultUnit());
	ExpectEmptyListReply(FResultUnitGroup());
	ExpectEmptyListReply(FResultUserProjects());
	// A login reply holds one data object instead of a list, so the list helper does not fit and
	// its fields are checked directly.
	EXPECT_TRUE(FResultLogin().data.token.IsEmpty());
	EXPECT_TRUE(FResultLogin().data.user.displayname.IsEmpty());
}

TEST(ReplyRecords, NoContentObjectGivesTheDefaultRecord)
{
	// An empty shared pointer, as when a reply has no content. Conversion has to return the
	// default record and not follow the pointer.
	const TSharedPtr<FJsonObject> None;
	ExpectEmptyListReply(UQuorvaneUtilsCommon::ToDataStruct<FResultCompany>(None));
	ExpectEmptyListReply(UQuorvaneUtilsCommon::ToDataStruct<FResultUnit>(None));
	ExpectEmptyListReply(UQuorvaneUtilsCommon::ToDataStruct<FResultUnitGroup>(None));
	ExpectEmptyListReply(UQuorvaneUtilsCommon::ToDataStruct<FResultUserProjects>(None));
	// Project data has its own parser, and it treats a null object the same way as the general
	// conversion does.
	ExpectEmptyListReply(FResultProjectData::ParseProjectDataList(None));
	EXPECT_EQ(UQuorvaneUtilsCommon::ToDataStruct<FProjectData>(None).id, -1);
	EXPECT_TRUE(UQuorvaneUtilsCommon::ToDataStruct<FResultLogin>(None).data.token.IsEmpty());
}

TEST(ReplyRecords, AUnitReplyKeepsItsCountersAndItsUnitsInReplyOrder)
{
	// The second unit spells its key "Keycode" and gives its availability as a number, the first
	// as an enum name. Both forms are read: field names match in any case, and 1 becomes
	// EAS_Available.
	const FResultUnit Reply = UQuorvaneUtilsCommon::ToDataStruct<FResultUnit>(Parse(TEXT(R"({
		"results": 2,
		"data": [{"keycode": "tilos-a-0a", "availability": "EAS_Sold"}, {"Keycode": "tilos-a-0b", "availability": 1}]
	})")));
	EXPECT_EQ(Reply.results, 2);
	// The reply has results but no pagination, and the two are independent: results is 2 while the
	// pagination fields stay at -1.
	EXPECT_EQ(Reply.pagination.page, -1);
	EXPECT_EQ(Reply.pagination.results_per_page, -1);
	ASSERT_EQ(Reply.data.Num(), 2);
	EXPECT_EQ(Reply.data[0].keycode, FString(TEXT("tilos-a-0a")));
	EXPECT_EQ(Reply.data[0].availability, EAvailabilityState::EAS_Sold);
	EXPECT_EQ(Reply.data[1].keycode, FString(TEXT("tilos-a-0b")));
	EXPECT_EQ(Reply.data[1].availability, EAvailabilityState::EAS_Available);

	// The counters come from the reply and are not derived from the list, so results can be 58 on
	// a page whose data is empty.
	const FResultUnit Paged = UQuorvaneUtilsCommon::ToDataStruct<FResultUnit>(Parse(TEXT(R"({
		"results": 58, "data": [], "pagination": {"results_per_page": 25, "page": 3, "page_limit": 3}
	})")));
	EXPECT_EQ(Paged.results, 58);
	EXPECT_TRUE(Paged.pagination.HasPagination());
	EXPECT_EQ(Paged.pagination.results_per_page, 25);
	EXPECT_EQ(Paged.pagination.page, 3);
	EXPECT_EQ(Paged.pagination.page_limit, 3);
	EXPECT_EQ(Paged.data.Num(), 0);
}

struct FBrokenReplyCase
{
	const char* Fault;
	const TCHAR* Json;
	int32 ExpectedResults;
	int32 ExpectedUnits;
};

TEST(ReplyRecords, AUnitReplyThatDoesNotFitIsReadAsFarAsItFits)
{
	// A misfit ends the reading of the record: what was read before it stays, and what follows
	// keeps its default. With results as an object nothing is read, giving -1 and no units,
	// although data is well formed. With pagination as a number, results is already 3 but the
	// units after it are lost. A misfit inside the list does not shorten it: two entries give two
	// units even when the second is a string.
	const FBrokenReplyCase Cases[] = {
		{"data is a string", TEXT(R"({"results": 2, "data": "none"})"), 2, 0},
		{"data is an object", TEXT(R"({"results": 1, "data": {"keycode": "u-1"}})"), 1, 0},
		{"data is null", TEXT(R"({"results": 0, "data": null})"), 0, 0},
		{"a unit is a string", TEXT(R"({"results": 2, "data": [{"keycode": "u-1"}, "u-2"]})"), 2, 2},
		{"results is an object", TEXT(R"({"results": {"count": 2}, "data": [{"keycode": "u-1"}]})"), -1, 0},
		{"pagination is a number", TEXT(R"({"results": 3, "pagination": 1, "data": [{"keycode": "u-1"}]})"), 3, 0},
	};
	for (const FBrokenReplyCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Fault);
		const FResultUnit Reply = UQuorvaneUtilsCommon::ToDataStruct<FResultUnit>(Parse(Case.Json));
		EXPECT_EQ(Reply.results, Case.ExpectedResults);
		EXPECT_EQ(Reply.data.Num(), Case.ExpectedUnits);
	}
}

TEST(ReplyRecords, CompanyUnitGroupAndProjectListsAreRead)
{
	const FResultCompany Companies = UQuorvaneUtilsCommon::ToDataStruct<FResultCompany>(Parse(TEXT(R"({
		"results": 1, "data": [{"keycode": "cmp-valdecierzo", "displayname": "Promociones Valdecierzo", "colorLight": "#1F4E79"}]
	})")));
	ASSERT_EQ(Companies.data.Num(), 1);
	EXPECT_EQ(Companies.data[0].displayname, FString(TEXT("Promociones Valdecierzo")));
	// The expected value takes the same path from 8-bit channels to a linear colour, so the
	// comparison can be exact. The bytes 1F, 4E and 79 are the three pairs of the hex string.
	EXPECT_EQ(Companies.data[0].colorLight, FLinearColor(FColor(0x1F, 0x4E, 0x79)));
	// A colour the reply does not name stays opaque black.
	EXPECT_EQ(Companies.data[0].colorDark, FLinearColor(0.f, 0.f, 0.f, 1.f));

	const FResultUnitGroup Groups = UQuorvaneUtilsCommon::ToDataStruct<FResultUnitGroup>(Parse(TEXT(R"({
		"results": 2, "data": [{"keycode": "ug-tilos-a", "homes": [{"keycode": "tilos-a-0a"}]}, {"keycode": "ug-tilos-b"}]
	})")));
	ASSERT_EQ(Groups.data.Num(), 2);
	EXPECT_EQ(Groups.data[0].homes.Num(), 1);
	// The second group has no address, so its floor shows the default, -56. Zero cannot serve as
	// the default because it is a real floor.
	EXPECT_EQ(Groups.data[1].address.floor, -56);

	const FResultUserProjects Projects = UQuorvaneUtilsCommon::ToDataStruct<FResultUserProjects>(Parse(TEXT(R"({
		"results": 2, "data": [
			{"keycode": "prj-los-tilos", "apiKey": {"id": 101, "apiKey": "local-dev-api-key"}, "name": "Residencial Los Tilos", "enable": true},
			{"keycode": "prj-mirador", "name": "Jardines del Mirador"}
		]
	})")));
	ASSERT_EQ(Projects.data.Num(), 2);
	EXPECT_TRUE(Projects.data[0].IsValidProject());
	// The second project has neither an API key nor the enable flag, so it does not count as
	// valid, but it stays in the list.
	EXPECT_FALSE(Projects.data[1].IsValidProject());
	EXPECT_EQ(Projects.data[1].apiKey.id, -1);
}

struct FProjectDataCase
{
	const char* Reply;
	const TCHAR* Json;
	TArray<int32> ExpectedIds;
};

TEST(ReplyRecords, ProjectDataIsReadEntryByEntryWithoutCounters)
{
	// Entries that are not objects are skipped: of the six in the mixed row only ids 4 and 5
	// remain. An object with a misfit is kept with what could be read: the bad homes value leaves
	// id 6 intact, and the id "six" leaves -1 in place. Data that is not an array gives an empty
	// list.
	const FProjectDataCase Cases[] = {
		{"two entries and counters", TEXT(R"({"results": 3, "pagination": {"page": 2}, "data": [{"id": 1}, {"id": 2}]})"), {1, 2}},
		{"no data", TEXT(R"({"results": 3})"), {}},
		{"data is an object", TEXT(R"({"data": {"id": 1}})"), {}},
		{"data is a string", TEXT(R"({"data": "1"})"), {}},
		{"data is null", TEXT(R"({"data": null})"), {}},
		{"empty data", TEXT(R"({"data": []})"), {}},
		{"entries that are not objects", TEXT(R"({"data": [3, {"id": 4}, null, "x", [], {"id": 5}]})"), {4, 5}},
		{"an entry that does not fit", TEXT(R"({"data": [{"id": 6, "homeGroup": {"keycode": "ug-1", "homes": "all"}}, {"id": 7}]})"), {6, 7}},
		{"an id that does not fit", TEXT(R"({"data": [{"id": "six"}, {"id": 7}]})"), {-1, 7}},
	};
	for (const FProjectDataCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Reply);
		const FResultProjectData Reply = FResultProjectData::ParseProjectDataList(Parse(Case.Json));
		// The first rows do contain results and a page, yet the counters must stay at -1, since
		// this parser reads only the data list.
		ExpectNoCounters(Reply);
		// Stops the row if the sizes differ, because the loop below indexes the reply by the
		// expected count.
		ASSERT_EQ(Reply.data.Num(), Case.ExpectedIds.Num());
		for (int32 Index = 0; Index < Case.ExpectedIds.Num(); ++Index)
		{
			EXPECT_EQ(Reply.data[Index].id, Case.ExpectedIds[Index]) << "entry " << Index;
		}
	}
}

TEST(ReplyRecords, AProjectDataEntryWithoutUnitGroupHasTheDefaultOne)
{
	// The first entry has no homeGroup at all. The second writes its names as "ID" and
	// "HomeGroup", so this also covers matching without regard to case.
	const FResultProjectData Reply = FResultProjectData::ParseProjectDataList(Parse(TEXT(R"({"data": [
		{"id": 7},
		{"ID": 8, "HomeGroup": {"keycode": "ug-tilos-a", "address": {"floor": 0}, "homes": [{"keycode": "tilos-a-0a"}]}}
	]})")));
	ASSERT_EQ(Reply.data.Num(), 2);
	EXPECT_EQ(Reply.data[0].id, 7);
	EXPECT_TRUE(Reply.data[0].homeGroup.keycode.IsEmpty());
	EXPECT_EQ(Reply.data[0].homeGroup.address.floor, -56);
	EXPECT_EQ(Reply.data[1].id, 8);
	EXPECT_EQ(Reply.data[1].homeGroup.keycode, FString(TEXT("ug-tilos-a")));
	// A floor of 0 given in the reply has to survive as 0 and not be mistaken for a missing value.
	EXPECT_EQ(Reply.data[1].homeGroup.address.floor, 0);
	EXPECT_EQ(Reply.data[1].homeGroup.homes.Num(), 1);

	// Entry by entry: the misfit in the first entry still leaves the entries after it whole.
	const FResultProjectData Misfit = FResultProjectData::ParseProjectDataList(Parse(TEXT(R"({"data": [
		{"id": 1, "homeGroup": {"keycode": "ug-1", "address": "here", "enabled": true}},
		{"id": 2, "homeGroup": {"keycode": "ug-2", "enabled": true}}
	]})")));
	ASSERT_EQ(Misfit.data.Num(), 2);
	EXPECT_EQ(Misfit.data[0].homeGroup.keycode, FString(TEXT("ug-1")));
	// The keycode stands before the bad address and is kept; enabled stands after it and stays
	// false although the reply says true. The second entry is read afresh and gets true.
	EXPECT_FALSE(Misfit.data[0].homeGroup.enabled);
	EXPECT_TRUE(Misfit.data[1].homeGroup.enabled);
}

struct FLoginCase
{
	const char* Reply;
	const TCHAR* Json;
	const TCHAR* ExpectedToken;
	const TCHAR* ExpectedName;
};

TEST(ReplyRecords, ALoginReplyHoldsTheTokenAndTheUsersProfile)
{
	// The token sits next to the user inside data. A token outside data is not found, while a user
	// of the wrong type costs only the profile, because the token has already been read by then.
	const FLoginCase Cases[] = {
		{"token and user", TEXT(R"({"data": {"token": "tok-1", "user": {"name": "Vera", "Surname": "Lindqvist", "displayname": "Vera L.", "thumbnail": {"url": "images/avatar-vera.png"}}}})"), TEXT("tok-1"), TEXT("Vera")},
		{"guest: empty user", TEXT(R"({"data": {"token": "tok-2", "user": {}}})"), TEXT("tok-2"), TEXT("")},
		{"no data", TEXT(R"({"token": "tok-3"})"), TEXT(""), TEXT("")},
		{"data is a string", TEXT(R"({"data": "tok-4"})"), TEXT(""), TEXT("")},
		{"user is an array", TEXT(R"({"data": {"token": "tok-5", "user": ["Vera"]}})"), TEXT("tok-5"), TEXT("")},
	};
	for (const FLoginCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Reply);
		const FResultLogin Login = UQuorvaneUtilsCommon::ToDataStruct<FResultLogin>(Parse(Case.Json));
		EXPECT_EQ(Login.data.token, FString(Case.ExpectedToken));
		EXPECT_EQ(Login.data.user.name, FString(Case.ExpectedName));
	}

	// The first row is read again for the profile fields the table has no columns for. Its key
	// "Surname" is capitalised and still fills surname.
	const FResultLogin Full = UQuorvaneUtilsCommon::ToDataStruct<FResultLogin>(Parse(Cases[0].Json));
	EXPECT_EQ(Full.data.user.surname, FString(TEXT("Lindqvist")));
	EXPECT_EQ(Full.data.user.displayname, FString(TEXT("Vera L.")));
	EXPECT_EQ(Full.data.user.thumbnail.url, FString(TEXT("images/avatar-vera.png")));
}

TEST(ReplyRecords, TheSampleUnitListIsReadWhole)
{
	FString UnitsText;
	// The directory macro has to expand to a string literal, since it is joined to the rest of the
	// path at compile time. The assertion ends the test if the file cannot be read.
	ASSERT_TRUE(FFileHelper::LoadFileToString(UnitsText, TEXT(QV_LOCAL_SERVICE_DATA_DIR "/projects/los-tilos/units.json")));
	const TSharedPtr<FJsonObject> Sample = Parse(UnitsText);
	ASSERT_TRUE(Sample.IsValid());
	// TryGetArrayField points this at the array inside Sample and makes no copy, so Sample has to
	// outlive its use.
	const TArray<TSharedPtr<FJsonValue>>* Units = nullptr;
	ASSERT_TRUE(Sample->TryGetArrayField(TEXT("units"), Units));

	// The content object of the service's unit-list reply for this project.
	const TSharedPtr<FJsonObject> Content = MakeShared<FJsonObject>();
	// The file lists its units under "units", but the reply record reads "data". The list is
	// therefore wrapped in a new object, with results taken from its length.
	Content->SetNumberField(TEXT("results"), Units->Num());
	Content->SetArrayField(TEXT("data"), *Units);

	const FResultUnit Reply = UQuorvaneUtilsCommon::ToDataStruct<FResultUnit>(Content);
	EXPECT_EQ(Reply.results, 58);
	ASSERT_EQ(Reply.data.Num(), 58);
	const FUnitData& First = Reply.data[0];
	EXPECT_EQ(First.keycode, FString(TEXT("tilos-a-0a")));
	EXPECT_EQ(First.homeGroup.keycode, FString(TEXT("ug-tilos-a")));
	// The unit group nested in the unit shows the default floor, while the unit's own address just
	// below has a real 0.
	EXPECT_EQ(First.homeGroup.address.floor, -56);
	EXPECT_EQ(First.availability, EAvailabilityState::EAS_Sold);
	EXPECT_EQ(First.homeType, EUnitBuildingType::EHT_Flat_GroundFloor);
	EXPECT_EQ(First.homeAddress.floor, 0);
	EXPECT_EQ(First.volumeId, 101);
	EXPECT_EQ(First.images.Num(), 5);
	// The tags form a map, so the text is looked for among the values, whatever its key is.
	EXPECT_TRUE(First.tags.ContainsValue(TEXT("south facing")));
	ASSERT_EQ(First.garages.Num(), 1);
	EXPECT_EQ(First.garages[0].floor, -1);
	EXPECT_EQ(First.garages[0].availability, EAvailabilityState::EAS_Sold);
	ASSERT_EQ(First.boxrooms.Num(), 1);
	EXPECT_FLOAT_EQ(First.boxrooms[0].areaBuilt, 9.6f);

	// Duplicates collapse in the set, so 58 entries after the loop mean that no two units share a
	// keycode.
	TSet<FString> Keycodes;
	int32 CountByState[4] = {};
	for (const FUnitData& Unit : Reply.data)
	{
		EXPECT_TRUE(Unit.IsValid());
		Keycodes.Add(Unit.keycode);
		// The mask keeps the index between 0 and 3, so an unexpected availability value cannot
		// write past the four counters.
		++CountByState[static_cast<uint8>(Unit.availability) & 3];
	}
	EXPECT_EQ(Keycodes.Num(), 58);
	// The four counts add up to the whole list: 4 + 30 + 8 + 16 = 58.
	EXPECT_EQ(CountByState[static_cast<uint8>(EAvailabilityState::EAS_Null)], 4);
	EXPECT_EQ(CountByState[static_cast<uint8>(EAvailabilityState::EAS_Available)], 30);
	EXPECT_EQ(CountByState[static_cast<uint8>(EAvailabilityState::EAS_Reserved)], 8);
	EXPECT_EQ(CountByState[static_cast<uint8>(EAvailabilityState::EAS_Sold)], 16);
}
