/*
 * Converts JSON text into FJsonFixtureUnit and back, and holds two ways of reading to one result.
 * Convert enters by FJsonObjectConverter's public entry, ConvertThroughTree parses a tree first
 * and converts that, and ReadJsonStringToUStruct fills the struct straight from the text or
 * declines it. Where the direct read accepts a text, its unit must equal the tree's; the public
 * entry must match the tree in either case. Units are compared as the JSON text that Describe
 * writes.
 */
#include "JsonFixtureTypes.h"
#include "JsonObjectConverter.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// On failure Out keeps whatever was converted before the misfit, and several tests look at it
	// after a false result.
	bool Convert(const TCHAR* Json, FJsonFixtureUnit& Out)
	{
		return FJsonObjectConverter::JsonObjectStringToUStruct(FString(Json), &Out);
	}
}

TEST(JsonObjectConverter, FieldsMatchIgnoringCaseAndMissingKeysKeepDefaults)
{
	FJsonFixtureUnit Unit;
	// One text covers keys in the wrong case, a number given as a string, a nested struct, an
	// array, a map and an unknown key, which is ignored.
	ASSERT_TRUE(Convert(TEXT(R"({"KEYCODE":"A-01","Price":"125000.5","available":true,"Cover":{"URL":"c.jpg"},"images":[{"url":"1.jpg","width":640},{"url":"2.jpg"}],"counts":{"rooms":3},"tag":"Flat","extra":1})"), Unit));
	EXPECT_EQ(Unit.keycode, FString(TEXT("A-01")));
	EXPECT_FLOAT_EQ(Unit.price, 125000.5f);
	EXPECT_TRUE(Unit.available);
	// The text has no floor, so the fixture's default of -56 must survive.
	EXPECT_EQ(Unit.floor, -56);
	EXPECT_EQ(Unit.cover.url, FString(TEXT("c.jpg")));
	ASSERT_EQ(Unit.images.Num(), 2);
	EXPECT_EQ(Unit.images[0].width, 640);
	EXPECT_EQ(Unit.images[1].width, 0);
	EXPECT_EQ(Unit.counts.FindRef(TEXT("rooms")), 3);
	EXPECT_EQ(Unit.tag, FName(TEXT("Flat")));
}

// Each case states floor, code and state together, so the fields a text does not name are checked
// for their defaults too.
struct FScalarCase
{
	const TCHAR* Json;
	bool bExpectedSuccess;
	int32 ExpectedFloor;
	const TCHAR* ExpectedCode;
	EJsonFixtureState ExpectedState;
};

TEST(JsonObjectConverter, ScalarsConvertTheEnginesWay)
{
	// Fractions are cut, not rounded: 2.9 gives 2. Enumerators match by number, by name in either
	// case, or with the enum's name in front, and null leaves the default. The "Demolished" case
	// shows that conversion does not follow the order of the text: floor becomes 4 although state
	// stands before it and fails.
	const FScalarCase Cases[] = {
		{TEXT(R"({"floor":3})"), true, 3, TEXT(""), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"floor":2.9})"), true, 2, TEXT(""), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"floor":"7"})"), true, 7, TEXT(""), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"code":3})"), true, -56, TEXT("3"), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"code":2.5})"), true, -56, TEXT("2.5"), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"code":true})"), true, -56, TEXT("true"), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"state":2})"), true, -56, TEXT(""), EJsonFixtureState::JFS_Sold},
		{TEXT(R"({"state":"jfs_reserved"})"), true, -56, TEXT(""), EJsonFixtureState::JFS_Reserved},
		{TEXT(R"({"state":"EJsonFixtureState::JFS_Sold"})"), true, -56, TEXT(""), EJsonFixtureState::JFS_Sold},
		{TEXT(R"({"floor":null,"code":null})"), true, -56, TEXT(""), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"state":"Demolished","floor":4})"), false, 4, TEXT(""), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"keycode":"K","floor":{"x":1},"code":"never"})"), false, -56, TEXT(""), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"floor":-7.7e119,"code":"never"})"), false, -56, TEXT(""), EJsonFixtureState::JFS_Available},
		{TEXT(R"({"floor":1e19})"), false, -56, TEXT(""), EJsonFixtureState::JFS_Available},
	};
	for (const FScalarCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Json);
		FJsonFixtureUnit Unit;
		EXPECT_EQ(Convert(Case.Json, Unit), Case.bExpectedSuccess);
		EXPECT_EQ(Unit.floor, Case.ExpectedFloor);
		EXPECT_EQ(Unit.code, FString(Case.ExpectedCode));
		EXPECT_EQ(Unit.state, Case.ExpectedState);
	}
}

