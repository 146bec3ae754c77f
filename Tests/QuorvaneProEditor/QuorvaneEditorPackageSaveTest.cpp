// What the editor's configurator and unit operations leave unsaved, written out and read back.
#include "AssetRegistry/AssetRegistryModule.h"
#include "ConfiguratorTestData.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "FileHelpers.h"
#include "Misc/PackageName.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneProEditorTestFixture.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

namespace
{
	class FQuorvaneEditorPackageSaveTest : public FQuorvaneProEditorFixture
	{
	protected:
		// Turns the package name into the path of the file it is loaded from. Saving there counts
		// as saving the package, while saving to any other path makes a copy.
		static FString OwnFile(const UPackage& Package)
		{
			FString File;
			FPackageName::TryConvertLongPackageNameToFilename(Package.GetName(), File, FPackageName::GetAssetPackageExtension());
			return File;
		}

		static bool Save(UPackage* Package, const FString& File)
		{
			// Default arguments and no single asset named, so content packages and map packages go
			// through the same call.
			FSavePackageArgs Args;
			return UPackage::SavePackage(Package, nullptr, *File, Args);
		}

		// Joins the names in the order given, so comparing the text checks the order of the list
		// too, and an empty list gives empty text.
		static FString Names(const TArray<UPackage*>& Packages)
		{
			FString Result;
			for (const UPackage* Package : Packages)
			{
				Result += (Result.IsEmpty() ? TEXT("") : TEXT(", ")) + Package->GetName();
			}
			return Result;
		}

		/** Copies a saved package's file to /Game/Copy/<Name> and loads that copy's asset. */
		template <typename T>
		T* LoadCopy(const FString& File, const FString& Name)
		{
			// Puts an empty file in place first. The copy below then needs overwrite_existing,
			// because copy_file reports an error when its target exists.
			WriteProjectFile(TEXT("Content/Copy/") + Name + TEXT(".json"), FString());
			const std::filesystem::path Copy((GetProjectDir() / TEXT("Content/Copy") / Name + TEXT(".json")).ToStdString());
			std::filesystem::copy_file(File.ToStdString(), Copy, std::filesystem::copy_options::overwrite_existing);
			// The original is still in memory under its own path, and loading that path would
			// return it without reading the file. Under /Game/Copy the file really is read. Name
			// must be the saved asset's name, since it is also the object looked up inside the
			// package.
			return LoadObject<T>(nullptr, *(TEXT("/Game/Copy/") + Name + TEXT(".") + Name));
		}
	};
}

