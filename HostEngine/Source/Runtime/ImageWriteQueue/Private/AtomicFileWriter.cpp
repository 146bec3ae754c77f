/*
 * Puts a finished byte buffer on disk in stages: the target's folder is created, the bytes go to a
 * uniquely named temporary file in that same folder, and a rename gives them the final name.
 * Sharing the folder keeps the rename within one file system, where it is a single step. A failure
 * after the temporary file exists removes it again.
 */
#include "AtomicFileWriter.h"
#include "ImageWriteQueueLog.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace HostEngine::Private
{
	namespace
	{
		// Shared by all writes in the process; atomic because ExportToDisk can write on its
		// calling thread while the queue's worker writes too.
		std::atomic<uint64> GTemporaryFileCounter{0};

		bool WriteAll(int Descriptor, const uint8* Data, int64 Size)
		{
			while (Size > 0)
			{
				// A call may take fewer bytes than asked, so the loop moves on by what was taken:
				// 4096 of 10000 leaves 5904 for the next call.
				const ssize_t Written = ::write(Descriptor, Data, static_cast<size_t>(Size));
				if (Written < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return false;
				}
				Data += Written;
				Size -= Written;
			}
			return true;
		}

		/** Renames without replacing an existing target; fails with EEXIST when there is one. */
		int RenameNoReplace(const char* From, const char* To)
		{
			if (::renameat2(AT_FDCWD, From, AT_FDCWD, To, RENAME_NOREPLACE) == 0)
			{
				return 0;
			}
			// Other errors, EEXIST among them, are final; these two lead to the fallback below.
			if (errno != EINVAL && errno != ENOSYS)
			{
				return -1;
			}
			// File systems without the flag: a hard link fails the same way on an existing target.
			if (::link(From, To) != 0)
			{
				return -1;
			}
			::unlink(From);
			return 0;
		}
	}

	bool WriteFileAtomically(const FString& Filename, const uint8* Data, int64 Size, bool bOverwrite)
	{
		const std::filesystem::path Target(*Filename);
		if (Filename.IsEmpty() || !Target.has_filename())
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot write an image to '%s': no file name"), *Filename);
			return false;
		}
		const std::filesystem::path Folder = Target.parent_path();
		std::error_code Error;
		if (!Folder.empty())
		{
			std::filesystem::create_directories(Folder, Error);
			if (Error)
			{
				UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot create the folder of '%s': %s"), *Filename, Error.message().c_str());
				return false;
			}
		}
		// An early exit that spares the writing; a target that appears later is still caught by
		// RenameNoReplace.
		if (!bOverwrite && std::filesystem::exists(Target, Error))
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("Image file '%s' already exists and may not be overwritten"), *Filename);
			return false;
		}

		std::string TemporaryName;
		int Descriptor = -1;
		for (int Attempt = 0; Attempt < 8 && Descriptor < 0; ++Attempt)
		{
			TemporaryName = (Folder / ("." + Target.filename().string() + "." + std::to_string(::getpid()) + "." +
				std::to_string(++GTemporaryFileCounter) + ".tmp")).string();
			// O_EXCL makes open fail on an existing name, so another file is never reused; the
			// counter gives the next attempt a new name.
			Descriptor = ::open(TemporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
			if (Descriptor < 0 && errno != EEXIST)
			{
				break;
			}
		}
		if (Descriptor < 0)
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot create a temporary file beside '%s': %s"), *Filename, std::strerror(errno));
			return false;
		}

		const bool bWritten = WriteAll(Descriptor, Data, Size);
		// Saved because close may change errno before the message is made.
		const int WriteErrno = errno;
		const bool bClosed = ::close(Descriptor) == 0;
		if (!bWritten || !bClosed)
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot write image file '%s': %s"), *Filename, std::strerror(bWritten ? errno : WriteErrno));
			::unlink(TemporaryName.c_str());
			return false;
		}

		const int Renamed = bOverwrite ? std::rename(TemporaryName.c_str(), Target.c_str()) : RenameNoReplace(TemporaryName.c_str(), Target.c_str());
		if (Renamed != 0)
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot move the written image to '%s': %s"), *Filename, std::strerror(errno));
			::unlink(TemporaryName.c_str());
			return false;
		}
		return true;
	}
}
