/*
 * Keeps downloaded images and PDFs in folders below the project's saved directory and remembers
 * which URL each file came from. A stored file may have a companion record, the same path plus
 * ".url", holding that URL. Writers call WriteFileOnCache, which removes the old record, and then
 * RecordSourceURL; until the second call the file exists but IsFileCachedForURL does not accept
 * it. File paths come from GetFullFileCachePath, which returns an empty string for a name it
 * refuses, and callers test for that.
 */
#include "QuorvaneCommon/Media/QuorvaneCachedFiles.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"

const FString UQuorvaneCachedFiles::RootCacheFolderName = TEXT("QuorvaneCache");

// Accepts a single path component only. Separators and colons are refused so that a name cannot
// point outside the cache folder: "plan.v2" passes, "a/b" and ".." do not.
bool UQuorvaneCachedFiles::IsSafeFileName(const FString& FileName)
{
	if (FileName.IsEmpty() || FileName == TEXT(".") || FileName == TEXT(".."))
	{
		return false;
	}
	for (const TCHAR Character : FileName)
	{
		const uint8 Byte = static_cast<uint8>(Character);
		if (Character == '/' || Character == '\\' || Character == ':' || Byte < 0x20 || Byte == 0x7F)
		{
			return false;
		}
	}
	return true;
}

bool UQuorvaneCachedFiles::CheckExistCacheFolder(EQrvCachedType CacheType, bool bCreateIfNotExist)
{
	return CheckCacheFolder(CacheType, bCreateIfNotExist);
}

// ECT_All satisfies both tests, so both subfolders are removed with all they contain, source
// records included. The root folder itself stays.
void UQuorvaneCachedFiles::CleanCache(EQrvCachedType CacheToClean)
{
	TArray<FString> Folders;
	if (CacheToClean == EQrvCachedType::ECT_Images || CacheToClean == EQrvCachedType::ECT_All)
	{
		Folders.Add(GetPathFromCacheType(EQrvCachedType::ECT_Images));
	}
	if (CacheToClean == EQrvCachedType::ECT_PDF || CacheToClean == EQrvCachedType::ECT_All)
	{
		Folders.Add(GetPathFromCacheType(EQrvCachedType::ECT_PDF));
	}
	for (const FString& Folder : Folders)
	{
		IFileManager::Get().DeleteDirectory(*Folder, true, true);
	}
}

// Keeps the last path part without its extension, so "docs/plan.pdf" becomes "plan". Folders are
// lost, which lets different URLs share one name; the source record tells them apart.
FString UQuorvaneCachedFiles::CleanFileNameFromURL(FString URL)
{
	return FPaths::GetBaseFilename(FPaths::GetCleanFilename(URL));
}

FString UQuorvaneCachedFiles::GetFullFileCachePath(FString FileName, EQrvFileType FileType)
{
	if (!IsSafeFileName(FileName))
	{
		return FString();
	}
	// SetExtension adds the extension or replaces what follows the last dot. For a PDF, "plan" and
	// "plan.v2" both end up as "plan.pdf".
	return FPaths::SetExtension(FPaths::Combine(GetPathFromFileType(FileType), FileName), GetExtensionFromFileType(FileType));
}

// Looks at the name only and says nothing about where the bytes came from; use IsFileCachedForURL
// when that matters.
bool UQuorvaneCachedFiles::IsFileCached(FString FileName, EQrvFileType FileType)
{
	if (!CheckCacheFolder(GetCacheTypeFromFileType(FileType), false))
	{
		return false;
	}
	const FString Path = GetFullFileCachePath(FileName, FileType);
	return !Path.IsEmpty() && IFileManager::Get().FileExists(*Path);
}

bool UQuorvaneCachedFiles::IsImageCached(FImageObjectData ImageInfo)
{
	return IsFileCached(ImageInfo.keycode, EQrvFileType::EFT_PNG);
}

bool UQuorvaneCachedFiles::IsPDFCached(FFilesPDFData PdfData)
{
	return IsFileCached(PdfData.keycode, EQrvFileType::EFT_PDF);
}

bool UQuorvaneCachedFiles::WriteFileOnCache(FString FileName, EQrvFileType FileType, TArray<uint8> Data)
{
	const FString Path = GetFullFileCachePath(FileName, FileType);
	if (Path.IsEmpty())
	{
		UE_LOG(LogTemp, Error, TEXT("Refused to cache a file under the unsafe name \"%s\""), *QuorvaneSDKLog::EscapeControlCharacters(FileName));
		return false;
	}
	// The old record must go first: it would vouch for the new bytes, which may come from another URL.
	const FString RecordPath = GetSourceRecordPath(FileName, FileType);
	if (IFileManager::Get().FileExists(*RecordPath) && !IFileManager::Get().Delete(*RecordPath, false, true, true))
	{
		UE_LOG(LogTemp, Error, TEXT("Couldn't replace the cached file \"%s\": its source record cannot be removed"), *QuorvaneSDKLog::EscapeControlCharacters(FileName));
		return false;
	}
	// If the write fails after this point, the file has no record, so a URL lookup treats whatever
	// is on disk as a miss.
	return WriteFileOnDisk(Path, GetCacheTypeFromFileType(FileType), Data);
}

bool UQuorvaneCachedFiles::IsFileCachedForURL(FString FileName, EQrvFileType FileType, FString URL)
{
	if (URL.IsEmpty() || !IsFileCached(FileName, FileType))
	{
		return false;
	}
	FString Recorded;
	// A record that is missing or cannot be read counts as a miss. Case matters because two URLs
	// that differ only in case can name different resources.
	return FFileHelper::LoadFileToString(Recorded, *GetSourceRecordPath(FileName, FileType)) && Recorded.Equals(URL, ESearchCase::CaseSensitive);
}

