/*
 * Pins down the configurator records, the JSON readers that build them and the handler that
 * carries them, without any HTTP traffic. The record tests fix what counts as equal, as changed
 * and as a matching home, mostly by altering a copy of a base record and comparing in both
 * directions. The reader tests parse literal JSON and show which entries are dropped, which are
 * kept with defaults and how numbers become ids. The handler tests show that validity follows the
 * shape that was set last.
 */
#include "Dom/JsonObject.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "SDKTestFixture.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
	// Uses a non-fatal expectation because a function that returns a value cannot use gtest's
	// fatal ones. After a parse failure the test is marked failed but still runs on with whatever
	// Object holds.
	TSharedPtr<FJsonObject> ParseObject(const TCHAR* Text)
	{
		TSharedPtr<FJsonObject> Object;
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		EXPECT_TRUE(FJsonSerializer::Deserialize(Reader, Object)) << Text;
		return Object;
	}

	// Sets only id and name; the other fields keep their defaults, so two products built here
	// differ in nothing else.
	FQuorvaneConfigProduct Product(int32 Id, const TCHAR* Name)
	{
		FQuorvaneConfigProduct Result;
		Result.id = Id;
		Result.name = Name;
		return Result;
	}

	FUnitData Home(const TCHAR* Keycode, const TCHAR* DisplayName = TEXT(""))
	{
		FUnitData Result;
		Result.keycode = Keycode;
		Result.displayname = DisplayName;
		return Result;
	}
}

TEST(QuorvaneConfigProduct, EqualByIdOrElseByNameIgnoringCase)
{
	struct FCase
	{
		FQuorvaneConfigProduct A;
		FQuorvaneConfigProduct B;
		bool bEqual;
	};
	// An equal id settles it whatever the names are: 1 Oak equals 1 Walnut. With different ids the
	// names decide, ignoring case, and so two unnamed products with ids 1 and 2 are equal as well.
	const FCase Cases[] = {
		{Product(1, TEXT("Oak")), Product(1, TEXT("Walnut")), true},
		{Product(1, TEXT("Oak floor")), Product(2, TEXT("OAK FLOOR")), true},
		{Product(1, TEXT("Oak")), Product(2, TEXT("Walnut")), false},
		{Product(1, TEXT("")), Product(2, TEXT("")), true},
		{Product(1, TEXT("Oak")), Product(2, TEXT("")), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*(Case.A.name + TEXT(" / ") + Case.B.name));
		EXPECT_EQ(Case.A == Case.B, Case.bEqual);
		// Checked both ways round, since the id-or-name rule must not depend on which side is
		// asked.
		EXPECT_EQ(Case.B == Case.A, Case.bEqual);
		EXPECT_EQ(Case.A != Case.B, !Case.bEqual);
	}
	EXPECT_FALSE(FQuorvaneConfigProduct().IsValid());
	// A name alone makes a product valid, even with the id -1 that a product without one reads as.
	EXPECT_TRUE(Product(-1, TEXT("Oak")).IsValid());
}

