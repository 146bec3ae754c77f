// The level open in the editor: opening it in its own package, what its edits leave unsaved, selection and the viewport,
// and assets made in the session as the asset registry and the asset tools see them.
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "Editor.h"
#include "EditorFixture.h"
#include "EditorTestTypes.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Factories/Factory.h"
#include "FileHelpers.h"
#include "GameFramework/Actor.h"
#include "Logging/HostEngineLog.h"
#include "TestPrinters.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include <gtest/gtest.h>

namespace
{
	class FEditorLevelTest : public FEditorFixture
	{
	protected:
		// Writes a level package whose actors are listed in the order given. Names go into the
		// JSON text without escaping, so they must not contain quotes or backslashes.
		bool WriteLevel(const FString& Path, const TArray<FString>& ActorNames)
		{
			FString List;
			for (const FString& Name : ActorNames)
			{
				// The separator goes in front of each entry except the first, recognised by the
				// list still being empty. A and B thus give two objects with one comma between
				// them.
				List += FString::Printf(TEXT("%s{ \"Class\": \"/Script/Engine.Actor\", \"Name\": \"%s\" }"), List.IsEmpty() ? TEXT("") : TEXT(", "), *Name);
			}
			return WriteContentPackage(Path, TEXT("{ \"World\": { \"Actors\": [ ") + List + TEXT(" ] } }"));
		}

		// Looks up the editor's world on each call, so after a map load it lists the new level and
		// not the one before.
		static TArray<FString> ActorNames()
		{
			TArray<FString> Names;
			for (TActorIterator<AActor> It(GEditor->GetEditorWorldContext().World()); It; ++It)
			{
				Names.Add(It->GetName());
			}
			return Names;
		}

		// Asks for both content and world packages and reduces them to names, so a test can
		// compare them as text.
		static TArray<FString> Dirty()
		{
			TArray<UPackage*> Packages;
			FEditorFileUtils::GetDirtyContentPackages(Packages);
			FEditorFileUtils::GetDirtyWorldPackages(Packages);
			TArray<FString> Names;
			for (const UPackage* Package : Packages)
			{
				Names.Add(Package->GetName());
			}
			return Names;
		}
	};
}

TEST_F(FEditorLevelTest, AMapOpensInItsOwnPackageAndAFailedOpenKeepsTheLevel)
{
	ASSERT_TRUE(WriteLevel(TEXT("Maps/First"), {TEXT("A"), TEXT("B")}));
	ASSERT_TRUE(WriteLevel(TEXT("Maps/Second"), {TEXT("C")}));
	TArray<FString> Opened;
	// The lambda writes to a local array, so it has to be removed before the test returns, as the
	// last line does.
	const FDelegateHandle Handle = FEditorDelegates::OnMapOpened.AddLambda([&Opened](const FString& Map) { Opened.Add(Map); });

	ASSERT_TRUE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/First")));
	UWorld* World = GEditor->GetEditorWorldContext().World();
	EXPECT_EQ(World, GEditor->GetEditorWorld());
	EXPECT_EQ(World->GetPackage()->GetName(), FString(TEXT("/Game/Maps/First")));
	EXPECT_EQ(ActorNames(), (TArray<FString>{TEXT("A"), TEXT("B")}));
	EXPECT_EQ(Dirty(), TArray<FString>()) << "as loaded";

	// Vetoed, or missing: the open level stays.
	const FDelegateHandle Veto = FEditorDelegates::OnMapLoad.AddLambda([](const FString& Map, FCanLoadMap& Can) {
		// Refuses just the second map. The failures that follow it therefore come from the load
		// itself.
		if (Map.EndsWith(TEXT("Second")))
		{
			Can.SetFalse();
		}
	});
	EXPECT_FALSE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Second")));
	FEditorDelegates::OnMapLoad.Remove(Veto);
	{
		FLogCapture Log;
		EXPECT_FALSE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Missing")));
		EXPECT_FALSE(FEditorFileUtils::LoadMap(TEXT("not a package")));
		// Each of the two failed loads should log at least one error, for a missing package as
		// well as for a malformed name.
		EXPECT_GE(Log.Num(ELogVerbosity::Error), 2);
	}
	// Compares the pointer too: reloading an equal copy of the level would not count as keeping
	// it.
	EXPECT_EQ(GEditor->GetEditorWorldContext().World(), World);
	EXPECT_EQ(ActorNames(), (TArray<FString>{TEXT("A"), TEXT("B")}));

	// The same map again replaces the open one, edits and all.
	TActorIterator<AActor>(World)->MarkPackageDirty();
	EXPECT_EQ(Dirty(), TArray<FString>{TEXT("/Game/Maps/First")});
	ASSERT_TRUE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/First")));
	// World is the old level here and serves just for comparison. What follows reads the world
	// from the context again.
	EXPECT_NE(GEditor->GetEditorWorldContext().World(), World);
	EXPECT_EQ(GEditor->GetEditorWorldContext().World()->GetPackage()->GetName(), FString(TEXT("/Game/Maps/First")));
	EXPECT_EQ(ActorNames(), (TArray<FString>{TEXT("A"), TEXT("B")}));
	EXPECT_EQ(Dirty(), TArray<FString>());
	// Of the five load calls, the two successful ones are announced. The vetoed, missing and
	// malformed ones are not.
	EXPECT_EQ(Opened, (TArray<FString>{TEXT("/Game/Maps/First"), TEXT("/Game/Maps/First")}));
	FEditorDelegates::OnMapOpened.Remove(Handle);
}

