/*
 * Resolves the project, engine and root folders and edits path strings as text. The folders sit in
 * one mutex-guarded state object, which the HostEngine setters fill and the FPaths getters read;
 * an empty entry means the folder is derived, the engine from the root and the root from the
 * parent of the project. ConvertRelativePathToFull is the common route from loose input to an
 * absolute path with single '/' separators, and the comparison and containment tests build on it.
 * Those tests compare text only, so symbolic links are not followed.
 */
#include "Misc/Paths.h"

#include "Containers/Array.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/HostEnginePaths.h"

#include <dlfcn.h>
#include <mutex>
#include <random>
#include <cstring>

namespace
{
	// The folder strings are read and written under Mutex, and an empty one marks a folder as
	// unset. A default ProjectDir is stored on first use, while a derived root or engine folder is
	// worked out on each read and so follows a later SetProjectDir.
	struct FPathsState
	{
		std::mutex Mutex;
		FString ProjectDir;
		FString EngineDir;
		FString RootDir;
	};

	FPathsState& State()
	{
		// The instance is never deleted, so paths stay available to code that runs during static
		// destruction.
		static FPathsState* Instance = new FPathsState();
		return *Instance;
	}

	bool IsSlash(TCHAR C)
	{
		return C == '/' || C == '\\';
	}

