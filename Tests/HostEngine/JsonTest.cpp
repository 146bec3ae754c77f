/*
 * Holds the JSON values, objects, reader, writer and serializer to exact results: converted
 * numbers, written bytes, refused texts and logged lines. Texts go in through ParseObject or a
 * reader, the resulting tree is examined, and Condensed writes it back without layout so that it
 * can be compared exactly. A refused text leaves the output pointer null, which is how ParseObject
 * reports failure. Where log lines are compared, an FLogCapture is created ahead of the calls that
 * write them.
 */
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Logging/HostEngineLog.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

namespace
{
	using FCondensedWriterFactory = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>;

	// The result of Deserialize is dropped, since a null object already says that the text was
	// refused or was not an object. Callers check IsValid before they use it.
	TSharedPtr<FJsonObject> ParseObject(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object);
		return Object;
	}

	bool ParsesAsValue(const std::string& Text)
	{
		TSharedPtr<FJsonValue> Value;
		return FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Text)), Value);
	}

	// Needs a valid object, because ToSharedRef does not accept null. A failed write is reported
	// here but does not end the calling test.
	FString Condensed(const TSharedPtr<FJsonObject>& Object)
	{
		FString Out;
		EXPECT_TRUE(FJsonSerializer::Serialize(Object.ToSharedRef(), FCondensedWriterFactory::Create(&Out)));
		return Out;
	}

	// Opens all the arrays and then closes them, so Nested(3) gives [[[]]].
	std::string Nested(int32 Depth)
	{
		return std::string(static_cast<SIZE_T>(Depth), '[') + std::string(static_cast<SIZE_T>(Depth), ']');
	}
}

