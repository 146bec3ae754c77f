#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneCommon/Media/QuorvaneCacheTypes.h"
#include "UObject/Object.h"
#include "QuorvaneCachedFiles.generated.h"

/**
 * The on-disk cache of CDN files under the project's Saved/QuorvaneCache folder. A file is cached under the
 * base name of its URL; names that are not a single plain path component are never read, written or indexed.
 * Several URLs can share a base name, so beside each file written for a URL lies a record of that URL
 * ("<file>.url"); a file serves a URL only when its record names exactly that URL.
 */
UCLASS()
class QUORVANESDK_API UQuorvaneCachedFiles : public UObject
{
	GENERATED_BODY()

public:
	/** Name of the cache root below the project's Saved folder. */
	static const FString RootCacheFolderName;

	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static bool CheckExistCacheFolder(EQrvCachedType CacheType, bool bCreateIfNotExist = true);

	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static void CleanCache(EQrvCachedType CacheToClean);

	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static FString CleanFileNameFromURL(FString URL);

	/** Empty when FileName is not a safe file name. */
	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static FString GetFullFileCachePath(FString FileName, EQrvFileType FileType);

	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static bool IsFileCached(FString FileName, EQrvFileType FileType);

	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static bool IsImageCached(FImageObjectData ImageInfo);

	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static bool IsPDFCached(FFilesPDFData PdfData);

	/** Replaces the file; it serves no URL until RecordSourceURL names one. */
	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static bool WriteFileOnCache(FString FileName, EQrvFileType FileType, TArray<uint8> Data);

	/** Whether the cached file exists and was stored for exactly this URL; a file without a record serves no URL. */
	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static bool IsFileCachedForURL(FString FileName, EQrvFileType FileType, FString URL);

	/** Records that the cached file holds the bytes of URL. False when there is no such file or the record cannot be written. */
	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static bool RecordSourceURL(FString FileName, EQrvFileType FileType, FString URL);

	/** Deletes the cached file and its record; true when neither is left. */
	UFUNCTION(BlueprintCallable, Category = "UQuorvaneCachedFiles")
	static bool DeleteCachedFile(FString FileName, EQrvFileType FileType);

	/** One path component only: not empty, not "." or "..", no separators, drive colons or control characters. */
	static bool IsSafeFileName(const FString& FileName);

protected:
	static bool CheckCacheFolder(EQrvCachedType CacheType, bool bCreateIfNotExist);
	static FString GetRootCachedPath();
	static FString GetPathFromCacheType(EQrvCachedType CacheType);
	static FString GetPathFromFileType(EQrvFileType FileType);
	static FString GetExtensionFromFileType(EQrvFileType FileType);
	static FString GetExtensionFromCacheType(EQrvCachedType CacheType);
	static EQrvCachedType GetCacheTypeFromFileType(EQrvFileType FileType);
	static bool WriteFileOnDisk(const FString& FileName, EQrvCachedType CacheType, const TArray<uint8>& Data);
	/** The path of the record that names the URL a cached file came from; empty for an unsafe name. */
	static FString GetSourceRecordPath(const FString& FileName, EQrvFileType FileType);
};
