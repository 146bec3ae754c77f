/*
 * Turns the properties of one struct that covers many kinds into text and back through reflection.
 * Table rows name a property and give its text, with a function that sets the value or checks the
 * result. The fixture keeps a named object in a package, so object references can be written as
 * paths and found again on import. The tests cover exact round trips, looser spellings that import
 * accepts, text it must refuse without touching the value, and delegates, which have no text form.
 */
#include "ObjectTestTypes.h"
#include "ReflectionTestTypes.h"

#include "UObject/NoExportTypes.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
	/** Objects that text can refer to by path. */
	class FPropertyTextTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Package = CreatePackage(TEXT("/Temp/PropertyText"));
			Package->AddToRoot();
			// Tear-down only removes the object from the root set, so one from an earlier test may
			// still be in memory. It is reused, because creating another with the same name and
			// outer would construct it over the existing one.
			Switchable = FindObject<UTestSwitchable>(Package, TEXT("Switch"));
			if (!Switchable)
			{
				Switchable = NewObject<UTestSwitchable>(Package, FName(TEXT("Switch")));
			}
			// Nothing else holds the object strongly, so the root set protects it from collection
			// while paths refer to it.
			Switchable->AddToRoot();
		}
		void TearDown() override
		{
			Switchable->RemoveFromRoot();
			Package->RemoveFromRoot();
		}

		// Gives null if the struct has no property of that name. Export uses the result unchecked,
		// so its callers must pass a name that exists.
		FProperty* Property(const TCHAR* Name) const { return FindFProperty<FProperty>(FTestAllKinds::StaticStruct(), Name); }

		// No default value is passed along, so the value is written in full and not as a
		// difference from another one.
		FString Export(const TCHAR* Name, const FTestAllKinds& Value, int32 PortFlags = PPF_None) const
		{
			FString Out;
			Property(Name)->ExportTextItem_InContainer(Out, &Value, nullptr, nullptr, PortFlags);
			return Out;
		}

		UPackage* Package = nullptr;
		UTestSwitchable* Switchable = nullptr;
	};

	// One row of the round trip. Text is both what the export must produce and what the import is
	// given. Set receives the fixture's object as an argument, so the rows that need a reference
	// don't have to capture it.
	struct FRoundTripCase
	{
		const TCHAR* Property;
		std::function<void(FTestAllKinds&, UObject*)> Set;
		const TCHAR* Text;
	};
}

