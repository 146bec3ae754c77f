/*
 * Tests a file cache on disk below the project's saved folder, with images and PDFs in subfolders
 * of their own. A URL yields a base name, and the name and file type together yield the path that
 * writes and lookups use; a name that could lead elsewhere gets an empty path and is refused. A
 * small record beside a cached file holds the URL its bytes came from, and a lookup by URL
 * succeeds only if that record matches. The tests work on real files, and several expect the cache
 * to be empty when they begin.
 */
#include "HAL/FileManager.h"
#include "MediaTestUtils.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/Media/QuorvaneCachedFiles.h"
#include "SDKTestFixture.h"

using namespace QuorvaneMediaTest;

class FQuorvaneCachedFilesTest : public FSDKEngineFixture
{
protected:
	// Built here from the engine's saved folder and not asked of the cache class, so a cache that
	// moved would fail the path checks.
	FString CacheRoot() const { return FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("QuorvaneCache")); }
	bool Exists(const FString& Path) const { return IFileManager::Get().FileExists(*Path); }
	bool FolderExists(const FString& Path) const { return IFileManager::Get().DirectoryExists(*Path); }
	// The length comes from strlen, so the terminating zero is not part of the data.
	static TArray<uint8> Bytes(const char* Text) { return TArray<uint8>(reinterpret_cast<const uint8*>(Text), static_cast<int32>(std::strlen(Text))); }
};

struct FCacheNameCase
{
	const TCHAR* URL;
	EQrvFileType Type;
	const TCHAR* ExpectedName;
	const TCHAR* ExpectedRelativePath;
};

TEST_F(FQuorvaneCachedFilesTest, UrlsNameTheirCachedFileByBaseNameAndType)
{
	// The extension follows the requested type, not the URL: photo.jpeg asked for as PNG lands in
	// Images/photo.png. Building the path replaces what follows the last dot of the name, so
	// abc.def as JPG becomes Images/abc.jpg. The cast value 9 gets no subfolder and the extension
	// None.
	const FCacheNameCase Cases[] = {
		{TEXT("https://cdn.example.com/images/abc123.jpg"), EQrvFileType::EFT_JPG, TEXT("abc123"), TEXT("Images/abc123.jpg")},
		{TEXT("https://cdn.example.com/images/abc.def.jpg"), EQrvFileType::EFT_JPG, TEXT("abc.def"), TEXT("Images/abc.jpg")},
		{TEXT("https://cdn.example.com/images/photo.jpeg"), EQrvFileType::EFT_PNG, TEXT("photo"), TEXT("Images/photo.png")},
		{TEXT("https://cdn.example.com/files/brochure.pdf"), EQrvFileType::EFT_PDF, TEXT("brochure"), TEXT("PDF/brochure.pdf")},
		{TEXT("https://cdn.example.com/files/plan"), static_cast<EQrvFileType>(9), TEXT("plan"), TEXT("plan.None")},
	};
	for (const FCacheNameCase& Case : Cases)
	{
		SCOPED_TRACE(Case.URL);
		const FString Name = UQuorvaneCachedFiles::CleanFileNameFromURL(Case.URL);
		EXPECT_EQ(Name, FString(Case.ExpectedName));
		const FString Expected = FPaths::Combine(CacheRoot(), Case.ExpectedRelativePath);
		EXPECT_EQ(UQuorvaneCachedFiles::GetFullFileCachePath(Name, Case.Type), Expected);

		// Each row must lead to a file that no earlier row wrote, or this check fails. A new row
		// therefore needs a path of its own.
		EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCached(Name, Case.Type));
		ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(Name, Case.Type, Bytes("bytes")));
		EXPECT_TRUE(Exists(Expected));
		EXPECT_TRUE(UQuorvaneCachedFiles::IsFileCached(Name, Case.Type));
	}
}