TEST_F(FEditorLevelTest, SelectionAndTheViewportAreRecorded)
{
	ASSERT_TRUE(WriteLevel(TEXT("Maps/Select"), {TEXT("Shown"), TEXT("Hidden")}));
	ASSERT_TRUE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Select")));
	TActorIterator<AActor> It(GEditor->GetEditorWorldContext().World());
	AActor* Shown = *It;
	// Relies on the iterator giving actors in the order they were written to the level. The step
	// forward comes before the read, so this is the second actor.
	AActor* Hidden = *++It;
	Hidden->SetActorHiddenInGame(true);
	// Clears the counters after the setup, so that the numbers below come from the selection calls
	// alone.
	GEditor->ResetViewportRecords();

	GEditor->SelectActor(Shown, true, true);
	GEditor->SelectActor(Shown, true, true);
	GEditor->SelectActor(Hidden, true, true);
	EXPECT_EQ(GEditor->GetSelectedActorList(), TArray<AActor*>{Shown}) << "a hidden actor only when asked, an actor once";
	// The arguments after the selected state mean no notification, select even if hidden, and
	// force a refresh. This one call accounts for the single redraw counted below.
	GEditor->SelectActor(Hidden, true, false, true, true);
	EXPECT_EQ(GEditor->GetSelectedActorList(), (TArray<AActor*>{Shown, Hidden}));
	// The first call counts. The repeat and the refused hidden actor changed nothing, and the
	// forced selection asked for no notification.
	EXPECT_EQ(GEditor->GetNumSelectionChangeNotes(), 1) << "only changes told with bNotify";
	EXPECT_EQ(GEditor->GetNumViewportRedraws(), 1) << "the forced refresh";

	GEditor->MoveViewportCamerasToActor(*Shown, true);
	ASSERT_EQ(GEditor->GetViewportCameraMoves().Num(), 1);
	EXPECT_EQ(GEditor->GetViewportCameraMoves()[0].ActorName, FString(TEXT("Shown")));
	EXPECT_EQ(GEditor->GetViewportCameraMoves()[0].Location, Shown->GetActorLocation());

	GEditor->SelectActor(Shown, false, true);
	EXPECT_EQ(GEditor->GetSelectedActorList(), TArray<AActor*>{Hidden});
	GEditor->SelectNone(true, true);
	EXPECT_EQ(GEditor->GetSelectedActorList(), TArray<AActor*>());
	// One from before, one for deselecting Shown and one for clearing the rest.
	EXPECT_EQ(GEditor->GetNumSelectionChangeNotes(), 3);
}