TEST(Json, ValueConversions)
{
	// Each kind of access has its own flag. The expected value beside it counts only when the flag
	// is true, so rows with false carry fillers.
	struct FRow
	{
		const char* Name;
		TSharedPtr<FJsonValue> Value;
		bool bHasString;
		const char* String;
		bool bHasNumber;
		double Number;
		bool bHasBool;
		bool bBool;
	};
	// A string counts as a number only if the whole text is a JSON number, so " 1", "0x10" and
	// "inf" are refused although C's strtod would take them. A string becomes a bool only by the
	// words true and false in either case, while a number is true unless it is zero. A number
	// string keeps all its digits as text even where a double cannot.
	const FRow Rows[] = {
		{"plain string", MakeShared<FJsonValueString>(TEXT("hello")), true, "hello", false, 0, false, false},
		{"numeric string", MakeShared<FJsonValueString>(TEXT("12.5")), true, "12.5", true, 12.5, false, false},
		{"exponent string", MakeShared<FJsonValueString>(TEXT("-1e3")), true, "-1e3", true, -1000, false, false},
		{"padded string", MakeShared<FJsonValueString>(TEXT(" 1")), true, " 1", false, 0, false, false},
		{"hex string", MakeShared<FJsonValueString>(TEXT("0x10")), true, "0x10", false, 0, false, false},
		{"inf string", MakeShared<FJsonValueString>(TEXT("inf")), true, "inf", false, 0, false, false},
		{"TRUE string", MakeShared<FJsonValueString>(TEXT("TRUE")), true, "TRUE", false, 0, true, true},
		{"False string", MakeShared<FJsonValueString>(TEXT("False")), true, "False", false, 0, true, false},
		{"integer", MakeShared<FJsonValueNumber>(3.0), true, "3", true, 3, true, true},
		{"negative integer", MakeShared<FJsonValueNumber>(-7.0), true, "-7", true, -7, true, true},
		{"zero", MakeShared<FJsonValueNumber>(0.0), true, "0", true, 0, true, false},
		{"tenth", MakeShared<FJsonValueNumber>(0.1), true, "0.1", true, 0.1, true, true},
		{"two and a half", MakeShared<FJsonValueNumber>(2.5), true, "2.5", true, 2.5, true, true},
		{"third", MakeShared<FJsonValueNumber>(1.0 / 3.0), true, "0.3333333333333333", true, 1.0 / 3.0, true, true},
		{"2^53", MakeShared<FJsonValueNumber>(9007199254740992.0), true, "9007199254740992", true, 9007199254740992.0, true, true},
		{"large", MakeShared<FJsonValueNumber>(1e21), true, "1e+21", true, 1e21, true, true},
		{"tiny", MakeShared<FJsonValueNumber>(1.5e-7), true, "1.5e-07", true, 1.5e-7, true, true},
		{"true", MakeShared<FJsonValueBoolean>(true), true, "true", true, 1, true, true},
		{"false", MakeShared<FJsonValueBoolean>(false), true, "false", true, 0, true, false},
		{"null", MakeShared<FJsonValueNull>(), false, "", false, 0, false, false},
		{"number string", MakeShared<FJsonValueNumberString>(TEXT("12345678901234567890")), true, "12345678901234567890", true, 12345678901234567890.0, true, true},
		{"array", MakeShared<FJsonValueArray>(TArray<TSharedPtr<FJsonValue>>()), false, "", false, 0, false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		FString String;
		double Number = 0;
		bool bBool = false;
		EXPECT_EQ(Row.Value->TryGetString(String), Row.bHasString);
		EXPECT_EQ(Row.Value->TryGetNumber(Number), Row.bHasNumber);
		EXPECT_EQ(Row.Value->TryGetBool(bBool), Row.bHasBool);
		if (Row.bHasString)
		{
			// Comparing std::string makes this exact byte for byte, including case: "TRUE" has to
			// stay "TRUE".
			EXPECT_EQ(String.ToStdString(), Row.String);
		}
		if (Row.bHasNumber)
		{
			EXPECT_EQ(Number, Row.Number);
		}
		if (Row.bHasBool)
		{
			EXPECT_EQ(bBool, Row.bBool);
		}
	}
}

TEST(Json, IntegerConversionsRoundAndCheckRange)
{
	struct FRow
	{
		double Input;
		bool bInt32;
		// The lowest value is written as -2147483647 - 1 in the rows, because the literal
		// 2147483648 does not fit an int before the minus is applied.
		int32 Int32;
		bool bUInt8;
		uint8 UInt8;
		bool bUInt32;
		bool bInt64;
		bool bUInt64;
	};
	// Halves round away from zero, and the range is checked on the rounded value. 2147483647.4
	// rounds down and fits an int32, while 2147483647.5 rounds to 2147483648 and does not; 255.5
	// becomes 256, which fits an int32 but not a uint8. 9.3e18 lies between the int64 limit of
	// about 9.22e18 and the uint64 limit of about 1.84e19, so only the last conversion takes it.
	const FRow Rows[] = {
		{2.5, true, 3, true, 3, true, true, true},
		{-2.5, true, -3, false, 0, false, true, false},
		{2.4, true, 2, true, 2, true, true, true},
		{255.4, true, 255, true, 255, true, true, true},
		{255.5, true, 256, false, 0, true, true, true},
		{2147483647.4, true, 2147483647, false, 0, true, true, true},
		{2147483647.5, false, 0, false, 0, true, true, true},
		{-2147483648.0, true, -2147483647 - 1, false, 0, false, true, false},
		{-1.0, true, -1, false, 0, false, true, false},
		{9.3e18, false, 0, false, 0, false, false, true},
		{1.9e19, false, 0, false, 0, false, false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Input);
		const FJsonValueNumber Value(Row.Input);
		int32 Int32 = 0;
		uint8 UInt8 = 0;
		uint32 UInt32 = 0;
		int64 Int64 = 0;
		uint64 UInt64 = 0;
		EXPECT_EQ(Value.TryGetNumber(Int32), Row.bInt32);
		EXPECT_EQ(Value.TryGetNumber(UInt8), Row.bUInt8);
		EXPECT_EQ(Value.TryGetNumber(UInt32), Row.bUInt32);
		EXPECT_EQ(Value.TryGetNumber(Int64), Row.bInt64);
		EXPECT_EQ(Value.TryGetNumber(UInt64), Row.bUInt64);
		if (Row.bInt32)
		{
			EXPECT_EQ(Int32, Row.Int32);
		}
		if (Row.bUInt8)
		{
			EXPECT_EQ(UInt8, Row.UInt8);
		}
	}
	float Float = 0;
	// A numeric string converts to a float too; 0.25 is exact in binary, so plain equality will
	// do.
	EXPECT_TRUE(FJsonValueString(TEXT("0.25")).TryGetNumber(Float));
	EXPECT_EQ(Float, 0.25f);
}

TEST(Json, MismatchedAccessLogsAndReturnsDefaults)
{
	// Created before the first access so that it catches all five lines, which are then compared
	// in the order of the calls.
	FLogCapture Capture;
	const TSharedPtr<FJsonValue> String = MakeShared<FJsonValueString>(TEXT("text"));
	// The As accessors report a mismatch in the log and give an empty result, unlike the TryGet
	// ones, which return false.
	EXPECT_EQ(String->AsNumber(), 0.0);
	EXPECT_FALSE(String->AsBool());
	EXPECT_TRUE(String->AsArray().IsEmpty());
	EXPECT_FALSE(String->AsObject().IsValid());
	EXPECT_EQ(MakeShared<FJsonValueNull>()->AsString(), TEXT(""));
	EXPECT_EQ(Capture.GetFormattedLines(), (TArray<FString>{
		TEXT("LogJson: Error: Json Value of type 'String' used as a 'Number'."),
		TEXT("LogJson: Error: Json Value of type 'String' used as a 'Boolean'."),
		TEXT("LogJson: Error: Json Value of type 'String' used as a 'Array'."),
		TEXT("LogJson: Error: Json Value of type 'String' used as a 'Object'."),
		TEXT("LogJson: Error: Json Value of type 'Null' used as a 'String'."),
	}));
	EXPECT_TRUE(MakeShared<FJsonValueNull>()->IsNull());
	EXPECT_FALSE(String->IsNull());
}

TEST(Json, ObjectFieldAccessors)
{
	const TSharedPtr<FJsonObject> Object = ParseObject(TEXT(
		R"({"name":"Unit A","floor":3,"price":1250.5,"sold":false,"count":"42","tags":["a","b"],"mixed":["a",1],"inner":{"x":1},"nothing":null})"));
	ASSERT_TRUE(Object.IsValid());

	EXPECT_EQ(Object->GetStringField(TEXT("name")), TEXT("Unit A"));
	EXPECT_EQ(Object->GetStringField(TEXT("floor")), TEXT("3"));
	EXPECT_EQ(Object->GetStringField(TEXT("price")), TEXT("1250.5"));
	EXPECT_EQ(Object->GetNumberField(TEXT("price")), 1250.5);
	EXPECT_EQ(Object->GetNumberField(TEXT("count")), 42.0);
	// The integer accessor rounds as the number conversion does: 1250.5 gives 1251.
	EXPECT_EQ(Object->GetIntegerField(TEXT("price")), 1251);
	EXPECT_FALSE(Object->GetBoolField(TEXT("sold")));
	EXPECT_TRUE(Object->GetBoolField(TEXT("floor")));

	int32 Int32 = 0;
	uint64 UInt64 = 0;
	float Float = 0;
	FString String;
	// Starts as true, so reading false from "sold" proves that the call wrote it.
	bool bBool = true;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("floor"), Int32));
	EXPECT_EQ(Int32, 3);
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("count"), UInt64));
	EXPECT_EQ(UInt64, 42u);
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("price"), Float));
	EXPECT_FALSE(Object->TryGetNumberField(TEXT("name"), Int32));
	EXPECT_FALSE(Object->TryGetNumberField(TEXT("missing"), Int32));
	EXPECT_TRUE(Object->TryGetStringField(TEXT("floor"), String));
	EXPECT_EQ(String, TEXT("3"));
	// The field exists but holds null, and null has no string form.
	EXPECT_FALSE(Object->TryGetStringField(TEXT("nothing"), String));
	EXPECT_TRUE(Object->TryGetBoolField(TEXT("sold"), bBool));
	EXPECT_FALSE(bBool);

	TArray<FString> Strings;
	EXPECT_TRUE(Object->TryGetStringArrayField(TEXT("tags"), Strings));
	EXPECT_EQ(Strings, (TArray<FString>{TEXT("a"), TEXT("b")}));
	// The 1 in "mixed" is accepted because a number has a string form; it need not have been
	// written as a string.
	EXPECT_TRUE(Object->TryGetStringArrayField(TEXT("mixed"), Strings));
	EXPECT_FALSE(Object->TryGetStringArrayField(TEXT("inner"), Strings));

	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	EXPECT_TRUE(Object->TryGetArrayField(TEXT("tags"), Array));
	EXPECT_EQ(Array->Num(), 2);
	EXPECT_EQ(Object->GetArrayField(TEXT("tags")).Num(), 2);
	const TSharedPtr<FJsonObject>* Inner = nullptr;
	EXPECT_TRUE(Object->TryGetObjectField(TEXT("inner"), Inner));
	// The output points to a shared pointer, hence the two dereferences.
	EXPECT_EQ((*Inner)->GetNumberField(TEXT("x")), 1.0);
	EXPECT_EQ(Object->GetObjectField(TEXT("inner"))->GetIntegerField(TEXT("x")), 1);
	EXPECT_FALSE(Object->TryGetObjectField(TEXT("tags"), Inner));

	// A field holding null counts as present; only an absent one does not.
	EXPECT_TRUE(Object->HasField(TEXT("nothing")));
	EXPECT_FALSE(Object->HasField(TEXT("missing")));
	EXPECT_TRUE(Object->HasTypedField<EJson::Number>(TEXT("floor")));
	EXPECT_FALSE(Object->HasTypedField<EJson::String>(TEXT("floor")));
	EXPECT_TRUE(Object->HasTypedField<EJson::Null>(TEXT("nothing")));
	EXPECT_FALSE(Object->TryGetField(TEXT("missing")).IsValid());
	// Values is open to callers, so an entry with no value behind it can occur. HasField treats it
	// as absent, unlike a JSON null.
	Object->Values.Add(TEXT("dangling"), TSharedPtr<FJsonValue>());
	EXPECT_FALSE(Object->HasField(TEXT("dangling")));
	Object->RemoveField(TEXT("name"));
	EXPECT_FALSE(Object->HasField(TEXT("name")));
}

