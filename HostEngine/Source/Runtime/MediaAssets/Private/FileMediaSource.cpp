/*
 * Derives both the URL and the existence check from one full path, resolved anew on each call.
 */
#include "FileMediaSource.h"

#include "Misc/Paths.h"

void UFileMediaSource::SetFilePath(const FString& Path)
{
	FilePath = Path;
	FPaths::NormalizeFilename(FilePath);
}

FString UFileMediaSource::GetFullPath() const
{
	if (FilePath.StartsWith(TEXT("./")))
	{
		// "./Movies/a.mp4" is cut to "Movies/a.mp4" and resolved under Content.
		return FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir(), FilePath.RightChop(2));
	}
	// An empty path stays empty, which GetUrl and Validate take as no file.
	return FilePath.IsEmpty() ? FString() : FPaths::ConvertRelativePathToFull(FilePath);
}

FString UFileMediaSource::GetUrl() const
{
	const FString FullPath = GetFullPath();
	return FullPath.IsEmpty() ? FString() : TEXT("file://") + FullPath;
}

bool UFileMediaSource::Validate() const
{
	const FString FullPath = GetFullPath();
	return !FullPath.IsEmpty() && FPaths::FileExists(FullPath);
}