TEST(QuorvaneConfigProduct, HasDiffComparesEveryShownFieldIgnoringCase)
{
	FQuorvaneConfigProduct Base = Product(7, TEXT("Oak"));
	Base.description = TEXT("Oiled");
	Base.price = 980.f;
	Base.thumbnail.url = TEXT("https://cdn/oak.png");

	struct FCase
	{
		const char* Name;
		TFunction<void(FQuorvaneConfigProduct&)> Change;
		bool bDiff;
	};
	// HasDiff is stricter than equality: a changed price or selection counts although the id is
	// the same. Within the thumbnail the url counts and the tags do not.
	const FCase Cases[] = {
		{"unchanged", [](FQuorvaneConfigProduct&) {}, false},
		{"name case only", [](FQuorvaneConfigProduct& P) { P.name = TEXT("OAK"); }, false},
		{"tags of the thumbnail", [](FQuorvaneConfigProduct& P) { P.thumbnail.tags.items.Add(TEXT("x")); }, false},
		{"id", [](FQuorvaneConfigProduct& P) { P.id = 8; }, true},
		{"name", [](FQuorvaneConfigProduct& P) { P.name = TEXT("Walnut"); }, true},
		{"description", [](FQuorvaneConfigProduct& P) { P.description = TEXT("Raw"); }, true},
		{"price", [](FQuorvaneConfigProduct& P) { P.price = 981.f; }, true},
		{"thumbnail", [](FQuorvaneConfigProduct& P) { P.thumbnail.url = TEXT("https://cdn/walnut.png"); }, true},
		{"selected", [](FQuorvaneConfigProduct& P) { P.isSelected = true; }, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A fresh copy for each case, so changes do not add up and a difference can be traced to
		// one field.
		FQuorvaneConfigProduct Other = Base;
		Case.Change(Other);
		EXPECT_EQ(Base.HasDiff(Other), Case.bDiff);
		EXPECT_EQ(Other.HasDiff(Base), Case.bDiff);
	}
}

TEST(QuorvaneConfigTree, GroupsAndRoomsDifferByIdAndNameButNotByChildren)
{
	FQuorvaneConfigGroup Group;
	Group.id = 1011;
	Group.displayname = TEXT("Worktop");
	FQuorvaneConfigGroup SameGroup = Group;
	SameGroup.displayname = TEXT("WORKTOP");
	// The extra product and the different case must both go unnoticed. Code that wants to spot
	// changed products has to compare the children itself.
	SameGroup.products.Add(Product(1, TEXT("Oak")));
	EXPECT_FALSE(Group.HasDiff(SameGroup));
	FQuorvaneConfigGroup Renamed = Group;
	Renamed.displayname = TEXT("Floor");
	EXPECT_TRUE(Group.HasDiff(Renamed));
	FQuorvaneConfigGroup Renumbered = Group;
	Renumbered.id = 1012;
	EXPECT_TRUE(Group.HasDiff(Renumbered));

	FQuorvaneConfigRoom Room;
	Room.id = 101;
	Room.displayname = TEXT("Kitchen");
	FQuorvaneConfigRoom SameRoom = Room;
	SameRoom.groups.Add(Group);
	EXPECT_FALSE(Room.HasDiff(SameRoom));
	FQuorvaneConfigRoom OtherRoom = Room;
	OtherRoom.displayname = TEXT("Bathroom");
	EXPECT_TRUE(Room.HasDiff(OtherRoom));
}

TEST(QuorvaneConfigTree, ForEachProductVisitsRoomsThenGroupsThenProductsInOrder)
{
	FQuorvaneConfigGroup Worktop;
	Worktop.products = {Product(1, TEXT("Quartz")), Product(2, TEXT("Granite"))};
	FQuorvaneConfigGroup Floor;
	Floor.products = {Product(3, TEXT("Porcelain"))};
	// The empty group here and the default room placed between the other two check that the walk
	// passes over empty levels and goes on.
	FQuorvaneConfigGroup Empty;
	FQuorvaneConfigGroup Tiles;
	Tiles.products = {Product(4, TEXT("Gloss"))};
	FQuorvaneConfigRoom Kitchen;
	Kitchen.groups = {Worktop, Floor};
	FQuorvaneConfigRoom Bathroom;
	Bathroom.groups = {Empty, Tiles};

	const FQuorvaneConfigUnit Unit(TEXT("tilos-a-1a"), {Kitchen, FQuorvaneConfigRoom(), Bathroom});
	EXPECT_EQ(Unit.ConfigtorOwner, TEXT("tilos-a-1a"));
	TArray<int32> Visited;
	Unit.ForEachProductItems([&Visited](const FQuorvaneConfigProduct& P) { Visited.Add(P.id); });
	EXPECT_EQ(Visited, TArray<int32>({1, 2, 3, 4}));
	// A unit built from rooms alone has no owner; the walk does not need one.
	EXPECT_TRUE(FQuorvaneConfigUnit(TArray<FQuorvaneConfigRoom>{Kitchen}).ConfigtorOwner.IsEmpty());
}

TEST(QuorvaneConfiguratorUnitGroup, HomesDecideWhichUnitsItServes)
{
	FQuorvaneConfiguratorUnitGroup Configurator;
	// The first home has no keycode on purpose: GetValidUnitData must pass over it and return 1A,
	// the first one that has a keycode.
	Configurator.homes = {Home(TEXT("")), Home(TEXT("tilos-a-1a"), TEXT("1A")), Home(TEXT("tilos-a-1b"))};
	EXPECT_TRUE(Configurator.IsValidUnitForConfigurator(Home(TEXT("TILOS-A-1B"))));
	EXPECT_FALSE(Configurator.IsValidUnitForConfigurator(Home(TEXT("tilos-a-2a"))));
	// An empty keycode matches a home without one.
	EXPECT_TRUE(Configurator.IsValidUnitForConfigurator(Home(TEXT(""))));
	EXPECT_EQ(Configurator.GetValidUnitData().displayname, TEXT("1A"));

	FQuorvaneConfiguratorUnitGroup Nameless;
	Nameless.homes = {Home(TEXT(""), TEXT("ghost")), Home(TEXT(""))};
	// With no keycode among the homes the result is a default unit, not the "ghost" entry, so
	// callers can test for an empty keycode.
	EXPECT_TRUE(Nameless.GetValidUnitData().displayname.IsEmpty());
	EXPECT_FALSE(Nameless.IsValidUnitForConfigurator(Home(TEXT("tilos-a-1a"))));
	EXPECT_TRUE(FQuorvaneConfiguratorUnitGroup().GetValidUnitData().keycode.IsEmpty());
}

TEST(QuorvaneConfiguratorUnitGroup, HasDiffIgnoresOwnKeycodeAndHomeDetails)
{
	FQuorvaneConfiguratorUnitGroup Base;
	Base.keycode = TEXT("cfg-a");
	Base.name = TEXT("Interior finishes");
	Base.homes = {Home(TEXT("tilos-a-1a")), Home(TEXT("tilos-a-1b"))};

	struct FCase
	{
		const char* Name;
		TFunction<void(FQuorvaneConfiguratorUnitGroup&)> Change;
		bool bDiff;
	};
	// Homes are compared by position and by keycode, ignoring case. Swapping two homes is
	// therefore a difference although the set is unchanged, while a new display name on a home is
	// not.
	const FCase Cases[] = {
		{"own keycode", [](FQuorvaneConfiguratorUnitGroup& C) { C.keycode = TEXT("cfg-b"); }, false},
		{"home details", [](FQuorvaneConfiguratorUnitGroup& C) { C.homes[0].displayname = TEXT("1A"); }, false},
		{"home keycode case", [](FQuorvaneConfiguratorUnitGroup& C) { C.homes[1].keycode = TEXT("TILOS-A-1B"); }, false},
		{"name", [](FQuorvaneConfiguratorUnitGroup& C) { C.name = TEXT("Penthouse finishes"); }, true},
		{"locked", [](FQuorvaneConfiguratorUnitGroup& C) { C.isLocked = true; }, true},
		{"public", [](FQuorvaneConfiguratorUnitGroup& C) { C.isPublic = true; }, true},
		{"one home more", [](FQuorvaneConfiguratorUnitGroup& C) { C.homes.Add(Home(TEXT("tilos-a-1c"))); }, true},
		{"homes reordered", [](FQuorvaneConfiguratorUnitGroup& C) { C.homes.Swap(0, 1); }, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FQuorvaneConfiguratorUnitGroup Other = Base;
		Case.Change(Other);
		EXPECT_EQ(Base.HasDiff(Other), Case.bDiff);
		EXPECT_EQ(Other.HasDiff(Base), Case.bDiff);
	}
}

TEST(QuorvaneConfiguratorReaders, TreeKeepsServiceOrderAndSkipsWhatItCannotHold)
{
	// Five entries under "data" of which three become rooms: 101, 102 and the one with id 1e20.
	// The null and the entry whose "instance" is a string are dropped; missing or malformed
	// "children" only leaves a room empty.
	const TSharedPtr<FJsonObject> Content = ParseObject(TEXT(R"({
		"results": 3,
		"data": [
			{"id": 101.9, "instance": {"name": "Kitchen"}, "children": [
				{"id": 1011, "instance": {"name": "Worktop"}, "children": [
					{"id": 5001, "name": "White quartz", "description": "20 mm", "price": 0, "isSelected": true,
					 "thumbnail": {"keycode": "img-1", "url": "https://cdn/q.png", "title": "Q", "alt": "q"}, "extra": 1},
					{"name": "No price, no id"},
					7,
					{"ID": 5003, "NAME": "Keys in capitals", "PRICE": 980.5}
				]},
				{"instance": {"name": "No id, no children"}},
				{"id": 1013, "children": []},
				"not a group"
			]},
			{"id": 102, "instance": {"name": "Bathroom"}},
			null,
			{"id": 103, "instance": "not an object", "children": []},
			{"id": 1e20, "instance": {}, "children": "not an array"}
		]})"));
	FLogCapture Capture;
	const TArray<FQuorvaneConfigRoom> Rooms = UQuorvaneConfiguratorModels::ParseConfiguratorFromResponse(Content);
	// What is skipped is said in the log.
	TArray<FString> Warnings;
	for (const FCapturedLogLine& Line : Capture.GetLines())
	{
		if (Line.Verbosity == ELogVerbosity::Warning)
		{
			Warnings.Add(Line.Message);
		}
	}
	EXPECT_TRUE(Warnings.ContainsByPredicate([](const FString& M) { return M.Contains(TEXT("room skipped: not an object")); }));
	EXPECT_TRUE(Warnings.ContainsByPredicate([](const FString& M) { return M.Contains(TEXT("room skipped: no \"instance\" object")); }));
	EXPECT_TRUE(Warnings.ContainsByPredicate([](const FString& M) { return M.Contains(TEXT("product skipped: not an object")); }));

	ASSERT_EQ(Rooms.Num(), 3);
	// 101.9 is cut to 101, not rounded to 102.
	EXPECT_EQ(Rooms[0].id, 101);
	EXPECT_EQ(Rooms[0].displayname, TEXT("Kitchen"));
	// Two of four entries survive: 1011 and the one without an id. 1013 has no "instance" object
	// and the string is no object at all.
	ASSERT_EQ(Rooms[0].groups.Num(), 2);

	const FQuorvaneConfigGroup& Worktop = Rooms[0].groups[0];
	EXPECT_EQ(Worktop.id, 1011);
	EXPECT_EQ(Worktop.displayname, TEXT("Worktop"));
	// The bare 7 is dropped and its neighbours close up, so an index here is not the index in the
	// JSON.
	ASSERT_EQ(Worktop.products.Num(), 3);
	EXPECT_EQ(Worktop.products[0].id, 5001);
	EXPECT_EQ(Worktop.products[0].name, TEXT("White quartz"));
	EXPECT_EQ(Worktop.products[0].description, TEXT("20 mm"));
	// A price of 0 is kept as given, distinct from the -1 that stands for a missing price.
	EXPECT_EQ(Worktop.products[0].price, 0.f);
	EXPECT_TRUE(Worktop.products[0].isSelected);
	EXPECT_EQ(Worktop.products[0].thumbnail.url, TEXT("https://cdn/q.png"));
	EXPECT_EQ(Worktop.products[0].thumbnail.alt, TEXT("q"));
	// A product without an id reads as -1, whereas a group without one reads as 0, as checked
	// further down.
	EXPECT_EQ(Worktop.products[1].id, -1);
	EXPECT_EQ(Worktop.products[1].price, -1.f);
	EXPECT_FALSE(Worktop.products[1].isSelected);
	// Field names are matched without regard to case, so "ID", "NAME" and "PRICE" fill the same
	// fields.
	EXPECT_EQ(Worktop.products[2].id, 5003);
	EXPECT_EQ(Worktop.products[2].price, 980.5f);

	const FQuorvaneConfigGroup& NoChildren = Rooms[0].groups[1];
	EXPECT_EQ(NoChildren.id, 0);
	EXPECT_EQ(NoChildren.displayname, TEXT("No id, no children"));
	EXPECT_TRUE(NoChildren.products.IsEmpty());

	EXPECT_EQ(Rooms[1].id, 102);
	EXPECT_EQ(Rooms[1].displayname, TEXT("Bathroom"));
	EXPECT_TRUE(Rooms[1].groups.IsEmpty());

	// An id no int32 holds reads as a missing one; a missing name reads empty.
	EXPECT_EQ(Rooms[2].id, 0);
	EXPECT_TRUE(Rooms[2].displayname.IsEmpty());
	EXPECT_TRUE(Rooms[2].groups.IsEmpty());
}

TEST(QuorvaneConfiguratorReaders, ContentWithoutUsableDataGivesNothing)
{
	const TCHAR* const Contents[] = {
		TEXT(R"({})"),
		TEXT(R"({"data": null})"),
		TEXT(R"({"data": {"id": 1}})"),
		TEXT(R"({"data": "rooms"})"),
		TEXT(R"({"results": 0, "data": []})"),
	};
	for (const TCHAR* Text : Contents)
	{
		SCOPED_TRACE(Text);
		const TSharedPtr<FJsonObject> Content = ParseObject(Text);
		EXPECT_TRUE(UQuorvaneConfiguratorModels::ParseConfiguratorFromResponse(Content).IsEmpty());
		EXPECT_TRUE(UQuorvaneConfiguratorModels::ParseConfiguratorSelectionFromResponse(Content).IsEmpty());
	}
	// Null content is accepted by both readers and treated like content without data.
	EXPECT_TRUE(UQuorvaneConfiguratorModels::ParseConfiguratorFromResponse(nullptr).IsEmpty());
	EXPECT_TRUE(UQuorvaneConfiguratorModels::ParseConfiguratorSelectionFromResponse(nullptr).IsEmpty());
}

TEST(QuorvaneConfiguratorReaders, SelectionTruncatesAndKeepsFirstOccurrences)
{
	struct FCase
	{
		const TCHAR* Data;
		TArray<int32> Expected;
	};
	// Numbers are cut toward zero before duplicates are looked for: 5062.4 becomes a second 5062
	// and is dropped, and -2.9 becomes -2, which makes the later -2 the duplicate. Values outside
	// int32 are left out, not clamped, or -1e20 would appear as the lowest int32.
	const FCase Cases[] = {
		{TEXT("[3, 3, 9.7, 1]"), {3, 9, 1}},
		{TEXT("[5062, 5002, 5062.4, -2.9, -2]"), {5062, 5002, -2}},
		{TEXT("[1, null, {\"id\": 2}, [3], true, 4]"), {1, 4}},
		{TEXT("[1e20, -1e20, 2147483647, 2]"), {2147483647, 2}},
		{TEXT("[]"), {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Data);
		const TSharedPtr<FJsonObject> Content = ParseObject(*(FString(TEXT("{\"data\": ")) + Case.Data + TEXT("}")));
		EXPECT_EQ(UQuorvaneConfiguratorModels::ParseConfiguratorSelectionFromResponse(Content), Case.Expected);
	}
}

class FQuorvaneConfiguratorHandlerTest : public FSDKEngineFixture
{
};

TEST_F(FQuorvaneConfiguratorHandlerTest, EachShapeFillsOnlyItsMemberAndOnlyTreesAndListsAreValid)
{
	FResultConfigurator Tree;
	// One default room is enough, because validity asks whether there are entries, not what they
	// hold.
	Tree.data.AddDefaulted();
	FResultConfiguratorUnitGroup List;
	// Differs from the default of -1, so finding 1 in the handler shows that the value was carried
	// over.
	List.results = 1;
	List.data.AddDefaulted();
	const TArray<int32> Selection = {5002, 5062};

	const UQuorvaneConfiguratorHandler* TreeHandler = UQuorvaneConfiguratorHandler::Create(Tree);
	EXPECT_EQ(TreeHandler->GetConfiguratorRequestType(), EConfiguratorRequestType::ECRT_Unit);
	EXPECT_EQ(TreeHandler->GetRawData().data.Num(), 1);
	EXPECT_TRUE(TreeHandler->GetRawDataUnitGroup().data.IsEmpty());
	EXPECT_EQ(TreeHandler->GetRawDataUnitGroup().results, -1);
	EXPECT_TRUE(TreeHandler->GetRawDataSelection().IsEmpty());
	EXPECT_TRUE(TreeHandler->IsValidData());

	const UQuorvaneConfiguratorHandler* ListHandler = UQuorvaneConfiguratorHandler::Create(List);
	EXPECT_EQ(ListHandler->GetConfiguratorRequestType(), EConfiguratorRequestType::ECRT_UnitGroup);
	EXPECT_EQ(ListHandler->GetRawDataUnitGroup().results, 1);
	EXPECT_TRUE(ListHandler->GetRawData().data.IsEmpty());
	EXPECT_TRUE(ListHandler->IsValidData());

	UQuorvaneConfiguratorHandler* SelectionHandler = UQuorvaneConfiguratorHandler::Create(Selection);
	EXPECT_EQ(SelectionHandler->GetConfiguratorRequestType(), EConfiguratorRequestType::ECRT_UnitSelection);
	EXPECT_EQ(SelectionHandler->GetRawDataSelection(), Selection);
	EXPECT_TRUE(SelectionHandler->GetRawData().data.IsEmpty());
	EXPECT_FALSE(SelectionHandler->IsValidData());
	// The type alone does not make data valid: an empty tree is refused just like a selection.
	EXPECT_FALSE(UQuorvaneConfiguratorHandler::Create(FResultConfigurator())->IsValidData());

	// Setting another shape switches the type and keeps what was there.
	SelectionHandler->SetRawData(Tree);
	EXPECT_EQ(SelectionHandler->GetConfiguratorRequestType(), EConfiguratorRequestType::ECRT_Unit);
	EXPECT_EQ(SelectionHandler->GetRawDataSelection(), Selection);
	// Validity follows the current type, so the handler that was invalid as a selection is valid
	// once a tree is set, even though the selection is still stored.
	EXPECT_TRUE(SelectionHandler->IsValidData());
}
