/*
 * Checks the JSON wrapper objects: building, decoding, looking up, merging and writing them as
 * text. A test makes a wrapper by setting fields or through Decoded(), acts on it, and compares
 * the whole encoded text, which shows values and field order at once. Reads of a missing field are
 * checked through the log as well, and the indented form has its own table of exact texts.
 */
#include "Logging/HostEngineLog.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/Json/QuorvaneJsonTypes.h"
#include "QuorvaneCommon/Json/QuorvaneJsonValue.h"
#include "SDKTestFixture.h"
#include "TestStrings.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <functional>
#include <string>

namespace
{
	// Uses EXPECT because ASSERT cannot return from a function with a result. A text that fails to
	// decode is reported, and the wrapper is still returned, so the test goes on.
	UQuorvaneJsonObject* Decoded(const TCHAR* Text)
	{
		UQuorvaneJsonObject* Object = UQuorvaneJsonObject::ConstructJsonObject();
		EXPECT_TRUE(Object->DecodeJson(Text)) << Text;
		return Object;
	}
}

/** The wrappers are engine objects: each test runs with the engine and the SDK module up. */
class FQuorvaneJsonWrapperTest : public FSDKEngineFixture
{
};

TEST_F(FQuorvaneJsonWrapperTest, ANewWrapperIsAnEmptyValidObject)
{
	// Covers both ways to get a wrapper: the factory function and a plain NewObject. Each must
	// hold an empty object from the start.
	for (UQuorvaneJsonObject* Object : {UQuorvaneJsonObject::ConstructJsonObject(), NewObject<UQuorvaneJsonObject>(GetTransientPackage())})
	{
		ASSERT_NE(Object, nullptr);
		EXPECT_TRUE(Object->IsValidJsonObject());
		EXPECT_EQ(Str(Object->EncodeJson()), "{}");
		EXPECT_EQ(Object->GetFieldNames().Num(), 0);
	}
	EXPECT_EQ(UQuorvaneJsonObject::ConstructJsonObject()->GetOuter(), GetTransientPackage());
}

TEST_F(FQuorvaneJsonWrapperTest, EncodingIsCondensedInTheOrderFieldsWereFirstSet)
{
	UQuorvaneJsonObject* Object = UQuorvaneJsonObject::ConstructJsonObject();
	Object->SetStringField(TEXT("name"), TEXT("first value"));
	Object->SetNumberField(TEXT("count"), 3.f);
	Object->SetBoolArrayField(TEXT("flags"), {true, false});
	// Setting a name again replaces the value but keeps its first place, so "name" still comes
	// before "count".
	Object->SetStringField(TEXT("name"), TEXT("second value"));

	// A whole number is written without decimals here: 3.f becomes 3. The pretty form further down
	// writes six decimals.
	EXPECT_EQ(Str(Object->EncodeJson()), R"({"name":"second value","count":3,"flags":[true,false]})");
	const TArray<FString> Names = Object->GetFieldNames();
	ASSERT_EQ(Names.Num(), 3);
	EXPECT_EQ(Str(Names[0]), "name");
	EXPECT_EQ(Str(Names[1]), "count");
	EXPECT_EQ(Str(Names[2]), "flags");
}

TEST_F(FQuorvaneJsonWrapperTest, DecodeAcceptsOnlyAnObjectAtTheTop)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bExpected;
		const char* ExpectedEncoding;
	};
	// The refused texts are an array at the top, plain words, an empty string and an object
	// without its closing brace.
	const FCase Cases[] = {
		{TEXT("[1, 2, 3]"), false, "{}"},
		{TEXT("this is not json"), false, "{}"},
		{TEXT(""), false, "{}"},
		{TEXT("{\"a\": 1"), false, "{}"},
		{TEXT("{ \"a\" : [ 1 , true ] }"), true, R"({"a":[1,true]})"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		UQuorvaneJsonObject* Object = UQuorvaneJsonObject::ConstructJsonObject();
		// Old content makes the failure visible: a refused text must leave an empty, valid object,
		// not the previous field.
		Object->SetStringField(TEXT("previous"), TEXT("content"));
		EXPECT_EQ(Object->DecodeJson(Case.Text), Case.bExpected);
		EXPECT_TRUE(Object->IsValidJsonObject());
		EXPECT_EQ(Str(Object->EncodeJson()), Case.ExpectedEncoding);
	}
}