TEST(Json, MissingOrMistypedFieldsWarnAndGiveNull)
{
	const TSharedPtr<FJsonObject> Object = ParseObject(TEXT(R"({"n":1})"));
	ASSERT_TRUE(Object.IsValid());
	FLogCapture Capture;
	const TSharedPtr<FJsonValue> Missing = Object->GetField<EJson::String>(TEXT("absent"));
	const TSharedPtr<FJsonValue> Mistyped = Object->GetField<EJson::String>(TEXT("n"));
	// GetField answers a missing or mistyped field with a real value of type Null, so its result
	// can be dereferenced without a check.
	ASSERT_TRUE(Missing.IsValid());
	ASSERT_TRUE(Mistyped.IsValid());
	EXPECT_EQ(Missing->Type, EJson::Null);
	EXPECT_EQ(Mistyped->Type, EJson::Null);
	// EJson::None stands for any type here, so the number is returned as it is.
	EXPECT_EQ(Object->GetField<EJson::None>(TEXT("n"))->Type, EJson::Number);
	EXPECT_TRUE(Object->GetArrayField(TEXT("absent")).IsEmpty());
	EXPECT_FALSE(Object->GetObjectField(TEXT("n")).IsValid());
	// Only the presence of these lines is checked, so whatever the other accesses log does not
	// matter.
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogJson: Warning: Field absent was not found.")));
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogJson: Warning: Field n is of the wrong type.")));
}

