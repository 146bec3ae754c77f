/*
 * Gives file and directory access through POSIX calls, with tree operations built on top.
 * FPhysicalPlatformFile works on paths and opens files as FPosixFileHandle objects, which the
 * caller deletes to close them. The IPlatformFile methods for visiting, copying, creating and
 * deleting trees use its single-level operations, with visitors carrying the work for each entry.
 * Failure shows in the result (false, null, -1 or the minimum date).
 */
#include "GenericPlatform/GenericPlatformFile.h"

#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
	FString JoinPath(const TCHAR* Directory, const TCHAR* Name)
	{
		return FPaths::Combine(FString(Directory ? Directory : TEXT("")), FString(Name));
	}

	bool StatPath(const TCHAR* Path, struct stat& Info)
	{
		// Links are followed, so Info describes the target and a dangling link fails.
		return Path && *Path && ::stat(Path, &Info) == 0;
	}

	FDateTime ToDateTime(const timespec& Time)
	{
		// Whole seconds plus the nanoseconds cut down to whole ticks.
		return FDateTime::FromUnixTimestamp(Time.tv_sec) + FTimespan(int64(Time.tv_nsec) / ETimespan::NanosecondsPerTick);
	}

	class FPosixFileHandle final : public IFileHandle
	{
	public:
		// The handle owns the descriptor and closes it when deleted.
		explicit FPosixFileHandle(int InDescriptor) : Descriptor(InDescriptor) {}
		~FPosixFileHandle() override { ::close(Descriptor); }

		int64 Tell() override { return int64(::lseek(Descriptor, 0, SEEK_CUR)); }
		bool Seek(int64 NewPosition) override { return NewPosition >= 0 && ::lseek(Descriptor, off_t(NewPosition), SEEK_SET) >= 0; }
		bool SeekFromEnd(int64 NewPositionRelativeToEnd) override
		{
			// Offsets are zero or negative: -4 is four bytes before the end.
			return NewPositionRelativeToEnd <= 0 && ::lseek(Descriptor, off_t(NewPositionRelativeToEnd), SEEK_END) >= 0;
		}
		bool Read(uint8* Destination, int64 BytesToRead) override
		{
			// read may return fewer bytes than asked for, so it is repeated until the count is
			// met.
			while (BytesToRead > 0)
			{
				const ssize_t Count = ::read(Descriptor, Destination, size_t(BytesToRead));
				// A signal interrupted the call before it read anything; try again.
				if (Count < 0 && errno == EINTR)
				{
					continue;
				}
				// Zero is the end of the file. Asking for more than is left therefore fails,
				// although the bytes before the end are already in Destination and the position
				// has moved.
				if (Count <= 0)
				{
					return false;
				}
				Destination += Count;
				BytesToRead -= Count;
			}
			// Zero bytes succeed; a negative count skips the loop and fails here.
			return BytesToRead == 0;
		}
		bool Write(const uint8* Source, int64 BytesToWrite) override
		{
			// write may take only part of the data, so the rest is sent again from where it
			// stopped.
			while (BytesToWrite > 0)
			{
				const ssize_t Count = ::write(Descriptor, Source, size_t(BytesToWrite));
				if (Count < 0 && errno == EINTR)
				{
					continue;
				}
				if (Count <= 0)
				{
					return false;
				}
				Source += Count;
				BytesToWrite -= Count;
			}
			return BytesToWrite == 0;
		}
		// The handle buffers nothing itself, so only a full flush has work to do: fsync waits for
		// the device.
		bool Flush(const bool bFullFlush) override { return !bFullFlush || ::fsync(Descriptor) == 0; }
		bool Truncate(int64 NewSize) override { return NewSize >= 0 && ::ftruncate(Descriptor, off_t(NewSize)) == 0; }
		int64 Size() override
		{
			struct stat Info;
			return ::fstat(Descriptor, &Info) == 0 ? int64(Info.st_size) : -1;
		}

	private:
		int Descriptor;
	};

	/** The real disk, through POSIX calls. */
	class FPhysicalPlatformFile final : public IPlatformFile
	{
	public:
		const TCHAR* GetName() const override { return TEXT("PhysicalFile"); }

		bool FileExists(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) && S_ISREG(Info.st_mode);
		}
		int64 FileSize(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) && S_ISREG(Info.st_mode) ? int64(Info.st_size) : -1;
		}
		// The test limits this to regular files, or links to them.
		bool DeleteFile(const TCHAR* Filename) override { return FileExists(Filename) && ::unlink(Filename) == 0; }
		// From the mode bits rather than access(), which says yes to root for any file.
		bool IsReadOnly(const TCHAR* Filename) override
		{
			struct stat Info;
			// Only the owner's write bit counts.
			return StatPath(Filename, Info) && S_ISREG(Info.st_mode) && !(Info.st_mode & S_IWUSR);
		}
		bool MoveFile(const TCHAR* To, const TCHAR* From) override
		{
			if (!To || !From || !*To || !*From)
			{
				return false;
			}
			// An existing file at To is replaced in one step.
			if (::rename(From, To) == 0)
			{
				return true;
			}
			// Across file systems rename can't work: copy, then remove the source.
			return errno == EXDEV && CopyFile(To, From) && DeleteFile(From);
		}
		bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) override
		{
			struct stat Info;
			if (!StatPath(Filename, Info))
			{
				return false;
			}
			// Read-only takes the write bit from everyone, but undoing it returns only the
			// owner's: 0664 becomes 0444, then 0644.
			const mode_t Mode = bNewReadOnlyValue ? (Info.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (Info.st_mode | S_IWUSR);
			return ::chmod(Filename, Mode) == 0;
		}
		FDateTime GetTimeStamp(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) ? ToDateTime(Info.st_mtim) : FDateTime::MinValue();
		}
		void SetTimeStamp(const TCHAR* Filename, FDateTime DateTime) override
		{
			struct stat Info;
			if (!StatPath(Filename, Info))
			{
				return;
			}
			const int64 Ticks = (DateTime - FDateTime::FromUnixTimestamp(0)).GetTicks();
			timespec Times[2];
			// utimensat sets both times, so the present access time is handed back unchanged.
			Times[0] = Info.st_atim;
			Times[1].tv_sec = time_t(Ticks / ETimespan::TicksPerSecond);
			Times[1].tv_nsec = long((Ticks % ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick);
			// Division rounds towards zero, so times before 1970 can leave negative nanoseconds,
			// which the call rejects. Half a second before the epoch is 0 s and -500000000 ns, and
			// becomes -1 s and 500000000 ns.
			if (Times[1].tv_nsec < 0)
			{
				Times[1].tv_sec -= 1;
				Times[1].tv_nsec += 1000000000L;
			}
			::utimensat(AT_FDCWD, Filename, Times, 0);
		}
		FDateTime GetAccessTimeStamp(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) ? ToDateTime(Info.st_atim) : FDateTime::MinValue();
		}
		FString GetFilenameOnDisk(const TCHAR* Filename) override { return FString(Filename); }
		IFileHandle* OpenRead(const TCHAR* Filename, bool bAllowWrite) override
		{
			// Needed because open would also succeed on a directory when only reading.
			if (!FileExists(Filename))
			{
				return nullptr;
			}
			// O_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
			const int Descriptor = ::open(Filename, (bAllowWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
			return Descriptor >= 0 ? new FPosixFileHandle(Descriptor) : nullptr;
		}
		IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend, bool bAllowRead) override
		{
			if (!Filename || !*Filename)
			{
				return nullptr;
			}
			// With O_APPEND each write goes to the end, wherever Seek has moved; otherwise old
			// content is dropped on opening.
			const int Flags = (bAllowRead ? O_RDWR : O_WRONLY) | O_CREAT | O_CLOEXEC | (bAppend ? O_APPEND : O_TRUNC);
			const int Descriptor = ::open(Filename, Flags, 0666);
			return Descriptor >= 0 ? new FPosixFileHandle(Descriptor) : nullptr;
		}
		IFileHandle* OpenWriteOwnerOnly(const TCHAR* Filename, bool bAppend, bool bAllowRead) override
		{
			if (!Filename || !*Filename)
			{
				return nullptr;
			}
			// Created with its final mode: permissions are checked when a file is opened, so a file that was readable
			// for a moment could have been opened by someone else before it got its data.
			const int Flags = (bAllowRead ? O_RDWR : O_WRONLY) | O_CREAT | O_CLOEXEC | (bAppend ? O_APPEND : O_TRUNC);
			// The mode applies only to a file created here; one that existed keeps its own, which
			// the next step checks.
			const int Descriptor = ::open(Filename, Flags, S_IRUSR | S_IWUSR);
			if (Descriptor < 0)
			{
				return nullptr;
			}
			struct stat Info;
			// Takes group and other access from a file that existed, keeping the owner's bits:
			// 0644 becomes 0600. Working on the descriptor changes the file that was opened, even
			// if the path now leads elsewhere.
			if (::fstat(Descriptor, &Info) != 0 || ((Info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(Descriptor, Info.st_mode & S_IRWXU) != 0))
			{
				// close may overwrite errno, and the caller should see the first error.
				const int Error = errno;
				::close(Descriptor);
				errno = Error;
				return nullptr;
			}
			return new FPosixFileHandle(Descriptor);
		}
		bool DirectoryExists(const TCHAR* Directory) override
		{
			struct stat Info;
			return StatPath(Directory, Info) && S_ISDIR(Info.st_mode);
		}
		bool CreateDirectory(const TCHAR* Directory) override
		{
			// mkdir fails on an existing path; a directory already there, perhaps just made by
			// another process, still counts as success.
			return Directory && *Directory && (::mkdir(Directory, 0777) == 0 || DirectoryExists(Directory));
		}
		bool CreateDirectoryOwnerOnly(const TCHAR* Directory) override
		{
			return Directory && *Directory && (::mkdir(Directory, S_IRWXU) == 0 || DirectoryExists(Directory));
		}
		// rmdir removes only empty directories.
		bool DeleteDirectory(const TCHAR* Directory) override { return DirectoryExists(Directory) && ::rmdir(Directory) == 0; }
		bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) override
		{
			// An empty path lists the current directory; the paths given to the visitor are still
			// built from Directory, without the dot.
			const std::string Path = Directory && *Directory ? Directory : ".";
			DIR* Handle = ::opendir(Path.c_str());
			if (!Handle)
			{
				return false;
			}
			// All names are read and the directory closed before any visit, so a visitor can
			// delete entries without disturbing the listing, and deep recursion doesn't hold a
			// descriptor per level.
			std::vector<std::string> Names;
			while (const dirent* Entry = ::readdir(Handle))
			{
				if (std::strcmp(Entry->d_name, ".") != 0 && std::strcmp(Entry->d_name, "..") != 0)
				{
					Names.emplace_back(Entry->d_name);
				}
			}
			::closedir(Handle);
			// readdir promises no order; sorting makes visits repeatable.
			std::sort(Names.begin(), Names.end());
			for (const std::string& Name : Names)
			{
				const FString FullPath = JoinPath(Directory, Name.c_str());
				if (!Visitor.Visit(*FullPath, DirectoryExists(*FullPath)))
				{
					return false;
				}
			}
			return true;
		}
	};

	class FFunctionVisitor final : public IPlatformFile::FDirectoryVisitor
	{
	public:
		explicit FFunctionVisitor(FDirectoryVisitorFunc& InFunc) : Func(InFunc) {}
		bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override { return Func(FilenameOrDirectory, bIsDirectory); }

	private:
		// Only a reference, so the function must outlive the adapter; both are local to the
		// calling method.
		FDirectoryVisitorFunc& Func;
	};

	bool HasExtension(const TCHAR* Filename, const TCHAR* FileExtension)
	{
		if (!FileExtension || !*FileExtension)
		{
			return true;
		}
		// Takes the extension with or without its dot, "txt" or ".txt".
		const FString Wanted = FileExtension[0] == '.' ? FString(FileExtension + 1) : FString(FileExtension);
		return FPaths::GetExtension(FString(Filename)) == Wanted;
	}
}