TEST_F(FQuorvaneJsonWrapperTest, FieldNamesAreMatchedIgnoringCase)
{
	UQuorvaneJsonObject* Object = UQuorvaneJsonObject::ConstructJsonObject();
	EXPECT_TRUE(Object->DecodeJson(TEXT("{\"Alpha\": \"value\"}")));
	EXPECT_TRUE(Object->HasField(TEXT("alpha")));
	EXPECT_TRUE(Object->HasField(TEXT("ALPHA")));
	EXPECT_EQ(Str(Object->GetStringField(TEXT("alpha"))), "value");
	EXPECT_FALSE(Object->HasField(TEXT("beta")));
}

TEST_F(FQuorvaneJsonWrapperTest, AMissingFieldIsANoneValueThatLogsWhenRead)
{
	UQuorvaneJsonObject* Object = UQuorvaneJsonObject::ConstructJsonObject();
	Object->SetNumberField(TEXT("present"), 1.f);

	// A name that is not there gives a value of type None, not a null pointer, so the result can
	// be read without a check.
	UQuorvaneJsonValue* Missing = Object->GetField(TEXT("missing"));
	ASSERT_NE(Missing, nullptr);
	EXPECT_EQ(Missing->GetType(), EQrvJson::None);
	EXPECT_EQ(Str(Missing->GetTypeString()), "None");
	EXPECT_TRUE(Missing->IsNull());

	struct FCase
	{
		const char* ExpectedType;
		std::function<bool(UQuorvaneJsonValue*)> ReadGivesEmpty;
	};
	// Each read of a None value gives the empty value of the type asked for: empty text, 0, false,
	// an empty array or a null object.
	const FCase Cases[] = {
		{"String", [](UQuorvaneJsonValue* V) { return V->AsString().IsEmpty(); }},
		{"Number", [](UQuorvaneJsonValue* V) { return V->AsNumber() == 0.f; }},
		{"Boolean", [](UQuorvaneJsonValue* V) { return !V->AsBool(); }},
		{"Array", [](UQuorvaneJsonValue* V) { return V->AsArray().Num() == 0; }},
		{"Object", [](UQuorvaneJsonValue* V) { return V->AsObject() == nullptr; }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.ExpectedType);
		// A new capture for each row keeps the count below to the one line which that read logs.
		FLogCapture Capture;
		EXPECT_TRUE(Case.ReadGivesEmpty(Missing));
		const FString Line = FString(TEXT("LogTemp: Error: Json Value of type 'None' used as a '")) + Case.ExpectedType + TEXT("'.");
		EXPECT_TRUE(Capture.ContainsLine(Line)) << *Line;
		EXPECT_EQ(Capture.Num(), 1);
	}
}

TEST_F(FQuorvaneJsonWrapperTest, MergeKeepsOrTakesSharedNamesByOverwrite)
{
	struct FCase
	{
		bool bOverwrite;
		const char* ExpectedEncoding;
	};
	const FCase Cases[] = {
		{false, R"({"x":2,"y":3,"z":4})"},
		{true, R"({"x":1,"y":3,"z":4})"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.bOverwrite ? "overwrite" : "keep");
		UQuorvaneJsonObject* Target = Decoded(TEXT("{\"x\":2,\"y\":3}"));
		// Only x is in both objects: it stays 2 without overwrite and becomes 1 with it. In both
		// cases y is untouched and z is added at the end.
		Target->MergeJsonObject(Decoded(TEXT("{\"x\":1,\"z\":4}")), Case.bOverwrite);
		EXPECT_EQ(Str(Target->EncodeJson()), Case.ExpectedEncoding);
	}
}

TEST_F(FQuorvaneJsonWrapperTest, AppendReplacesInPlaceAndIgnoresAWrapperWithoutObject)
{
	UQuorvaneJsonObject* Target = Decoded(TEXT("{\"x\":2,\"y\":3}"));
	// Append takes the incoming value for a shared name, like a merge with overwrite, and x keeps
	// its first place.
	Target->Append(Decoded(TEXT("{\"x\":1}")));
	EXPECT_EQ(Str(Target->EncodeJson()), R"({"x":1,"y":3})");
	ASSERT_EQ(Target->GetFieldNames().Num(), 2);
	EXPECT_EQ(Str(Target->GetFieldNames()[0]), "x");

	UQuorvaneJsonObject* Empty = UQuorvaneJsonObject::ConstructJsonObject();
	// A wrapper without an object is not the same as an empty one: it is invalid and encodes to an
	// empty string, not to {}. Appending it changes nothing.
	Empty->SetRootObject(nullptr);
	EXPECT_FALSE(Empty->IsValidJsonObject());
	Target->Append(Empty);
	EXPECT_EQ(Str(Target->EncodeJson()), R"({"x":1,"y":3})");
	EXPECT_EQ(Str(Empty->EncodeJson()), "");
}

