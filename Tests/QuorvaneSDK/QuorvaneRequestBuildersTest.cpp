/*
 * Calls the request builder factories and compares the JSON text of the resulting bodies with
 * exact literals, without sending anything. A factory fills the builder's request object at once;
 * filters and map values can be added to the same object later through the builder. Because whole
 * strings are compared, key order and number format count as much as the values. Further tests
 * cover the lifetime of a builder's parts under garbage collection and the reflection data of the
 * factories.
 */
#include "QuorvaneAPI/QuorvaneDataHandlers.h"
#include "QuorvaneAPI/QuorvaneFilterPetitions.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "RequestBuilderParts.h"
#include "SDKTestFixture.h"
#include "TestStrings.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <functional>
#include <string>

namespace
{
	// A null builder or a null request object gives "<no body>", which matches no expected JSON,
	// so the comparison fails with a readable text instead of crashing.
	std::string Body(const UQuorvaneRequestBuilder* Builder)
	{
		return Builder && Builder->GetRequestObject() ? Str(Builder->GetRequestObject()->EncodeJson()) : "<no body>";
	}

	UFilterKeycodeList* Keycodes(TArray<FString> Values)
	{
		return UFilterKeycodeList::ConstructFilterKeycodeList(MoveTemp(Values));
	}

	// The display name is filler that appears in no expected body, which shows that builders take
	// just the keycode from the handler: "CO-1" gives {"company":"CO-1"}.
	UQuorvaneCompanyHandler* Company(const TCHAR* Keycode)
	{
		FCompanyData Data;
		Data.keycode = Keycode;
		Data.displayname = TEXT("Builders Inc");
		return UQuorvaneCompanyHandler::ConstructHandler(Data);
	}

	UQuorvaneUnitGroupHandler* UnitGroup(const TCHAR* Keycode)
	{
		FUnitGroupData Data;
		Data.keycode = Keycode;
		return UQuorvaneUnitGroupHandler::ConstructHandler(Data);
	}
}

class FQuorvaneRequestBuildersTest : public FSDKEngineFixture
{
};