	// Takes both slash styles, so callers may pass paths that have not been normalized. An empty
	// path skips the loop and gives INDEX_NONE.
	int32 FindLastSlash(const FString& InPath)
	{
		for (int32 Index = InPath.Len() - 1; Index >= 0; --Index)
		{
			if (IsSlash(InPath[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	/** Index of the extension's dot, when the dot belongs to the file name rather than a folder. */
	int32 FindExtensionDot(const FString& InPath)
	{
		int32 Dot = INDEX_NONE;
		if (!InPath.FindLastChar('.', Dot))
		{
			return INDEX_NONE;
		}
		const int32 Slash = FindLastSlash(InPath);
		// In "a.b/c" the dot is at 1 and the slash at 3, so there is no extension; in "a/b.txt"
		// the slash is at 1 and the dot at 3, so 3 is returned.
		return Slash != INDEX_NONE && Slash > Dot ? INDEX_NONE : Dot;
	}

	// An empty Dir becomes "/". RootDirLocked relies on this when the project's parent is the file
	// system root.
	FString WithTrailingSlash(FString Dir)
	{
		if (!Dir.EndsWith(TEXT("/")))
		{
			Dir += TEXT("/");
		}
		return Dir;
	}

	/** Absolute, '/'-separated, collapsed, ending with '/'. */
	FString MakeFullDir(const FString& Dir)
	{
		return WithTrailingSlash(FPaths::ConvertRelativePathToFull(Dir));
	}

	// The caller must hold Mutex. The first call pins the working directory as the project folder,
	// so a later chdir does not move it.
	FString ProjectDirLocked(FPathsState& Paths)
	{
		if (Paths.ProjectDir.IsEmpty())
		{
			Paths.ProjectDir = MakeFullDir(FPlatformProcess::GetCurrentWorkingDirectory());
		}
		return Paths.ProjectDir;
	}

	// The caller must hold Mutex; it is not recursive, so nothing called from here may lock it
	// again.
	FString RootDirLocked(FPathsState& Paths)
	{
		if (!Paths.RootDir.IsEmpty())
		{
			return Paths.RootDir;
		}
		const FString Project = ProjectDirLocked(Paths);
		// The trailing slash has to go first, or GetPath would strip only that. "/work/Game/"
		// becomes "/work/Game", then "/work", and is returned as "/work/".
		const FString Parent = FPaths::GetPath(Project.LeftChop(1));
		return WithTrailingSlash(Parent);
	}

	const FString& LaunchDirectory()
	{
		static const FString Dir = MakeFullDir(FPlatformProcess::GetCurrentWorkingDirectory());
		return Dir;
	}
	[[maybe_unused]] const FString& LaunchDirectoryAtStartup = LaunchDirectory(); // taken before anyone can chdir
}

namespace HostEngine
{
	// Asks the dynamic loader which binary contains this very function and climbs from there, so
	// the result does not depend on the working directory. Returns an empty string when the loader
	// cannot tell.
	FString GetEngineInstallDir()
	{
		Dl_info Info{};
		if (dladdr(reinterpret_cast<void*>(&GetEngineInstallDir), &Info) == 0 || Info.dli_fname == nullptr)
		{
			return FString();
		}
		// <Install>/Binaries/Linux/libHostEngine-Core.so
		FString Dir = FPaths::GetPath(FPaths::GetPath(FPaths::GetPath(FPaths::ConvertRelativePathToFull(FString(Info.dli_fname)))));
		// "/opt/E/Binaries/Linux/x.so" loses its file name and two folders, leaving "/opt/E". An
		// empty result stays empty, since adding a slash would turn it into the file system root.
		return Dir.IsEmpty() ? Dir : Dir + TEXT("/");
	}

	// An empty Dir does not unset the project folder, unlike in the two setters below; it is
	// resolved like any other path.
	void SetProjectDir(const FString& Dir)
	{
		// Resolved before the lock is taken, which keeps the path work out of the critical
		// section.
		const FString Full = MakeFullDir(Dir);
		std::lock_guard<std::mutex> Lock(State().Mutex);
		State().ProjectDir = Full;
	}

	void SetEngineDir(const FString& Dir)
	{
		// Empty removes the override, so EngineDir() derives the folder again. The test must come
		// before MakeFullDir, which never returns an empty string.
		const FString Full = Dir.IsEmpty() ? FString() : MakeFullDir(Dir);
		std::lock_guard<std::mutex> Lock(State().Mutex);
		State().EngineDir = Full;
	}

	void SetRootDir(const FString& Dir)
	{
		// Empty brings back the derived root, the parent of the project folder.
		const FString Full = Dir.IsEmpty() ? FString() : MakeFullDir(Dir);
		std::lock_guard<std::mutex> Lock(State().Mutex);
		State().RootDir = Full;
	}

	// Redirects all three folders to a fresh temporary one until the destructor runs. Nested
	// scopes must end in reverse order, because each restores what it found.
	FScopedTempProjectDir::FScopedTempProjectDir()
	{
		{
			std::lock_guard<std::mutex> Lock(State().Mutex);
			// Saves the raw fields rather than the getters' results, so a folder that was unset is
			// unset again afterwards.
			PreviousProjectDir = State().ProjectDir;
			PreviousEngineDir = State().EngineDir;
			PreviousRootDir = State().RootDir;
		}
		// This only picks an unused name; the next call creates the folder. The lock is not held
		// during this disk work.
		const FString Base = FPaths::CreateTempFilename(FPlatformProcess::UserTempDir(), TEXT("HostEngineProject-"), TEXT(""));
		IFileManager::Get().MakeDirectory(*Base, true);
		Dir = MakeFullDir(Base);
		std::lock_guard<std::mutex> Lock(State().Mutex);
		State().ProjectDir = Dir;
		// The root is the temporary folder itself, not its parent, so engine, project and root all
		// stay inside the tree that the destructor deletes.
		State().EngineDir = Dir + TEXT("Engine/");
		State().RootDir = Dir;
	}

	// The old folders are put back before the deletion, so the getters have stopped handing out
	// the temporary one by the time it goes.
	FScopedTempProjectDir::~FScopedTempProjectDir()
	{
		{
			std::lock_guard<std::mutex> Lock(State().Mutex);
			State().ProjectDir = PreviousProjectDir;
			State().EngineDir = PreviousEngineDir;
			State().RootDir = PreviousRootDir;
		}
		IFileManager::Get().DeleteDirectory(*Dir, false, true);
	}
}

// Returns a copy made while the lock is held, so a later setter cannot change the string in the
// caller's hands.
FString FPaths::ProjectDir()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	return ProjectDirLocked(State());
}

FString FPaths::RootDir()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	return RootDirLocked(State());
}

FString FPaths::EngineDir()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	// Uses the Locked helper because RootDir() would take the mutex a second time. With project
	// "/work/Game/" and nothing else set, the root is "/work/" and the result "/work/Engine/".
	return State().EngineDir.IsEmpty() ? RootDirLocked(State()) + TEXT("Engine/") : State().EngineDir;
}

// These getters add a folder name without a separator, which works because each base folder ends
// with '/'. They neither create nor check the folder.
FString FPaths::EngineConfigDir() { return EngineDir() + TEXT("Config/"); }
FString FPaths::EngineContentDir() { return EngineDir() + TEXT("Content/"); }
FString FPaths::EnginePluginsDir() { return EngineDir() + TEXT("Plugins/"); }
FString FPaths::EngineSavedDir() { return EngineDir() + TEXT("Saved/"); }
FString FPaths::EngineIntermediateDir() { return EngineDir() + TEXT("Intermediate/"); }
// User data shares the project folder, so the Saved and Intermediate folders land inside the
// project.
FString FPaths::ProjectUserDir() { return ProjectDir(); }
FString FPaths::ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
FString FPaths::SourceConfigDir() { return ProjectConfigDir(); }
FString FPaths::ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
FString FPaths::ProjectSavedDir() { return ProjectUserDir() + TEXT("Saved/"); }
FString FPaths::ProjectIntermediateDir() { return ProjectUserDir() + TEXT("Intermediate/"); }
FString FPaths::ProjectLogDir() { return ProjectSavedDir() + TEXT("Logs/"); }
FString FPaths::ProjectPluginsDir() { return ProjectDir() + TEXT("Plugins/"); }
FString FPaths::ProjectModsDir() { return ProjectDir() + TEXT("Mods/"); }
FString FPaths::ProjectPersistentDownloadDir() { return ProjectSavedDir() + TEXT("PersistentDownloadDir/"); }
FString FPaths::GeneratedConfigDir() { return ProjectSavedDir() + TEXT("Config/"); }
FString FPaths::DiffDir() { return ProjectSavedDir() + TEXT("Diff/"); }
FString FPaths::AutomationDir() { return ProjectSavedDir() + TEXT("Automation/"); }
// Needs no lock: the string is set once and never changes.
FString FPaths::LaunchDir() { return LaunchDirectory(); }

bool FPaths::FileExists(const FString& InPath)
{
	return IFileManager::Get().FileExists(*InPath);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return IFileManager::Get().DirectoryExists(*InPath);
}

// Puts one separator at the join: "a" and "b", "a/" and "b", or "a/" and "/b" all give "a/b". An
// empty Part adds nothing, not even a slash, and an absolute Part is appended rather than
// replacing Result.
void FPaths::CombineInto(FString& Result, const FString& Part)
{
	if (Part.IsEmpty())
	{
		return;
	}
	if (Result.IsEmpty())
	{
		Result = Part;
		return;
	}
	const bool bResultSlash = IsSlash(Result[Result.Len() - 1]);
	const bool bPartSlash = IsSlash(Part[0]);
	if (bResultSlash && bPartSlash)
	{
		Result.Append(*Part + 1, Part.Len() - 1);
		return;
	}
	if (!bResultSlash && !bPartSlash)
	{
		Result += TEXT("/");
	}
	Result += Part;
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	// Without a slash the index is -1, so nothing is chopped and the whole string is the file
	// name. A path that ends in a slash gives an empty name.
	return InPath.RightChop(FindLastSlash(InPath) + 1);
}

// Removes the last extension only: "a.tar.gz" gives "a.tar". When the path is kept, a dot in a
// folder name is no extension, so "v1.2/readme" stays whole.
FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	const FString Path = bRemovePath ? GetCleanFilename(InPath) : InPath;
	const int32 Dot = FindExtensionDot(Path);
	return Dot == INDEX_NONE ? Path : Path.Left(Dot);
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	// Cutting the folders off first means a dot in a folder name cannot be taken for the
	// extension.
	const FString Filename = GetCleanFilename(InPath);
	int32 Dot = INDEX_NONE;
	if (!Filename.FindLastChar('.', Dot))
	{
		return FString();
	}
	return Filename.Mid(Dot + (bIncludeDot ? 0 : 1));
}

// The last slash goes too: "/a/b" gives "/a", "/a/b/" gives "/a/b", and "/file" gives an empty
// string rather than "/".
FString FPaths::GetPath(const FString& InPath)
{
	const int32 Slash = FindLastSlash(InPath);
	return Slash == INDEX_NONE ? FString() : InPath.Left(Slash);
}

// Ignores one trailing slash so that a folder yields its own name: "/a/b/" gives "b", where
// GetCleanFilename gives nothing.
FString FPaths::GetPathLeaf(const FString& InPath)
{
	return GetCleanFilename(InPath.Len() > 1 && IsSlash(InPath[InPath.Len() - 1]) ? InPath.LeftChop(1) : InPath);
}

// A path without an extension comes back unchanged; SetExtension is the one that adds it. An empty
// new extension removes the old one together with its dot.
FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = FindExtensionDot(InPath);
	if (Dot == INDEX_NONE)
	{
		return InPath;
	}
	FString Result = InPath.Left(Dot);
	if (!InNewExtension.IsEmpty() && !InNewExtension.StartsWith(TEXT(".")))
	{
		Result += TEXT(".");
	}
	return Result + InNewExtension;
}

