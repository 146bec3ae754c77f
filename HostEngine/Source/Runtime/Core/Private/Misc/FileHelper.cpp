/*
 * Loads and saves whole files as bytes or text, converting between file encodings and the UTF-8
 * held in strings. Saves are encoded first and then either appended in place or written to a
 * temporary file beside the target and renamed over it, so readers see the old content or the new.
 * Each temporary is locked while its save runs; a later successful save of the same file removes
 * those nobody holds. Failure paths keep errno across logging and cleanup so callers can still
 * read the cause.
 */
#include "Misc/FileHelper.h"

#include "HAL/PlatformFileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "TextEncoding.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	// Asked for on each use rather than cached, so a platform file changed in the manager takes
	// effect at once.
	IPlatformFile& LowLevel()
	{
		return FPlatformFileManager::Get().GetPlatformFile();
	}

	// Each byte of a non-ASCII character in UTF-8 is 0x80 or above, so testing bytes is enough.
	// The cast matters where char is signed; empty text counts as ASCII.
	bool IsAscii(const std::string& Text)
	{
		for (const char C : Text)
		{
			if (uint8(C) >= 0x80)
			{
				return false;
			}
		}
		return true;
	}

	// AutoDetect leaves pure ASCII as it is and turns the whole text into UTF-16 as soon as one
	// character is outside it. bWithBOM matters only to the UTF-16 and ForceUTF8 cases.
	std::string Encode(const FString& String, FFileHelper::EEncodingOptions Encoding, bool bWithBOM)
	{
		using namespace HostEngine::Private;
		const std::string& Text = String.ToStdString();
		switch (Encoding)
		{
		case FFileHelper::EEncodingOptions::AutoDetect: return IsAscii(Text) ? Text : Utf8ToUtf16(Text, false, bWithBOM);
		case FFileHelper::EEncodingOptions::ForceAnsi: return Utf8ToAscii(Text);
		case FFileHelper::EEncodingOptions::ForceUnicode: return Utf8ToUtf16(Text, false, bWithBOM);
		case FFileHelper::EEncodingOptions::ForceUTF8: return bWithBOM ? EncodeText(Text, ETextEncoding::UTF8WithBOM) : Text;
		case FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM:
		default: return Text;
		}
	}

	bool StartsWithUtf16Bom(const TCHAR* Filename)
	{
		std::unique_ptr<IFileHandle> Handle(LowLevel().OpenRead(Filename));
		uint8 Bom[2] = {};
		// FF FE is the little-endian mark. A file that can't be opened gives false, and the zeroed
		// buffer cannot match by accident.
		return Handle && Handle->Read(Bom, 2) && Bom[0] == 0xFF && Bom[1] == 0xFE;
	}

	/**
	 * Where a write of Filename lands: a symbolic link is followed to its target, as opening the file for writing
	 * would, so that replacing the file keeps the link. Empty for a loop of links.
	 */
	FString FollowLinks(const FString& Filename)
	{
		namespace fs = std::filesystem;
		constexpr int32 MaxLinks = 40;
		fs::path Path(*Filename);
		std::error_code Error;
		// A path that doesn't exist is not a link, so a new file keeps its name and a dangling
		// link leads to the target that will be created.
		for (int32 Hop = 0; fs::is_symlink(fs::symlink_status(Path, Error)); ++Hop)
		{
			const fs::path Target = fs::read_symlink(Path, Error);
			// Up to 40 links are followed; if the path is still a link after that, it is treated
			// as a loop.
			if (Error || Hop == MaxLinks)
			{
				return FString();
			}
			// A relative target is relative to the link's own folder: /a/link pointing to b/x.ini
			// leads to /a/b/x.ini.
			Path = Target.is_absolute() ? Target : Path.parent_path() / Target;
		}
		return FString(Path.string());
	}

	// Shared end of the text and byte saves. Refusals come first, before anything on disk is
	// touched; clearing the read-only state comes next, and only then is the append or replace
	// route chosen.
	bool WriteFileBytes(const TCHAR* Filename, const uint8* Data, int64 Size, uint32 WriteFlags)
	{
		const bool bSilent = (WriteFlags & FILEWRITE_Silent) != 0;
		if (!Filename || !*Filename)
		{
			UE_CLOG(!bSilent, LogPlatformFile, Warning, TEXT("Can't save a file without a name"));
			return false;
		}
		if ((WriteFlags & FILEWRITE_NoReplaceExisting) && LowLevel().FileExists(Filename))
		{
			UE_CLOG(!bSilent, LogPlatformFile, Warning, TEXT("Not saving %s: it already exists"), Filename);
			return false;
		}
		if (LowLevel().IsReadOnly(Filename))
		{
			if (!(WriteFlags & FILEWRITE_EvenIfReadOnly))
			{
				UE_CLOG(!bSilent, LogPlatformFile, Warning, TEXT("Not saving %s: the file is read-only"), Filename);
				// Set after the log call, which may itself change errno.
				errno = EACCES;
				return false;
			}
			LowLevel().SetReadOnly(Filename, false);
		}
		const bool bOwnerOnly = (WriteFlags & FILEWRITE_OwnerOnly) != 0;
		if (!(WriteFlags & FILEWRITE_Append))
		{
			// Replacing goes through a temporary file, while the append below works on the file in
			// place and has to undo a failure itself.
			return HostEngine::WriteFileAtomically(FString(Filename), Data, Size, bOwnerOnly);
		}
		const FString Directory = FPaths::GetPath(FString(Filename));
		const bool bAllowRead = (WriteFlags & FILEWRITE_AllowRead) != 0;
		std::unique_ptr<IFileHandle> Handle;
		if (bOwnerOnly)
		{
			LowLevel().CreateDirectoryTreeOwnerOnly(*Directory);
			Handle.reset(LowLevel().OpenWriteOwnerOnly(Filename, true, bAllowRead));
		}
		else
		{
			LowLevel().CreateDirectoryTree(*Directory);
			Handle.reset(LowLevel().OpenWrite(Filename, true, bAllowRead));
		}
		// Taken before writing, as the length to cut back to if only part of the data gets in.
		const int64 OriginalSize = Handle ? Handle->Size() : 0;
		if (!Handle || !Handle->Write(Data, Size) || !Handle->Flush())
		{
			// Saved first because Truncate and the logging may overwrite it.
			const int Error = errno;
			if (Handle)
			{
				Handle->Truncate(OriginalSize); // a failed append leaves the file as it was
			}
			UE_CLOG(!bSilent, LogPlatformFile, Warning, TEXT("Failed to append to %s: %s"), Filename, std::strerror(Error));
			errno = Error;
			return false;
		}
		return true;
	}
}