TEST(Json, SettersAndCondensedWriterBytes)
{
	const TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetNumberField(TEXT("a"), 1);
	Object->SetArrayField(TEXT("b"), {MakeShared<FJsonValueBoolean>(true), MakeShared<FJsonValueNull>()});
	const TSharedPtr<FJsonObject> Inner = MakeShared<FJsonObject>();
	Inner->SetStringField(TEXT("d"), TEXT("x"));
	Object->SetObjectField(TEXT("c"), Inner);
	// Members come out in the order in which they were set.
	EXPECT_EQ(Condensed(Object), TEXT(R"({"a":1,"b":[true,null],"c":{"d":"x"}})"));

	FString Out;
	// Writes the same document call by call, and must arrive at the same bytes as the object tree
	// above.
	const TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = FCondensedWriterFactory::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("a"), 1);
	Writer->WriteArrayStart(TEXT("b"));
	Writer->WriteValue(true);
	Writer->WriteNull();
	Writer->WriteArrayEnd();
	Writer->WriteObjectStart(TEXT("c"));
	Writer->WriteValue(TEXT("d"), TEXT("x"));
	Writer->WriteObjectEnd();
	// Close reports false while the root object is still open, yet the writer stays usable: the
	// missing end is written next, and the second Close succeeds.
	EXPECT_FALSE(Writer->Close());
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(Out, TEXT(R"({"a":1,"b":[true,null],"c":{"d":"x"}})"));
}

