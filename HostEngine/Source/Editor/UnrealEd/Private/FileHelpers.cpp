/*
 * Opens maps through the running editor and lists the packages with unsaved changes. Both listings
 * share one scan, which splits packages by whether they hold a world.
 */
#include "FileHelpers.h"

#include "Editor.h"
#include "Engine/World.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UnrealEdLog.h"

namespace
{
	bool HoldsWorld(const UPackage& Package)
	{
		bool bWorld = false;
		// The final false limits the search to direct children, so a world nested deeper does not
		// count.
		ForEachObjectWithOuter(&Package, [&bWorld](UObject* Object) { bWorld = bWorld || Object->IsA<UWorld>(); }, false);
		return bWorld;
	}

	void GetDirtyPackages(TArray<UPackage*>& OutDirtyPackages, bool bWorlds)
	{
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			UPackage* Package = *It;
			// The transient package is never saved, so it is left out even when dirty.
			if (Package->IsDirty() && Package != GetTransientPackage() && HoldsWorld(*Package) == bWorlds)
			{
				OutDirtyPackages.Add(Package);
			}
		}
		// Object iteration has no useful order; sorting by name makes the list repeatable.
		OutDirtyPackages.Sort([](const UPackage& A, const UPackage& B) { return A.GetName() < B.GetName(); });
	}
}

bool FEditorFileUtils::LoadMap(const FString& Filename, bool bLoadAsTemplate, bool bShowProgress)
{
	if (!GEditor)
	{
		UE_LOG(LogUnrealEd, Error, TEXT("Cannot open the map %s: the editor is not running"), *Filename);
		return false;
	}
	return GEditor->OpenMap(Filename);
}

void FEditorFileUtils::GetDirtyContentPackages(TArray<UPackage*>& OutDirtyPackages)
{
	GetDirtyPackages(OutDirtyPackages, false);
}

void FEditorFileUtils::GetDirtyWorldPackages(TArray<UPackage*>& OutDirtyPackages)
{
	GetDirtyPackages(OutDirtyPackages, true);
}