// Null, empty and filled arguments are separate cases because the factories treat them
// differently. A null keycode list is left out, but an empty one is written as []. A company
// without keycode is left out, but a unit group without keycode is written as {"UnitGroup":""}.
TEST_F(FQuorvaneRequestBuildersTest, EveryFactoryWritesItsExactBody)
{
	struct FCase
	{
		const char* Name;
		// Deferred so that the builder is created inside the loop, under the trace that names its
		// case.
		std::function<UQuorvaneRequestBuilder*()> Make;
		UClass* ExpectedClass;
		const char* ExpectedBody;
	};
	// Filters come last in the body. The fixed keys follow the factory: UnitListBuilder writes
	// keycodes before homegroup_keycode, UnitListFromUnitGroupBuilder the other way round. Page(2)
	// expects 25 results per page, while Page(3, 10) expects 10 on page 3. The "unique" factories
	// wrap their single keycode in an array, even when it is empty.
	const FCase Cases[] = {
		{"company, empty keycode", [] { return UQuorvaneRequestCompany::CompanyFromUnitGroup(TEXT("")); },
			UQuorvaneRequestCompany::StaticClass(), R"({"homegroup_keycode":""})"},
		{"company", [] { return UQuorvaneRequestCompany::CompanyFromUnitGroup(TEXT("UG-1")); },
			UQuorvaneRequestCompany::StaticClass(), R"({"homegroup_keycode":"UG-1"})"},
		{"login, empty", [] { return UQuorvaneRequestUser::LoginUser(TEXT(""), TEXT("")); },
			UQuorvaneRequestUser::StaticClass(), R"({"email":"","password":""})"},
		{"login", [] { return UQuorvaneRequestUser::LoginUser(TEXT("ana@example.com"), TEXT("s3cret")); },
			UQuorvaneRequestUser::StaticClass(), R"({"email":"ana@example.com","password":"s3cret"})"},
		{"unit groups of a null company", [] { return UQuorvaneRequestUnitGroup::UnitGroupIntoCompany(nullptr, {}); },
			UQuorvaneRequestUnitGroup::StaticClass(), "{}"},
		{"unit groups of a company without keycode", [] { return UQuorvaneRequestUnitGroup::UnitGroupIntoCompany(Company(TEXT("")), {}); },
			UQuorvaneRequestUnitGroup::StaticClass(), "{}"},
		{"unit groups of a company, paged", [] { return UQuorvaneRequestUnitGroup::UnitGroupIntoCompany(Company(TEXT("CO-1")), {Page(2)}); },
			UQuorvaneRequestUnitGroup::StaticClass(), R"({"company":"CO-1","pagination":{"enabled":true,"results_per_page":25,"page":2}})"},
		{"unit-group list, nothing given", [] { return UQuorvaneRequestUnitGroup::UnitGroupListBuilder(nullptr, {}, TEXT("")); },
			UQuorvaneRequestUnitGroup::StaticClass(), "{}"},
		{"unit-group list, empty keycode list", [] { return UQuorvaneRequestUnitGroup::UnitGroupListBuilder(Keycodes({}), {}, TEXT("")); },
			UQuorvaneRequestUnitGroup::StaticClass(), R"({"keycodes":[]})"},
		{"unit-group list", [] { return UQuorvaneRequestUnitGroup::UnitGroupListBuilder(Keycodes({TEXT("UG-1"), TEXT("UG-2")}), {UFilterCustomParam::ConstructFilterCustom(TEXT("city"), TEXT("Lisbon"))}, TEXT("CO-1")); },
			UQuorvaneRequestUnitGroup::StaticClass(), R"({"keycodes":["UG-1","UG-2"],"company":"CO-1","city":"Lisbon"})"},
		{"unique unit group, empty keycode", [] { return UQuorvaneRequestUnitGroup::UnitGroupUniqueBuilder(TEXT(""), {}); },
			UQuorvaneRequestUnitGroup::StaticClass(), R"({"keycodes":[""]})"},
		{"unique unit group, sorted", [] { return UQuorvaneRequestUnitGroup::UnitGroupUniqueBuilder(TEXT("UG-1"), {UFilterOrderByProperty::ConstructFilterOrderByProperty(EFilterOrderByParam::EFOP_name, EFilterOrderDirection::asc)}); },
			UQuorvaneRequestUnitGroup::StaticClass(), R"({"keycodes":["UG-1"],"_name":"asc"})"},
		{"available unit groups", [] { return UQuorvaneRequestUnitGroup::UnitGroupsAvailableList(); },
			UQuorvaneRequestUnitGroup::StaticClass(), "{}"},
		{"units of a null unit group", [] { return UQuorvaneRequestUnit::UnitIntoUnitGroupBuilder(nullptr, {}); },
			UQuorvaneRequestUnit::StaticClass(), "{}"},
		{"units of a unit group without keycode", [] { return UQuorvaneRequestUnit::UnitIntoUnitGroupBuilder(UnitGroup(TEXT("")), {}); },
			UQuorvaneRequestUnit::StaticClass(), R"({"UnitGroup":""})"},
		{"units of a unit group, paged", [] { return UQuorvaneRequestUnit::UnitIntoUnitGroupBuilder(UnitGroup(TEXT("UG-1")), {Page(2)}); },
			UQuorvaneRequestUnit::StaticClass(), R"({"UnitGroup":"UG-1","pagination":{"enabled":true,"results_per_page":25,"page":2}})"},
		{"unit list, nothing given", [] { return UQuorvaneRequestUnit::UnitListBuilder(nullptr, {}, TEXT("")); },
			UQuorvaneRequestUnit::StaticClass(), "{}"},
		{"unit list, paged", [] { return UQuorvaneRequestUnit::UnitListBuilder(Keycodes({TEXT("U-1"), TEXT("U-2")}), {Page(2)}, TEXT("UG-1")); },
			UQuorvaneRequestUnit::StaticClass(), R"({"keycodes":["U-1","U-2"],"homegroup_keycode":"UG-1","pagination":{"enabled":true,"results_per_page":25,"page":2}})"},
		{"units from a unit group, nothing given", [] { return UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(TEXT(""), nullptr, {}); },
			UQuorvaneRequestUnit::StaticClass(), "{}"},
		{"units from a unit group", [] { return UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(TEXT("UG-1"), Keycodes({TEXT("V-7")}), {Page(3, 10)}); },
			UQuorvaneRequestUnit::StaticClass(), R"({"homegroup_keycode":"UG-1","keycodes":["V-7"],"pagination":{"enabled":true,"results_per_page":10,"page":3}})"},
		{"unique unit, empty keycode", [] { return UQuorvaneRequestUnit::UnitUniqueBuilder(TEXT(""), {}); },
			UQuorvaneRequestUnit::StaticClass(), R"({"keycodes":[""]})"},
		{"unique unit", [] { return UQuorvaneRequestUnit::UnitUniqueBuilder(TEXT("U-1"), {Page(2)}); },
			UQuorvaneRequestUnit::StaticClass(), R"({"keycodes":["U-1"],"pagination":{"enabled":true,"results_per_page":25,"page":2}})"},
		{"available units", [] { return UQuorvaneRequestUnit::UnitsAvailableListBuilder(); },
			UQuorvaneRequestUnit::StaticClass(), "{}"},
		{"favourites", [] { return UQuorvaneUserFavoriteBuilder::UserFavorites(); },
			UQuorvaneUserFavoriteBuilder::StaticClass(), "{}"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQuorvaneRequestBuilder* Builder = Case.Make();
		ASSERT_NE(Builder, nullptr);
		// Compares the exact class, so a factory that returned a base or derived builder would
		// fail.
		EXPECT_EQ(Builder->GetClass(), Case.ExpectedClass);
		// The builder lives in the transient package and is not rooted, so a caller that keeps it
		// across a garbage collection must hold a reference to it.
		EXPECT_EQ(Builder->GetOuter(), GetTransientPackage());
		EXPECT_FALSE(Builder->IsRooted());
		EXPECT_EQ(Body(Builder), Case.ExpectedBody);
	}
}

// The builders are made with NewObject rather than a factory, so the body must already exist after
// construction. A body shared between instances would let the fields of one request show up in
// another.
TEST_F(FQuorvaneRequestBuildersTest, EveryBuilderStartsWithItsOwnEmptyBody)
{
	UQuorvaneRequestBuilder* First = NewObject<UQuorvaneRequestUnit>(GetTransientPackage());
	UQuorvaneRequestBuilder* Second = NewObject<UQuorvaneRequestUnit>(GetTransientPackage());
	ASSERT_NE(First->GetRequestObject(), nullptr);
	EXPECT_NE(First->GetRequestObject(), Second->GetRequestObject());
	EXPECT_EQ(Body(First), "{}");
}

TEST_F(FQuorvaneRequestBuildersTest, StoredFiltersReachTheBodyOnlyWhenIncluded)
{
	UQuorvaneRequestBuilder* Builder = UQuorvaneRequestUnit::UnitUniqueBuilder(TEXT("U-1"), {});
	// With false the filters are stored and the body stays as it was; IncludeFilters is the step
	// that writes them.
	Builder->SetFilterArray({Page(4)}, false);
	EXPECT_EQ(Body(Builder), R"({"keycodes":["U-1"]})");

	Builder->IncludeFilters();
	EXPECT_EQ(Body(Builder), R"({"keycodes":["U-1"],"pagination":{"enabled":true,"results_per_page":25,"page":4}})");
}

// The first call writes "first" at once because of its true flag. The second call just stores its
// filter, and IncludeFilters then adds "second". Keys already written stay, since filters are
// merged into the body and the body is not rebuilt.
TEST_F(FQuorvaneRequestBuildersTest, ANewFilterArrayReplacesTheStoredOneButNoKeyIsRemoved)
{
	UQuorvaneRequestBuilder* Builder = UQuorvaneRequestUnit::UnitsAvailableListBuilder();
	Builder->SetFilterArray({UFilterCustomParam::ConstructFilterCustom(TEXT("first"), TEXT("1"))}, true);
	Builder->SetFilterArray({UFilterCustomParam::ConstructFilterCustom(TEXT("second"), TEXT("2"))}, false);
	Builder->IncludeFilters();
	EXPECT_EQ(Body(Builder), R"({"first":"1","second":"2"})");

	// An empty array with the include flag adds nothing and also clears nothing, so it cannot be
	// used to reset a body.
	Builder->SetFilterArray({}, true);
	EXPECT_EQ(Body(Builder), R"({"first":"1","second":"2"})");
}

TEST_F(FQuorvaneRequestBuildersTest, MapValuesAreSetAtTheTopOfTheBody)
{
	UQuorvaneRequestBuilder* Builder = UQuorvaneRequestCompany::CompanyFromUnitGroup(TEXT("UG-1"));
	// An existing key is overwritten and keeps its place: homegroup_keycode changes from UG-1 to
	// UG-2 and still comes first. The number 5.f is written as 5, and a null value pointer becomes
	// a JSON null instead of being skipped.
	Builder->SetMapValues({{TEXT("homegroup_keycode"), UQuorvaneJsonValue::ConstructJsonValueString(TEXT("UG-2"))},
		{TEXT("limit"), UQuorvaneJsonValue::ConstructJsonValueNumber(5.f)},
		{TEXT("missing"), nullptr}});
	EXPECT_EQ(Body(Builder), R"({"homegroup_keycode":"UG-2","limit":5,"missing":null})");
}

// The flag is off by default and belongs to one builder. A second builder with the same
// credentials stays an ordinary login, so the caller has to set the flag itself.
TEST_F(FQuorvaneRequestBuildersTest, OnlyTheLoginBuilderOfTheEditorUserIsADeveloperLogin)
{
	UQuorvaneRequestUser* Builder = UQuorvaneRequestUser::LoginUser(TEXT("dev@example.com"), TEXT("pw"));
	EXPECT_FALSE(Builder->IsDeveloperUser());
	Builder->SetDeveloperUser(true);
	EXPECT_TRUE(Builder->IsDeveloperUser());
	EXPECT_FALSE(UQuorvaneRequestUser::LoginUser(TEXT("dev@example.com"), TEXT("pw"))->IsDeveloperUser());
}

// Zero is the boundary and counts as valid for integers and floats alike; -1 is rejected. For text
// and objects, empty and null are the rejected values.
TEST_F(FQuorvaneRequestBuildersTest, ChecksAcceptZeroAndRejectNegativesAndEmptyText)
{
	EXPECT_TRUE(UQuorvaneRequestBuilder::CheckNumber(0));
	EXPECT_TRUE(UQuorvaneRequestBuilder::CheckNumber(0.f));
	EXPECT_FALSE(UQuorvaneRequestBuilder::CheckNumber(-1));
	EXPECT_FALSE(UQuorvaneRequestBuilder::CheckNumber(-1.f));
	EXPECT_TRUE(UQuorvaneRequestBuilder::CheckString(TEXT("x")));
	EXPECT_FALSE(UQuorvaneRequestBuilder::CheckString(TEXT("")));
	EXPECT_TRUE(UQuorvaneRequestBuilder::CheckItem(UQuorvaneRequestUnit::UnitsAvailableListBuilder()));
	EXPECT_FALSE(UQuorvaneRequestBuilder::CheckItem(nullptr));
}

TEST_F(FQuorvaneRequestBuildersTest, AReferencedBuilderKeepsItsBodyAndFiltersThroughCollection)
{
	UQuorvaneRequestBuilder* Builder = UQuorvaneRequestUnit::UnitUniqueBuilder(TEXT("U-1"), {});
	UQuorvaneFilterPetition* Filter = Page(2);
	// Weak pointers do not keep their objects alive, and neither do the raw local pointers. If
	// both are still valid after the collection, it is the builder that holds them.
	TWeakObjectPtr<UQuorvaneFilterPetition> WeakFilter = Filter;
	TWeakObjectPtr<UQuorvaneJsonObject> WeakBody = Builder->GetRequestObject();
	Builder->SetFilterArray({Filter}, false);
	// Must come before the collection, because the builder itself has no other reference that the
	// collector can see.
	Builder->AddToRoot();

	CollectGarbage(RF_NoFlags);
	EXPECT_TRUE(WeakBody.IsValid());
	EXPECT_TRUE(WeakFilter.IsValid());
	// Filters stored before the collection must still be usable after it, not merely still
	// allocated.
	Builder->IncludeFilters();
	EXPECT_EQ(Body(Builder), R"({"keycodes":["U-1"],"pagination":{"enabled":true,"results_per_page":25,"page":2}})");

	// Once the root is gone, the builder and its body can be collected. A body that survived would
	// mean that something else still holds it.
	Builder->RemoveFromRoot();
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakBody.IsValid());
}