TEST(Json, WriterValueText)
{
	struct FRow
	{
		const char* Name;
		// A plain function pointer is enough, because the lambdas in the rows capture nothing.
		void (*Write)(TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>&);
		const char* Expected;
	};
	using FWriter = TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>;
	const FRow Rows[] = {
		{"escapes", [](FWriter& W) { W.WriteValue(FString(std::string("\"\\\b\f\n\r\t\x01\x1f/\xc3\xa9", 12))); },
			"\"\\\"\\\\\\b\\f\\n\\r\\t\\u0001\\u001f/\xc3\xa9\""},
		{"int64", [](FWriter& W) { W.WriteValue(static_cast<int64>(-9007199254740993)); }, "-9007199254740993"},
		{"uint32", [](FWriter& W) { W.WriteValue(4294967295u); }, "4294967295"},
		{"double", [](FWriter& W) { W.WriteValue(0.1); }, "0.1"},
		{"integral double", [](FWriter& W) { W.WriteValue(-3.0); }, "-3"},
		{"float", [](FWriter& W) { W.WriteValue(0.1f); }, "0.1"},
		{"nan", [](FWriter& W) { W.WriteValue(std::nan("")); }, "null"},
		{"raw", [](FWriter& W) { W.WriteRawJSONValue(TEXT("{\"k\":[1]}")); }, "{\"k\":[1]}"},
		{"identifier prefix", [](FWriter& W) { W.WriteObjectStart(); W.WriteIdentifierPrefix(TEXT("k")); W.WriteValue(2); W.WriteObjectEnd(); }, "{\"k\":2}"},
		{"empty containers", [](FWriter& W) { W.WriteArrayStart(); W.WriteArrayStart(); W.WriteArrayEnd(); W.WriteObjectStart(); W.WriteObjectEnd(); W.WriteArrayEnd(); }, "[[],{}]"},
		{"string array", [](FWriter& W) { W.WriteObjectStart(); W.WriteValue(TEXT("s"), TArray<FString>{TEXT("a"), TEXT("b")}); W.WriteObjectEnd(); }, "{\"s\":[\"a\",\"b\"]}"},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		FString Out;
		// Close is not called, so the text must already be complete in Out after the last write.
		Row.Write(*FCondensedWriterFactory::Create(&Out));
		EXPECT_EQ(Out.ToStdString(), Row.Expected);
	}
}

TEST(Json, PrettyWriterLayout)
{
	const TSharedPtr<FJsonObject> Object = ParseObject(TEXT(R"({"a":1,"b":[true,{"e":[]}],"c":{"d":"x"},"f":{}})"));
	ASSERT_TRUE(Object.IsValid());
	FString Out;
	ASSERT_TRUE(FJsonSerializer::Serialize(Object.ToSharedRef(), TJsonWriterFactory<>::Create(&Out)));
	// An array opens on its key's line, an object on a line of its own. An empty array stays
	// together as [], but an empty object still takes two lines.
	EXPECT_EQ(Out, TEXT("{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\t{\n\t\t\t\"e\": []\n\t\t}\n\t],\n\t\"c\":\n\t{\n\t\t\"d\": \"x\"\n\t},\n\t\"f\":\n\t{\n\t}\n}"));
}

TEST(Json, RoundTripKeepsTextAndValues)
{
	const char* Documents[] = {
		R"({"error":false,"code":200,"message":"Ok","content":{"data":[{"id":1,"price":1250.5,"tags":["a","\u0001\"q\""]}]}})",
		R"({"n":[0,-1,0.1,2.5,1e+21,1.5e-07,-0.3333333333333333,123456789012345]})",
		R"({"u":"\u00e9\u4e2d\ud83d\ude00","empty":"","nested":[[[]],{}]})",
	};
	for (const char* Document : Documents)
	{
		SCOPED_TRACE(Document);
		const TSharedPtr<FJsonObject> Object = ParseObject(FString(Document));
		ASSERT_TRUE(Object.IsValid());
		const FString Written = Condensed(Object);
		const TSharedPtr<FJsonObject> Again = ParseObject(Written);
		ASSERT_TRUE(Again.IsValid());
		// The first comparison covers the values. The second write must then repeat the first text
		// exactly, so writing has settled after one pass.
		EXPECT_TRUE(FJsonValue::CompareEqual(FJsonValueObject(Object), FJsonValueObject(Again)));
		EXPECT_EQ(Condensed(Again), Written);
	}
	// Escapes are normalised on the way through.
	EXPECT_EQ(Condensed(ParseObject(TEXT(R"({"s":"\u00e9\/\u0041"})"))), TEXT("{\"s\":\"\xc3\xa9/A\"}"));
}