// "a/b" with "txt" or ".txt" becomes "a/b.txt", because the dot is added only when the caller left
// it out.
FString FPaths::SetExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = FindExtensionDot(InPath);
	FString Result = Dot == INDEX_NONE ? InPath : InPath.Left(Dot);
	if (!InNewExtension.IsEmpty() && !InNewExtension.StartsWith(TEXT(".")))
	{
		Result += TEXT(".");
	}
	return Result + InNewExtension;
}

// The outputs must be other strings than InPath, which is read again after PathPart has been
// written.
void FPaths::Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart)
{
	PathPart = GetPath(InPath);
	FilenamePart = GetBaseFilename(InPath);
	ExtensionPart = GetExtension(InPath);
}

// Only the first two characters are tested for a drive, so "C:x" counts as absolute just like
// "C:/x". An empty path is relative.
bool FPaths::IsRelative(const FString& InPath)
{
	return !(InPath.StartsWith(TEXT("/")) || InPath.StartsWith(TEXT("\\")) || IsDrive(InPath.Left(2)) || InPath.StartsWith(TEXT("root:/")));
}

bool FPaths::IsDrive(const FString& InPath)
{
	// The length test comes first because it guards the index reads. Only "C:" and "C:/" forms
	// match, so callers cut longer paths down.
	return (InPath.Len() == 2 || (InPath.Len() == 3 && IsSlash(InPath[2]))) && FChar::IsAlpha(InPath[0]) && InPath[1] == ':';
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(FPlatformProcess::GetCurrentWorkingDirectory(), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	FString Full = IsRelative(InPath) ? Combine(BasePath, InPath) : InPath;
	// The order matters. The later steps know only '/', and a doubled slash left in place would
	// give an empty part that ".." removes instead of the real folder: "a//../b" would end as
	// "a/b", not "b".
	NormalizeFilename(Full);
	RemoveDuplicateSlashes(Full);
	CollapseRelativeDirectories(Full);
	return Full.IsEmpty() ? FString(TEXT("/")) : Full;
}

void FPaths::NormalizeFilename(FString& InPath)
{
	InPath.ReplaceInline(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
	NormalizeFilename(InPath);
	// Stops at "/" and at "C:/", where the slash is part of the root itself.
	while (InPath.Len() > 1 && InPath.EndsWith(TEXT("/")) && !(InPath.Len() == 3 && IsDrive(InPath)))
	{
		InPath.LeftChopInline(1);
	}
}

void FPaths::RemoveDuplicateSlashes(FString& InPath)
{
	// One pass can leave pairs behind, as "////" becomes "//", so it repeats until nothing is
	// replaced.
	while (InPath.ReplaceInline(TEXT("//"), TEXT("/"), ESearchCase::CaseSensitive) > 0)
	{
	}
}

// Resolves "." and ".." by text, using Kept as a stack: "/a/./b/../c/" keeps a and c and gives
// "/a/c/". Returns false and leaves InPath untouched when ".." would climb above the start, as in
// "../a".
bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
	const bool bAbsolute = InPath.StartsWith(TEXT("/"));
	const bool bTrailingSlash = InPath.Len() > 1 && InPath.EndsWith(TEXT("/"));
	TArray<FString> Parts;
	InPath.ParseIntoArray(Parts, TEXT("/"), false);
	TArray<FString> Kept;
	for (int32 Index = 0; Index < Parts.Num(); ++Index)
	{
		const FString& Part = Parts[Index];
		if (Part.IsEmpty() && (Index == 0 || Index == Parts.Num() - 1))
		{
			continue; // the separators at either end, put back below
		}
		if (Part.Equals(TEXT("."), ESearchCase::CaseSensitive))
		{
			continue;
		}
		if (Part.Equals(TEXT(".."), ESearchCase::CaseSensitive))
		{
			if (Kept.Num() == 0)
			{
				return false;
			}
			Kept.Pop();
			continue;
		}
		Kept.Add(Part);
	}
	FString Result = bAbsolute ? FString(TEXT("/")) : FString();
	Result += FString::Join(Kept, TEXT("/"));
	// With nothing kept, a slash would turn "/a/../" into "//" and the relative "a/../" into the
	// root.
	if (bTrailingSlash && Kept.Num() > 0)
	{
		Result += TEXT("/");
	}
	InPath = Result;
	return true;
}

// InRelativeTo counts as a file, so its last component is dropped unless it ends in a slash.
// "/a/b/c.txt" relative to "/a/d/e.txt" shares one folder with "/a/d" and gives "../b/c.txt".
bool FPaths::MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo)
{
	const FString Target = ConvertRelativePathToFull(InPath);
	const FString Source = GetPath(ConvertRelativePathToFull(FString(InRelativeTo)));
	TArray<FString> TargetParts;
	TArray<FString> SourceParts;
	Target.ParseIntoArray(TargetParts, TEXT("/"), true);
	Source.ParseIntoArray(SourceParts, TEXT("/"), true);
	// No relative path leads from one drive to another, so InPath is left as it was.
	if (TargetParts.Num() > 0 && SourceParts.Num() > 0 && IsDrive(TargetParts[0]) && IsDrive(SourceParts[0])
		&& FChar::ToUpper(TargetParts[0][0]) != FChar::ToUpper(SourceParts[0][0]))
	{
		return false;
	}
	int32 Common = 0;
	while (Common < TargetParts.Num() && Common < SourceParts.Num() && TargetParts[Common].Equals(SourceParts[Common], ESearchCase::CaseSensitive))
	{
		++Common;
	}
	FString Result;
	for (int32 Index = Common; Index < SourceParts.Num(); ++Index)
	{
		Result += TEXT("../");
	}
	for (int32 Index = Common; Index < TargetParts.Num(); ++Index)
	{
		Result += TargetParts[Index];
		// Slashes go only between parts, so a trailing slash on the target is lost.
		if (Index + 1 < TargetParts.Num())
		{
			Result += TEXT("/");
		}
	}
	InPath = Result;
	return true;
}