TEST_F(FQuorvaneCachedFilesTest, UnsafeNamesAreNeverReadWrittenOrLocated)
{
	// A decoy beside the cache root that a traversing name would find or overwrite.
	const FString Decoy = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("x.png"));
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/x.png"), TEXT("decoy")));
	// The Images folder is made before the snapshot, so a later difference can come only from the
	// refused names and not from the folder itself.
	ASSERT_TRUE(UQuorvaneCachedFiles::CheckExistCacheFolder(EQrvCachedType::ECT_Images, true));
	const std::filesystem::path Project(GetProjectDir().ToStdString());
	const std::set<std::string> Before = SnapshotTree(Project);

	// Covers the empty name, dot names, both kinds of slash, a drive-style colon, a newline and an
	// absolute path. Joined to the Images folder, "../x" would end up as x.png in the cache root,
	// which the snapshot would show as a new entry.
	const TCHAR* Names[] = {TEXT(""), TEXT("."), TEXT(".."), TEXT("../x"), TEXT("a/b"), TEXT("a\\b"), TEXT("C:x"), TEXT("a\nb"), TEXT("/tmp/x")};
	for (const TCHAR* Name : Names)
	{
		// Escaped because one of the names contains a newline, which would split the trace
		// message.
		SCOPED_TRACE(*FString(Name).ReplaceCharWithEscapedChar());
		EXPECT_FALSE(UQuorvaneCachedFiles::IsSafeFileName(Name));
		EXPECT_TRUE(UQuorvaneCachedFiles::GetFullFileCachePath(Name, EQrvFileType::EFT_PNG).IsEmpty());
		EXPECT_FALSE(UQuorvaneCachedFiles::WriteFileOnCache(Name, EQrvFileType::EFT_PNG, Bytes("payload")));
		EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCached(Name, EQrvFileType::EFT_PNG));
	}

	// The snapshot compares paths only. An overwritten decoy would pass it, so the decoy's
	// contents are compared separately.
	EXPECT_EQ(SnapshotTree(Project), Before);
	EXPECT_EQ(ReadProjectFile(TEXT("Saved/x.png")), FString(TEXT("decoy")));
	EXPECT_TRUE(Exists(Decoy));
}

TEST_F(FQuorvaneCachedFilesTest, FoldersAreCreatedOnlyWhenAskedAndCleanedWithoutTheRoot)
{
	const FString Images = FPaths::Combine(CacheRoot(), TEXT("Images"));
	const FString Pdf = FPaths::Combine(CacheRoot(), TEXT("PDF"));

	// Without the create flag the check must leave the disk alone, so not even the cache root may
	// appear.
	EXPECT_FALSE(UQuorvaneCachedFiles::CheckExistCacheFolder(EQrvCachedType::ECT_PDF, false));
	EXPECT_FALSE(FolderExists(CacheRoot()));
	EXPECT_TRUE(UQuorvaneCachedFiles::CheckExistCacheFolder(EQrvCachedType::ECT_PDF, true));
	EXPECT_TRUE(FolderExists(Pdf));

	// A file placed by hand is not seen while its area's folder is missing.
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/QuorvaneCache/Images.png"), TEXT("x")));
	EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCached(TEXT("anything"), EQrvFileType::EFT_PNG));

	// Only the PDF folder was created above, so this write has to create Images itself.
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("a"), EQrvFileType::EFT_PNG, Bytes("png")));
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("b"), EQrvFileType::EFT_PDF, Bytes("pdf")));

	UQuorvaneCachedFiles::CleanCache(EQrvCachedType::ECT_Images);
	EXPECT_FALSE(FolderExists(Images));
	EXPECT_TRUE(UQuorvaneCachedFiles::IsFileCached(TEXT("b"), EQrvFileType::EFT_PDF));

	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("a"), EQrvFileType::EFT_PNG, Bytes("png")));
	UQuorvaneCachedFiles::CleanCache(EQrvCachedType::ECT_All);
	EXPECT_FALSE(FolderExists(Images));
	EXPECT_FALSE(FolderExists(Pdf));
	EXPECT_TRUE(FolderExists(CacheRoot()));
	// Cleaning everything removes the two area folders but keeps the root and loose files in it,
	// such as Images.png.
	EXPECT_TRUE(Exists(FPaths::Combine(CacheRoot(), TEXT("Images.png"))));

	// Cleaning what is already gone reports nothing and changes nothing.
	UQuorvaneCachedFiles::CleanCache(EQrvCachedType::ECT_All);
	EXPECT_TRUE(FolderExists(CacheRoot()));
}

TEST_F(FQuorvaneCachedFilesTest, RewritingAFileReplacesItsContents)
{
	// The first text is the longer one, so a write that failed to truncate would leave its tail
	// after "second".
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("doc"), EQrvFileType::EFT_PDF, Bytes("first version, longer")));
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("doc"), EQrvFileType::EFT_PDF, Bytes("second")));
	EXPECT_EQ(ReadProjectFile(TEXT("Saved/QuorvaneCache/PDF/doc.pdf")), FString(TEXT("second")));
}

