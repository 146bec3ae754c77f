#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "Misc/DateTime.h"

enum { COPY_OK = 0, COPY_Fail = 1, COPY_Canceled = 2 };

enum EFileWrite
{
	FILEWRITE_None = 0x00,
	FILEWRITE_NoFail = 0x01,
	FILEWRITE_NoReplaceExisting = 0x02,
	FILEWRITE_EvenIfReadOnly = 0x04,
	FILEWRITE_Append = 0x08,
	FILEWRITE_AllowRead = 0x10,
	FILEWRITE_Silent = 0x20,
	/** HostEngine: for personal data and credentials; the file is readable by its owner only, as is any folder made for it. */
	FILEWRITE_OwnerOnly = 0x40,
};

enum EFileRead
{
	FILEREAD_None = 0x00,
	FILEREAD_NoFail = 0x01,
	FILEREAD_Silent = 0x02,
	FILEREAD_AllowWrite = 0x04,
};

/** The engine's high-level file operations, over the current platform file. */
class CORE_API IFileManager
{
public:
	static IFileManager& Get();

	virtual ~IFileManager() = default;

	virtual bool FileExists(const TCHAR* Filename);
	virtual bool DirectoryExists(const TCHAR* InDirectory);
	virtual bool IsReadOnly(const TCHAR* Filename);
	/** True when the file is gone afterwards (or RequireExists is false and it never was). */
	virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false);
	/** Creates the destination's folder; fails when Dest exists and Replace is false. */
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false,
		bool bDoNotRetryOrError = false);
	/** COPY_OK or COPY_Fail; creates the destination's folder. */
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false);
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false);
	virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false);
	/** Clean names (no folder) of the entries matching a wildcard path: a folder, then a pattern such as "*.ini". */
	virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories);
	/** Clean names of the files in Directory with the extension ("ini" or ".ini"), or all files without one. */
	virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension = nullptr);
	/** Full paths of the entries under StartDirectory (any depth) whose names match the wildcard Filename. */
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files,
		bool Directories, bool bClearFileNames = true);
	virtual bool IterateDirectory(const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor);
	virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitorFunc Visitor);
	virtual bool IterateDirectoryRecursively(const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor);
	virtual bool IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitorFunc Visitor);
	/** INDEX_NONE when the file doesn't exist. */
	virtual int64 FileSize(const TCHAR* Filename);
	/** FDateTime::MinValue() when the file doesn't exist. */
	virtual FDateTime GetTimeStamp(const TCHAR* Filename);
	virtual bool SetTimeStamp(const TCHAR* Filename, FDateTime Timestamp);
	virtual FDateTime GetAccessTimeStamp(const TCHAR* Filename);
	virtual FString GetFilenameOnDisk(const TCHAR* Filename);
	virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename);
	virtual FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename);
};