namespace
{
	/** Depth first; a folder that can't be read is skipped, a visitor returning false stops everything. */
	bool VisitTree(IPlatformFile& PlatformFile, const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor, bool& bStopped)
	{
		return PlatformFile.IterateDirectory(Directory, [&](const TCHAR* Path, bool bIsDirectory)
		{
			if (!Visitor.Visit(Path, bIsDirectory))
			{
				bStopped = true;
			}
			else if (bIsDirectory)
			{
				// The result is ignored because false may just mean an unreadable folder. A real
				// stop arrives through bStopped, which ends each level on the way up.
				VisitTree(PlatformFile, Path, Visitor, bStopped);
			}
			return !bStopped;
		});
	}
}

int64 IFileHandle::Size()
{
	// Remembers the position, since finding the end moves it.
	const int64 Current = Tell();
	SeekFromEnd(0);
	const int64 Result = Tell();
	Seek(Current);
	return Result;
}

IPlatformFile& IPlatformFile::GetPlatformPhysical()
{
	// Never deleted, so it still works while other static objects are destroyed at exit.
	static FPhysicalPlatformFile* Physical = new FPhysicalPlatformFile();
	return *Physical;
}

bool IPlatformFile::IterateDirectory(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
	FFunctionVisitor Adapter(Visitor);
	return IterateDirectory(Directory, Adapter);
}