TEST_F(FQuorvaneCachedFilesTest, RecordLookupsUseTheKeycodeNotTheUrl)
{
	FImageObjectData Image;
	Image.keycode = TEXT("IMG-1");
	Image.url = TEXT("https://cdn.example.com/images/kitchen.png");
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(UQuorvaneCachedFiles::CleanFileNameFromURL(Image.url), EQrvFileType::EFT_PNG, Bytes("png")));
	// The URL gave the name "kitchen", so the file on disk is kitchen.png. The record lookup
	// searches for IMG-1 and finds nothing until a file is written under that keycode.
	EXPECT_FALSE(UQuorvaneCachedFiles::IsImageCached(Image));
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(Image.keycode, EQrvFileType::EFT_PNG, Bytes("png")));
	EXPECT_TRUE(UQuorvaneCachedFiles::IsImageCached(Image));

	FFilesPDFData Pdf;
	Pdf.keycode = TEXT("../escape");
	// A keycode is checked like any other file name, so one with a slash counts as not cached.
	EXPECT_FALSE(UQuorvaneCachedFiles::IsPDFCached(Pdf));
}

TEST_F(FQuorvaneCachedFilesTest, AFileServesOnlyTheUrlItsRecordNames)
{
	const FString Url = TEXT("https://cdn.example.com/images/v1/plan.png");
	EXPECT_FALSE(UQuorvaneCachedFiles::RecordSourceURL(TEXT("plan"), EQrvFileType::EFT_PNG, Url)) << "no file to vouch for";

	// Written without a record (as every file of an older cache is), it serves no URL at all.
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("plan"), EQrvFileType::EFT_PNG, Bytes("first")));
	EXPECT_TRUE(UQuorvaneCachedFiles::IsFileCached(TEXT("plan"), EQrvFileType::EFT_PNG));
	EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCachedForURL(TEXT("plan"), EQrvFileType::EFT_PNG, Url));

	ASSERT_TRUE(UQuorvaneCachedFiles::RecordSourceURL(TEXT("plan"), EQrvFileType::EFT_PNG, Url));
	// The record's name is the full cached file name plus ".url", extension included, so plan.png
	// and plan.jpg would have separate records.
	EXPECT_EQ(ReadProjectFile(TEXT("Saved/QuorvaneCache/Images/plan.png.url")), Url);
	// Near misses: another folder, another letter case, an added query and no URL at all. The
	// first two share the base name "plan", so the name alone cannot tell them apart. FString's ==
	// ignores case, so the V1 row passes only if the cache compares with case.
	const TCHAR* OtherUrls[] = {
		TEXT("https://cdn.example.com/images/v2/plan.png"),
		TEXT("https://cdn.example.com/images/V1/plan.png"),
		TEXT("https://cdn.example.com/images/v1/plan.png?x"),
		TEXT(""),
	};
	for (const TCHAR* Other : OtherUrls)
	{
		SCOPED_TRACE(Other);
		EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCachedForURL(TEXT("plan"), EQrvFileType::EFT_PNG, Other));
	}
	EXPECT_TRUE(UQuorvaneCachedFiles::IsFileCachedForURL(TEXT("plan"), EQrvFileType::EFT_PNG, Url));
	EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCachedForURL(TEXT("plan"), EQrvFileType::EFT_JPG, Url)) << "another type is another file";

	// New bytes drop the old record: they may be another URL's.
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("plan"), EQrvFileType::EFT_PNG, Bytes("second")));
	EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCachedForURL(TEXT("plan"), EQrvFileType::EFT_PNG, Url));

	// The rewrite above dropped the record, so it is made again to give the deletion both files to
	// remove.
	ASSERT_TRUE(UQuorvaneCachedFiles::RecordSourceURL(TEXT("plan"), EQrvFileType::EFT_PNG, Url));
	EXPECT_TRUE(UQuorvaneCachedFiles::DeleteCachedFile(TEXT("plan"), EQrvFileType::EFT_PNG));
	EXPECT_FALSE(Exists(FPaths::Combine(CacheRoot(), TEXT("Images/plan.png"))));
	EXPECT_FALSE(Exists(FPaths::Combine(CacheRoot(), TEXT("Images/plan.png.url"))));
	EXPECT_FALSE(UQuorvaneCachedFiles::DeleteCachedFile(TEXT("../plan"), EQrvFileType::EFT_PNG));
}