// Converting a floating-point number to an integer type that cannot hold it is undefined in C++,
// so the range has to be checked first. State must also be a whole number that names an
// enumerator: 256 is refused and not cut to its low eight bits, which would be 0. For price, 1e308
// fits a double but not a float, whose limit is about 3.4028e38.
TEST(JsonObjectConverter, ANumberOutOfItsTypesRangeOrNotAnEnumeratorIsRefusedBeforeAnyConversion)
{
	struct FNumberCase
	{
		const TCHAR* Json;
		bool bExpectedSuccess;
	};
	const FNumberCase Cases[] = {
		{TEXT(R"({"state":1})"), true},
		{TEXT(R"({"state":25555555555555555555})"), false},
		{TEXT(R"({"state":-1e300})"), false},
		{TEXT(R"({"state":1e400})"), false},
		{TEXT(R"({"state":1.5})"), false},
		{TEXT(R"({"state":3})"), false},
		{TEXT(R"({"state":-1})"), false},
		{TEXT(R"({"state":256})"), false},
		{TEXT(R"({"price":3.4e38})"), true},
		{TEXT(R"({"price":1e308})"), false},
		{TEXT(R"({"price":-1e39})"), false},
	};
	for (const FNumberCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Json);
		// Through the tree and in one pass alike.
		FJsonFixtureUnit Unit;
		EXPECT_EQ(Convert(Case.Json, Unit), Case.bExpectedSuccess);
		// A second unit keeps the first route's result from hiding a difference in this one.
		FJsonFixtureUnit OnePass;
		EXPECT_EQ(HostEngine::JsonUtilities::ReadJsonStringToUStruct(FString(Case.Json), FJsonFixtureUnit::StaticStruct(), &OnePass), Case.bExpectedSuccess);
		// A refused number must not have been written in part, so both fields still have their
		// defaults.
		if (!Case.bExpectedSuccess)
		{
			EXPECT_EQ(Unit.state, EJsonFixtureState::JFS_Available);
			EXPECT_EQ(Unit.price, 0.f);
		}
	}
}

TEST(JsonObjectConverter, TheFirstMisfitStopsButKeepsWhatWasConverted)
{
	FJsonFixtureUnit Unit;
	// "upper" is no number. Keycode is converted before floor and stays; code comes after it and
	// is not reached.
	EXPECT_FALSE(Convert(TEXT(R"({"keycode":"K-9","floor":"upper","code":"after"})"), Unit));
	EXPECT_EQ(Unit.keycode, FString(TEXT("K-9")));
	EXPECT_TRUE(Unit.code.IsEmpty());
}