bool IPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor)
{
	bool bStopped = false;
	const bool bRead = VisitTree(*this, Directory, Visitor, bStopped);
	// False if the top folder can't be read or the visitor stopped; unreadable folders further
	// down don't show.
	return bRead && !bStopped;
}

bool IPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
	FFunctionVisitor Adapter(Visitor);
	return IterateDirectoryRecursively(Directory, Adapter);
}

bool IPlatformFile::DeleteDirectoryRecursively(const TCHAR* Directory)
{
	// Empties the folder first, as DeleteDirectory needs it empty. Single failures don't stop the
	// rest; they show in the final check.
	IterateDirectory(Directory, [this](const TCHAR* Path, bool bIsDirectory)
	{
		if (bIsDirectory)
		{
			DeleteDirectoryRecursively(Path);
		}
		else
		{
			DeleteFile(Path);
		}
		return true;
	});
	DeleteDirectory(Directory);
	// What counts is that the directory is gone, so one that never existed gives true.
	return !DirectoryExists(Directory);
}

namespace
{
	/** Creates the missing levels of Directory, outermost first, each with CreateLevel. */
	bool CreateTree(IPlatformFile& PlatformFile, const TCHAR* Directory, bool (IPlatformFile::*CreateLevel)(const TCHAR*))
	{
		FString Path(Directory);
		FPaths::NormalizeFilename(Path);
		// An existing directory is success, an empty path is failure.
		if (Path.IsEmpty() || PlatformFile.DirectoryExists(*Path))
		{
			return !Path.IsEmpty();
		}
		// The trailing slash has to go first, or the parent of "a/b/" would come out as "a/b"
		// itself.
		const FString Parent = FPaths::GetPath(Path.EndsWith(TEXT("/")) ? Path.LeftChop(1) : Path);
		// Recurses up to the nearest existing level: for "a/b/c" with only "a" present, "a/b" is
		// created here and "a/b/c" below.
		if (!Parent.IsEmpty() && !PlatformFile.DirectoryExists(*Parent) && !CreateTree(PlatformFile, *Parent, CreateLevel))
		{
			return false;
		}
		// A call through a pointer to a virtual method still reaches the override of the actual
		// platform file.
		return (PlatformFile.*CreateLevel)(*Path);
	}
}