TEST_F(FPropertyTextTest, EveryKindExportsAndImportsBack)
{
	const FString SwitchPath = TEXT("/Temp/PropertyText.Switch");
	// Several integer rows sit at the ends of their type's range, and 4000000000 is above the
	// int32 maximum of 2147483647, so treating it as signed would show. A string on its own is
	// written bare, quotes and commas included, while the same kind inside a struct, array or map
	// is quoted and its inner quotes are escaped.
	const FRoundTripCase Cases[] = {
		{TEXT("bFlag"), [](FTestAllKinds& V, UObject*) { V.bFlag = true; }, TEXT("True")},
		{TEXT("I8"), [](FTestAllKinds& V, UObject*) { V.I8 = -128; }, TEXT("-128")},
		{TEXT("I16"), [](FTestAllKinds& V, UObject*) { V.I16 = 32767; }, TEXT("32767")},
		{TEXT("I32"), [](FTestAllKinds& V, UObject*) { V.I32 = -56; }, TEXT("-56")},
		{TEXT("I64"), [](FTestAllKinds& V, UObject*) { V.I64 = std::numeric_limits<int64>::min(); }, TEXT("-9223372036854775808")},
		{TEXT("U8"), [](FTestAllKinds& V, UObject*) { V.U8 = 255; }, TEXT("255")},
		{TEXT("U16"), [](FTestAllKinds& V, UObject*) { V.U16 = 65535; }, TEXT("65535")},
		{TEXT("U32"), [](FTestAllKinds& V, UObject*) { V.U32 = 4000000000u; }, TEXT("4000000000")},
		{TEXT("U64"), [](FTestAllKinds& V, UObject*) { V.U64 = std::numeric_limits<uint64>::max(); }, TEXT("18446744073709551615")},
		{TEXT("F32"), [](FTestAllKinds& V, UObject*) { V.F32 = 0.1f; }, TEXT("0.1")},
		{TEXT("F64"), [](FTestAllKinds& V, UObject*) { V.F64 = 2.0; }, TEXT("2.0")},
		{TEXT("Str"), [](FTestAllKinds& V, UObject*) { V.Str = TEXT("say \"hi\", (twice)"); }, TEXT("say \"hi\", (twice)")},
		{TEXT("Name"), [](FTestAllKinds& V, UObject*) { V.Name = FName(TEXT("Lobby_3")); }, TEXT("Lobby_3")},
		{TEXT("Text"), [](FTestAllKinds& V, UObject*) { V.Text = FText::FromString(TEXT("Shown text")); }, TEXT("Shown text")},
		{TEXT("Text"), [](FTestAllKinds& V, UObject*) { V.Text = NSLOCTEXT("Ns", "Key", "Hello"); }, TEXT("NSLOCTEXT(\"Ns\", \"Key\", \"Hello\")")},
		{TEXT("Color"), [](FTestAllKinds& V, UObject*) { V.Color = ETestColor::Blue; }, TEXT("Blue")},
		{TEXT("OldStyle"), [](FTestAllKinds& V, UObject*) { V.OldStyle = TOS_Second; }, TEXT("TOS_Second")},
		{TEXT("Namespaced"), [](FTestAllKinds& V, UObject*) { V.Namespaced = ETestNamespaced::Beta; }, TEXT("Beta")},
		{TEXT("Inner"), [](FTestAllKinds& V, UObject* O) { V.Inner.Count = 3; V.Inner.Label = TEXT("a\"b"); V.Inner.Ref = O; },
			TEXT("(Count=3,Label=\"a\\\"b\",Ref=/Temp/PropertyText.Switch)")},
		{TEXT("Vector"), [](FTestAllKinds& V, UObject*) { V.Vector = FVector(1.0, -2.5, 3.0); }, TEXT("(X=1.0,Y=-2.5,Z=3.0)")},
		{TEXT("LinearColor"), [](FTestAllKinds& V, UObject*) { V.LinearColor = FLinearColor(1.f, 0.5f, 0.25f, 1.f); }, TEXT("(R=1.0,G=0.5,B=0.25,A=1.0)")},
		{TEXT("Raw"), [](FTestAllKinds& V, UObject* O) { V.Raw = O; }, TEXT("/Temp/PropertyText.Switch")},
		{TEXT("Ptr"), [](FTestAllKinds& V, UObject*) { V.Ptr = nullptr; }, TEXT("None")},
		{TEXT("Weak"), [](FTestAllKinds& V, UObject* O) { V.Weak = O; }, TEXT("/Temp/PropertyText.Switch")},
		{TEXT("Soft"), [](FTestAllKinds& V, UObject*) { V.Soft = FSoftObjectPath(TEXT("/Game/Maps/Lobby.Lobby")); }, TEXT("/Game/Maps/Lobby.Lobby")},
		{TEXT("SoftClass"), [](FTestAllKinds& V, UObject*) { V.SoftClass = UTestSwitchable::StaticClass(); }, TEXT("/Script/HostEngineTests.TestSwitchable")},
		{TEXT("Class"), [](FTestAllKinds& V, UObject*) { V.Class = UTestSwitchable::StaticClass(); }, TEXT("/Script/HostEngineTests.TestSwitchable")},
		{TEXT("Interface"), [](FTestAllKinds& V, UObject* O) { V.Interface = Cast<UTestSwitchable>(O); }, TEXT("/Temp/PropertyText.Switch")},
		{TEXT("Ints"), [](FTestAllKinds& V, UObject*) { V.Ints = {1, -2, 3}; }, TEXT("(1,-2,3)")},
		{TEXT("Ints"), [](FTestAllKinds& V, UObject*) { V.Ints.Empty(); }, TEXT("()")},
		{TEXT("Inners"), [](FTestAllKinds& V, UObject*) { V.Inners.AddDefaulted(); V.Inners.Add(FTestInner{2, TEXT("x,y"), nullptr}); },
			TEXT("((Count=0,Label=\"\",Ref=None),(Count=2,Label=\"x,y\",Ref=None))")},
		{TEXT("Counts"), [](FTestAllKinds& V, UObject*) { V.Counts.Add(TEXT("b"), 2); V.Counts.Add(TEXT("a"), 1); }, TEXT("((\"b\", 2),(\"a\", 1))")},
		{TEXT("Nested"), [](FTestAllKinds& V, UObject*) { V.Nested.Add(TEXT("k"), {1, 2}); }, TEXT("((\"k\", (1,2)))")},
		{TEXT("Tags"), [](FTestAllKinds& V, UObject*) { V.Tags.Add(FName(TEXT("A"))); V.Tags.Add(FName(TEXT("B"))); }, TEXT("(\"A\",\"B\")")},
		{TEXT("Directory"), [](FTestAllKinds& V, UObject*) { V.Directory.Path = TEXT("/tmp/logs"); }, TEXT("(Path=\"/tmp/logs\")")},
		{TEXT("Path"), [](FTestAllKinds& V, UObject*) { V.Path = FSoftObjectPath(TEXT("/Game/A.A:Sub")); }, TEXT("/Game/A.A:Sub")},
	};
	for (const FRoundTripCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		FProperty* Prop = Property(Case.Property);
		ASSERT_NE(Prop, nullptr);
		FTestAllKinds Source;
		Case.Set(Source, Switchable);
		// The source is exported first, so a wrong spelling is reported even if the import would
		// accept it.
		EXPECT_EQ(Export(Case.Property, Source), FString(Case.Text));

		FTestAllKinds Target;
		const TCHAR* Rest = Prop->ImportText_InContainer(Case.Text, &Target, nullptr, PPF_None);
		ASSERT_NE(Rest, nullptr);
		// The import returns the place where it stopped. It must be the terminator, which means
		// that the whole text was used.
		EXPECT_EQ(*Rest, '\0');
		// Compares the values and not their texts, so it would also catch a loss that the export
		// doesn't show.
		EXPECT_TRUE(Prop->Identical_InContainer(&Source, &Target)) << "imported " << *Export(Case.Property, Target);
	}
}

