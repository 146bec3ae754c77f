/*
 * Lists the videos in the project's Content/Movies folder, each paired with a media source created
 * on the spot. A missing folder gives an empty list.
 */
#include "QuorvaneExperimental.h"

#include "Engine/Texture.h"
#include "FileMediaSource.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

TArray<FVideoResourceReader> UQuorvaneExperimental::GetListVideoResourcesOnMoviesFolder()
{
	TArray<FVideoResourceReader> Result;
	const FString MoviesDir = FPaths::Combine(FPaths::ProjectContentDir(), TEXT("Movies"));
	if (!FPlatformFileManager::Get().GetPlatformFile().DirectoryExists(*MoviesDir))
	{
		return Result;
	}
	TArray<FString> Files;
	// The search covers files directly in the folder, not subfolders, and returns bare names, so
	// the folder is joined on again below.
	IFileManager::Get().FindFiles(Files, *FPaths::Combine(MoviesDir, TEXT("*")), true, false);
	for (const FString& File : Files)
	{
		const FString FullPath = FPaths::Combine(MoviesDir, File);
		if (!FullPath.EndsWith(TEXT(".mp4"), ESearchCase::IgnoreCase) && !FullPath.EndsWith(TEXT(".avi"), ESearchCase::IgnoreCase) &&
			!FullPath.EndsWith(TEXT(".mov"), ESearchCase::IgnoreCase))
		{
			continue;
		}
		FString Folder;
		FString BaseName;
		FString Extension;
		FPaths::Split(FullPath, Folder, BaseName, Extension);
		// The transient package keeps these sources out of saved content; each call creates new
		// ones.
		UFileMediaSource* Source = NewObject<UFileMediaSource>(GetTransientPackage());
		Source->SetFilePath(FullPath);
		Result.Add(FVideoResourceReader(BaseName, Source, nullptr));
	}
	return Result;
}