TEST(Json, KeysIgnoreCaseAndKeepFirstPosition)
{
	// "a" repeats "A" in another case. The later value wins, but the key keeps the spelling and
	// place of the first, so "A":4 still stands second.
	const TSharedPtr<FJsonObject> Object = ParseObject(TEXT(R"({"b":1,"A":2,"c":3,"a":4})"));
	ASSERT_TRUE(Object.IsValid());
	EXPECT_EQ(Object->Values.Num(), 3);
	EXPECT_EQ(Object->GetNumberField(TEXT("A")), 4.0);
	EXPECT_EQ(Object->GetNumberField(TEXT("a")), 4.0);
	EXPECT_TRUE(Object->HasField(TEXT("B")));
	EXPECT_EQ(Condensed(Object), TEXT(R"({"b":1,"A":4,"c":3})"));
	// A setter follows the same rule: "B" replaces the value under "b" and leaves its name and
	// position.
	Object->SetNumberField(TEXT("B"), 5);
	EXPECT_EQ(Condensed(Object), TEXT(R"({"b":5,"A":4,"c":3})"));
}

TEST(Json, SubtreesOutliveTheirDocument)
{
	// Nodes of one parse share storage; what a caller keeps must stay valid after the rest of the tree is gone,
	// including when the last holder is released on another thread.
	TSharedPtr<FJsonObject> Kept;
	TArray<TSharedPtr<FJsonValue>> KeptItems;
	{
		// The root lives only in this block, so at its end Kept and KeptItems are all that hold on
		// to the parsed nodes.
		TSharedPtr<FJsonObject> Object = ParseObject(TEXT(R"({"content":{"name":"Edificio A, portal 2","floors":[1,2,3]},"other":[{"x":1}]})"));
		ASSERT_TRUE(Object.IsValid());
		Kept = Object->GetObjectField(TEXT("content"));
		KeptItems = Kept->GetArrayField(TEXT("floors"));
	}
	EXPECT_EQ(Kept->GetStringField(TEXT("name")), TEXT("Edificio A, portal 2"));
	ASSERT_EQ(KeptItems.Num(), 3);
	EXPECT_EQ(KeptItems[2]->AsNumber(), 3.0);

	// The move leaves the new thread as the owner of the object, and mutable is needed because
	// Reset changes the captured pointer. The join ends the release before the items are read
	// again.
	std::thread Releaser([Taken = MoveTemp(Kept)]() mutable { Taken.Reset(); });
	Releaser.join();
	// The items were copied out as shared pointers, so they outlast the object they came from.
	EXPECT_EQ(KeptItems[0]->AsNumber(), 1.0);
	KeptItems.Empty();
}