namespace
{
	/** ".<name>." of a save's temporary file, ".<name>.<32 hex digits>.tmp", beside the file it replaces. */
	FString TemporaryPrefix(const FString& Filename)
	{
		return TEXT(".") + FPaths::GetCleanFilename(Filename) + TEXT(".");
	}

	bool IsTemporaryOf(const std::string& Name, const std::string& Prefix)
	{
		constexpr size_t HexDigits = 32;
		// The length test comes first, so the suffix comparison can't start before the beginning
		// of a short name. For a.ini the prefix has 7 characters and a match exactly 7 + 32 + 4 =
		// 43.
		if (Name.size() != Prefix.size() + HexDigits + 4 || Name.compare(0, Prefix.size(), Prefix) != 0 || Name.compare(Name.size() - 4, 4, ".tmp") != 0)
		{
			return false;
		}
		for (size_t Index = Prefix.size(); Index < Prefix.size() + HexDigits; ++Index)
		{
			// isxdigit is undefined for negative values, hence the cast for bytes above 0x7F.
			if (!std::isxdigit(static_cast<unsigned char>(Name[Index])))
			{
				return false;
			}
		}
		return true;
	}

	/**
	 * Locks a temporary file for as long as its save writes it, so that a temporary nobody holds is known to be one a
	 * save left behind when it was stopped before its rename. The locked descriptor, or -1: with bOutGone when the file
	 * went before it was locked (taken for such a leftover in between), else where files cannot be locked (the save
	 * then goes on without).
	 */
	int LockTemporary(const FString& TempFilename, bool& bOutGone)
	{
		// A descriptor of its own, apart from the writing handle, so the lock outlasts closing
		// that handle. O_CLOEXEC keeps a program started meanwhile from inheriting the lock and
		// holding it on.
		const int Descriptor = ::open(*TempFilename, O_RDONLY | O_CLOEXEC);
		bOutGone = Descriptor < 0 && errno == ENOENT;
		if (Descriptor < 0)
		{
			return -1;
		}
		struct stat Info;
		// Waits if a cleanup holds the lock at this moment. That cleanup may have unlinked the
		// file before letting go, so a link count of 0 means the lock was won on a file that no
		// longer has a name.
		if (::flock(Descriptor, LOCK_EX) != 0 || ::fstat(Descriptor, &Info) != 0 || Info.st_nlink == 0)
		{
			// Asked again because flock may have failed first, leaving Info unfilled. A file that
			// still has its name is reported as not gone, and the save goes on unlocked.
			bOutGone = ::fstat(Descriptor, &Info) == 0 && Info.st_nlink == 0;
			::close(Descriptor);
			return -1;
		}
		return Descriptor;
	}