TEST(JsonObjectConverter, ColoursFromComponentsOrHex)
{
	FJsonFixtureUnit FromObject;
	ASSERT_TRUE(Convert(TEXT(R"({"color":{"R":0.5,"G":0.25,"B":1,"A":0.75}})"), FromObject));
	EXPECT_FLOAT_EQ(FromObject.color.R, 0.5f);
	EXPECT_FLOAT_EQ(FromObject.color.A, 0.75f);

	FJsonFixtureUnit FromHex;
	ASSERT_TRUE(Convert(TEXT(R"({"color":"#FF8000"})"), FromHex));
	// Six hex digits carry no alpha, so 255 is expected. The expected colour is built from bytes,
	// so both sides go through a byte colour's conversion to linear.
	EXPECT_EQ(FromHex.color, FLinearColor(FColor(255, 128, 0, 255)));
}

TEST(JsonObjectConverter, StructsRoundTripThroughJson)
{
	FJsonFixtureUnit Unit;
	Unit.keycode = TEXT("B-12");
	Unit.floor = 4;
	Unit.state = EJsonFixtureState::JFS_Reserved;
	Unit.images.Add({TEXT("x.png"), 10});
	Unit.counts.Add(TEXT("baths"), 2);

	FString Json;
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Unit, Json, 0, 0, 0, false));
	// The search relies on output without a blank after the colon, and on exact case, because
	// names must be written as the struct spells them.
	EXPECT_TRUE(Json.Contains(TEXT(R"("keycode":"B-12")"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Json.Contains(TEXT(R"("state":"JFS_Reserved")"), ESearchCase::CaseSensitive));

	FJsonFixtureUnit Back;
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(Json, &Back));
	EXPECT_EQ(Back.keycode, Unit.keycode);
	EXPECT_EQ(Back.floor, 4);
	EXPECT_EQ(Back.state, EJsonFixtureState::JFS_Reserved);
	ASSERT_EQ(Back.images.Num(), 1);
	EXPECT_EQ(Back.images[0].url, FString(TEXT("x.png")));
	EXPECT_EQ(Back.counts.FindRef(TEXT("baths")), 2);
}

TEST(JsonObjectConverter, TextThatIsNotAnObjectIsRefused)
{
	FJsonFixtureUnit Unit;
	// An array is valid JSON but no object, and the last text is an object that gives images
	// something other than an array.
	for (const TCHAR* Json : {TEXT("[]"), TEXT("not json"), TEXT(""), TEXT(R"({"images":{"url":1}})")})
	{
		SCOPED_TRACE(Json);
		EXPECT_FALSE(Convert(Json, Unit));
	}
}

namespace
{
	/** The tree converter's result for Text, from Start: what the one-pass read must give whenever it takes a text. */
	bool ConvertThroughTree(const FString& Text, FJsonFixtureUnit& InOut)
	{
		TSharedPtr<FJsonObject> Object;
		// The order of the conditions matters: ToSharedRef needs a valid pointer, so it is reached
		// only after the parse and the check.
		return FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object) && Object.IsValid()
			&& FJsonObjectConverter::JsonObjectToUStruct(Object.ToSharedRef(), &InOut);
	}

	// Turns a unit into text, so two units can be compared field by field and a mismatch prints
	// readably.
	FString Describe(const FJsonFixtureUnit& Unit)
	{
		FString Json;
		FJsonObjectConverter::UStructToJsonObjectString(Unit, Json, 0, 0, 0, false);
		return Json;
	}

	// Each element has its own url and width, so anything left over from the starting array can be
	// recognised in a result.
	FJsonFixtureUnit UnitWithThreeImages()
	{
		FJsonFixtureUnit Unit;
		Unit.keycode = TEXT("before");
		Unit.images = {{TEXT("a.png"), 1}, {TEXT("b.png"), 2}, {TEXT("c.png"), 3}};
		return Unit;
	}
}

// The direct read may decline a text but may not differ from the tree. Some declined texts are
// ones the tree converts, such as the map, and others fail on both routes, such as the cut one.
// That is why the tree's own result is recorded for each case and not written in the table.
TEST(JsonObjectConverter, ReadInOnePassExactlyAsThroughTheTreeOrNotAtAll)
{
	struct FReadCase
	{
		const char* Name;
		const TCHAR* Json;
		/** Whether the one-pass read takes the text; one it leaves goes through the tree. */
		bool bReadInOnePass;
		bool bStartWithImages = false;
	};
	const FReadCase Cases[] = {
		{"every kind of field", TEXT(R"({"keycode":"A","floor":3,"price":1.5,"available":true,"code":"x","state":2,"cover":{"url":"c","width":4},"images":[{"url":"1"},{"url":"2","width":7}],"tag":"T","color":{"R":0.5,"G":1,"B":0,"A":1}})"), true},
		{"names in another case", TEXT(R"({"KEYCODE":"A","Floor":"7","IMAGES":[{"URL":"u"}]})"), true},
		{"unknown fields of every shape are passed over", TEXT(R"({"id":9,"extra":{"a":[1,{"b":null},[[]]]},"more":[{"x":"y"}],"keycode":"K"})"), true},
		{"nulls keep what is there", TEXT(R"({"floor":null,"cover":null,"images":[null,{"url":"u"}],"keycode":null})"), true},
		{"numbers and booleans as text", TEXT(R"({"code":2.5,"keycode":true,"tag":12})"), true},
		{"enumerators by name", TEXT(R"({"state":"jfs_sold"})"), true},
		{"a colour as hex", TEXT(R"({"color":"#FF8000"})"), true},
		{"escaped text", TEXT(R"({"keycode":"a\"b\\c\u00e9\n","code":"\ud83d\ude00"})"), true},
		{"an empty array", TEXT(R"({"images":[]})"), true},
		{"fewer elements than the array had", TEXT(R"({"images":[{"url":"only"}]})"), true, true},
		{"more elements than the array had", TEXT(R"({"images":[{"width":9},{},{},{"url":"d"}]})"), true, true},
		{"a field given twice", TEXT(R"({"floor":1,"FLOOR":2})"), false},
		{"a map", TEXT(R"({"counts":{"rooms":3}})"), false},
		{"a value that does not fit", TEXT(R"({"keycode":"K","floor":"upper","code":"after"})"), false},
		{"an object for a string", TEXT(R"({"keycode":{}})"), false},
		{"an array for a struct", TEXT(R"({"cover":[]})"), false},
		{"an unknown enumerator", TEXT(R"({"state":"Demolished"})"), false},
		{"a number too big", TEXT(R"({"floor":1e400})"), false},
		{"an array", TEXT("[]"), false},
		{"a bare value", TEXT("3"), false},
		{"no text", TEXT(""), false},
		{"cut short", TEXT(R"({"keycode":"K")"), false},
		{"text after the object", TEXT(R"({"keycode":"K"} {})"), false},
		{"broken UTF-8", TEXT("{\"keycode\":\"\xC3\x28\"}"), false},
	};
	for (const FReadCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// All three routes start from equal units, because null or absent fields keep what was
		// there before.
		const FJsonFixtureUnit Start = Case.bStartWithImages ? UnitWithThreeImages() : FJsonFixtureUnit();
		FJsonFixtureUnit ThroughTree = Start;
		const bool bTreeConverted = ConvertThroughTree(FString(Case.Json), ThroughTree);
		FJsonFixtureUnit OnePass = Start;
		const bool bRead = HostEngine::JsonUtilities::ReadJsonStringToUStruct(FString(Case.Json), FJsonFixtureUnit::StaticStruct(), &OnePass);
		EXPECT_EQ(bRead, Case.bReadInOnePass);
		// After a declined read OnePass is not compared, since nothing is promised about what it
		// holds.
		if (bRead)
		{
			EXPECT_TRUE(bTreeConverted);
			EXPECT_EQ(Describe(OnePass), Describe(ThroughTree));
			// A new array is sized to its elements, as the tree converter sizes it.
			if (Start.images.Num() == 0)
			{
				EXPECT_EQ(OnePass.images.Max(), OnePass.images.Num());
			}
		}
		// The public entry gives the tree's outcome either way.
		FJsonFixtureUnit ThroughEntry = Start;
		EXPECT_EQ(FJsonObjectConverter::JsonObjectStringToUStruct(FString(Case.Json), &ThroughEntry), bTreeConverted);
		// Compared after failures as well: where the direct read declined, none of its writes may
		// show, only what the tree conversion left.
		EXPECT_EQ(Describe(ThroughEntry), Describe(ThroughTree));
	}
}

TEST(JsonObjectConverter, AnArrayReadInOnePassIsSizedToItsOwnElementsWhateverCameBefore)
{
	// Arrays are sized ahead like the last one of their field; each must still end exactly as long as its text.
	for (const TCHAR* Json : {TEXT(R"({"images":[{},{},{},{},{}]})"), TEXT(R"({"images":[{}]})"), TEXT(R"({"images":[]})"), TEXT(R"({"images":[{},{}]})")})
	{
		SCOPED_TRACE(Json);
		FJsonFixtureUnit Unit;
		ASSERT_TRUE(HostEngine::JsonUtilities::ReadJsonStringToUStruct(FString(Json), FJsonFixtureUnit::StaticStruct(), &Unit));
		EXPECT_EQ(Unit.images.Max(), Unit.images.Num());
	}
}