// With PPF_Delimited a value is written so that a reader can tell where it ends among others.
// Strings, names and paths gain quotes, while a bool needs none.
TEST_F(FPropertyTextTest, InsideStructsAndContainersValuesAreDelimited)
{
	FTestAllKinds Value;
	// The line break has to come out as a backslash and an n, which keeps the exported value on
	// one line.
	Value.Str = TEXT("line\nbreak");
	Value.Name = FName(TEXT("Tag"));
	Value.Soft = FSoftObjectPath(TEXT("/Game/A.A"));
	EXPECT_EQ(Export(TEXT("Str"), Value, PPF_Delimited), FString(TEXT("\"line\\nbreak\"")));
	EXPECT_EQ(Export(TEXT("Name"), Value, PPF_Delimited), FString(TEXT("\"Tag\"")));
	EXPECT_EQ(Export(TEXT("Soft"), Value, PPF_Delimited), FString(TEXT("\"/Game/A.A\"")));
	EXPECT_EQ(Export(TEXT("bFlag"), Value, PPF_Delimited), FString(TEXT("False")));

	FTestAllKinds Target;
	FProperty* Str = Property(TEXT("Str"));
	// The comma inside the quotes belongs to the value and the one after them ends it. Reading
	// stops there, so a caller can go on with the next element.
	const TCHAR* Rest = Str->ImportText_InContainer(TEXT("\"a,b\" ,next"), &Target, nullptr, PPF_Delimited);
	ASSERT_NE(Rest, nullptr);
	EXPECT_EQ(Target.Str, FString(TEXT("a,b")));
	// Trimmed first, because it makes no difference to the caller whether the import also consumed
	// the space before the comma.
	EXPECT_EQ(FString(Rest).TrimStart(), FString(TEXT(",next"))) << "the rest is left for the caller";
}

namespace
{
	// A row for the import tests. Check is null in the table of bad texts, where the target is
	// compared with the original instead and Check isn't called.
	struct FImportCase
	{
		const TCHAR* Property;
		const TCHAR* Text;
		std::function<bool(const FTestAllKinds&)> Check;
	};
}

