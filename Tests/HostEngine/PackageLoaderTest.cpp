// Content packages: reading properties, references between packages, subobjects, bad input, finders, collection.
#include "ContentTestTypes.h"
#include "EngineFixture.h"
#include "TestPrinters.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Logging/HostEngineLog.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

// Writes content packages as JSON, loads them by object path, and checks the objects, the log and
// what garbage collection leaves behind. WriteAsset wraps properties into package text, Load
// completes a short path and loads it, and ErrorLine builds the line that a log capture, started
// before the load, should hold. A package has to be written before anything loads or refers to it.
// This constructor gives the asset and class finders the constructor they need to run in; it takes
// its paths from static members, which the finder test sets just before creating the object.
UContentTestFinder::UContentTestFinder()
{
	// A null path skips its finder. The finder test sets both paths back to null after each
	// construction, so objects of this class created later search for nothing.
	if (AssetToFind)
	{
		ConstructorHelpers::FObjectFinder<UContentTestAsset> Asset(AssetToFind);
		FoundAsset = Asset.Object;
	}
	if (ClassToFind)
	{
		ConstructorHelpers::FClassFinder<UContentTestPart> Class(ClassToFind);
		FoundClass = Class.Class;
	}
}

namespace
{
	const TCHAR* const AssetClass = TEXT("/Script/HostEngineTests.ContentTestAsset");

	// Adds helpers that take paths relative to /Game/ without an extension, such as Data/Full, so
	// the same string can write a package, load it and name its file in an expected error.
	class FPackageLoaderTest : public FEngineFixture
	{
	protected:
		/** Writes /Game/<Path> as an asset of the test class with these properties. */
		bool WriteAsset(const FString& Path, const FString& Properties)
		{
			// Properties goes in as it stands, so it must be a complete JSON object with its
			// braces; "{}" gives an asset with defaults only.
			return WriteContentPackage(Path, FString::Printf(TEXT("{ \"Class\": \"%s\", \"Properties\": %s }"), AssetClass, *Properties));
		}

		UContentTestAsset* Load(const FString& Path)
		{
			// The asset carries the last part of its package's path, so Data/Full becomes
			// /Game/Data/Full.Full.
			const FString Name = FPackageName::GetShortName(Path);
			return LoadObject<UContentTestAsset>(nullptr, *(TEXT("/Game/") + Path + TEXT(".") + Name));
		}

		// Builds the whole formatted line with category, verbosity and file, for ContainsLine.
		// Tests that know only part of the text use ContainsMessage instead.
		FString ErrorLine(const FString& Path, const FString& Message) const
		{
			return FString::Printf(TEXT("LogLinker: Error: %s: %s"), *GetContentPackageFile(Path), *Message);
		}
	};
}

TEST_F(FPackageLoaderTest, EveryKindOfPropertyReadsFromItsJsonForm)
{
	// Written first because Full refers to it with a hard reference, which is loaded along with
	// Full.
	ASSERT_TRUE(WriteAsset(TEXT("Data/Other"), TEXT("{ \"Count\": 2 }")));
	ASSERT_TRUE(WriteAsset(TEXT("Data/Full"), TEXT(R"json({
		"Count": -3, "Scale": 0.25, "bEnabled": false, "Title": "full", "Tag": "Quorvane.Tag", "Caption": "A caption",
		"Mode": "Busy",
		"Entry": { "Label": "first", "Weight": 4, "Offset": "(X=1,Y=2,Z=3)" },
		"Tint": "#7367F0", "Swatch": "#7367F080",
		"Numbers": [1, 2, 3],
		"Entries": [ { "Label": "a" }, { "Label": "b", "Weight": 2 } ],
		"Names": ["x", "y", "x"],
		"Scores": { "red": 1, "blue": 2 },
		"ModeLabels": [ { "Key": "Broken", "Value": "out of order" } ],
		"Other": "/Game/Data/Other.Other",
		"Lazy": "/Game/Data/NotLoaded.NotLoaded",
		"PartClass": "/Script/HostEngineTests.ContentTestSpecialPart"
	})json")));

	UContentTestAsset* Asset = Load(TEXT("Data/Full"));
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->Count, -3);
	EXPECT_FLOAT_EQ(Asset->Scale, 0.25f);
	EXPECT_FALSE(Asset->bEnabled);
	EXPECT_EQ(Asset->Title, FString(TEXT("full")));
	EXPECT_EQ(Asset->Tag, FName(TEXT("Quorvane.Tag")));
	EXPECT_EQ(Asset->Caption.ToString(), FString(TEXT("A caption")));
	EXPECT_EQ(Asset->Mode, EContentTestMode::Busy);
	EXPECT_EQ(Asset->Entry.Label, FString(TEXT("first")));
	EXPECT_EQ(Asset->Entry.Weight, 4);
	EXPECT_EQ(Asset->Entry.Offset, FVector(1.0, 2.0, 3.0));
	// The first byte, 0x73, is 115, and 115 / 255 is about 0.451, which the sRGB curve turns into
	// about 0.1714. Six digits carry no alpha, so it becomes 1.
	EXPECT_TRUE(Asset->Tint.Equals(FLinearColor(0.171441f, 0.135633f, 0.871367f, 1.f), 1e-5f)) << "sRGB hex decoded to linear: " << *Asset->Tint.ToString();
	// The fourth pair of digits is the alpha, here 0x80.
	EXPECT_EQ(Asset->Swatch, FColor(0x73, 0x67, 0xF0, 0x80)) << "an 8-bit colour keeps its sRGB bytes";
	EXPECT_EQ(Asset->Numbers, (TArray<int32>{1, 2, 3}));
	ASSERT_EQ(Asset->Entries.Num(), 2);
	EXPECT_EQ(Asset->Entries[1].Weight, 2);
	// The content lists three names with x twice; the repeated one is dropped without counting as
	// an error.
	EXPECT_EQ(Asset->Names.Num(), 2);
	EXPECT_EQ(Asset->Scores.FindRef(FName(TEXT("blue"))), 2);
	// This map is written as an array of Key and Value pairs, while Scores is written as a plain
	// JSON object; both forms fill a map.
	EXPECT_EQ(Asset->ModeLabels.FindRef(EContentTestMode::Broken), FString(TEXT("out of order")));
	ASSERT_NE(Asset->Other, nullptr);
	EXPECT_EQ(Asset->Other->Count, 2);
	// No package of this name was written. The load succeeds all the same, because only the path
	// is stored.
	EXPECT_EQ(Asset->Lazy.ToString(), FString(TEXT("/Game/Data/NotLoaded.NotLoaded")));
	EXPECT_FALSE(Asset->Lazy.IsValid()) << "a soft reference does not load";
	EXPECT_EQ(Asset->PartClass.Get(), UContentTestSpecialPart::StaticClass());
	EXPECT_EQ(Asset->PostLoadCalls, 1);
	EXPECT_TRUE(Asset->HasAllFlags(RF_Public | RF_WasLoaded | RF_LoadCompleted));
	EXPECT_EQ(Asset->GetPathName(), FString(TEXT("/Game/Data/Full.Full")));
}