bool IPlatformFile::CreateDirectoryTree(const TCHAR* Directory)
{
	return CreateTree(*this, Directory, &IPlatformFile::CreateDirectory);
}

bool IPlatformFile::CreateDirectoryTreeOwnerOnly(const TCHAR* Directory)
{
	return CreateTree(*this, Directory, &IPlatformFile::CreateDirectoryOwnerOnly);
}

bool IPlatformFile::CopyFile(const TCHAR* To, const TCHAR* From)
{
	IFileHandle* Source = OpenRead(From);
	if (!Source)
	{
		return false;
	}
	IFileHandle* Destination = OpenWrite(To);
	bool bOk = Destination != nullptr;
	// Taken once, so data added to the source during the copy is left out.
	int64 Remaining = Source->Size();
	uint8 Buffer[64 * 1024];
	while (bOk && Remaining > 0)
	{
		// At most 64 KiB at a time: 150000 bytes go as 65536, 65536 and 18928.
		const int64 Chunk = Remaining < int64(sizeof(Buffer)) ? Remaining : int64(sizeof(Buffer));
		bOk = Source->Read(Buffer, Chunk) && Destination->Write(Buffer, Chunk);
		Remaining -= Chunk;
	}
	delete Source;
	// May be null if opening failed, which delete accepts. After a failed read or write, the
	// partial file stays on disk.
	delete Destination;
	return bOk;
}

