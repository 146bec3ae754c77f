/*
 * Checks filter objects, which hold JSON values under string keys, and how a request builder lays
 * them over the keys it writes itself. Entries encodes a filter into JSON text, so one string
 * comparison covers keys, values and order. The first tests look at single filters and the next at
 * several filters passed to a builder. The rest cover replacing a value, the lifetime of stored
 * values, default records, and the names and flags that reflection exposes for enums and Blueprint
 * functions.
 */
#include "QuorvaneAPI/QuorvaneFilterPetitions.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/Json/QuorvaneJsonValue.h"
#include "RequestBuilderParts.h"
#include "SDKTestFixture.h"
#include "TestStrings.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <functional>
#include <span>
#include <string>

namespace
{
	/** The filter's entries as a body of their own. */
	std::string Entries(const UQuorvaneFilterPetition* Filter)
	{
		// A null filter gives text that is not JSON, so a comparison fails with a readable
		// difference instead of a crash.
		if (Filter == nullptr)
		{
			return "<no filter>";
		}
		UQuorvaneJsonObject* Object = UQuorvaneJsonObject::ConstructJsonObject();
		// The filter's map is copied into a fresh JSON object, which leaves the filter itself as
		// it was. The encoded text follows the order in which the entries stand in that map.
		Object->SetFields(Filter->GetFilterMapValues());
		return Str(Object->EncodeJson());
	}

	UQuorvaneFilterPetition* Custom(const TCHAR* Key, const TCHAR* Value)
	{
		return UFilterCustomParam::ConstructFilterCustom(Key, Value);
	}
}

class FQuorvaneFilterPetitionsTest : public FSDKEngineFixture
{
};