TEST(Json, TopLevelKindsAndRejectedText)
{
	// The three flags belong to the three Deserialize overloads: a value takes a root of whatever
	// kind, the others only their own. For example, 3 reads as a value but neither as an object
	// nor as an array.
	struct FRow
	{
		const char* Name;
		std::string Text;
		bool bValue;
		bool bObject;
		bool bArray;
	};
	// Texts containing NUL give their length, as they would otherwise end at that byte. A number
	// too large for a double is refused, but one too small, like 1e-400, is accepted, and so is
	// 0e40, whose value is zero whatever its exponent.
	const FRow Rows[] = {
		{"object", "{}", true, true, false},
		{"array", " [1] ", true, false, true},
		{"scalar", "3", true, false, false},
		{"string", "\"s\"", true, false, false},
		{"trailing whitespace", "{} \n\t\r", true, true, false},
		{"trailing garbage", "{} x", false, false, false},
		{"two roots", "{}{}", false, false, false},
		{"trailing comma after root", "[1] ,", false, false, false},
		{"embedded NUL", std::string("{}\0", 3), false, false, false},
		{"NUL inside string", std::string("[\"a\0b\"]", 7), false, false, false},
		{"empty", "", false, false, false},
		{"blank", "  ", false, false, false},
		{"NaN", "[NaN]", false, false, false},
		{"Infinity", "[-Infinity]", false, false, false},
		{"overflowing number", "[1e400]", false, false, false},
		{"zero with a large exponent", "{\"a\":0e40}", true, true, false},
		{"tiny number", "[1e-400]", true, false, true},
		{"comment", "[1]//", false, false, false},
		{"single quotes", "['a']", false, false, false},
		{"trailing comma", "[1,]", false, false, false},
		{"leading zero", "[01]", false, false, false},
		{"bad UTF-8", "[\"\xff\"]", false, false, false},
		{"unescaped control", "[\"\t\"]", false, false, false},
		{"lone surrogate", "[\"\\ud800\"]", false, false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		// One reader serves all three reads, so each read must start again from the beginning of
		// the text.
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(FString(Row.Text));
		TSharedPtr<FJsonValue> Value;
		TSharedPtr<FJsonObject> Object;
		TArray<TSharedPtr<FJsonValue>> Array;
		EXPECT_EQ(FJsonSerializer::Deserialize(Reader, Value), Row.bValue);
		// Checked right after the first read, because the message belongs to the reader and the
		// next two reads use the same one.
		EXPECT_EQ(Reader->GetErrorMessage().IsEmpty(), Row.bValue);
		EXPECT_EQ(FJsonSerializer::Deserialize(Reader, Object), Row.bObject);
		EXPECT_EQ(Object.IsValid(), Row.bObject);
		EXPECT_EQ(FJsonSerializer::Deserialize(Reader, Array), Row.bArray);
	}
}

TEST(Json, TextCutInsideAUtf8SequenceIsRejected)
{
	// A lead byte announcing more bytes than the text has left must be refused without reading past its end.
	for (const char* Text : {"{\"a\":\"\xf0", "{\"a\":\"\xe6", "{\"\xf4\x8f", "\"\xc3"})
	{
		FLogCapture Capture;
		TSharedPtr<FJsonValue> Value;
		EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Text)), Value)) << Text;
	}
}

TEST(Json, StringBytesAreCheckedAtTheEdgesOfUtf8)
{
	// Each sequence sits after a run of ASCII longer than a word, so that it is met both at and off a word boundary.
	struct FRow
	{
		const char* Name;
		std::string Bytes;
		bool bValid;
	};
	// The rows take both sides of each limit: c2 80 is U+0080, the first code point that needs two
	// bytes, while c1 bf would spell U+007F in two and is overlong. U+D7FF passes where U+D800, a
	// surrogate, does not, and U+10FFFF is the last one accepted. The final literal is split so
	// that the A is not read as another hex digit of the escape.
	const FRow Rows[] = {
		{"lowest two-byte", "\xc2\x80", true},
		{"overlong two-byte", "\xc1\xbf", false},
		{"lowest three-byte", "\xe0\xa0\x80", true},
		{"overlong three-byte", "\xe0\x9f\xbf", false},
		{"last before the surrogates", "\xed\x9f\xbf", true},
		{"encoded surrogate", "\xed\xa0\x80", false},
		{"lowest four-byte", "\xf0\x90\x80\x80", true},
		{"overlong four-byte", "\xf0\x8f\xbf\xbf", false},
		{"highest code point", "\xf4\x8f\xbf\xbf", true},
		{"past the highest code point", "\xf4\x90\x80\x80", false},
		{"lead byte past four bytes", "\xf5\x80\x80\x80", false},
		{"lone continuation byte", "\x80", false},
		{"ASCII where a continuation belongs", "\xe2\x82" "A", false},
	};
	for (const FRow& Row : Rows)
	{
		// Six bytes come before the prefix, so the sequence starts at byte 16 after ten letters
		// and at byte 17 after eleven.
		for (const std::string& Prefix : {std::string("abcdefghij"), std::string("abcdefghijk")})
		{
			SCOPED_TRACE(std::string(Row.Name) + " after " + std::to_string(Prefix.size()) + " bytes");
			const std::string Text = "{\"s\":\"" + Prefix + Row.Bytes + "\"}";
			FLogCapture Capture;
			const TSharedPtr<FJsonObject> Object = ParseObject(FString(Text));
			// An ASSERT, so that the field is not read from a null object when a valid row is
			// refused.
			ASSERT_EQ(Object.IsValid(), Row.bValid);
			if (Row.bValid)
			{
				EXPECT_EQ(Object->GetStringField(TEXT("s")).ToStdString(), Prefix + Row.Bytes);
			}
		}
	}
}