bool IPlatformFile::CopyDirectoryTree(const TCHAR* DestinationDirectory, const TCHAR* Source, bool bOverwriteAllExisting)
{
	FString SourceDir(Source);
	FString DestinationDir(DestinationDirectory);
	// Without trailing slashes, the part cut from each path below begins with its own slash.
	FPaths::NormalizeDirectoryName(SourceDir);
	FPaths::NormalizeDirectoryName(DestinationDir);
	if (!DirectoryExists(*SourceDir) || !CreateDirectoryTree(*DestinationDir))
	{
		return false;
	}
	bool bOk = true;
	IterateDirectoryRecursively(*SourceDir, [&](const TCHAR* Path, bool bIsDirectory)
	{
		// With source "src" and destination "dst", "src/a/b.txt" leaves "/a/b.txt" and becomes
		// "dst/a/b.txt".
		const FString Target = DestinationDir + FString(Path).RightChop(SourceDir.Len());
		if (bIsDirectory)
		{
			// A folder is visited before its contents, so it exists when its files are copied. A
			// failure is remembered in bOk, but the copying goes on.
			bOk &= CreateDirectoryTree(*Target);
		}
		else if (bOverwriteAllExisting || !FileExists(*Target))
		{
			// A file kept because overwriting is off doesn't count as a failure.
			bOk &= CopyFile(*Target, Path);
		}
		return true;
	});
	return bOk;
}

void IPlatformFile::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	// Adds to FoundFiles without clearing it; a folder that can't be read adds nothing.
	IterateDirectory(Directory, [&](const TCHAR* Path, bool bIsDirectory)
	{
		if (!bIsDirectory && HasExtension(Path, FileExtension))
		{
			FoundFiles.Add(FString(Path));
		}
		return true;
	});
}

void IPlatformFile::FindFilesRecursively(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	// As in FindFiles, results are appended; here each folder's files come in the order of the
	// depth-first walk.
	IterateDirectoryRecursively(Directory, [&](const TCHAR* Path, bool bIsDirectory)
	{
		if (!bIsDirectory && HasExtension(Path, FileExtension))
		{
			FoundFiles.Add(FString(Path));
		}
		return true;
	});
}

FString IPlatformFile::ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename)
{
	return FPaths::ConvertRelativePathToFull(FString(Filename));
}

FString IPlatformFile::ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename)
{
	return FPaths::ConvertRelativePathToFull(FString(Filename));
}