TEST_F(FPackageLoaderTest, SubobjectsAreCreatedOrOverriddenInPlace)
{
	// Fixed names no class, so its properties go to the subobject the asset already has. Part and
	// the elements of Parts name one, so new objects are created. Classes are given both by short
	// name and by full path.
	ASSERT_TRUE(WriteAsset(TEXT("Data/Parts"), TEXT(R"({
		"Fixed": { "Properties": { "Note": "from content" } },
		"Part": { "Class": "ContentTestSpecialPart", "Name": "Main", "Properties": { "bSpecial": true, "Size": 3 } },
		"Parts": [ { "Class": "ContentTestPart", "Properties": { "Note": "one" } }, { "Class": "/Script/HostEngineTests.ContentTestSpecialPart" } ]
	})")));

	UContentTestAsset* Asset = Load(TEXT("Data/Parts"));
	ASSERT_NE(Asset, nullptr);
	UContentTestPart* FixedBefore = Asset->Fixed;
	ASSERT_NE(FixedBefore, nullptr);
	EXPECT_EQ(FixedBefore->GetFName(), FName(TEXT("Fixed"))) << "the default subobject is kept, not replaced";
	EXPECT_EQ(FixedBefore->Note, FString(TEXT("from content")));

	// The property is declared for the base part; the cast shows that the class named in the
	// content was the one created.
	UContentTestSpecialPart* Part = Cast<UContentTestSpecialPart>(Asset->Part);
	ASSERT_NE(Part, nullptr);
	EXPECT_EQ(Part->GetOuter(), Asset);
	EXPECT_EQ(Part->GetFName(), FName(TEXT("Main")));
	EXPECT_TRUE(Part->bSpecial);
	EXPECT_EQ(Part->Size, 3);
	EXPECT_EQ(Part->PostLoadCalls, 1);
	// A subobject is found by its asset's path, a colon and its own name.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Data/Parts.Parts:Main")), Part);

	ASSERT_EQ(Asset->Parts.Num(), 2);
	EXPECT_EQ(Asset->Parts[0]->Note, FString(TEXT("one")));
	EXPECT_TRUE(Asset->Parts[1]->IsA<UContentTestSpecialPart>());
	// Neither element gives a Name, so each must get an object of its own rather than share one.
	EXPECT_NE(Asset->Parts[0], Asset->Parts[1]);
}

TEST_F(FPackageLoaderTest, PackagesMayReferToEachOtherBothWays)
{
	ASSERT_TRUE(WriteAsset(TEXT("Ring/Left"), TEXT(R"({ "Count": 1, "Other": "/Game/Ring/Right.Right" })")));
	ASSERT_TRUE(WriteAsset(TEXT("Ring/Right"), TEXT(R"({ "Count": 2, "Other": "/Game/Ring/Left.Left" })")));

	// Loading Left loads Right, which refers back to Left before Left is finished. That reference
	// must find the object already being loaded, or the two would load each other without end.
	UContentTestAsset* Left = Load(TEXT("Ring/Left"));
	ASSERT_NE(Left, nullptr);
	ASSERT_NE(Left->Other, nullptr);
	EXPECT_EQ(Left->Other->Count, 2);
	// Compares identity and not just values: a second copy of Left would have the same Count.
	EXPECT_EQ(Left->Other->Other, Left);
	EXPECT_EQ(Load(TEXT("Ring/Right")), Left->Other.Get()) << "a loaded package is not read again";
}

TEST_F(FPackageLoaderTest, SoftPointersLoadWhenAskedAndResolveOnceLoaded)
{
	ASSERT_TRUE(WriteAsset(TEXT("Soft/Target"), TEXT("{ \"Count\": 11 }")));

	TSoftObjectPtr<UContentTestAsset> Soft(FSoftObjectPath(TEXT("/Game/Soft/Target.Target")));
	// Pending means that the path is set but its object is not in memory; Get reports null and
	// does not load.
	EXPECT_TRUE(Soft.IsPending());
	EXPECT_EQ(Soft.Get(), nullptr);
	UContentTestAsset* Loaded = Soft.LoadSynchronous();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Count, 11);
	// A new pointer to the same path needs no load of its own, since the asset is now in memory.
	EXPECT_EQ(TSoftObjectPtr<UContentTestAsset>(FSoftObjectPath(TEXT("/Game/Soft/Target.Target"))).Get(), Loaded);
	// The path may also come in the form that puts the class name before a quoted path.
	EXPECT_EQ(FSoftObjectPath(TEXT("UContentTestAsset'/Game/Soft/Target.Target'")).ResolveObject(), Loaded);

	// A soft pointer of another class does not hand the asset out.
	TSoftObjectPtr<UContentTestPart> Wrong(FSoftObjectPath(TEXT("/Game/Soft/Target.Target")));
	EXPECT_EQ(Wrong.LoadSynchronous(), nullptr);
}

