#pragma once

#include "CoreMinimal.h"

/** A folder picked in settings; written as "(Path="...")". */
struct FDirectoryPath
{
	FString Path;

	bool operator==(const FDirectoryPath& Other) const { return Path == Other.Path; }
	bool operator!=(const FDirectoryPath& Other) const { return !(*this == Other); }
};

/** A file picked in settings; written as "(FilePath="...")". */
struct FFilePath
{
	FString FilePath;

	bool operator==(const FFilePath& Other) const { return FilePath == Other.FilePath; }
	bool operator!=(const FFilePath& Other) const { return !(*this == Other); }
};