// Compares case-sensitively, and neither path has to exist. Dropping trailing slashes makes "/a"
// and "/a/" equal.
bool FPaths::IsSamePath(const FString& PathA, const FString& PathB)
{
	FString FullA = ConvertRelativePathToFull(PathA);
	FString FullB = ConvertRelativePathToFull(PathB);
	NormalizeDirectoryName(FullA);
	NormalizeDirectoryName(FullB);
	return FullA.Equals(FullB, ESearchCase::CaseSensitive);
}

bool FPaths::IsUnderDirectory(const FString& InPath, const FString& InDirectory)
{
	FString Path = ConvertRelativePathToFull(InPath);
	FString Directory = ConvertRelativePathToFull(InDirectory);
	NormalizeDirectoryName(Path);
	NormalizeDirectoryName(Directory);
	// The root needs its own case: adding a slash below would give "//", which no normalized path
	// starts with.
	if (Directory == TEXT("/"))
	{
		return true;
	}
	// The added slash keeps "/a/bc" from passing as a child of "/a/b". A directory counts as being
	// under itself.
	return Path.Equals(Directory, ESearchCase::CaseSensitive) || Path.StartsWith(Directory + TEXT("/"), ESearchCase::CaseSensitive);
}

// Joins two 64-bit random values, printed as 32 hex digits, and retries while the name is taken.
// Nothing is created, so the name is known to be free only at the moment of the check. Prefix and
// Extension may be null.
FString FPaths::CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix, const TCHAR* Extension)
{
	thread_local std::mt19937_64 Random{std::random_device{}()};
	for (;;)
	{
		const FString Candidate = Combine(FString(Path), FString::Printf(TEXT("%s%016llX%016llX%s"), Prefix ? Prefix : TEXT(""),
			static_cast<unsigned long long>(Random()), static_cast<unsigned long long>(Random()), Extension ? Extension : TEXT("")));
		if (!FileExists(Candidate) && !DirectoryExists(Candidate))
		{
			return Candidate;
		}
	}
}

