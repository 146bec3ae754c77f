// Packages written back in the content format: every kind of value read back equal, what is left out, the dirty flag.
#include "ContentTestTypes.h"
#include "EngineFixture.h"
#include "FilePermissions.h"
#include "TestPrinters.h"

#include "Logging/HostEngineLog.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include <sys/stat.h>

namespace
{
	// The tests built on this fixture make assets in memory under /Game and save them either to
	// the package's own file or to some other one. Which of the two is used decides whether the
	// package counts as saved.
	class FPackageSaveTest : public FEngineFixture
	{
	protected:
		// Asset may be null, which names no particular object of the package. If given, it must
		// belong to Package, or the save is refused. The result is passed on so that tests can
		// expect failures too.
		static bool Save(UPackage* Package, const FString& File, UObject* Asset = nullptr)
		{
			return UPackage::SavePackage(Package, Asset, *File, FSavePackageArgs());
		}

		// Uses the engine's own mapping from package name to file, so the result is the one
		// location where a save clears the dirty flag. The name must lie under a known root such
		// as /Game.
		FString OwnFile(const FString& PackageName) const
		{
			FString File;
			FPackageName::TryConvertLongPackageNameToFilename(PackageName, File, FPackageName::GetAssetPackageExtension());
			return File;
		}

		/** A new asset of the test class at /Game/<Name>, in its own package. */
		static UContentTestAsset* MakeAsset(const FString& Name)
		{
			// For Data/Target the package is /Game/Data/Target and the object in it is Target,
			// which gives the object path /Game/Data/Target.Target used in the tests.
			UPackage* Package = CreatePackage(*(TEXT("/Game/") + Name));
			// Public lets other packages refer to the asset, as Source does to Target. Standalone
			// keeps it although nothing refers to it.
			return NewObject<UContentTestAsset>(Package, FName(*FPackageName::GetShortName(Name)), RF_Public | RF_Standalone);
		}
	};
}

