/*
 * Forwards file operations to whichever platform file is topmost at the moment of the call, and
 * adds existence and overwrite checks, creation of parent directories, log messages and wildcard
 * filtering. No file state is kept between calls, so a platform file installed later takes effect
 * at once. The find methods share one filter, which looks at the last path component alone. They
 * collect matches in visitors that return true for each entry, so that a match does not end the
 * walk.
 */
#include "HAL/FileManager.h"

#include "HAL/PlatformFileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/Char.h"
#include "Misc/Paths.h"

#include <cerrno>
#include <cstring>

namespace
{
	// Fetched anew for each operation rather than kept, because the topmost platform file can be
	// swapped at run time.
	IPlatformFile& LowLevel()
	{
		return FPlatformFileManager::Get().GetPlatformFile();
	}

	/** '*' and '?' wildcards, ignoring ASCII case. */
	bool MatchesWildcard(const TCHAR* Name, const TCHAR* Pattern)
	{
		// The point to go back to: the pattern just after the latest '*', and the name position up
		// to which that star reaches. Earlier stars need no record, since lengthening one can't
		// give a match that lengthening the latest could not.
		const TCHAR* StarPattern = nullptr;
		const TCHAR* StarName = nullptr;
		while (*Name)
		{
			if (*Pattern == '*')
			{
				// The star matches nothing at first and grows only when a later character fails.
				StarPattern = ++Pattern;
				StarName = Name;
			}
			else if (*Pattern == '?' || FChar::ToLower(*Pattern) == FChar::ToLower(*Name))
			{
				++Pattern;
				++Name;
			}
			else if (StarPattern)
			{
				// Lets the star take one more character and tries again. For "abcbd" against
				// "a*bd", 'b' matches but 'c' fails against 'd', so the star grows until it covers
				// "bc" and the rest, "bd", matches.
				Pattern = StarPattern;
				Name = ++StarName;
			}
			else
			{
				return false;
			}
		}
		// The name is used up, so only stars may remain: "a*" matches "a", but "a?" does not.
		while (*Pattern == '*')
		{
			++Pattern;
		}
		return *Pattern == '\0';
	}

	// An empty pattern accepts everything. Without the special case, "*.*" would demand a dot and
	// drop a name such as "Makefile".
	bool MatchesFilePattern(const FString& CleanName, const FString& Pattern)
	{
		// "*.*" means every entry, dotted or not, as on the engine's other platforms.
		return Pattern.IsEmpty() || Pattern == TEXT("*.*") || MatchesWildcard(*CleanName, *Pattern);
	}
}

IFileManager& IFileManager::Get()
{
	// Created once, on first use, and not deleted, so code that runs during static destruction can
	// still use it.
	static IFileManager* Singleton = new IFileManager();
	return *Singleton;
}

bool IFileManager::FileExists(const TCHAR* Filename)
{
	return LowLevel().FileExists(Filename);
}

bool IFileManager::DirectoryExists(const TCHAR* InDirectory)
{
	return LowLevel().DirectoryExists(InDirectory);
}

bool IFileManager::IsReadOnly(const TCHAR* Filename)
{
	return LowLevel().IsReadOnly(Filename);
}

// The result tells whether the file is gone as asked: a missing file counts as success unless
// RequireExists is set. Quiet silences the messages and leaves the result as it is.
bool IFileManager::Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet)
{
	if (!LowLevel().FileExists(Filename))
	{
		if (RequireExists && !Quiet)
		{
			UE_LOG(LogPlatformFile, Warning, TEXT("Can't delete %s: it doesn't exist"), Filename);
		}
		return !RequireExists;
	}
	if (EvenReadOnly)
	{
		// Has to come before the deletion. Its own result is not looked at; a deletion that still
		// fails is reported below.
		LowLevel().SetReadOnly(Filename, false);
	}
	if (!LowLevel().DeleteFile(Filename))
	{
		if (!Quiet)
		{
			UE_LOG(LogPlatformFile, Warning, TEXT("Error deleting file: %s (%s)"), Filename, std::strerror(errno));
		}
		return false;
	}
	return true;
}

// Dest comes before Src, here and in the platform call, while the log message names the source
// first.
bool IFileManager::Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes, bool bDoNotRetryOrError)
{
	// An unwanted overwrite ends the call before anything on disk is touched, and without a
	// message.
	if (!Replace && LowLevel().FileExists(Dest))
	{
		return false;
	}
	if (EvenIfReadOnly && LowLevel().IsReadOnly(Dest))
	{
		LowLevel().SetReadOnly(Dest, false);
	}
	// Makes a move into a new folder possible. The result is not checked, because a missing folder
	// shows up as a failed move; an empty parent path counts as done.
	MakeDirectory(*FPaths::GetPath(FString(Dest)), true);
	if (!LowLevel().MoveFile(Dest, Src))
	{
		if (!bDoNotRetryOrError)
		{
			UE_LOG(LogPlatformFile, Warning, TEXT("Error moving file '%s' to '%s' (%s)"), Src, Dest, std::strerror(errno));
		}
		return false;
	}
	return true;
}

