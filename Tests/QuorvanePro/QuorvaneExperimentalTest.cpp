// The Movies listing over a temporary project's content folder.
#include "FileMediaSource.h"
#include "QuorvaneExperimental.h"
#include "QuorvaneProTestFixture.h"

#include <filesystem>

namespace
{
	class FQuorvaneExperimentalTest : public FQuorvaneProFixture
	{
	};
}

TEST_F(FQuorvaneExperimentalTest, TheMoviesFolderListsItsVideoFilesOnly)
{
	// Asked before the loop below writes anything, since writing the first case creates the Movies
	// folder. An absent folder must give an empty list.
	EXPECT_TRUE(UQuorvaneExperimental::GetListVideoResourcesOnMoviesFolder().IsEmpty()) << "no Movies folder";

	struct FCase
	{
		const TCHAR* File;
		const TCHAR* ExpectedName; // null: not listed
	};
	// The extension is matched without regard to case, and only the last one is cut off, so
	// "tour.v2.mov" becomes "tour.v2". A bare "mp4" has no extension, and a file in a subfolder is
	// not picked up.
	const FCase Cases[] = {
		{TEXT("Intro.MP4"), TEXT("Intro")},
		{TEXT("tour.v2.mov"), TEXT("tour.v2")},
		{TEXT("drone.avi"), TEXT("drone")},
		{TEXT("trailer.mkv"), nullptr},
		{TEXT("notes.txt"), nullptr},
		{TEXT("mp4"), nullptr},
		{TEXT("Sub/inside.mov"), nullptr},
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(WriteProjectFile(FString(TEXT("Content/Movies/")) + Case.File, TEXT("video")));
	}
	const TArray<FVideoResourceReader> Videos = UQuorvaneExperimental::GetListVideoResourcesOnMoviesFolder();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.File);
		// ExpectedName is tested first because a null one must not reach FString; such a case then
		// finds nothing. A wrongly listed file therefore shows up only in the final count of
		// three.
		const FVideoResourceReader* Found = Videos.FindByPredicate(
			[&Case](const FVideoResourceReader& Video) { return Case.ExpectedName && Video.VideoName == FString(Case.ExpectedName); });
		EXPECT_EQ(Found != nullptr, Case.ExpectedName != nullptr);
		if (Found)
		{
			ASSERT_NE(Found->SourceVideo, nullptr);
			EXPECT_EQ(Found->SourceVideo->GetFullPath(), GetProjectDir() / TEXT("Content/Movies") / Case.File);
			EXPECT_EQ(Found->Thumbnail, nullptr);
			EXPECT_EQ(Found->SourceVideo->GetOuter(), GetTransientPackage());
		}
	}
	EXPECT_EQ(Videos.Num(), 3);
}