// Covers text that differs from what export writes but has to be understood: other words for a
// bool, hexadecimal and exponent numbers, enum values by number, extra spaces and class names in
// front of paths.
TEST_F(FPropertyTextTest, ImportAcceptsTheEngineSpellings)
{
	// In the Inner row with an unknown member, the nested (1,2) has to be skipped as a whole.
	// Splitting at its comma would lose the label that follows. The Fixed row gives one number for
	// an array property, so only element 0 becomes 9 and element 1 keeps its 2.
	const FImportCase Cases[] = {
		{TEXT("bFlag"), TEXT("true"), [](const FTestAllKinds& V) { return V.bFlag; }},
		{TEXT("bFlag"), TEXT("1"), [](const FTestAllKinds& V) { return V.bFlag; }},
		{TEXT("bFlag"), TEXT("Yes"), [](const FTestAllKinds& V) { return V.bFlag; }},
		{TEXT("bFlag"), TEXT("off"), [](const FTestAllKinds& V) { return !V.bFlag; }},
		{TEXT("I32"), TEXT("  42  "), [](const FTestAllKinds& V) { return V.I32 == 42; }},
		{TEXT("I32"), TEXT("0x1F"), [](const FTestAllKinds& V) { return V.I32 == 31; }},
		{TEXT("F32"), TEXT("1.5f"), [](const FTestAllKinds& V) { return V.F32 == 1.5f; }},
		{TEXT("F64"), TEXT("-3"), [](const FTestAllKinds& V) { return V.F64 == -3.0; }},
		{TEXT("F64"), TEXT("1e3"), [](const FTestAllKinds& V) { return V.F64 == 1000.0; }},
		{TEXT("Color"), TEXT("ETestColor::Green"), [](const FTestAllKinds& V) { return V.Color == ETestColor::Green; }},
		{TEXT("Color"), TEXT("blue"), [](const FTestAllKinds& V) { return V.Color == ETestColor::Blue; }},
		{TEXT("Color"), TEXT("5"), [](const FTestAllKinds& V) { return V.Color == ETestColor::Green; }},
		{TEXT("OldStyle"), TEXT("7"), [](const FTestAllKinds& V) { return V.OldStyle == TOS_Second; }},
		{TEXT("Text"), TEXT("INVTEXT(\"Fixed\")"), [](const FTestAllKinds& V) { return V.Text.ToString() == TEXT("Fixed"); }},
		{TEXT("Text"), TEXT("LOCTEXT(\"K\", \"Local\")"), [](const FTestAllKinds& V) { return V.Text.ToString() == TEXT("Local") && V.Text.GetKey() == TEXT("K"); }},
		{TEXT("Inner"), TEXT(" ( Label = Unquoted , Count = 4 ) "), [](const FTestAllKinds& V) { return V.Inner.Count == 4 && V.Inner.Label == TEXT("Unquoted"); }},
		{TEXT("Inner"), TEXT("(Count=4,Unknown=(1,2),Label=\"k\")"), [](const FTestAllKinds& V) { return V.Inner.Count == 4 && V.Inner.Label == TEXT("k"); }},
		{TEXT("Inner"), TEXT("(Count=8)"), [](const FTestAllKinds& V) { return V.Inner.Count == 8 && V.Inner.Label == TEXT("kept"); }},
		{TEXT("Vector"), TEXT("(Z=3,X=1)"), [](const FTestAllKinds& V) { return V.Vector == FVector(1.0, 2.0, 3.0); }},
		{TEXT("Ints"), TEXT("( 1 , 2 )"), [](const FTestAllKinds& V) { return V.Ints == TArray<int32>{1, 2}; }},
		{TEXT("Counts"), TEXT("((a,1), (\"b\" , 2))"), [](const FTestAllKinds& V) { return V.Counts.Num() == 2 && V.Counts.FindRef(TEXT("b")) == 2; }},
		{TEXT("Class"), TEXT("Class'/Script/HostEngineTests.TestSwitchable'"), [](const FTestAllKinds& V) { return V.Class.Get() == UTestSwitchable::StaticClass(); }},
		{TEXT("Ptr"), TEXT("TestSwitchable'\"/Temp/PropertyText.Switch\"'"), [](const FTestAllKinds& V) { return V.Ptr && V.Ptr->GetName() == TEXT("Switch"); }},
		{TEXT("Soft"), TEXT("None"), [](const FTestAllKinds& V) { return V.Soft.IsNull(); }},
		{TEXT("Fixed"), TEXT("9"), [](const FTestAllKinds& V) { return V.Fixed[0] == 9 && V.Fixed[1] == 2; }},
	};
	for (const FImportCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		FTestAllKinds Target;
		// These starting values show what an import leaves alone. "(Count=8)" must keep the label,
		// and "(Z=3,X=1)" keeps Y at 2 and gives (1, 2, 3). The soft path starts out set, so that
		// None visibly clears it.
		Target.Inner.Label = TEXT("kept");
		Target.Vector = FVector(0.0, 2.0, 0.0);
		Target.Soft = FSoftObjectPath(TEXT("/Game/Old.Old"));
		// Only success is required here. Where the reading stopped isn't checked, unlike in the
		// round trip.
		EXPECT_NE(Property(Case.Property)->ImportText_InContainer(Case.Text, &Target, nullptr, PPF_None), nullptr);
		EXPECT_TRUE(Case.Check(Target));
	}
}