// Takes the same steps in the same order as Move, but answers with a COPY_ code and logs nothing
// itself.
uint32 IFileManager::Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes)
{
	if (!Replace && LowLevel().FileExists(Dest))
	{
		return COPY_Fail;
	}
	if (EvenIfReadOnly && LowLevel().IsReadOnly(Dest))
	{
		LowLevel().SetReadOnly(Dest, false);
	}
	MakeDirectory(*FPaths::GetPath(FString(Dest)), true);
	return LowLevel().CopyFile(Dest, Src) ? COPY_OK : COPY_Fail;
}

bool IFileManager::MakeDirectory(const TCHAR* Path, bool Tree)
{
	if (!Path || !*Path)
	{
		return true; // the working directory
	}
	return Tree ? LowLevel().CreateDirectoryTree(Path) : LowLevel().CreateDirectory(Path);
}

// As with Delete, a directory that isn't there is a success unless RequireExists is set.
bool IFileManager::DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree)
{
	if (!LowLevel().DirectoryExists(Path))
	{
		return !RequireExists;
	}
	return Tree ? LowLevel().DeleteDirectoryRecursively(Path) : LowLevel().DeleteDirectory(Path);
}

void IFileManager::FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories)
{
	const FString Wildcard(Filename);
	const FString Directory = FPaths::GetPath(Wildcard);
	const FString Pattern = FPaths::GetCleanFilename(Wildcard);
	// A bare pattern such as "*.txt" has no directory part, so the working directory is walked.
	LowLevel().IterateDirectory(Directory.IsEmpty() ? TEXT(".") : *Directory, [&](const TCHAR* Path, bool bIsDirectory)
	{
		const FString CleanName = FPaths::GetCleanFilename(FString(Path));
		if ((bIsDirectory ? Directories : Files) && MatchesFilePattern(CleanName, Pattern))
		{
			FileNames.Add(CleanName);
		}
		return true;
	});
}

void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	FString Pattern(TEXT("*"));
	if (FileExtension && *FileExtension)
	{
		// Accepts the extension with or without its dot: "txt" and ".txt" both give "*.txt". A
		// null or empty extension leaves "*", which means every file.
		Pattern += FileExtension[0] == '.' ? FString(FileExtension) : FString(TEXT(".")) + FileExtension;
	}
	FindFiles(FoundFiles, *FPaths::Combine(FString(Directory), Pattern), true, false);
}

// Adds the paths as the visitor receives them, not bare names as FindFiles does. The pattern is
// given apart from the start directory, and results are appended unless bClearFileNames is set.
void IFileManager::FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files,
	bool Directories, bool bClearFileNames)
{
	if (bClearFileNames)
	{
		FileNames.Empty();
	}
	const FString Pattern(Filename);
	LowLevel().IterateDirectoryRecursively(StartDirectory, [&](const TCHAR* Path, bool bIsDirectory)
	{
		if ((bIsDirectory ? Directories : Files) && MatchesFilePattern(FPaths::GetCleanFilename(FString(Path)), Pattern))
		{
			FileNames.Add(FString(Path));
		}
		return true;
	});
}

bool IFileManager::IterateDirectory(const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor)
{
	return LowLevel().IterateDirectory(Directory, Visitor);
}

bool IFileManager::IterateDirectory(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
	return LowLevel().IterateDirectory(Directory, Visitor);
}

bool IFileManager::IterateDirectoryRecursively(const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor)
{
	return LowLevel().IterateDirectoryRecursively(Directory, Visitor);
}

bool IFileManager::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
	return LowLevel().IterateDirectoryRecursively(Directory, Visitor);
}

int64 IFileManager::FileSize(const TCHAR* Filename)
{
	const int64 Size = LowLevel().FileSize(Filename);
	// Folds every negative size into INDEX_NONE, so callers have one value to test for.
	return Size < 0 ? int64(INDEX_NONE) : Size;
}

FDateTime IFileManager::GetTimeStamp(const TCHAR* Filename)
{
	return LowLevel().GetTimeStamp(Filename);
}

bool IFileManager::SetTimeStamp(const TCHAR* Filename, FDateTime Timestamp)
{
	// The result rests on this check; nothing is read back from the platform call below.
	if (!LowLevel().FileExists(Filename))
	{
		return false;
	}
	LowLevel().SetTimeStamp(Filename, Timestamp);
	return true;
}

FDateTime IFileManager::GetAccessTimeStamp(const TCHAR* Filename)
{
	return LowLevel().GetAccessTimeStamp(Filename);
}

FString IFileManager::GetFilenameOnDisk(const TCHAR* Filename)
{
	return LowLevel().GetFilenameOnDisk(Filename);
}

FString IFileManager::ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename)
{
	return LowLevel().ConvertToAbsolutePathForExternalAppForRead(Filename);
}

FString IFileManager::ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename)
{
	return LowLevel().ConvertToAbsolutePathForExternalAppForWrite(Filename);
}
