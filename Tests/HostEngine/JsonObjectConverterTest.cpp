#include "JsonFixtureTypes.h"
#include "JsonObjectConverter.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	bool Convert(const TCHAR* Json, FJsonFixtureUnit& Out)
	{
		return FJsonObjectConverter::JsonObjectStringToUStruct(FString(Json), &Out);
	}
}

TEST(JsonObjectConverter, FieldsMatchIgnoringCaseAndMissingKeysKeepDefaults)
{
	FJsonFixtureUnit Unit;
	ASSERT_TRUE(Convert(TEXT(R"({"KEYCODE":"A-01","Price":"125000.5","available":true,"Cover":{"URL":"c.jpg"},"images":[{"url":"1.jpg","width":640},{"url":"2.jpg"}],"counts":{"rooms":3},"tag":"Flat","extra":1})"), Unit));
	EXPECT_EQ(Unit.keycode, FString(TEXT("A-01")));
	EXPECT_FLOAT_EQ(Unit.price, 125000.5f);
	EXPECT_TRUE(Unit.available);
	EXPECT_EQ(Unit.floor, -56);
	EXPECT_EQ(Unit.cover.url, FString(TEXT("c.jpg")));
	ASSERT_EQ(Unit.images.Num(), 2);
	EXPECT_EQ(Unit.images[0].width, 640);
	EXPECT_EQ(Unit.images[1].width, 0);
	EXPECT_EQ(Unit.counts.FindRef(TEXT("rooms")), 3);
	EXPECT_EQ(Unit.tag, FName(TEXT("Flat")));
}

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

TEST(JsonObjectConverter, TheFirstMisfitStopsButKeepsWhatWasConverted)
{
	FJsonFixtureUnit Unit;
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
	for (const TCHAR* Json : {TEXT("[]"), TEXT("not json"), TEXT(""), TEXT(R"({"images":{"url":1}})")})
	{
		SCOPED_TRACE(Json);
		EXPECT_FALSE(Convert(Json, Unit));
	}
}