TEST_F(FQuorvaneEditorPackageSaveTest, TheConfiguratorsAssetsAreListedUnsavedAndLoadBackEqual)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Cfg/Configurator_Loft"));
	UQuorvaneConfiguratorDataAsset* Asset = NewObject<UQuorvaneConfiguratorDataAsset>(Package, TEXT("Configurator_Loft"), RF_Public | RF_Standalone);
	FAssetRegistryModule::AssetCreated(Asset);
	Asset->ConfiguratorName = TEXT("Loft");
	Asset->Room = ConfiguratorTestData::KitchenAndBath();
	// The fields above are plain member writes, which do not mark the package, so it is marked by
	// hand to appear in the unsaved list.
	Asset->MarkPackageDirty();
	UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(Asset);
	ULevelVariantSets* Sets = Cast<ULevelVariantSets>(Asset->LevelVariantSets.ResolveObject());
	ASSERT_NE(Sets, nullptr);

	TArray<UPackage*> Dirty;
	FEditorFileUtils::GetDirtyContentPackages(Dirty);
	// The data asset and the sets made for it live in separate packages, and both have to be
	// listed.
	EXPECT_EQ(Names(Dirty), FString(TEXT("/Game/Cfg/Configurator_Loft, /Game/Cfg/LevelVariant_Loft"))) << *Names(Dirty);

	// A copy elsewhere leaves them unsaved; their own files make them saved.
	const FString Scratch = GetProjectDir() / TEXT("Scratch/Configurator_Loft.json");
	// Saving to a path that is not the package's own must keep the dirty flag, or the editor would
	// stop offering to save the real file.
	ASSERT_TRUE(Save(Package, Scratch));
	EXPECT_TRUE(Package->IsDirty());
	ASSERT_TRUE(Save(Package, OwnFile(*Package)));
	ASSERT_TRUE(Save(Sets->GetPackage(), OwnFile(*Sets->GetPackage())));
	// Emptied before it is filled again, so names from the first query cannot remain in the list.
	Dirty.Empty();
	FEditorFileUtils::GetDirtyContentPackages(Dirty);
	EXPECT_EQ(Names(Dirty), FString());

	const UQuorvaneConfiguratorDataAsset* AssetCopy = LoadCopy<UQuorvaneConfiguratorDataAsset>(OwnFile(*Package), TEXT("Configurator_Loft"));
	ASSERT_NE(AssetCopy, nullptr);
	EXPECT_EQ(AssetCopy->ConfiguratorName, Asset->ConfiguratorName);
	// The reference is a stored path, so the copy still points to the sets under /Game/Cfg and not
	// to a copied set.
	EXPECT_EQ(AssetCopy->LevelVariantSets.ToString(), Asset->LevelVariantSets.ToString());
	ASSERT_EQ(AssetCopy->Room.Num(), Asset->Room.Num());
	for (int32 Room = 0; Room < Asset->Room.Num(); ++Room)
	{
		// The counts are asserted at every level before indexing, so a shorter copy ends the test
		// instead of reading past an array.
		ASSERT_EQ(AssetCopy->Room[Room].groups.Num(), Asset->Room[Room].groups.Num());
		EXPECT_EQ(AssetCopy->Room[Room].displayname, Asset->Room[Room].displayname);
		for (int32 Group = 0; Group < Asset->Room[Room].groups.Num(); ++Group)
		{
			const TArray<FQuorvaneConfigProduct>& Products = Asset->Room[Room].groups[Group].products;
			ASSERT_EQ(AssetCopy->Room[Room].groups[Group].products.Num(), Products.Num());
			for (int32 Product = 0; Product < Products.Num(); ++Product)
			{
				EXPECT_EQ(AssetCopy->Room[Room].groups[Group].products[Product].name, Products[Product].name);
			}
		}
	}
	const ULevelVariantSets* SetsCopy = LoadCopy<ULevelVariantSets>(OwnFile(*Sets->GetPackage()), TEXT("LevelVariant_Loft"));
	ASSERT_NE(SetsCopy, nullptr);
	EXPECT_EQ(ConfiguratorTestData::DescribeSets(*SetsCopy), ConfiguratorTestData::DescribeSets(*Sets));
	for (const UVariantSet* Set : SetsCopy->GetVariantSets())
	{
		// The sets inside must belong to the loaded copy; an outer left at the original would mean
		// the file refers back to the first package.
		EXPECT_EQ(Set->GetOuter(), SetsCopy);
	}
}

TEST_F(FQuorvaneEditorPackageSaveTest, TheLevelsPlacedAndChangedActorsOpenAgainAsSaved)
{
	ASSERT_TRUE(WriteContentPackage(TEXT("Maps/Saved"),
		TEXT("{ \"World\": { \"Actors\": [ { \"Class\": \"/Script/QuorvanePro.UnitVolumeActor\", \"Name\": \"Volume\", \"Location\": \"(X=10,Y=20,Z=30)\" } ] } }")));
	ASSERT_TRUE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Saved")));
	UPackage* Package = CreatePackage(TEXT("/Game/Cfg/Configurator_Loft"));
	UQuorvaneConfiguratorDataAsset* Asset = NewObject<UQuorvaneConfiguratorDataAsset>(Package, TEXT("Configurator_Loft"), RF_Public | RF_Standalone);
	Asset->ConfiguratorName = TEXT("Loft");
	// Filled in beforehand, so placing the actor does not create level variant sets and the test
	// is left with the data asset and the level.
	Asset->LevelVariantSets = FSoftObjectPath(TEXT("/Game/Cfg/LevelVariant_Loft.LevelVariant_Loft"));
	// Spawns the actor, as the level has none yet, and this leaves the level's package unsaved.
	UQuorvaneEditorUtilitiesLibrary::CreateLevelVariantActorInLevel(Asset);
	UWorld* World = GEditor->GetEditorWorldContext().World();
	TActorIterator<AUnitVolumeActor> Volume(World);
	// The iterator is false when the level holds no such actor, and using it then would be
	// invalid.
	ASSERT_TRUE(Volume);
	// Changes an actor that came from the file, so the save covers edited actors as well as the
	// newly placed one.
	Volume->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(7, TEXT("tilos-a-1b"));
	Volume->Tags.Add(TEXT("Tower"));

	TArray<UPackage*> Dirty;
	FEditorFileUtils::GetDirtyWorldPackages(Dirty);
	ASSERT_EQ(Names(Dirty), FString(TEXT("/Game/Maps/Saved"))) << *Names(Dirty);
	// The placed actor refers to this data asset in another package, so that package is written as
	// well as the level.
	ASSERT_TRUE(Save(Package, OwnFile(*Package)));
	ASSERT_TRUE(Save(Dirty[0], OwnFile(*Dirty[0])));
	EXPECT_FALSE(Dirty[0]->IsDirty());

	ASSERT_TRUE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Saved")));
	// Loading the map replaces the editor's world, so the world is fetched again and new iterators
	// are made; the earlier ones belong to the old world.
	World = GEditor->GetEditorWorldContext().World();
	TActorIterator<AUnitVolumeActor> Reopened(World);
	ASSERT_TRUE(Reopened);
	EXPECT_EQ(Reopened->GetName(), FString(TEXT("Volume")));
	EXPECT_EQ(Reopened->GetActorLocation(), FVector(10.0, 20.0, 30.0));
	EXPECT_EQ(Reopened->UnitVolumeIdentifier.UnitVolumeID, 7);
	EXPECT_EQ(Reopened->UnitVolumeIdentifier.UnitVolumeKeycode, FString(TEXT("tilos-a-1b")));
	EXPECT_EQ(Reopened->Tags, TArray<FName>{TEXT("Tower")});
	TActorIterator<AQuorvaneLevelVariantSetsActor> Variants(World);
	ASSERT_TRUE(Variants);
	EXPECT_EQ(Variants->GetActorLocation(), FVector(0.0, 0.0, 500.0));
	// The data asset stayed in memory, so the reference read from the level must lead back to that
	// same object, not to a second one.
	EXPECT_EQ(Variants->ConfiguratorData, Asset);
	EXPECT_EQ(Variants->LevelVariantSets.ToString(), Asset->LevelVariantSets.ToString());
}

