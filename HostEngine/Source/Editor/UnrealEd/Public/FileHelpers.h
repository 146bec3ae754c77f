#pragma once

#include "CoreMinimal.h"

class UPackage;

/** The editor's map and package file operations. */
class UNREALED_API FEditorFileUtils
{
public:
	/** Opens the level package ("/Game/Maps/Lobby") in the editor world; false when it could not be opened. */
	static bool LoadMap(const FString& Filename, bool bLoadAsTemplate = false, bool bShowProgress = true);
	/** The unsaved packages that hold assets, in name order. */
	static void GetDirtyContentPackages(TArray<UPackage*>& OutDirtyPackages);
	/** The unsaved packages that hold a level, in name order. */
	static void GetDirtyWorldPackages(TArray<UPackage*>& OutDirtyPackages);
};