TEST_F(FQuorvaneJsonWrapperTest, SetArrayFieldLeavesOutValuesOfTypeNone)
{
	UQuorvaneJsonValue* NoneValue = NewObject<UQuorvaneJsonValue>(GetTransientPackage());
	ASSERT_EQ(NoneValue->GetType(), EQrvJson::None);

	UQuorvaneJsonObject* Object = UQuorvaneJsonObject::ConstructJsonObject();
	// The None value stands in the middle, so leaving it out moves the number from index 2 to
	// index 1.
	Object->SetArrayField(TEXT("items"), {UQuorvaneJsonValue::ConstructJsonValueString(TEXT("text")), NoneValue, UQuorvaneJsonValue::ConstructJsonValueNumber(5.f)});

	EXPECT_EQ(Str(Object->EncodeJson()), R"({"items":["text",5]})");
	const TArray<UQuorvaneJsonValue*> Items = Object->GetArrayField(TEXT("items"));
	ASSERT_EQ(Items.Num(), 2);
	EXPECT_EQ(Items[0]->GetType(), EQrvJson::String);
	EXPECT_EQ(Items[1]->GetType(), EQrvJson::Number);
}

TEST_F(FQuorvaneJsonWrapperTest, NumbersAreNarrowedToFloat)
{
	// 16777217 is 2^24 + 1, the first whole number a float cannot hold; it becomes 16777216.
	UQuorvaneJsonObject* Object = Decoded(TEXT("{\"n\":16777217}"));
	EXPECT_EQ(Object->GetNumberField(TEXT("n")), 16777216.f);
}

TEST_F(FQuorvaneJsonWrapperTest, PrettyForm)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Json;
		int32 IndentLevel;
		const char* Expected;
	};
	// Each level is four spaces. The level given is that of the fields, and the closing brace
	// stands one level further out: at level 2 the fields start after 8 spaces and the brace after
	// 4, while the opening brace gets no indent. An empty array has a blank line between its
	// brackets, an empty object has none. Quotes inside a string are not escaped, so this text
	// need not parse as JSON again.
	const FCase Cases[] = {
		{"number with six decimals", TEXT("{\"n\":2}"), 1, "{\n    \"n\": 2.000000\n}"},
		{"number and array of one boolean", TEXT("{\"a\":1,\"b\":[true]}"), 1, "{\n    \"a\": 1.000000,\n    \"b\": [\n        true\n    ]\n}"},
		{"empty object", TEXT("{}"), 1, "{\n}"},
		{"empty array", TEXT("{\"e\":[]}"), 1, "{\n    \"e\": [\n\n    ]\n}"},
		{"array inside an array", TEXT("{\"a\":[[true]]}"), 1, "{\n    \"a\": [\n        [\n            true\n        ]\n    ]\n}"},
		{"object inside an array", TEXT("{\"a\":[{\"k\":false},\"s\"]}"), 1,
			"{\n    \"a\": [\n        {\n            \"k\": false\n        },\n        \"s\"\n    ]\n}"},
		{"string written as it is", TEXT("{\"s\":\"say \\\"hi\\\"\"}"), 1, "{\n    \"s\": \"say \"hi\"\"\n}"},
		{"starting at level two", TEXT("{\"o\":{\"n\":2}}"), 2, "{\n        \"o\": {\n            \"n\": 2.000000\n        }\n    }"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Str(Decoded(Case.Json)->GetPrettifiedJsonObjectString(Case.IndentLevel)), Case.Expected);
	}
}

TEST_F(FQuorvaneJsonWrapperTest, PrettyFormBelowLevelOneDoesNotStopTheProgram)
{
	UQuorvaneJsonObject* Object = Decoded(TEXT("{\"a\":1,\"b\":[[true],{}],\"c\":{\"d\":[]}}"));
	// The closing brace goes one level further out than the fields, so level 0 already asks for a
	// negative indent.
	for (const int32 Level : {0, -1, -5})
	{
		SCOPED_TRACE(Level);
		const std::string Text = Str(Object->GetPrettifiedJsonObjectString(Level));
		ASSERT_FALSE(Text.empty());
		EXPECT_EQ(Text.front(), '{');
		EXPECT_EQ(Text.back(), '}');
		// Only the braces and one field are checked; how the text is indented at these levels is
		// left open.
		EXPECT_NE(Text.find("\"a\": 1.000000"), std::string::npos);
	}
}