TEST_F(FQuorvaneEditorPackageSaveTest, TheSpotsWidgetClassesOpenAgainAsSaved)
{
	// One spot overrides its default payload, the other holds a payload of its own.
	ASSERT_TRUE(WriteContentPackage(TEXT("Maps/Spots"), TEXT(R"({ "World": { "Actors": [
		{ "Class": "/Script/QuorvanePro.QrvISPAmenityPoint", "Name": "Pool",
		  "Properties": { "InstancedPayload": { "Properties": { "Widget3DClass": "/QuorvanePro/Samples/UI/WBP_SpotCard.WBP_SpotCard_C" } } } },
		{ "Class": "/Script/QuorvanePro.QrvISPTeleportPoint", "Name": "Window",
		  "Properties": { "InstancedPayload": { "Class": "/Script/QuorvanePro.ISPPOI", "Name": "WindowPayload",
			"Properties": { "Widget3DClass": "/QuorvanePro/Samples/UI/WBP_SpotCard.WBP_SpotCard_C" } } } }
	] } })")));
	ASSERT_TRUE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Spots")));
	// Iterates over the common base class, so it finds both the amenity point and the teleport
	// point.
	TActorIterator<AQrvInteractiveSpot> Spot(GEditor->GetEditorWorldContext().World());
	ASSERT_TRUE(Spot);
	// The move is just something to save. The payloads are not touched, so whatever they hold
	// after reopening came through the save itself.
	Spot->SetActorLocation(FVector(1.0, 2.0, 3.0));
	Spot->MarkPackageDirty();
	TArray<UPackage*> Dirty;
	FEditorFileUtils::GetDirtyWorldPackages(Dirty);
	ASSERT_EQ(Names(Dirty), FString(TEXT("/Game/Maps/Spots")));
	ASSERT_TRUE(Save(Dirty[0], OwnFile(*Dirty[0])));

	ASSERT_TRUE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Spots")));
	TArray<FString> Spots;
	for (TActorIterator<AQrvInteractiveSpot> It(GEditor->GetEditorWorldContext().World()); It; ++It)
	{
		// Checked for each spot before use, because a payload lost in the save would otherwise
		// crash the next line.
		ASSERT_NE(It->InstancedPayload, nullptr);
		Spots.Add(It->GetName() + TEXT(" ") + It->InstancedPayload->Widget3DClass.ToString());
	}
	// Both kinds must come back: the class set on a default payload and the one on a payload
	// stored with its own class and name. The order is that of the level.
	EXPECT_EQ(Spots, (TArray<FString>{TEXT("Pool /QuorvanePro/Samples/UI/WBP_SpotCard.WBP_SpotCard_C"),
		TEXT("Window /QuorvanePro/Samples/UI/WBP_SpotCard.WBP_SpotCard_C")}));
}
