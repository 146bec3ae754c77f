#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/FileManager.h"
#include "Internationalization/Text.h"

/** Whole-file reads and writes. Writes that replace a file go to a temporary file beside it, then rename over it. */
struct CORE_API FFileHelper
{
	enum class EHashOptions { None = 0, EnableVerify = 1 << 0, ErrorMissingHash = 1 << 1 };

	enum class EEncodingOptions
	{
		/** Plain bytes when every character is ASCII, else UTF-16LE with a BOM, as the engine does. */
		AutoDetect,
		/** ASCII; other characters become '?'. */
		ForceAnsi,
		/** UTF-16LE with a BOM. */
		ForceUnicode,
		/** UTF-8 with a BOM. */
		ForceUTF8,
		ForceUTF8WithoutBOM,
	};

	/** Reads UTF-8 (BOM skipped) or UTF-16 with a BOM; false when the file can't be read. */
	static bool LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None, uint32 ReadFlags = 0);
	/** The file's lines without their terminators (\n, \r\n or \r); a final terminator adds no empty line. */
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);
	/** Text of a byte buffer, decoded as LoadFileToString does. */
	static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);

	/**
	 * Writes String with the encoding; FILEWRITE_Append adds to the end of the file (without a second BOM, and with
	 * AutoDetect in the encoding the file already has), and FILEWRITE_NoReplaceExisting fails when the file exists.
	 * Creates the file's folder. False plus a log line on failure, leaving any previous file untouched.
	 */
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect,
		IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);
	/** Each line followed by LINE_TERMINATOR. */
	static bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename,
		EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);
	static bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager = &IFileManager::Get(),
		uint32 WriteFlags = 0);

	/** Whether Filename could be saved: not empty, no characters the file system rejects. */
	static bool IsFilenameValidForSaving(const FString& Filename, FText& OutError);
};

namespace HostEngine
{
	/**
	 * Writes Size bytes to a temporary file in Filename's folder, then renames it over Filename, keeping the old file's
	 * permissions; creates the folder. bOwnerOnly is for personal data and credentials: the file, and any folder made for
	 * it, can be read by its owner only (see IPlatformFile::OpenWriteOwnerOnly). A symbolic link is written through to
	 * its target. On failure the old file is untouched, no temporary is left, a line is logged and
	 * FPlatformMisc::GetLastError() tells why.
	 */
	CORE_API bool WriteFileAtomically(const FString& Filename, const uint8* Data, int64 Size, bool bOwnerOnly = false);
}
