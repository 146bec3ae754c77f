#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/DateTime.h"
#include "Templates/Function.h"

/** An open file; Read and Write succeed only for the whole count. */
class CORE_API IFileHandle
{
public:
	virtual ~IFileHandle() = default;
	virtual int64 Tell() = 0;
	virtual bool Seek(int64 NewPosition) = 0;
	virtual bool SeekFromEnd(int64 NewPositionRelativeToEnd = 0) = 0;
	virtual bool Read(uint8* Destination, int64 BytesToRead) = 0;
	virtual bool Write(const uint8* Source, int64 BytesToWrite) = 0;
	/** bFullFlush also asks the disk to keep the data (fsync). */
	virtual bool Flush(const bool bFullFlush = false) = 0;
	virtual bool Truncate(int64 NewSize) = 0;
	virtual int64 Size();
};

using FDirectoryVisitorFunc = TFunction<bool(const TCHAR* FilenameOrDirectory, bool bIsDirectory)>;

/**
 * The file system as the engine sees it. Paths use '/'. GetPlatformPhysical() is the real disk; a wrapper installed
 * with FPlatformFileManager::SetPlatformFile can forward to it (to inject failures in tests, say).
 */
class CORE_API IPlatformFile
{
public:
	/** Called for each entry with its full path; returning false stops the iteration. */
	class CORE_API FDirectoryVisitor
	{
	public:
		virtual ~FDirectoryVisitor() = default;
		virtual bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) = 0;
	};

	static IPlatformFile& GetPlatformPhysical();

	virtual ~IPlatformFile() = default;
	virtual const TCHAR* GetName() const = 0;

	virtual bool FileExists(const TCHAR* Filename) = 0;
	/** -1 when the file doesn't exist. */
	virtual int64 FileSize(const TCHAR* Filename) = 0;
	virtual bool DeleteFile(const TCHAR* Filename) = 0;
	virtual bool IsReadOnly(const TCHAR* Filename) = 0;
	/** Replaces an existing To. */
	virtual bool MoveFile(const TCHAR* To, const TCHAR* From) = 0;
	virtual bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) = 0;
	/** FDateTime::MinValue() when the file doesn't exist. */
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) = 0;
	virtual void SetTimeStamp(const TCHAR* Filename, FDateTime DateTime) = 0;
	virtual FDateTime GetAccessTimeStamp(const TCHAR* Filename) = 0;
	virtual FString GetFilenameOnDisk(const TCHAR* Filename) = 0;
	/** Null when it can't be opened; the caller deletes the handle. */
	virtual IFileHandle* OpenRead(const TCHAR* Filename, bool bAllowWrite = false) = 0;
	/** Creates or truncates (or appends to) the file; null when it can't. The caller deletes the handle. */
	virtual IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend = false, bool bAllowRead = false) = 0;
	/**
	 * OpenWrite for a file that can hold personal data or credentials: a new file is created readable and writable by
	 * its owner only (0600); an existing one loses every permission of its group and of others before it is written.
	 */
	virtual IFileHandle* OpenWriteOwnerOnly(const TCHAR* Filename, bool bAppend = false, bool bAllowRead = false) = 0;
	virtual bool DirectoryExists(const TCHAR* Directory) = 0;
	/** Creates one level; true when it exists afterwards. */
	virtual bool CreateDirectory(const TCHAR* Directory) = 0;
	/** CreateDirectory for a folder only its owner may enter (0700); a folder that already exists keeps its permissions. */
	virtual bool CreateDirectoryOwnerOnly(const TCHAR* Directory) = 0;
	/** Only an empty directory. */
	virtual bool DeleteDirectory(const TCHAR* Directory) = 0;
	/** Entries in name order; false when the directory can't be read or the visitor stopped. */
	virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) = 0;

	virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitorFunc Visitor);
	virtual bool IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor);
	virtual bool IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitorFunc Visitor);
	virtual bool DeleteDirectoryRecursively(const TCHAR* Directory);
	virtual bool CreateDirectoryTree(const TCHAR* Directory);
	/** CreateDirectoryTree making each missing level with CreateDirectoryOwnerOnly. */
	virtual bool CreateDirectoryTreeOwnerOnly(const TCHAR* Directory);
	virtual bool CopyFile(const TCHAR* To, const TCHAR* From);
	virtual bool CopyDirectoryTree(const TCHAR* DestinationDirectory, const TCHAR* Source, bool bOverwriteAllExisting);
	/** Full paths of the files directly in Directory, with the extension ("ini" or ".ini") when one is given. */
	virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension);
	virtual void FindFilesRecursively(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension);
	virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename);
	virtual FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename);
};