// The functions are looked up by name through reflection, so renaming one or dropping its
// UFUNCTION markup fails here at run time rather than at compile time.
TEST_F(FQuorvaneRequestBuildersTest, FactoriesArePureBlueprintNodesInTheirCategories)
{
	struct FCase
	{
		UClass* Class;
		const TCHAR* Function;
		const char* Category;
	};
	const FCase Cases[] = {
		{UQuorvaneRequestCompany::StaticClass(), TEXT("CompanyFromUnitGroup"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUser::StaticClass(), TEXT("LoginUser"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnitGroup::StaticClass(), TEXT("UnitGroupIntoCompany"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnitGroup::StaticClass(), TEXT("UnitGroupListBuilder"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnitGroup::StaticClass(), TEXT("UnitGroupUniqueBuilder"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnitGroup::StaticClass(), TEXT("UnitGroupsAvailableList"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnit::StaticClass(), TEXT("UnitIntoUnitGroupBuilder"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnit::StaticClass(), TEXT("UnitListBuilder"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnit::StaticClass(), TEXT("UnitListFromUnitGroupBuilder"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnit::StaticClass(), TEXT("UnitUniqueBuilder"), "Quorvane|RequestBuilder"},
		{UQuorvaneRequestUnit::StaticClass(), TEXT("UnitsAvailableListBuilder"), "Quorvane|RequestBuilder"},
		{UQuorvaneUserFavoriteBuilder::StaticClass(), TEXT("UserFavorites"), "Quorvane|RequestBuilder|Configurator"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Function);
		const UFunction* Function = Case.Class->FindFunctionByName(FName(Case.Function));
		// Asserted because the next checks dereference the function.
		ASSERT_NE(Function, nullptr);
		// Both flags are required: pure, so that the node has no execution pins, and static, so
		// that it can be used without a builder instance.
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintPure | FUNC_Static));
		// The category is compared in full, so the extra Configurator level of UserFavorites
		// matters. Metadata of this kind exists only in builds that include editor data.
		EXPECT_EQ(Str(Function->GetMetaData(TEXT("Category"))), Case.Category);
	}
}