TEST_F(FPackageSaveTest, EveryKindOfValueLoadsBackEqual)
{
	UContentTestAsset* Target = MakeAsset(TEXT("Data/Target"));
	UContentTestAsset* Asset = MakeAsset(TEXT("Data/Source"));
	Asset->Count = -3;
	// 0.25 is exact in binary, as are the channels of Tint, so the loaded floats can be compared
	// without a tolerance.
	Asset->Scale = 0.25f;
	Asset->bEnabled = false;
	// The quotes and the line break come back intact only if the writer escapes them and the
	// reader undoes it.
	Asset->Title = TEXT("Line \"one\"\nline two");
	Asset->Tag = TEXT("Tower");
	Asset->Caption = FText::FromString(TEXT("Caption"));
	Asset->Mode = EContentTestMode::Broken;
	Asset->Entry = FContentTestEntry{TEXT("entry"), 4, FVector(1.0, 2.0, 3.0)};
	Asset->Tint = FLinearColor(0.5f, 0.25f, 0.125f, 1.f);
	// Four different channel values, so that swapped channels would show.
	Asset->Swatch = FColor(10, 20, 30, 40);
	// Deliberately unsorted: the array must keep its order, not just its elements.
	Asset->Numbers = {3, 1, 2};
	Asset->Entries = {FContentTestEntry{TEXT("a"), 1, FVector(0.0)}, FContentTestEntry{TEXT("b"), 2, FVector(5.0)}};
	Asset->Names = {TEXT("North"), TEXT("South")};
	Asset->Scores = {{TEXT("one"), 1}, {TEXT("two"), 2}};
	Asset->ModeLabels = {{EContentTestMode::Busy, TEXT("busy")}};
	Asset->Other = Target;
	// A soft pointer holds only the path, unlike Other above, which points at the object itself.
	Asset->Lazy = TSoftObjectPtr<UContentTestAsset>(FSoftObjectPath(TEXT("/Game/Data/Target.Target")));
	Asset->PartClass = UContentTestSpecialPart::StaticClass();
	// With Asset as its outer, the part is saved inside the asset's package. The file must record
	// its class as well, or the cast of the loaded part below gives null.
	UContentTestSpecialPart* Part = NewObject<UContentTestSpecialPart>(Asset, TEXT("Special"));
	Part->bSpecial = true;
	Part->Note = TEXT("instanced");
	Asset->Part = Part;
	Asset->Parts = {NewObject<UContentTestPart>(Asset, TEXT("First")), NewObject<UContentTestPart>(Asset, TEXT("Second"))};
	// Only the second part gets a size, so parts read back in the wrong order would show.
	Asset->Parts[1]->Size = 9;
	// Fixed is not created here but comes with the asset, so loading has to put this note on the
	// subobject that the new asset already has.
	Asset->Fixed->Note = TEXT("default subobject");
	// Set to something other than 0, so that the final check proves the value was left out.
	Asset->Scratch = 99;

	ASSERT_TRUE(Save(Target->GetPackage(), OwnFile(TEXT("/Game/Data/Target"))));
	// Written under another package name, it reads back as a second asset beside the first.
	ASSERT_TRUE(Save(Asset->GetPackage(), GetContentPackageFile(TEXT("Copy/Source"))));
	// The package name follows from the file's place, Copy/Source, while the object keeps its own
	// name, hence Source.Source.
	const UContentTestAsset* Copy = LoadObject<UContentTestAsset>(nullptr, TEXT("/Game/Copy/Source.Source"));
	ASSERT_NE(Copy, nullptr);
	// If the load returned the object still in memory, the comparisons below would pass without
	// testing the file.
	ASSERT_NE(Copy, Asset);
	EXPECT_EQ(Copy->GetName(), FString(TEXT("Source")));
	EXPECT_EQ(Copy->Count, -3);
	EXPECT_EQ(Copy->Scale, 0.25f);
	EXPECT_FALSE(Copy->bEnabled);
	EXPECT_EQ(Copy->Title, Asset->Title);
	EXPECT_EQ(Copy->Tag, FName(TEXT("Tower")));
	EXPECT_EQ(Copy->Caption.ToString(), FString(TEXT("Caption")));
	EXPECT_EQ(Copy->Mode, EContentTestMode::Broken);
	EXPECT_EQ(Copy->Entry.Label, FString(TEXT("entry")));
	EXPECT_EQ(Copy->Entry.Weight, 4);
	EXPECT_EQ(Copy->Entry.Offset, FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Copy->Tint, Asset->Tint);
	EXPECT_EQ(Copy->Swatch, Asset->Swatch);
	EXPECT_EQ(Copy->Numbers, Asset->Numbers);
	ASSERT_EQ(Copy->Entries.Num(), 2);
	EXPECT_EQ(Copy->Entries[1].Label, FString(TEXT("b")));
	EXPECT_EQ(Copy->Entries[1].Offset, FVector(5.0));
	EXPECT_EQ(Copy->Names.Num(), 2);
	EXPECT_TRUE(Copy->Names.Contains(TEXT("South")));
	// FindRef returns a default value for a missing key, here 0, so 2 proves that the key and its
	// value were both read.
	EXPECT_EQ(Copy->Scores.FindRef(TEXT("two")), 2);
	EXPECT_EQ(Copy->ModeLabels.FindRef(EContentTestMode::Busy), FString(TEXT("busy")));
	// Compares pointers: the reference must resolve to the Target already in memory, not to a
	// second object.
	EXPECT_EQ(Copy->Other, Target);
	EXPECT_EQ(Copy->Lazy.ToSoftObjectPath(), FSoftObjectPath(TEXT("/Game/Data/Target.Target")));
	EXPECT_EQ(Copy->PartClass.Get(), UContentTestSpecialPart::StaticClass());
	const UContentTestSpecialPart* CopiedPart = Cast<UContentTestSpecialPart>(Copy->Part);
	ASSERT_NE(CopiedPart, nullptr);
	// The part must belong to the copy; sharing the part of the source asset would be wrong.
	EXPECT_EQ(CopiedPart->GetOuter(), Copy);
	EXPECT_TRUE(CopiedPart->bSpecial);
	EXPECT_EQ(CopiedPart->Note, FString(TEXT("instanced")));
	ASSERT_EQ(Copy->Parts.Num(), 2);
	EXPECT_EQ(Copy->Parts[1]->Size, 9);
	EXPECT_EQ(Copy->Fixed->Note, FString(TEXT("default subobject")));
	EXPECT_EQ(Copy->Scratch, 0) << "transient";
}

TEST_F(FPackageSaveTest, OnlyItsOwnFileMakesAPackageSavedAndAFailureLeavesTheOldFile)
{
	UContentTestAsset* Asset = MakeAsset(TEXT("Data/Dirty"));
	// Creating a package and an object in it does not make it dirty; only the explicit mark below
	// does.
	EXPECT_FALSE(Asset->GetPackage()->IsDirty());
	EXPECT_TRUE(Asset->MarkPackageDirty());
	EXPECT_TRUE(Asset->GetPackage()->IsDirty());
	ASSERT_TRUE(Save(Asset->GetPackage(), GetProjectDir() / TEXT("Scratch/Dirty.json")));
	EXPECT_TRUE(Asset->GetPackage()->IsDirty()) << "a copy elsewhere";
	ASSERT_TRUE(Save(Asset->GetPackage(), OwnFile(TEXT("/Game/Data/Dirty"))));
	EXPECT_FALSE(Asset->GetPackage()->IsDirty());

	// A read-only file stays as it was, and the package stays unsaved.
	FString Before;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Before, *OwnFile(TEXT("/Game/Data/Dirty"))));
	// From here the owner may read the file but not write it. A failed chmod stops the test,
	// because the refusal below depends on it.
	ASSERT_EQ(::chmod(*OwnFile(TEXT("/Game/Data/Dirty")), 0400), 0);
	Asset->Count = 1234;
	// The save above cleared the dirty flag and the plain assignment to Count does not set it, so
	// Modify has to.
	Asset->Modify();
	{
		FLogCapture Log;
		EXPECT_FALSE(Save(Asset->GetPackage(), OwnFile(TEXT("/Game/Data/Dirty"))));
		EXPECT_GE(Log.Num(ELogVerbosity::Error), 1);
	}
	EXPECT_TRUE(Asset->GetPackage()->IsDirty());
	FString After;
	ASSERT_TRUE(FFileHelper::LoadFileToString(After, *OwnFile(TEXT("/Game/Data/Dirty"))));
	EXPECT_EQ(After, Before);
	// The mode is checked as well, since a save that replaced the file or loosened its permissions
	// could go unnoticed otherwise.
	EXPECT_EQ(FilePermissions(OwnFile(TEXT("/Game/Data/Dirty"))), 0400);
}

