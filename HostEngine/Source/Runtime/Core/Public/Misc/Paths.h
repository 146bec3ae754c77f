#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/**
 * The engine's folders and path helpers. Folders are absolute, use '/', and end with '/'; they follow the project
 * folder set through HostEngine::SetProjectDir (Misc/HostEnginePaths.h), which defaults to the working directory.
 */
class CORE_API FPaths
{
public:
	static FString RootDir();
	static FString EngineDir();
	static FString EngineConfigDir();
	static FString EngineContentDir();
	static FString EnginePluginsDir();
	static FString EngineSavedDir();
	static FString EngineIntermediateDir();
	static FString ProjectDir();
	static FString ProjectUserDir();
	static FString ProjectConfigDir();
	/** The folder of the project's own config files (its Default*.ini), where the editor writes project settings. */
	static FString SourceConfigDir();
	static FString ProjectContentDir();
	static FString ProjectSavedDir();
	static FString ProjectIntermediateDir();
	static FString ProjectLogDir();
	static FString ProjectPluginsDir();
	static FString ProjectModsDir();
	static FString ProjectPersistentDownloadDir();
	/** Saved/Config/, where the user's layer of each ini lives (under a platform folder). */
	static FString GeneratedConfigDir();
	static FString DiffDir();
	static FString AutomationDir();
	static FString LaunchDir();

	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);

	/** Joins the parts with one '/' between each two; empty parts are skipped. */
	template <typename... PathTypes>
	static FString Combine(PathTypes&&... InPaths)
	{
		FString Result;
		(CombineInto(Result, InPaths), ...);
		return Result;
	}

	/** "a/b/c.txt" gives "c.txt". */
	static FString GetCleanFilename(const FString& InPath);
	/** "a/b/c.txt" gives "c" ("a/b/c" with bRemovePath false). */
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	/** "a/b/c.txt" gives "txt" (".txt" with bIncludeDot); a dot in a folder name is not an extension. */
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	/** "a/b/c.txt" gives "a/b". */
	static FString GetPath(const FString& InPath);
	/** Last component of a path, ignoring a trailing '/': "a/b/" gives "b". */
	static FString GetPathLeaf(const FString& InPath);
	/** Replaces the extension, or removes it when InNewExtension is empty; a path without one is returned unchanged. */
	static FString ChangeExtension(const FString& InPath, const FString& InNewExtension);
	/** Like ChangeExtension, but also adds the extension to a path that has none. */
	static FString SetExtension(const FString& InPath, const FString& InNewExtension);
	/** "a/b/c.txt" gives "a/b", "c" and "txt". */
	static void Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart);

	static bool IsRelative(const FString& InPath);
	static bool IsDrive(const FString& InPath);
	/** Against the working directory. */
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);
	/** '\' becomes '/'. */
	static void NormalizeFilename(FString& InPath);
	/** '\' becomes '/' and a trailing '/' goes (except for the root). */
	static void NormalizeDirectoryName(FString& InPath);
	static void RemoveDuplicateSlashes(FString& InPath);
	/** Removes "." segments and "dir/.." pairs; false (path unchanged) when ".." would climb above the start. */
	static bool CollapseRelativeDirectories(FString& InPath);
	/**
	 * Rewrites InPath relative to InRelativeTo, a file path whose folder is used (or a folder when it ends with '/').
	 * Both are made full first; false when there is no relative path between them.
	 */
	static bool MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo);
	static bool IsSamePath(const FString& PathA, const FString& PathB);
	/** Whether InPath is InDirectory or inside it. */
	static bool IsUnderDirectory(const FString& InPath, const FString& InDirectory);
	/** A file name in Path that doesn't exist yet: Prefix, 32 random hex digits, Extension. */
	static FString CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix = TEXT(""), const TCHAR* Extension = TEXT(".tmp"));
	/** Checks for characters that aren't allowed in file names; OutReason says which. */
	static bool ValidatePath(const FString& InPath, FString* OutReason = nullptr);
	static void MakeStandardFilename(FString& InPath);
	static void MakePlatformFilename(FString& InPath) { NormalizeFilename(InPath); }

private:
	static void CombineInto(FString& Result, const FString& Part);
	static void CombineInto(FString& Result, const TCHAR* Part) { CombineInto(Result, FString(Part)); }
};