TEST(Json, NestingDepthIsBounded)
{
	// The limit itself is allowed and one level more is not.
	EXPECT_TRUE(ParsesAsValue(Nested(FJsonSerializer::MaxDepth)));
	EXPECT_FALSE(ParsesAsValue(Nested(FJsonSerializer::MaxDepth + 1)));
	// Depth has to be refused as the text is read. Recursing once per bracket without a limit
	// could exhaust the stack on such an input.
	EXPECT_FALSE(ParsesAsValue(std::string(100000, '[')));
	std::string Objects;
	// The same for objects, where each level also has a key. Nothing is ever closed, so the
	// message is checked to show that depth was the reason and not the missing end.
	for (int32 Index = 0; Index < 100000; ++Index)
	{
		Objects += "{\"a\":";
	}
	const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(FString(MoveTemp(Objects)));
	TSharedPtr<FJsonObject> Object;
	EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Object));
	EXPECT_TRUE(Reader->GetErrorMessage().Contains(TEXT("512")));
}

TEST(Json, NumbersAsStringsKeepTheirText)
{
	TSharedPtr<FJsonObject> Object;
	// The id has twenty digits, more than a double can hold exactly, and 1.50 would lose its last
	// zero as a number. With this flag both keep their text, still convert to numbers on request,
	// and are written back without quotes.
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({"id":12345678901234567891,"f":1.50})")), Object,
		FJsonSerializer::EFlags::StoreNumbersAsStrings));
	EXPECT_EQ(Object->GetStringField(TEXT("id")), TEXT("12345678901234567891"));
	EXPECT_EQ(Object->GetNumberField(TEXT("f")), 1.5);
	EXPECT_EQ(Condensed(Object), TEXT(R"({"id":12345678901234567891,"f":1.50})"));
}

TEST(Json, SerializeValuesAndArrays)
{
	TArray<TSharedPtr<FJsonValue>> Array;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"([1,"two",{"three":3}])")), Array));
	ASSERT_EQ(Array.Num(), 3);
	FString Out;
	EXPECT_TRUE(FJsonSerializer::Serialize(Array, FCondensedWriterFactory::Create(&Out)));
	EXPECT_EQ(Out, TEXT(R"([1,"two",{"three":3}])"));

	FString Scalar;
	// A scalar may be the root of a written document too.
	EXPECT_TRUE(FJsonSerializer::Serialize(Array[1], FCondensedWriterFactory::Create(&Scalar)));
	EXPECT_EQ(Scalar, TEXT(R"("two")"));

	FString Nested;
	const TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = FCondensedWriterFactory::Create(&Nested);
	Writer->WriteObjectStart();
	// The false keeps the writer open after the value, so a second member and the end of the
	// object can follow.
	FJsonSerializer::Serialize(Array[2], TEXT("obj"), Writer, false);
	// A null pointer is written as a JSON null under its name and is not left out.
	FJsonSerializer::Serialize(TSharedPtr<FJsonValue>(), TEXT("none"), Writer, false);
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(Nested, TEXT(R"({"obj":{"three":3},"none":null})"));
}

TEST(JsonReader, NumbersAreReadCorrectlyRounded)
{
	const struct
	{
		const char* Text;
		double Expected;
	} Cases[] = {
		{"0e40", 0.0}, {"-0.0e-400", -0.0}, {"0.1", 0.1}, {"9007199254740993", 9007199254740992.0},
		{"2.2250738585072011e-308", 2.2250738585072011e-308}, {"1.7976931348623157e308", 1.7976931348623157e308}, {"-12", -12.0},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		TSharedPtr<FJsonValue> Value;
		ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Case.Text)), Value));
		// Compared without a tolerance, because a correctly rounded read gives the same double as
		// the compiler's literal.
		EXPECT_EQ(Value->AsNumber(), Case.Expected);
	}
}
