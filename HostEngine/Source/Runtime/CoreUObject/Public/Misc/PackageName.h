#pragma once

#include "CoreMinimal.h"

/**
 * Long package names ("/Game/Maps/Lobby") and the content folders they live in. "/Game/" is the project's Content
 * folder and "/Engine/" the engine's; plug-ins with content mount "/<Plugin>/" when they are enabled. A package is
 * one file, <ContentFolder>/<Path>.json.
 */
class COREUOBJECT_API FPackageName
{
public:
	/** Maps RootPath ("/QuorvanePro/", with both slashes) to ContentPath; replaces an earlier mapping of the root. */
	static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static void UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static bool MountPointExists(const FString& RootPath);
	/** Every root with its content folder, "/Engine/" and "/Game/" first. */
	static TArray<TPair<FString, FString>> GetMountPoints();

	/** ".json". */
	static FString GetAssetPackageExtension();
	/**
	 * "/Root/Dir/Name" under a mounted root, each part a plain name: no empty part, no "." or "..", none of
	 * \\ : * ? " < > | ' and no control characters. OutReason says what is wrong.
	 */
	static bool IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots = false, FText* OutReason = nullptr);
	/** The package's file (with InExtension, e.g. GetAssetPackageExtension()); false for an invalid or unmounted name. */
	static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension = FString());
	/** The package name of a file inside a mounted content folder. */
	static bool TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName, FString* OutFailureReason = nullptr);
	/** Whether the package's file exists; OutFilename receives it. */
	static bool DoesPackageExist(const FString& LongPackageName, FString* OutFilename = nullptr);

	/** "/Game/Maps/Lobby" -> "/Game/Maps". */
	static FString GetLongPackagePath(const FString& InLongPackageName);
	/** "/Game/Maps/Lobby" (or "/Game/Maps/Lobby.Lobby") -> "Lobby". */
	static FString GetShortName(const FString& LongName);
	/** "/Game/Maps/Lobby.Lobby:Sub" -> "/Game/Maps/Lobby". */
	static FString ObjectPathToPackageName(const FString& InObjectPath);
	/** "/Game/Maps/Lobby.Lobby:Sub" -> "Lobby:Sub"; the path itself when it has no object part. */
	static FString ObjectPathToObjectName(const FString& InObjectPath);
	/** "/Game/Maps/Lobby" -> "/Game/". */
	static FString GetPackageMountPoint(const FString& InPackagePath);
};