	/** Removes the temporaries of Filename that no save holds: each is a full copy an interrupted save left. */
	void RemoveStaleTemporaries(const FString& Filename)
	{
		const std::filesystem::path Folder = std::filesystem::path(*Filename).parent_path();
		const std::string Prefix = TemporaryPrefix(Filename).ToStdString();
		std::error_code Error;
		// A bare file name has an empty parent path, which can't be iterated, so the current
		// folder stands in. An error just ends the sweep, as the save has already succeeded.
		for (std::filesystem::directory_iterator It(Folder.empty() ? std::filesystem::path(".") : Folder, Error), End; !Error && It != End; It.increment(Error))
		{
			const std::string Name = It->path().filename().string();
			if (!IsTemporaryOf(Name, Prefix))
			{
				continue;
			}
			// O_NOFOLLOW refuses a symbolic link that merely has a temporary's name.
			const int Descriptor = ::open(It->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
			// Doesn't wait: a running save holds its lock, so this fails and its file stays. The
			// lock is kept through the unlink, so a save waiting in LockTemporary then sees the
			// link count drop to 0 and makes another temporary.
			if (Descriptor >= 0 && ::flock(Descriptor, LOCK_EX | LOCK_NB) == 0)
			{
				::unlink(It->path().c_str());
			}
			if (Descriptor >= 0)
			{
				::close(Descriptor);
			}
		}
	}
}

namespace HostEngine
{
	// Follows links, creates the folder, makes and locks a temporary, writes and flushes it,
	// copies the permissions, then renames. Until the rename the old file is untouched, so a
	// failure at any earlier step leaves it whole.
	bool WriteFileAtomically(const FString& LinkOrFilename, const uint8* Data, int64 Size, bool bOwnerOnly)
	{
		IPlatformFile& PlatformFile = LowLevel();
		const FString Filename = FollowLinks(LinkOrFilename);
		if (Filename.IsEmpty())
		{
			UE_LOG(LogPlatformFile, Warning, TEXT("Failed to save %s: %s"), *LinkOrFilename, std::strerror(ELOOP));
			errno = ELOOP;
			return false;
		}
		// The folder of the resolved file, not of the link: a rename can't cross file systems, so
		// the temporary has to sit beside its real target.
		const FString Directory = FPaths::GetPath(Filename);
		const bool bHaveDirectory = Directory.IsEmpty()
			|| (bOwnerOnly ? PlatformFile.CreateDirectoryTreeOwnerOnly(*Directory) : PlatformFile.CreateDirectoryTree(*Directory));
		if (!bHaveDirectory)
		{
			const int DirectoryError = errno;
			UE_LOG(LogPlatformFile, Warning, TEXT("Failed to save %s: can't create its folder (%s)"), *Filename, std::strerror(DirectoryError));
			errno = DirectoryError;
			return false;
		}
		FString TempFilename;
		std::unique_ptr<IFileHandle> Handle;
		int Lock = -1;
		bool bGone = true;
		// Between creating the temporary and locking it, another save's cleanup can take it for a
		// leftover. bGone starts true to enter the loop and stays true only when that happened,
		// which is worth a new name.
		for (int32 Attempt = 0; Attempt < 3 && bGone; ++Attempt)
		{
			TempFilename = FPaths::CreateTempFilename(Directory.IsEmpty() ? TEXT(".") : *Directory, *TemporaryPrefix(Filename), TEXT(".tmp"));
			Handle.reset(bOwnerOnly ? PlatformFile.OpenWriteOwnerOnly(*TempFilename) : PlatformFile.OpenWrite(*TempFilename));
			if (!Handle)
			{
				const int OpenError = errno;
				UE_LOG(LogPlatformFile, Warning, TEXT("Failed to save %s: can't create %s (%s)"), *Filename, *TempFilename, std::strerror(OpenError));
				errno = OpenError;
				return false;
			}
			Lock = LockTemporary(TempFilename, bGone);
		}
		if (bGone)
		{
			UE_LOG(LogPlatformFile, Warning, TEXT("Failed to save %s: its temporary file %s was removed while it was made"), *Filename, *TempFilename);
			errno = ENOENT;
			return false;
		}
		// Held until the temporary has replaced the file or is gone.
		const std::unique_ptr<int, void (*)(int*)> LockHolder(&Lock, [](int* Descriptor) {
			// -1 when the file could not be locked, in which case there is nothing to close.
			if (*Descriptor >= 0)
			{
				::close(*Descriptor);
			}
		});
		// Flushed before the rename, so the new name doesn't come to stand for data that has not
		// been written out.
		const bool bWritten = Handle->Write(Data, Size) && Handle->Flush(true);
		const int WriteError = errno;
		// Closed before the file is renamed or deleted; errno was saved above because closing may
		// change it.
		Handle.reset();
		if (!bWritten)
		{
			PlatformFile.DeleteFile(*TempFilename);
			UE_LOG(LogPlatformFile, Warning, TEXT("Failed to save %s: %s"), *Filename, std::strerror(WriteError));
			errno = WriteError;
			return false;
		}
		struct stat Existing;
		// The temporary is a new file with its own mode, so the replaced file's permissions are
		// carried over. With bOwnerOnly, 0644 is cut to 0600. If there is no old file, the mode
		// given at creation stays.
		if (::stat(*Filename, &Existing) == 0)
		{
			// An owner-only file never gains permissions from the file it replaces.
			::chmod(*TempFilename, Existing.st_mode & (bOwnerOnly ? mode_t(S_IRWXU) : mode_t(07777)));
		}
		// The destination comes first, the source second.
		if (!PlatformFile.MoveFile(*Filename, *TempFilename))
		{
			const int MoveError = errno;
			PlatformFile.DeleteFile(*TempFilename);
			UE_LOG(LogPlatformFile, Warning, TEXT("Failed to save %s: can't replace it (%s)"), *Filename, std::strerror(MoveError));
			errno = MoveError;
			return false;
		}
		// Only after success, when this save's own temporary no longer exists under its old name.
		RemoveStaleTemporaries(Filename);
		return true;
	}
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	std::string Text;
	// A null buffer is decoded as zero bytes, whatever Size says.
	HostEngine::Private::DecodeText(Buffer, Buffer ? Size : 0, Text);
	Result = FString(MoveTemp(Text));
}

// An empty file succeeds with an empty array. If the file can't be opened or is too large, Result
// keeps its old content; a failed read empties it.
bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	std::unique_ptr<IFileHandle> Handle(Filename ? LowLevel().OpenRead(Filename) : nullptr);
	if (!Handle)
	{
		UE_CLOG(!(Flags & FILEREAD_Silent), LogStreaming, Warning, TEXT("Failed to read file '%s' error."), Filename ? Filename : TEXT(""));
		return false;
	}
	const int64 Size = Handle->Size();
	// Array counts are int32, so the largest size accepted is 2147483647 bytes.
	if (Size < 0 || Size > 0x7fffffff)
	{
		UE_LOG(LogStreaming, Warning, TEXT("Failed to read file '%s': size %lld is out of range"), Filename, static_cast<long long>(Size));
		return false;
	}
	Result.SetNumUninitialized(int32(Size));
	if (Size > 0 && !Handle->Read(Result.GetData(), Size))
	{
		UE_LOG(LogStreaming, Warning, TEXT("Failed to read file '%s': %s"), Filename, std::strerror(errno));
		Result.Empty();
		return false;
	}
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	TArray<uint8> Bytes;
	// Failing to open the file is not logged here whatever the caller's flags; a bad size or a
	// failed read still is.
	if (!LoadFileToArray(Bytes, Filename, ReadFlags | FILEREAD_Silent))
	{
		return false;
	}
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

// Splits at "\n", "\r" or "\r\n". Blank lines are kept, but a terminator at the end of the file
// adds no empty last line: "a\r\n\r\nb\n" gives "a", "" and "b".
bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Result.Empty();
	const std::string_view View = Text.ToView();
	size_t Start = 0;
	while (Start < View.size())
	{
		size_t End = View.find_first_of("\r\n", Start);
		if (End == std::string_view::npos)
		{
			Result.Add(FString(View.substr(Start)));
			break;
		}
		Result.Add(FString(View.substr(Start, End - Start)));
		// Steps over both characters of "\r\n" at once; otherwise each such pair would yield an
		// extra empty line.
		Start = End + (View[End] == '\r' && End + 1 < View.size() && View[End + 1] == '\n' ? 2 : 1);
	}
	return true;
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager,
	uint32 WriteFlags)
{
	// Appending to a missing or empty file counts as starting a new one, so it may still get a
	// byte order mark. With content already there the mark is left out, as it would land in the
	// middle of the text.
	const bool bAppendingToExisting = (WriteFlags & FILEWRITE_Append) && Filename && LowLevel().FileSize(Filename) > 0;
	if (bAppendingToExisting && EncodingOptions == EEncodingOptions::AutoDetect)
	{
		// One file, one encoding: text chosen for itself would put UTF-16 after UTF-8 as soon as it left ASCII.
		EncodingOptions = StartsWithUtf16Bom(Filename) ? EEncodingOptions::ForceUnicode : EEncodingOptions::ForceUTF8WithoutBOM;
	}
	const std::string Bytes = Encode(String, EncodingOptions, !bAppendingToExisting);
	return WriteFileBytes(Filename, reinterpret_cast<const uint8*>(Bytes.data()), int64(Bytes.size()), WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions,
	IFileManager* FileManager, uint32 WriteFlags)
{
	FString Joined;
	for (const FString& Line : Lines)
	{
		// Each line gets a terminator, the last included, so LoadFileToStringArray returns the
		// same lines as long as none contains a line break. No lines give an empty file.
		Joined += Line;
		Joined += LINE_TERMINATOR;
	}
	return SaveStringToFile(Joined, Filename, EncodingOptions, FileManager, WriteFlags);
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	return WriteFileBytes(Filename, Array.GetData(), Array.Num(), WriteFlags);
}

// Judges the name alone and doesn't try to open or write the file. OutError is set only when the
// result is false.
bool FFileHelper::IsFilenameValidForSaving(const FString& Filename, FText& OutError)
{
	FString Reason;
	if (FPaths::GetCleanFilename(Filename).IsEmpty())
	{
		OutError = FText::FromString(TEXT("The file name is empty"));
		return false;
	}
	if (!FPaths::ValidatePath(Filename, &Reason))
	{
		OutError = FText::FromString(Reason);
		return false;
	}
	return true;
}