TEST_F(FPackageLoaderTest, BadContentIsReportedWithItsFileAndPropertyAndLoadsWithDefaults)
{
	// Name serves as the package name too, so each expected message begins with it, followed by
	// the path of the property at fault.
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Properties;
		const TCHAR* Message;
	};
	// Each row holds one bad value and the single error it causes. The number rows pass the limits
	// of their types: 1e12 is above the int32 maximum of 2147483647, 25555555555555555555 is above
	// the int64 maximum of about 9.22e18, and 1e308 fits a double but not a float, which ends near
	// 3.4e38.
	const FCase Cases[] = {
		{TEXT("UnknownProperty"), TEXT(R"({ "Countt": 3 })"), TEXT("UnknownProperty.Countt: ContentTestAsset has no property Countt; ignored")},
		{TEXT("WrongType"), TEXT(R"({ "Count": "three" })"), TEXT("WrongType.Count: expected a number, found a string; the value is left as it was")},
		{TEXT("Fraction"), TEXT(R"({ "Count": 2.5 })"), TEXT("Fraction.Count: 2.5 does not fit int32; the value is left as it was")},
		{TEXT("TooLarge"), TEXT(R"({ "Count": 1e12 })"), TEXT("TooLarge.Count: 1000000000000 does not fit int32; the value is left as it was")},
		{TEXT("NestedWrongType"), TEXT(R"({ "Entry": { "Weight": true } })"),
			TEXT("NestedWrongType.Entry.Weight: expected a number, found true or false; the value is left as it was")},
		{TEXT("UnknownEnumName"), TEXT(R"({ "Mode": "Sleeping" })"), TEXT("UnknownEnumName.Mode: EContentTestMode has no value Sleeping; the value is left as it was")},
		{TEXT("EnumNumberNotAValue"), TEXT(R"({ "Mode": 3 })"), TEXT("EnumNumberNotAValue.Mode: EContentTestMode has no value 3; the value is left as it was")},
		{TEXT("EnumNumberFraction"), TEXT(R"({ "Mode": 1.5 })"), TEXT("EnumNumberFraction.Mode: EContentTestMode has no value 1.5; the value is left as it was")},
		{TEXT("EnumNumberBeyondInt64"), TEXT(R"({ "Mode": 25555555555555555555 })"),
			TEXT("EnumNumberBeyondInt64.Mode: EContentTestMode has no value 2.5555555555555557e+19; the value is left as it was")},
		{TEXT("EnumNumberHuge"), TEXT(R"({ "Mode": -1e300 })"), TEXT("EnumNumberHuge.Mode: EContentTestMode has no value -1e+300; the value is left as it was")},
		{TEXT("FloatBeyondItsRange"), TEXT(R"({ "Scale": 1e308 })"), TEXT("FloatBeyondItsRange.Scale: 1e+308 does not fit float; the value is left as it was")},
		{TEXT("SoftPathUnderNoRoot"), TEXT(R"({ "Lazy": "/Nowhere/Data/Asset.Asset" })"),
			TEXT("SoftPathUnderNoRoot.Lazy: '/Nowhere/Data/Asset.Asset' is not an object path such as /Game/Dir/Asset.Asset ('/Nowhere/Data/Asset' is not under "
				 "a mounted root (no content is mounted at /Nowhere/)); the value is left as it was")},
		{TEXT("SoftPathWithoutAsset"), TEXT(R"({ "Lazy": "/Game/Data/Asset" })"),
			TEXT("SoftPathWithoutAsset.Lazy: '/Game/Data/Asset' is not an object path such as /Game/Dir/Asset.Asset (it names no asset); the value is left as it was")},
		{TEXT("SoftPathOutOfTheFolder"), TEXT(R"({ "Lazy": "/Game/../Secret.Secret" })"),
			TEXT("SoftPathOutOfTheFolder.Lazy: '/Game/../Secret.Secret' is not an object path such as /Game/Dir/Asset.Asset (it names no asset); the value is left as it was")},
		{TEXT("SoftClassPathUnderNoRoot"), TEXT(R"({ "PartClassPath": "/Nowhere/BP_Part.BP_Part_C" })"),
			TEXT("SoftClassPathUnderNoRoot.PartClassPath: '/Nowhere/BP_Part.BP_Part_C' is not an object path such as /Game/Dir/Asset.Asset ('/Nowhere/BP_Part' "
				 "is not under a mounted root (no content is mounted at /Nowhere/)); the value is left as it was")},
		{TEXT("BadStructText"), TEXT(R"({ "Entry": "(Weight=oops" })"), TEXT("BadStructText.Entry: '(Weight=oops' is not a ContentTestEntry; the value is left as it was")},
		{TEXT("MissingReference"), TEXT(R"({ "Other": "/Game/Bad/Nowhere.Nowhere" })"),
			TEXT("MissingReference.Other: cannot load /Game/Bad/Nowhere.Nowhere; the value is left as it was")},
		{TEXT("ReferenceOfWrongClass"), TEXT(R"({ "Other": "/Script/HostEngineTests.ContentTestPart" })"),
			TEXT("ReferenceOfWrongClass.Other: /Script/HostEngineTests.ContentTestPart is a Class, not a ContentTestAsset; the value is left as it was")},
		{TEXT("SubobjectOfWrongClass"), TEXT(R"({ "Part": { "Class": "ContentTestAsset" } })"),
			TEXT("SubobjectOfWrongClass.Part: ContentTestAsset is not a ContentTestPart; the value is left as it was")},
		{TEXT("SubobjectWithoutClass"), TEXT(R"({ "Part": { "Properties": { "Size": 2 } } })"),
			TEXT("SubobjectWithoutClass.Part: names no Class, and the property holds no subobject whose properties it could set; the value is left as it was")},
		{TEXT("Transient"), TEXT(R"({ "Scratch": 5 })"), TEXT("Transient.Scratch: is transient, so content does not set it; ignored")},
		{TEXT("NotAnArray"), TEXT(R"({ "Numbers": 5 })"), TEXT("NotAnArray.Numbers: expected an array, found a number; the value is left as it was")},
		{TEXT("ShortHexColour"), TEXT(R"({ "Tint": "#12345" })"),
			TEXT("ShortHexColour.Tint: '#12345' is not a hex colour (#RGB, #RRGGBB or #RRGGBBAA); the value is left as it was")},
		{TEXT("NotHexColour"), TEXT(R"({ "Swatch": "#GG0000" })"),
			TEXT("NotHexColour.Swatch: '#GG0000' is not a hex colour (#RGB, #RRGGBB or #RRGGBBAA); the value is left as it was")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Path = FString(TEXT("Bad/")) + Case.Name;
		// Every package also sets a good value, which must survive the bad one.
		FString Properties(Case.Properties);
		// Index 1 is just after the opening brace, so { "Countt": 3 } becomes { "Title": "kept",
		// "Countt": 3 }. The added text ends in a comma, so a row must open with the brace and
		// hold at least one property.
		Properties.InsertAt(1, TEXT(" \"Title\": \"kept\","));
		ASSERT_TRUE(WriteAsset(Path, Properties));
		// Started after the write and before the load, so it holds the messages of this load.
		FLogCapture Log;
		UContentTestAsset* Asset = Load(Path);
		ASSERT_NE(Asset, nullptr);
		EXPECT_TRUE(Log.ContainsLine(ErrorLine(Path, Case.Message))) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		// One bad value gives exactly one error, with no follow-up messages from the code that
		// called the reader.
		EXPECT_EQ(Log.Num(ELogVerbosity::Error), 1);
		EXPECT_EQ(Asset->Title, FString(TEXT("kept")));
		// All these fields are checked for every row, not just the one the row aims at, so a bad
		// value that changed a neighbouring property would show up as well.
		const UContentTestAsset* Defaults = GetDefault<UContentTestAsset>();
		EXPECT_EQ(Asset->Count, Defaults->Count);
		EXPECT_EQ(Asset->Mode, Defaults->Mode);
		EXPECT_EQ(Asset->Entry.Weight, Defaults->Entry.Weight);
		EXPECT_EQ(Asset->Tint, Defaults->Tint);
		EXPECT_EQ(Asset->Swatch, Defaults->Swatch);
		EXPECT_EQ(Asset->Other, nullptr);
		// For the rows with a bad subobject this also shows that no half-made part is left on the
		// property.
		EXPECT_EQ(Asset->Part, nullptr);
		EXPECT_EQ(Asset->Scratch, 0);
		EXPECT_EQ(Asset->Numbers.Num(), 0);
		EXPECT_EQ(Asset->Scale, Defaults->Scale);
		EXPECT_TRUE(Asset->Lazy.IsNull());
		EXPECT_TRUE(Asset->PartClassPath.IsNull());
	}
}

TEST_F(FPackageLoaderTest, ElementsThatCannotBeReadAreLeftOutOfTheirContainers)
{
	ASSERT_TRUE(WriteAsset(TEXT("Bad/Elements"), TEXT(R"({
		"Numbers": [1, "two", 3, 4.5],
		"Entries": [ { "Label": "a" }, "(Weight=oops", { "Label": "c", "Weight": "heavy" } ],
		"Names": ["x", 5],
		"Scores": { "red": 1, "blue": "two" },
		"PartClassPaths": ["/Game/Blueprints/BP_A.BP_A_C", "/Nowhere/BP_B.BP_B_C"]
	})")));
	FLogCapture Log;
	const UContentTestAsset* Asset = Load(TEXT("Bad/Elements"));
	ASSERT_NE(Asset, nullptr);
	// The elements that remain close up, so an index in the loaded array may differ from the one
	// in the content. Errors count by the content: 4.5 is reported as Numbers[3].
	EXPECT_EQ(Asset->Numbers, (TArray<int32>{1, 3}));
	ASSERT_EQ(Asset->Entries.Num(), 2);
	// This is element 2 in the content and element 1 here, because the unreadable text between the
	// two objects was dropped.
	EXPECT_EQ(Asset->Entries[1].Label, FString(TEXT("c"))) << "a field that does not fit keeps its default; its element stays";
	EXPECT_EQ(Asset->Entries[1].Weight, 0);
	EXPECT_EQ(Asset->Names.Num(), 1);
	EXPECT_EQ(Asset->Scores.Num(), 1);
	EXPECT_EQ(Asset->PartClassPaths, TArray<FSoftClassPath>{FSoftClassPath(TEXT("/Game/Blueprints/BP_A.BP_A_C"))});
	// The endings differ on purpose: an element that cannot be read is left out, while a bad field
	// inside a readable element only keeps its default, as with Entries[2].Weight.
	const TCHAR* const Lines[] = {
		TEXT("Elements.Numbers[1]: expected a number, found a string; the element is left out"),
		TEXT("Elements.Numbers[3]: 4.5 does not fit int32; the element is left out"),
		TEXT("Elements.Entries[1]: '(Weight=oops' is not a ContentTestEntry; the element is left out"),
		TEXT("Elements.Entries[2].Weight: expected a number, found a string; the value is left as it was"),
		TEXT("Elements.Names[1]: expected a string, found a number; the element is left out"),
		TEXT("Elements.Scores[blue]: expected a number, found a string; the entry is left out"),
	};
	for (const TCHAR* Line : Lines)
	{
		EXPECT_TRUE(Log.ContainsLine(ErrorLine(TEXT("Bad/Elements"), Line))) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	}
	// Only the start of the message is compared; the reason that follows it is not checked here.
	EXPECT_TRUE(Log.ContainsMessage(TEXT("Elements.PartClassPaths[1]: '/Nowhere/BP_B.BP_B_C' is not an object path")));
}

TEST_F(FPackageLoaderTest, AfterAFewErrorsOfOneKindOneLineSaysHowManyMoreWereLeftOut)
{
	FString Numbers;
	for (int32 Index = 0; Index < 100000; ++Index)
	{
		// The first element goes without a leading comma, which keeps the list valid JSON.
		Numbers += Index == 0 ? TEXT("\"bad\"") : TEXT(", \"bad\"");
	}
	// Besides the numbers, Count and both entries have the wrong type, while Countt is an unknown
	// property and so an error of another kind.
	ASSERT_TRUE(WriteAsset(TEXT("Bad/Many"), FString::Printf(TEXT(R"({ "Numbers": [%s], "Count": "one", "Countt": 1, "Entries": [7, 8] })"), *Numbers)));
	FLogCapture Log;
	const UContentTestAsset* Asset = Load(TEXT("Bad/Many"));
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->Numbers.Num(), 0);
	EXPECT_EQ(Asset->Entries.Num(), 0);
	// Values of the wrong type are one kind, whatever the property: five lines of them, the unknown property, and one
	// line for the 100,000 numbers, the count and the two entries that were not written.
	EXPECT_EQ(Log.Num(ELogVerbosity::Error), 5 + 1 + 1) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	// Index 4 is the fifth bad number and the last to get a line of its own; index 5 is only
	// counted.
	EXPECT_TRUE(Log.ContainsLine(ErrorLine(TEXT("Bad/Many"), TEXT("Many.Numbers[4]: expected a number, found a string; the element is left out"))));
	EXPECT_FALSE(Log.ContainsMessage(TEXT("Many.Numbers[5]")));
	EXPECT_TRUE(Log.ContainsLine(ErrorLine(TEXT("Bad/Many"), TEXT("Many.Countt: ContentTestAsset has no property Countt; ignored"))));
	// There are 100,000 numbers, one count and two entries, 100,003 errors of this kind; less the
	// five written, 99,998 remain. The summary quotes the first error as its example.
	EXPECT_TRUE(Log.ContainsLine(FString::Printf(TEXT("LogLinker: Error: %s: 99998 more errors like \"Many.Numbers[0]: expected a number, found a string; "
													  "the element is left out\" were left out"),
		*GetContentPackageFile(TEXT("Bad/Many")))))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
}

TEST_F(FPackageLoaderTest, PackagesThatCannotBeReadLoadNothing)
{
	// Text is the whole package here, not just its properties, so the rows can break the outer
	// structure as well.
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Text;
		const TCHAR* Message;
	};
	// The rows fail at successive stages: the text does not parse or is no object, its class is
	// unknown or cannot be an asset, it names nothing to create, its properties have the wrong
	// form, or it holds a level.
	const FCase Cases[] = {
		{TEXT("NotJson"), TEXT("{ \"Class\": "), TEXT("not a valid package")},
		{TEXT("NotAnObject"), TEXT("[1, 2]"), TEXT("not a valid package: The JSON text is not an object.")},
		{TEXT("UnknownClass"), TEXT(R"({ "Class": "/Script/HostEngineTests.NoSuchClass" })"),
			TEXT("Class: there is no class /Script/HostEngineTests.NoSuchClass; nothing is loaded")},
		{TEXT("AbstractClass"), TEXT(R"({ "Class": "DataAsset" })"), TEXT("Class: DataAsset cannot be an asset (abstract or a type of its own); nothing is loaded")},
		{TEXT("Empty"), TEXT("{}"), TEXT("Class: the package names no Class and no Blueprint; it holds nothing")},
		{TEXT("PropertiesNotAnObject"), TEXT(R"({ "Class": "ContentTestAsset", "Properties": [1] })"), TEXT("Properties: must be an object of property values")},
		{TEXT("Level"), TEXT(R"({ "World": { "Actors": [] } })"),
			TEXT("World: a level is opened by playing or travelling to it, not loaded as an asset; nothing is loaded")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Path = FString(TEXT("Broken/")) + Case.Name;
		ASSERT_TRUE(WriteContentPackage(Path, Case.Text));
		FLogCapture Log;
		UContentTestAsset* Asset = Load(Path);
		// Leaves out the log category, and for the first row the parser's own explanation too, so
		// it is searched for as part of a message.
		const FString Expected = FString::Printf(TEXT("%s: %s"), *GetContentPackageFile(Path), Case.Message);
		EXPECT_TRUE(Log.ContainsMessage(Expected)) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		// The only row that names a usable class. Its Properties value is reported and passed
		// over, and the object is still created.
		if (FString(Case.Name) == TEXT("PropertiesNotAnObject"))
		{
			ASSERT_NE(Asset, nullptr) << "the asset still loads, with its defaults";
			// 7 is the class default, as no property was read from the package.
			EXPECT_EQ(Asset->Count, 7);
		}
		else
		{
			EXPECT_EQ(Asset, nullptr);
		}
	}

	FLogCapture Log;
	// No such package was written, so the error names both the package and the file that was
	// looked for.
	EXPECT_EQ(Load(TEXT("Broken/Missing")), nullptr);
	EXPECT_TRUE(Log.ContainsLine(FString::Printf(TEXT("LogLinker: Error: Failed to load '/Game/Broken/Missing': Can't find file '%s'"),
		*GetContentPackageFile(TEXT("Broken/Missing")))))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
}

TEST_F(FPackageLoaderTest, PackageNamesNeverLeaveTheirContentFolder)
{
	// The text is a valid package of the test class, so a name that did reach this file would have
	// something to load.
	ASSERT_TRUE(WriteProjectFile(TEXT("Secret.json"), FString::Printf(TEXT("{ \"Class\": \"%s\" }"), AssetClass)));
	// The names try parent folders directly and from a subfolder, an empty path part, backslashes,
	// a root that is not mounted, and a missing leading slash.
	const TCHAR* const Names[] = {
		TEXT("/Game/../Secret"), TEXT("/Game/Data/../../Secret"), TEXT("/Game//Secret"), TEXT("/Game/Data\\..\\Secret"), TEXT("/Nowhere/Secret"), TEXT("Game/Secret"),
	};
	for (const TCHAR* Name : Names)
	{
		SCOPED_TRACE(Name);
		FString File;
		// The name check, the conversion to a file name and the load must each refuse the name by
		// themselves, since callers can use any of them without the others.
		EXPECT_FALSE(FPackageName::IsValidLongPackageName(Name));
		EXPECT_FALSE(FPackageName::TryConvertLongPackageNameToFilename(Name, File));
		// Takes in what the expected failure logs; its contents are not checked.
		FLogCapture Quiet;
		EXPECT_EQ(LoadPackage(nullptr, Name, LOAD_None), nullptr);
	}
	FString File;
	// A good name must survive the way there and back: the extension is added for the file name
	// and dropped again for the package name.
	ASSERT_TRUE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Game/Data/DA_Thing"), File, FPackageName::GetAssetPackageExtension()));
	EXPECT_EQ(File, GetContentPackageFile(TEXT("Data/DA_Thing")));
	FString Back;
	ASSERT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(File, Back));
	EXPECT_EQ(Back, FString(TEXT("/Game/Data/DA_Thing")));
}

TEST_F(FPackageLoaderTest, EngineContentIsMountedWhateverTheProject)
{
	EXPECT_TRUE(FPackageName::MountPointExists(TEXT("/Engine/")));
	// The test writes none of these packages, so finding them shows that they come from the
	// engine's own content.
	const TCHAR* const Paths[] = {TEXT("/Engine/BasicShapes/Sphere.Sphere"), TEXT("/Engine/BasicShapes/Cube.Cube"), TEXT("/Engine/EditorMeshes/EditorCube.EditorCube")};
	for (const TCHAR* Path : Paths)
	{
		SCOPED_TRACE(Path);
		// Asks for any UObject, so the class check below is what shows that a mesh came back.
		UObject* Mesh = StaticLoadObject(UObject::StaticClass(), nullptr, Path);
		ASSERT_NE(Mesh, nullptr);
		EXPECT_EQ(Mesh->GetClass()->GetName(), FString(TEXT("StaticMesh")));
	}
}

TEST_F(FPackageLoaderTest, AssetRegistryFindsPackagesByPathAndByClass)
{
	// Written with B before A, so the sorted results expected below cannot simply follow the order
	// of writing.
	ASSERT_TRUE(WriteAsset(TEXT("Catalog/B_Second"), TEXT("{}")));
	ASSERT_TRUE(WriteAsset(TEXT("Catalog/A_First"), TEXT("{}")));
	ASSERT_TRUE(WriteAsset(TEXT("Catalog/Deeper/C_Third"), TEXT("{}")));
	ASSERT_TRUE(WriteContentPackage(TEXT("Catalog/Mesh"), TEXT(R"({ "Class": "StaticMesh" })")));
	ASSERT_TRUE(WriteContentPackage(TEXT("Catalog/BP_Part"), TEXT(R"({ "Blueprint": { "ParentClass": "ContentTestPart" } })")));
	// Cannot be read as a package, so it must be missing from every list below without disturbing
	// the other entries.
	ASSERT_TRUE(WriteContentPackage(TEXT("Catalog/Broken"), TEXT("not json")));

	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	// Reduces the results to object paths in the order given, so comparing arrays checks the
	// sorting too.
	auto Names = [](const TArray<FAssetData>& Assets)
	{
		TArray<FString> Result;
		for (const FAssetData& Asset : Assets)
		{
			Result.Add(Asset.GetObjectPathString());
		}
		return Result;
	};

	TArray<FAssetData> InFolder;
	Registry.GetAssetsByPath(FName(TEXT("/Game/Catalog")), InFolder);
	// The blueprint is listed by its class, with _C at the end. It comes before B_Second because a
	// capital P sorts before an underscore. C_Third is absent, as subfolders were not asked for.
	EXPECT_EQ(Names(InFolder), (TArray<FString>{TEXT("/Game/Catalog/A_First.A_First"), TEXT("/Game/Catalog/BP_Part.BP_Part_C"),
		TEXT("/Game/Catalog/B_Second.B_Second"), TEXT("/Game/Catalog/Mesh.Mesh")}));
	TArray<FAssetData> Below;
	Registry.GetAssetsByPath(FName(TEXT("/Game/Catalog")), Below, true);
	// The four assets above and C_Third from the subfolder.
	EXPECT_EQ(Below.Num(), 5);

	TArray<FAssetData> OfClass;
	Registry.GetAssetsByClass(UContentTestAsset::StaticClass()->GetClassPathName(), OfClass);
	// A search by class is not tied to a folder, so C_Third appears here as well.
	EXPECT_EQ(Names(OfClass), (TArray<FString>{TEXT("/Game/Catalog/A_First.A_First"), TEXT("/Game/Catalog/B_Second.B_Second"),
		TEXT("/Game/Catalog/Deeper/C_Third.C_Third")}));
	TArray<FAssetData> Meshes;
	Registry.GetAssetsByClass(FTopLevelAssetPath(TEXT("/Script/Engine.StaticMesh")), Meshes);
	// The engine's own meshes are in the list too, so the test looks for single entries and does
	// not fix the number.
	EXPECT_TRUE(Names(Meshes).Contains(TEXT("/Game/Catalog/Mesh.Mesh")));
	EXPECT_TRUE(Names(Meshes).Contains(TEXT("/Engine/BasicShapes/Sphere.Sphere")));
	TArray<FAssetData> DataAssets;
	Registry.GetAssetsByClass(FTopLevelAssetPath(TEXT("/Script/Engine.DataAsset")), DataAssets, true);
	// The three test assets, found through their base class; the last argument asks for
	// subclasses.
	EXPECT_EQ(DataAssets.Num(), 3) << "subclasses when asked";

	const FAssetData Found = Registry.GetAssetByObjectPath(FSoftObjectPath(TEXT("/Game/Catalog/Deeper/C_Third.C_Third")));
	ASSERT_TRUE(Found.IsValid());
	EXPECT_EQ(Found.PackagePath, FName(TEXT("/Game/Catalog/Deeper")));
	// The registry describes a package without loading its asset; GetAsset below is what loads it.
	EXPECT_FALSE(Found.IsAssetLoaded());
	EXPECT_NE(Cast<UContentTestAsset>(Found.GetAsset()), nullptr);
	EXPECT_TRUE(Found.IsAssetLoaded());

	ASSERT_TRUE(WriteAsset(TEXT("Catalog/D_Later"), TEXT("{}")));
	TArray<FAssetData> Again;
	Registry.GetAssetsByPath(FName(TEXT("/Game/Catalog")), Again);
	// The four direct assets from before and D_Later; C_Third is still left out, as this search
	// does not enter subfolders.
	EXPECT_EQ(Again.Num(), 5) << "a package written since is found";
}

TEST_F(FPackageLoaderTest, FindersCompleteThePathRootWhatTheyFindAndReportAMiss)
{
	ASSERT_TRUE(WriteAsset(TEXT("Finder/Found"), TEXT("{ \"Count\": 5 }")));
	ASSERT_TRUE(WriteContentPackage(TEXT("Finder/BP_Part"), TEXT(R"({ "Blueprint": { "ParentClass": "ContentTestPart" } })")));

	struct FCase
	{
		const TCHAR* Asset;
		const TCHAR* Class;
		bool bFindsAsset;
		bool bFindsClass;
	};
	// The first row gives package paths only, which the finders complete to Found.Found and
	// BP_Part.BP_Part_C. The second gives full quoted paths, the third names nothing that exists,
	// and the fourth swaps the two, so each finder meets content of the wrong kind.
	const FCase Cases[] = {
		{TEXT("/Game/Finder/Found"), TEXT("/Game/Finder/BP_Part"), true, true},
		{TEXT("ContentTestAsset'/Game/Finder/Found.Found'"), TEXT("Class'/Game/Finder/BP_Part.BP_Part_C'"), true, true},
		{TEXT("/Game/Finder/Missing"), TEXT("/Game/Finder/NoClass"), false, false},
		{TEXT("/Game/Finder/BP_Part"), TEXT("/Game/Finder/Found"), false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Asset);
		// NewObject passes no arguments of the test's own to the constructor, so the paths travel
		// through static members and must be set before the call.
		UContentTestFinder::AssetToFind = Case.Asset;
		UContentTestFinder::ClassToFind = Case.Class;
		FLogCapture Log;
		UContentTestFinder* Finder = NewObject<UContentTestFinder>();
		// Cleared at once, before any check can end the test early and leave the paths set for
		// later constructions.
		UContentTestFinder::AssetToFind = nullptr;
		UContentTestFinder::ClassToFind = nullptr;

		EXPECT_EQ(Finder->FoundAsset != nullptr, Case.bFindsAsset);
		EXPECT_EQ(Finder->FoundClass.Get() != nullptr, Case.bFindsClass);
		// In each row the two expectations are equal, so testing one of them is enough to choose
		// the branch for both.
		if (Case.bFindsAsset)
		{
			EXPECT_EQ(Finder->FoundAsset->Count, 5);
			// Rooting keeps the found asset through garbage collection, whatever happens to the
			// finder object.
			EXPECT_TRUE(Finder->FoundAsset->IsRooted());
			EXPECT_TRUE(Finder->FoundClass->IsChildOf(UContentTestPart::StaticClass()));
			EXPECT_EQ(Log.Num(ELogVerbosity::Error), 0);
		}
		else
		{
			// The error repeats the path as it was given, not as the finder completed it.
			EXPECT_TRUE(Log.ContainsLine(FString::Printf(TEXT("Error: CDO Constructor (ContentTestFinder): Failed to find %s"), Case.Asset)));
			EXPECT_TRUE(Log.ContainsLine(FString::Printf(TEXT("Error: CDO Constructor (ContentTestFinder): Failed to find %s"), Case.Class)));
		}
	}

	FLogCapture Log;
	// The package exists and the first row found it by this same path, so the null result comes
	// from searching outside a constructor.
	ConstructorHelpers::FObjectFinder<UContentTestAsset> Outside(TEXT("/Game/Finder/Found"));
	EXPECT_EQ(Outside.Object, nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogUObjectGlobals: Error: FObjectFinders can't be used outside of constructors to find /Game/Finder/Found")));
}

TEST_F(FPackageLoaderTest, AGameKeepsLoadedAssetsWhileReferenced)
{
	ASSERT_TRUE(WriteAsset(TEXT("Kept/Asset"), TEXT("{ \"Count\": 1 }")));
	// The strong pointer keeps the holder alive through collection, so whether the asset survives
	// depends on Held alone.
	TStrongObjectPtr<UContentTestHolder> Holder(NewObject<UContentTestHolder>());
	Holder->Held = Load(TEXT("Kept/Asset"));
	// Weak pointers do not keep their objects alive, so they can watch the asset and its package
	// without affecting the outcome.
	TWeakObjectPtr<UObject> Weak(Holder->Held);
	TWeakObjectPtr<UPackage> Package(FindPackage(nullptr, TEXT("/Game/Kept/Asset")));
	ASSERT_TRUE(Weak.IsValid());
	// With this flag the asset could outlive its last reference, which the second half of the test
	// rules out for a game.
	EXPECT_FALSE(Weak->HasAnyFlags(RF_Standalone));

	CollectGarbage();
	EXPECT_TRUE(Weak.IsValid());
	// Nothing here refers to the package directly; it stays because the asset lives inside it.
	EXPECT_TRUE(Package.IsValid());

	// Drops the last reference, after which the asset and its package must go together.
	Holder->Held = nullptr;
	CollectGarbage();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Package.IsValid());
	// Collection must leave no trace that blocks the name: the same path loads again from its
	// file.
	ASSERT_NE(Load(TEXT("Kept/Asset")), nullptr) << "loading again reads the package again";
}

namespace
{
	// Repeats the loader's setup with the engine configured as an editor, where loaded assets
	// follow a different rule for how long they live.
	class FEditorPackageLoaderTest : public FPackageLoaderTest
	{
	protected:
		void ConfigureEngine(FHostEngineParams& InOutParams) override
		{
			InOutParams.bIsEditor = true;
			// The loading test below needs no world to play in.
			InOutParams.bCreateGameWorld = false;
		}
	};
}

TEST_F(FEditorPackageLoaderTest, TheEditorKeepsWhatItLoaded)
{
	ASSERT_TRUE(WriteAsset(TEXT("Kept/Asset"), TEXT("{ \"Count\": 1 }")));
	// Only a weak pointer is held, so no reference from the test can be what keeps the asset
	// alive.
	TWeakObjectPtr<UObject> Weak(Load(TEXT("Kept/Asset")));
	ASSERT_TRUE(Weak.IsValid());
	// The opposite of the game's case: this flag keeps the asset through the collection below
	// although nothing refers to it.
	EXPECT_TRUE(Weak->HasAnyFlags(RF_Standalone));
	CollectGarbage();
	EXPECT_TRUE(Weak.IsValid());
}
