/*
 * Simulates a disk that fills up, so that tests can see how code copes with failed saves. The
 * platform file passes its calls to the physical disk, but wraps each handle it opens for writing
 * in one whose Write stores half the data and reports failure. A scope object installs the
 * platform file and later puts the physical one back.
 */
#pragma once

#include "CoreMinimal.h"
#include "HAL/PlatformFileManager.h"

#include <cerrno>

namespace HostTest
{
	/**
	 * Forwards to the disk, but every write through a handle fails as on a full disk: half of it reaches the file and the
	 * error is "No space left on device". Install it with FScopedPlatformFile.
	 */
	class FFailingWritesFile final : public IPlatformFile
	{
	public:
		IPlatformFile& Disk = IPlatformFile::GetPlatformPhysical();

		class FFailingHandle final : public IFileHandle
		{
		public:
			explicit FFailingHandle(IFileHandle* InInner) : Inner(InInner) {}
			/* The wrapper owns the inner handle, so deleting the wrapper is what closes the real
			   file. */
			~FFailingHandle() override { delete Inner; }
			int64 Tell() override { return Inner->Tell(); }
			bool Seek(int64 Position) override { return Inner->Seek(Position); }
			bool SeekFromEnd(int64 Position) override { return Inner->SeekFromEnd(Position); }
			bool Read(uint8* Destination, int64 Count) override { return Inner->Read(Destination, Count); }
			bool Write(const uint8* Source, int64 Count) override
			{
				/* Integer division rounds down: a write of 9 bytes leaves 4 in the file, and a
				   write of 1 leaves none. The inner result is ignored because the call reports
				   failure either way. */
				Inner->Write(Source, Count / 2);
				/* Set after the inner write, which could otherwise overwrite errno with its own
				   value. */
				errno = ENOSPC;
				return false;
			}
			bool Flush(const bool bFullFlush) override { return Inner->Flush(bFullFlush); }
			bool Truncate(int64 NewSize) override { return Inner->Truncate(NewSize); }

		private:
			IFileHandle* Inner;
		};

		const TCHAR* GetName() const override { return TEXT("FailingWrites"); }
		bool FileExists(const TCHAR* F) override { return Disk.FileExists(F); }
		int64 FileSize(const TCHAR* F) override { return Disk.FileSize(F); }
		bool DeleteFile(const TCHAR* F) override { return Disk.DeleteFile(F); }
		bool IsReadOnly(const TCHAR* F) override { return Disk.IsReadOnly(F); }
		bool MoveFile(const TCHAR* To, const TCHAR* From) override { return Disk.MoveFile(To, From); }
		bool SetReadOnly(const TCHAR* F, bool bValue) override { return Disk.SetReadOnly(F, bValue); }
		FDateTime GetTimeStamp(const TCHAR* F) override { return Disk.GetTimeStamp(F); }
		void SetTimeStamp(const TCHAR* F, FDateTime Time) override { Disk.SetTimeStamp(F, Time); }
		FDateTime GetAccessTimeStamp(const TCHAR* F) override { return Disk.GetAccessTimeStamp(F); }
		FString GetFilenameOnDisk(const TCHAR* F) override { return Disk.GetFilenameOnDisk(F); }
		/* Returned unwrapped, so the simulated failure is limited to handles from the two
		   write-opening methods below. */
		IFileHandle* OpenRead(const TCHAR* F, bool bAllowWrite) override { return Disk.OpenRead(F, bAllowWrite); }
		IFileHandle* OpenWrite(const TCHAR* F, bool bAppend, bool bAllowRead) override
		{
			IFileHandle* Inner = Disk.OpenWrite(F, bAppend, bAllowRead);
			/* A failed open stays null instead of becoming a wrapper around null, so callers see a
			   real open error as usual. */
			return Inner ? new FFailingHandle(Inner) : nullptr;
		}
		/* Needs the same wrapping as OpenWrite; forwarded plainly, files opened this way would be
		   written in full. */
		IFileHandle* OpenWriteOwnerOnly(const TCHAR* F, bool bAppend, bool bAllowRead) override
		{
			IFileHandle* Inner = Disk.OpenWriteOwnerOnly(F, bAppend, bAllowRead);
			return Inner ? new FFailingHandle(Inner) : nullptr;
		}
		bool DirectoryExists(const TCHAR* D) override { return Disk.DirectoryExists(D); }
		bool CreateDirectory(const TCHAR* D) override { return Disk.CreateDirectory(D); }
		bool CreateDirectoryOwnerOnly(const TCHAR* D) override { return Disk.CreateDirectoryOwnerOnly(D); }
		bool DeleteDirectory(const TCHAR* D) override { return Disk.DeleteDirectory(D); }
		bool IterateDirectory(const TCHAR* D, FDirectoryVisitor& Visitor) override { return Disk.IterateDirectory(D, Visitor); }
		using IPlatformFile::IterateDirectory;
	};

	/** Puts File on top of the platform file stack for the scope; it must outlive the scope. */
	struct FScopedPlatformFile
	{
		explicit FScopedPlatformFile(IPlatformFile& File) { FPlatformFileManager::Get().SetPlatformFile(File); }
		/* Goes back to the physical disk, not to whatever was installed before the scope began. */
		~FScopedPlatformFile() { FPlatformFileManager::Get().SetPlatformFile(IPlatformFile::GetPlatformPhysical()); }
	};
}