// Has to follow a successful WriteFileOnCache, since that call deletes the record and this one
// refuses to vouch for a file that is not there.
bool UQuorvaneCachedFiles::RecordSourceURL(FString FileName, EQrvFileType FileType, FString URL)
{
	if (URL.IsEmpty() || !IsFileCached(FileName, FileType))
	{
		return false;
	}
	if (!FFileHelper::SaveStringToFile(URL, *GetSourceRecordPath(FileName, FileType), FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		UE_LOG(LogTemp, Warning, TEXT("Couldn't record the source of the cached file \"%s\"; it will be downloaded again"), *QuorvaneSDKLog::EscapeControlCharacters(FileName));
		return false;
	}
	return true;
}

bool UQuorvaneCachedFiles::DeleteCachedFile(FString FileName, EQrvFileType FileType)
{
	const FString Path = GetFullFileCachePath(FileName, FileType);
	if (Path.IsEmpty())
	{
		return false;
	}
	IFileManager& FileManager = IFileManager::Get();
	const FString RecordPath = GetSourceRecordPath(FileName, FileType);
	// The record goes first, so an interrupted deletion leaves at worst a file without a record,
	// which is a miss.
	FileManager.Delete(*RecordPath, false, true, true);
	FileManager.Delete(*Path, false, true, true);
	// Success means both files are absent, whatever the two deletions returned. Deleting something
	// that was never cached is therefore a success.
	return !FileManager.FileExists(*RecordPath) && !FileManager.FileExists(*Path);
}

bool UQuorvaneCachedFiles::CheckCacheFolder(EQrvCachedType CacheType, bool bCreateIfNotExist)
{
	const FString Folder = GetPathFromCacheType(CacheType);
	if (IFileManager::Get().DirectoryExists(*Folder))
	{
		return true;
	}
	if (!bCreateIfNotExist)
	{
		return false;
	}
	// The second argument also creates missing parents, so the root cache folder needs no step of
	// its own.
	if (!IFileManager::Get().MakeDirectory(*Folder, true))
	{
		UE_LOG(LogTemp, Warning, TEXT("Couldn't create dir path for Cache (%s)"), *Folder);
		return false;
	}
	return true;
}

FString UQuorvaneCachedFiles::GetRootCachedPath()
{
	return FPaths::Combine(FPaths::ProjectSavedDir(), RootCacheFolderName);
}

// A type without a subfolder, such as ECT_All, gives the root folder.
FString UQuorvaneCachedFiles::GetPathFromCacheType(EQrvCachedType CacheType)
{
	switch (CacheType)
	{
	case EQrvCachedType::ECT_Images:
		return FPaths::Combine(GetRootCachedPath(), TEXT("Images"));
	case EQrvCachedType::ECT_PDF:
		return FPaths::Combine(GetRootCachedPath(), TEXT("PDF"));
	default:
		return GetRootCachedPath();
	}
}

FString UQuorvaneCachedFiles::GetPathFromFileType(EQrvFileType FileType)
{
	return GetPathFromCacheType(GetCacheTypeFromFileType(FileType));
}

FString UQuorvaneCachedFiles::GetExtensionFromFileType(EQrvFileType FileType)
{
	switch (FileType)
	{
	case EQrvFileType::EFT_PNG:
		return TEXT("png");
	case EQrvFileType::EFT_JPG:
		return TEXT("jpg");
	case EQrvFileType::EFT_PDF:
		return TEXT("pdf");
	default:
		return TEXT("None");
	}
}

FString UQuorvaneCachedFiles::GetExtensionFromCacheType(EQrvCachedType CacheType)
{
	switch (CacheType)
	{
	case EQrvCachedType::ECT_Images:
		return TEXT("png");
	case EQrvCachedType::ECT_PDF:
		return TEXT("pdf");
	default:
		return FString();
	}
}

// PNG and JPG share the Images folder; their extensions keep "a.png" and "a.jpg" apart.
EQrvCachedType UQuorvaneCachedFiles::GetCacheTypeFromFileType(EQrvFileType FileType)
{
	switch (FileType)
	{
	case EQrvFileType::EFT_PNG:
	case EQrvFileType::EFT_JPG:
		return EQrvCachedType::ECT_Images;
	case EQrvFileType::EFT_PDF:
		return EQrvCachedType::ECT_PDF;
	default:
		return EQrvCachedType::ECT_All;
	}
}

FString UQuorvaneCachedFiles::GetSourceRecordPath(const FString& FileName, EQrvFileType FileType)
{
	// Every cached file ends in its type's extension, so "<file>.url" can never be another cached file.
	const FString Path = GetFullFileCachePath(FileName, FileType);
	return Path.IsEmpty() ? FString() : Path + TEXT(".url");
}

// FileName is already the full path from GetFullFileCachePath; CacheType serves only to create the
// folder that path lies in.
bool UQuorvaneCachedFiles::WriteFileOnDisk(const FString& FileName, EQrvCachedType CacheType, const TArray<uint8>& Data)
{
	if (!CheckCacheFolder(CacheType, true))
	{
		UE_LOG(LogTemp, Error, TEXT("Couldn't write file into disk (%s)"), *QuorvaneSDKLog::EscapeControlCharacters(FileName));
		return false;
	}
	if (!FFileHelper::SaveArrayToFile(Data, *FileName))
	{
		// The file layer has logged why (permission, full disk, a name too long).
		UE_LOG(LogTemp, Error, TEXT("Couldn't write pdf file into disk (%s)"), *QuorvaneSDKLog::EscapeControlCharacters(FileName));
		return false;
	}
	return true;
}