TEST_F(FQuorvaneFilterPetitionsTest, EachConstructorAddsItsEntries)
{
	struct FCase
	{
		const char* Name;
		// Construction is put off until the loop calls it, so a failure while making a filter is
		// reported under that case's name.
		std::function<UQuorvaneFilterPetition*()> Make;
		const char* Expected;
	};
	// The pagination arguments are page, results per page and the applied flag: 3, 10, false
	// becomes page 3, results_per_page 10, enabled false. Values are passed through unchecked, so
	// page -1 with 0 results is encoded as given. An enum value outside the known range gives an
	// empty key or an empty direction, and an empty FName is written as None.
	const FCase Cases[] = {
		{"custom", [] { return Custom(TEXT("status"), TEXT("open")); }, R"({"status":"open"})"},
		{"custom, empty value", [] { return Custom(TEXT("status"), TEXT("")); }, R"({"status":""})"},
		{"keycode list, none", [] { return UFilterKeycodeList::ConstructFilterKeycodeList({}); }, R"({"keycodes":[]})"},
		{"keycode list, in order", [] { return UFilterKeycodeList::ConstructFilterKeycodeList({TEXT("B"), TEXT("A")}); }, R"({"keycodes":["B","A"]})"},
		{"keycode list, own name", [] { return UFilterKeycodeList::ConstructFilterKeycodeList({TEXT("A")}, TEXT("homes")); }, R"({"homes":["A"]})"},
		{"name list, empty name", [] { return UFilterKeycodeList::ConstructFilterKeycodeFList({FName(), FName(TEXT("U-1"))}); }, R"({"keycodes":["None","U-1"]})"},
		{"name list, own name", [] { return UFilterKeycodeList::ConstructFilterKeycodeFList({FName(TEXT("U-1"))}, TEXT("volumes")); }, R"({"volumes":["U-1"]})"},
		{"order by area built", [] { return UFilterOrderByProperty::ConstructFilterOrderByProperty(EFilterOrderByParam::EFOP_area_built, EFilterOrderDirection::desc); }, R"({"_area_built":"desc"})"},
		{"order by id", [] { return UFilterOrderByProperty::ConstructFilterOrderByProperty(EFilterOrderByParam::EFOP_id, EFilterOrderDirection::asc); }, R"({"_id":"asc"})"},
		{"order by home type", [] { return UFilterOrderByProperty::ConstructFilterOrderByProperty(EFilterOrderByParam::EFOP_home_type, EFilterOrderDirection::asc); }, R"({"_home_type":"asc"})"},
		{"order by an unknown property", [] { return UFilterOrderByProperty::ConstructFilterOrderByProperty(static_cast<EFilterOrderByParam>(200), static_cast<EFilterOrderDirection>(9)); }, R"({"":""})"},
		{"pagination, defaults", [] { return UFilterPagination::ConstructFilterPagination(); }, R"({"pagination":{"enabled":true,"results_per_page":25,"page":1}})"},
		{"pagination, not applied", [] { return UFilterPagination::ConstructFilterPagination(3, 10, false); }, R"({"pagination":{"enabled":false,"results_per_page":10,"page":3}})"},
		{"pagination, no range check", [] { return UFilterPagination::ConstructFilterPagination(-1, 0); }, R"({"pagination":{"enabled":true,"results_per_page":0,"page":-1}})"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQuorvaneFilterPetition* Filter = Case.Make();
		ASSERT_NE(Filter, nullptr);
		EXPECT_EQ(Filter->GetOuter(), GetTransientPackage());
		// The filter is not rooted, so whoever keeps it over a garbage collection has to hold a
		// reference to it.
		EXPECT_FALSE(Filter->IsRooted());
		EXPECT_EQ(Entries(Filter), Case.Expected);
	}
}

// Filters are applied in array order and a later value wins: pages 2 and then 5 leave page 5. An
// overridden key keeps its place and first spelling, so HOMEGROUP_KEYCODE with UG-3 changes the
// value under homegroup_keycode. Null entries in the array are passed over.
TEST_F(FQuorvaneFilterPetitionsTest, ExtraFiltersMergeInOrderOverTheBuildersKeys)
{
	struct FCase
	{
		const char* Name;
		std::function<TArray<UQuorvaneFilterPetition*>()> Filters;
		const char* Expected;
	};
	// The builder writes {"keycodes":["U-1"],"homegroup_keycode":"UG-1"} before the filters.
	const FCase Cases[] = {
		{"no filter", [] { return TArray<UQuorvaneFilterPetition*>(); }, R"({"keycodes":["U-1"],"homegroup_keycode":"UG-1"})"},
		{"the second pagination wins", [] { return TArray<UQuorvaneFilterPetition*>{Page(2), Page(5, 10)}; },
			R"({"keycodes":["U-1"],"homegroup_keycode":"UG-1","pagination":{"enabled":true,"results_per_page":10,"page":5}})"},
		{"a keycode filter overrides the builder's list in place", [] { return TArray<UQuorvaneFilterPetition*>{UFilterKeycodeList::ConstructFilterKeycodeList({TEXT("U-9")})}; },
			R"({"keycodes":["U-9"],"homegroup_keycode":"UG-1"})"},
		{"a custom filter overrides a builder key", [] { return TArray<UQuorvaneFilterPetition*>{Custom(TEXT("homegroup_keycode"), TEXT("UG-2"))}; },
			R"({"keycodes":["U-1"],"homegroup_keycode":"UG-2"})"},
		{"keys match ignoring case and keep their first spelling", [] { return TArray<UQuorvaneFilterPetition*>{Custom(TEXT("HOMEGROUP_KEYCODE"), TEXT("UG-3"))}; },
			R"({"keycodes":["U-1"],"homegroup_keycode":"UG-3"})"},
		{"a later custom filter overrides an earlier one", [] { return TArray<UQuorvaneFilterPetition*>{Custom(TEXT("k"), TEXT("1")), Custom(TEXT("k"), TEXT("2"))}; },
			R"({"keycodes":["U-1"],"homegroup_keycode":"UG-1","k":"2"})"},
		{"null entries are skipped", [] { return TArray<UQuorvaneFilterPetition*>{nullptr, Custom(TEXT("k"), TEXT("1")), nullptr}; },
			R"({"keycodes":["U-1"],"homegroup_keycode":"UG-1","k":"1"})"},
		{"every entry of every filter", [] { return TArray<UQuorvaneFilterPetition*>{UFilterOrderByProperty::ConstructFilterOrderByProperty(EFilterOrderByParam::EFOP_price, EFilterOrderDirection::desc), Page(1)}; },
			R"({"keycodes":["U-1"],"homegroup_keycode":"UG-1","_price":"desc","pagination":{"enabled":true,"results_per_page":25,"page":1}})"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The keycode U-1 and the group UG-1 are the same for each case, so differences in the
		// encoded body come from the extra filters alone.
		UQuorvaneRequestUnit* Builder = UQuorvaneRequestUnit::UnitListBuilder(UFilterKeycodeList::ConstructFilterKeycodeList({TEXT("U-1")}), Case.Filters(), TEXT("UG-1"));
		ASSERT_NE(Builder, nullptr);
		EXPECT_EQ(Str(Builder->GetRequestObject()->EncodeJson()), Case.Expected);
	}
}

TEST_F(FQuorvaneFilterPetitionsTest, AddingAKeyAgainKeepsOneEntryWithTheNewValue)
{
	UQuorvaneFilterPetition* Filter = Custom(TEXT("status"), TEXT("open"));
	// The new value has another type than the text it replaces. The whole value object is
	// exchanged, and 2.f is encoded as 2 without a fraction.
	Filter->AddParameter(TEXT("status"), UQuorvaneJsonValue::ConstructJsonValueNumber(2.f));
	EXPECT_EQ(Filter->GetFilterMapValues().Num(), 1);
	EXPECT_EQ(Entries(Filter), R"({"status":2})");

	// A null value does not drop the key: the entry stays and is encoded as JSON null.
	Filter->AddParameter(TEXT("empty"), nullptr);
	EXPECT_EQ(Entries(Filter), R"({"status":2,"empty":null})");
}

// Adding to the returned map does not reach the filter. The copy holds pointers, though, so the
// value objects themselves are shared between both maps.
TEST_F(FQuorvaneFilterPetitionsTest, TheMapHandedOutIsACopy)
{
	UQuorvaneFilterPetition* Filter = Custom(TEXT("status"), TEXT("open"));
	TMap<FString, UQuorvaneJsonValue*> Copy = Filter->GetFilterMapValues();
	Copy.Add(TEXT("other"), UQuorvaneJsonValue::ConstructJsonValueBool(true));
	EXPECT_EQ(Filter->GetFilterMapValues().Num(), 1);
}

TEST_F(FQuorvaneFilterPetitionsTest, AReferencedFilterKeepsItsValuesThroughCollection)
{
	UQuorvaneFilterPetition* Filter = Page(2);
	// Just the filter is rooted. Its values survive the collection only if the collector can reach
	// them through the filter, which is what this test shows.
	Filter->AddToRoot();
	// A weak pointer watches the value without keeping it alive; a strong one would hide a lost
	// reference. FindRef gives null for a missing key, hence the check that follows.
	TWeakObjectPtr<UQuorvaneJsonValue> WeakValue = Filter->GetFilterMapValues().FindRef(TEXT("pagination"));
	ASSERT_TRUE(WeakValue.IsValid());
	// RF_NoFlags means no object is kept because of its flags, so being reachable from a root is
	// what counts.
	CollectGarbage(RF_NoFlags);
	EXPECT_TRUE(WeakValue.IsValid());
	EXPECT_EQ(Entries(Filter), R"({"pagination":{"enabled":true,"results_per_page":25,"page":2}})");
	// Undoes AddToRoot, so that the filter does not stay in memory for the tests that follow.
	Filter->RemoveFromRoot();
}

TEST_F(FQuorvaneFilterPetitionsTest, PaginationRecordsStartAtTheirDefaults)
{
	const FFilterPaginationBuilder Block;
	EXPECT_TRUE(Block.enabled);
	EXPECT_EQ(Block.results_per_page, 25);
	EXPECT_EQ(Block.page, 1);

	// The counters start at -1, which stands for no pagination received. Zero is a real value:
	// setting results_per_page to 0 is enough for HasPagination to turn true.
	FFilterPaginationResult Counters;
	EXPECT_EQ(Counters.page, -1);
	EXPECT_EQ(Counters.page_limit, -1);
	EXPECT_FALSE(Counters.HasPagination());
	Counters.results_per_page = 0;
	EXPECT_TRUE(Counters.HasPagination());
}

TEST_F(FQuorvaneFilterPetitionsTest, OrderEnumerationsShowTheirDisplayNames)
{
	struct FCase
	{
		// Values are written as plain numbers so that the table also pins the numeric value of
		// each enumerator. Inserting one in the middle shifts those after it and fails here.
		int64 Value;
		const char* Name;
		const char* DisplayName;
	};
	const FCase OrderBy[] = {
		{0, "EFOP_id", "By Id"}, {1, "EFOP_name", "By Name"}, {2, "EFOP_company", "By Unit Type (Promotion)"},
		{3, "EFOP_price", "By Price (Unit)"}, {4, "EFOP_area_built", "By Area Built (Unit)"},
		{5, "EFOP_area_useful", "By Area Useful (Unit)"}, {6, "EFOP_rooms", "By Rooms (Unit)"},
		{7, "EFOP_bathrooms", "By Bathrooms (Unit)"}, {8, "EFOP_availability", "By Availability (Unit)"},
		{9, "EFOP_area_common", "By Area Common (Unit)"}, {10, "EFOP_area_terrace", "By Area Terrace (Unit)"},
		{11, "EFOP_floor", "By Floor (Unit)"}, {12, "EFOP_home_type", "By Home Type (Unit)"},
	};
	const FCase Direction[] = {{0, "asc", "Ascendent"}, {1, "desc", "Descendent"}};
	const UEnum* OrderByEnum = StaticEnum<EFilterOrderByParam>();
	const UEnum* DirectionEnum = StaticEnum<EFilterOrderDirection>();
	ASSERT_NE(OrderByEnum, nullptr);
	ASSERT_NE(DirectionEnum, nullptr);
	// The two tables have different lengths, 13 and 2, and so different array types. Wrapping them
	// in spans gives both pairs one type, which the braced list needs.
	for (const auto& [Enum, Cases] : {std::pair{OrderByEnum, std::span<const FCase>(OrderBy)}, std::pair{DirectionEnum, std::span<const FCase>(Direction)}})
	{
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// The lookup gives the enumerator's short name, without the enum type in front.
			EXPECT_EQ(Str(Enum->GetNameStringByValue(Case.Value)), Case.Name);
			EXPECT_EQ(Str(Enum->GetDisplayNameTextByValue(Case.Value).ToString()), Case.DisplayName);
		}
	}
}

TEST_F(FQuorvaneFilterPetitionsTest, ConstructorsArePureBlueprintNodesAndAddParameterIsNot)
{
	struct FCase
	{
		UClass* Class;
		const TCHAR* Function;
		const char* DisplayName;
		// A null MetaKey marks a function for which no further metadata is checked.
		const TCHAR* MetaKey;
		const char* MetaValue;
	};
	const FCase Cases[] = {
		{UFilterCustomParam::StaticClass(), TEXT("ConstructFilterCustom"), "FilterCustom", nullptr, nullptr},
		{UFilterKeycodeList::StaticClass(), TEXT("ConstructFilterKeycodeList"), "FilterKeycodeList", TEXT("HidePin"), "ParamName"},
		{UFilterKeycodeList::StaticClass(), TEXT("ConstructFilterKeycodeFList"), "FilterKeycodeList", TEXT("HidePin"), "ParamName"},
		{UFilterOrderByProperty::StaticClass(), TEXT("ConstructFilterOrderByProperty"), "FilterOrderByProperty", nullptr, nullptr},
		{UFilterPagination::StaticClass(), TEXT("ConstructFilterPagination"), "FilterPagination", TEXT("AdvancedDisplay"), "ApplyPagination"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Function);
		// Functions are looked up by name text, so a rename compiles and is noticed only when this
		// returns null.
		const UFunction* Function = Case.Class->FindFunctionByName(FName(Case.Function));
		ASSERT_NE(Function, nullptr);
		// Both flags are required together: static, so no target object is needed, and pure, so
		// the node has no execution pins.
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintPure | FUNC_Static));
		EXPECT_EQ(Str(Function->GetMetaData(TEXT("Category"))), "Quorvane|Filters");
		// The two keycode list constructors take different array types but share one display name,
		// so the label does not tell them apart.
		EXPECT_EQ(Str(Function->GetMetaData(TEXT("DisplayName"))), Case.DisplayName);
		if (Case.MetaKey != nullptr)
		{
			EXPECT_EQ(Str(Function->GetMetaData(Case.MetaKey)), Case.MetaValue);
		}
	}
	// AddParameter is found through reflection, so it is a reflected function, but without the
	// callable flag Blueprint graphs cannot call it.
	const UFunction* AddParameter = UQuorvaneFilterPetition::StaticClass()->FindFunctionByName(TEXT("AddParameter"));
	ASSERT_NE(AddParameter, nullptr);
	EXPECT_FALSE(AddParameter->HasAnyFunctionFlags(FUNC_BlueprintCallable));
}