TEST_F(FEditorLevelTest, AssetsMadeInTheSessionAreListedUntilTheyGoAndOnceWhenSaved)
{
	IAssetTools& AssetTools = FAssetToolsModule::GetModule().Get();
	IAssetRegistry& Registry = FAssetRegistryModule::GetRegistry();
	const FTopLevelAssetPath Class = UEditorTestAsset::StaticClass()->GetClassPathName();
	// Exists as a file and is not opened by the test, so the listings have to combine assets on
	// disk with assets in memory.
	ASSERT_TRUE(WriteContentPackage(TEXT("Made/B_OnDisk"), TEXT("{ \"Class\": \"/Script/HostEngineTests.EditorTestAsset\" }")));

	// Without a factory of its own, the class is made as it is; an abstract one is refused.
	UObject* Made = AssetTools.CreateAsset(TEXT("C_New"), TEXT("/Game/Made"), UEditorTestAsset::StaticClass(), nullptr);
	ASSERT_NE(Made, nullptr);
	// A new asset exists in memory alone, so its package counts as unsaved from the start.
	EXPECT_TRUE(Made->GetPackage()->IsDirty());
	{
		FLogCapture Log;
		EXPECT_EQ(AssetTools.CreateAsset(TEXT("D_Abstract"), TEXT("/Game/Made"), UFactory::StaticClass(), nullptr), nullptr);
		// A name already in use gives null instead of replacing the first asset.
		EXPECT_EQ(AssetTools.CreateAsset(TEXT("C_New"), TEXT("/Game/Made"), UEditorTestAsset::StaticClass(), nullptr), nullptr) << "taken";
	}
	// Created last but named to sort first, and of a derived class. It thereby tests both the
	// ordering and the subclass switch.
	UObject* Other = AssetTools.CreateAsset(TEXT("A_New"), TEXT("/Game/Made"), UEditorTestDerivedAsset::StaticClass(), nullptr);
	ASSERT_NE(Other, nullptr);

	const auto Listed = [&Registry](const FTopLevelAssetPath& Path, bool bSubclasses) {
		TArray<FAssetData> Assets;
		Registry.GetAssetsByClass(Path, Assets, bSubclasses);
		TArray<FString> Names;
		for (const FAssetData& Asset : Assets)
		{
			Names.Add(Asset.AssetName.ToString());
		}
		return Names;
	};
	// A_New is missing because its class is derived from the one asked for, and this query takes
	// exact matches.
	EXPECT_EQ(Listed(Class, false), (TArray<FString>{TEXT("B_OnDisk"), TEXT("C_New")})) << "by exact class, in package order";
	EXPECT_EQ(Listed(Class, true), (TArray<FString>{TEXT("A_New"), TEXT("B_OnDisk"), TEXT("C_New")}));

	// Saved, it is listed once; destroyed unsaved, it is gone.
	ASSERT_TRUE(UPackage::SavePackage(Made->GetPackage(), Made, *GetContentPackageFile(TEXT("Made/C_New")), FSavePackageArgs()));
	// The asset now exists in memory and on disk, and the two sources must not list it twice.
	EXPECT_EQ(Listed(Class, false), (TArray<FString>{TEXT("B_OnDisk"), TEXT("C_New")}));
	// The standalone flag can keep an object alive without references, so it is cleared before the
	// collection. Other must not be used after that.
	Other->ClearFlags(RF_Standalone);
	Other->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(Listed(Class, true), (TArray<FString>{TEXT("B_OnDisk"), TEXT("C_New")}));
}