// A failed import returns null and must not leave a half-read value behind, even if it fails late
// in a list or struct.
TEST_F(FPropertyTextTest, BadTextFailsAndLeavesTheValueAlone)
{
	// Some rows are wrong in form and others only in meaning. 300 is above the int8 maximum of
	// 127, and 42 matches no enum value although 5 was accepted as one. The Class and Interface
	// rows name objects that exist: one isn't a class and the other doesn't implement the
	// interface.
	const FImportCase Cases[] = {
		{TEXT("I8"), TEXT("300"), nullptr},
		{TEXT("U8"), TEXT("-1"), nullptr},
		{TEXT("I32"), TEXT("12abc"), nullptr},
		{TEXT("I32"), TEXT(""), nullptr},
		{TEXT("F32"), TEXT("fast"), nullptr},
		{TEXT("bFlag"), TEXT("maybe"), nullptr},
		{TEXT("Color"), TEXT("Purple"), nullptr},
		{TEXT("Color"), TEXT("42"), nullptr},
		{TEXT("Inner"), TEXT("(Count=x)"), nullptr},
		{TEXT("Inner"), TEXT("Count=1"), nullptr},
		{TEXT("Ints"), TEXT("(1,2"), nullptr},
		{TEXT("Ints"), TEXT("(1,2) trailing"), nullptr},
		{TEXT("Counts"), TEXT("((a))"), nullptr},
		{TEXT("Raw"), TEXT("/Temp/PropertyText.Missing"), nullptr},
		{TEXT("Class"), TEXT("/Temp/PropertyText.Switch"), nullptr},
		{TEXT("Interface"), TEXT("/Temp/PropertyText"), nullptr},
		{TEXT("Soft"), TEXT("not a path"), nullptr},
	};
	// The values set here aren't the defaults, so an import that clears a member before it fails
	// is caught. For "(1,2" the array must still be {6}, neither empty nor {1, 2}.
	FTestAllKinds Original;
	Original.I8 = 1;
	Original.U8 = 2;
	Original.I32 = 3;
	Original.F32 = 4.f;
	Original.Color = ETestColor::Green;
	Original.Inner.Count = 5;
	Original.Ints = {6};
	Original.Counts.Add(TEXT("seven"), 7);
	Original.Raw = Switchable;
	Original.Soft = FSoftObjectPath(TEXT("/Game/Kept.Kept"));
	for (const FImportCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		// Each case works on a fresh copy, so damage done by one can't show up in the next.
		FTestAllKinds Target = Original;
		FProperty* Prop = Property(Case.Property);
		EXPECT_EQ(Prop->ImportText_InContainer(Case.Text, &Target, nullptr, PPF_None), nullptr);
		EXPECT_TRUE(Prop->Identical_InContainer(&Original, &Target));
	}
}

// A delegate exports as empty text on its own and is left out of its struct's text altogether. The
// rest of the struct must still survive the trip.
TEST_F(FPropertyTextTest, DelegatesAreNotText)
{
	FTestAllKinds Value;
	EXPECT_EQ(Export(TEXT("OnValueChanged"), Value), FString());
	FString StructText;
	FTestAllKinds::StaticStruct()->ExportText(StructText, &Value, nullptr, nullptr, PPF_None, nullptr);
	EXPECT_FALSE(StructText.Contains(TEXT("OnValueChanged")));
	// Elements of a fixed-size array are written as separate entries with their index in brackets,
	// here the third element with its value of 3.
	EXPECT_TRUE(StructText.Contains(TEXT("Fixed[2]=3")));

	FTestAllKinds RoundTrip;
	// Makes the target differ from the source first. The comparison at the end can then succeed
	// only if the import really writes I32.
	RoundTrip.I32 = 99;
	ASSERT_NE(FTestAllKinds::StaticStruct()->ImportText(*StructText, &RoundTrip, nullptr, PPF_None, nullptr, TEXT("TestAllKinds")), nullptr);
	// Compares the two structs as a whole, so a member that was lost in the text or read back
	// wrongly fails the test, and the text is printed to help find it.
	EXPECT_TRUE(FTestAllKinds::StaticStruct()->CompareScriptStruct(&Value, &RoundTrip, 0)) << *StructText;
}