// Stops at the first bad character. An empty path passes, OutReason may be null, and it is written
// only on failure.
bool FPaths::ValidatePath(const FString& InPath, FString* OutReason)
{
	static constexpr const TCHAR* InvalidCharacters = TEXT("\"*?<>|");
	for (int32 Index = 0; Index < InPath.Len(); ++Index)
	{
		const TCHAR C = InPath[Index];
		// A colon is accepted only right after a leading letter: "C:/x" passes, while "a/b:c"
		// fails at index 3.
		const bool bDriveColon = C == ':' && Index == 1 && FChar::IsAlpha(InPath[0]);
		// The unsigned cast keeps bytes above 127, as in UTF-8 text, from comparing as negative
		// and so as control characters.
		if ((C == ':' && !bDriveColon) || std::strchr(InvalidCharacters, C) || (static_cast<unsigned char>(C) < 32))
		{
			if (OutReason)
			{
				*OutReason = FString::Printf(TEXT("Path '%s' contains an invalid character '%c'"), *InPath, C >= 32 ? C : '?');
			}
			return false;
		}
	}
	return true;
}

// Tidies the text without consulting the working directory, so a relative path stays relative.
void FPaths::MakeStandardFilename(FString& InPath)
{
	NormalizeFilename(InPath);
	RemoveDuplicateSlashes(InPath);
	CollapseRelativeDirectories(InPath);
}