TEST_F(FPackageSaveTest, WhatCannotBeSavedIsRefusedOrLeftOut)
{
	FLogCapture Log;
	// Nothing in it, an asset of another package, no file name.
	EXPECT_FALSE(Save(CreatePackage(TEXT("/Game/Data/Empty")), GetProjectDir() / TEXT("Scratch/Empty.json")));
	UContentTestAsset* Asset = MakeAsset(TEXT("Data/Held"));
	EXPECT_FALSE(Save(CreatePackage(TEXT("/Game/Data/Other")), GetProjectDir() / TEXT("Scratch/Other.json"), Asset));
	EXPECT_FALSE(Save(Asset->GetPackage(), FString()));
	// One error for each of the three refusals. It is counted here, before the saves that are
	// meant to succeed.
	EXPECT_EQ(Log.Num(ELogVerbosity::Error), 3);

	// An object of the transient package is made again when the content runs: the reference is not written.
	UContentTestAsset* Transient = NewObject<UContentTestAsset>(GetTransientPackage());
	Asset->Other = Transient;
	ASSERT_TRUE(Save(Asset->GetPackage(), GetContentPackageFile(TEXT("Copy/Held"))));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *GetContentPackageFile(TEXT("Copy/Held"))));
	// The path of the transient package contains this word, so a written reference would show up
	// in the text.
	EXPECT_FALSE(Text.Contains(TEXT("Transient"))) << *Text;
	const UContentTestAsset* Copy = LoadObject<UContentTestAsset>(nullptr, TEXT("/Game/Copy/Held.Held"));
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->Other, nullptr);

	// Edits of objects in the transient package mark nothing.
	EXPECT_FALSE(Transient->MarkPackageDirty());
	EXPECT_FALSE(GetTransientPackage()->IsDirty());
}

TEST_F(FPackageSaveTest, SoftPathsOfEveryKindAreWrittenWhereverTheyAre)
{
	// A soft path keeps its text outside reflection: as a property, inside a struct that differs from its default in
	// nothing else, and as an element.
	UContentTestAsset* Asset = MakeAsset(TEXT("Data/Paths"));
	// No asset is made for these blueprint paths. A soft path is only a name until it is resolved,
	// so saving and loading must work without its target.
	Asset->PartClassPath = FSoftClassPath(TEXT("/Game/Blueprints/BP_Part.BP_Part_C"));
	Asset->Entry.Link = FSoftObjectPath(TEXT("/Game/Data/Target.Target"));
	Asset->PartClassPaths = {FSoftClassPath(TEXT("/Game/Blueprints/BP_A.BP_A_C")), FSoftClassPath(TEXT("/Script/HostEngineTests.ContentTestPart"))};

	ASSERT_TRUE(Save(Asset->GetPackage(), GetContentPackageFile(TEXT("Copy/Paths"))));
	const UContentTestAsset* Copy = LoadObject<UContentTestAsset>(nullptr, TEXT("/Game/Copy/Paths.Paths"));
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->PartClassPath, Asset->PartClassPath);
	EXPECT_EQ(Copy->Entry.Link, Asset->Entry.Link);
	EXPECT_EQ(Copy->PartClassPaths, Asset->PartClassPaths);

	// Equal to the default, it is left out.
	UContentTestAsset* Plain = MakeAsset(TEXT("Data/Plain"));
	ASSERT_TRUE(Save(Plain->GetPackage(), GetContentPackageFile(TEXT("Copy/Plain"))));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *GetContentPackageFile(TEXT("Copy/Plain"))));
	// The search is by substring, so this also covers PartClassPaths. The names of the asset and
	// its package must therefore not contain the words searched for here.
	EXPECT_FALSE(Text.Contains(TEXT("PartClassPath"))) << *Text;
	EXPECT_FALSE(Text.Contains(TEXT("Entry"))) << *Text;
}
