/*
 * Pins down how paths are split, joined, collapsed and compared, and how the project folders
 * follow the project directory. Most checks work on text alone, many of them as tables of cases
 * whose trace names the failing row. The last test also touches the disk: it swaps the
 * process-wide project directory for a temporary one and checks that leaving the scope puts the
 * old one back.
 */
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/HostEnginePaths.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

TEST(Paths, SplitsFileNames)
{
	// The clean name is what follows the last slash of either kind, and its last dot separates
	// base from extension: archive.tar.gz gives archive.tar and gz. A dot in a folder name does
	// not count, a leading dot leaves the base empty, and a path ending in a slash has no file
	// name.
	struct FCase { const TCHAR* Path; const TCHAR* Clean; const TCHAR* Base; const TCHAR* Extension; const TCHAR* Folder; };
	const FCase Cases[] = {
		{TEXT("a/b/c.txt"), TEXT("c.txt"), TEXT("c"), TEXT("txt"), TEXT("a/b")},
		{TEXT("a/b.dir/c"), TEXT("c"), TEXT("c"), TEXT(""), TEXT("a/b.dir")},
		{TEXT("/x/archive.tar.gz"), TEXT("archive.tar.gz"), TEXT("archive.tar"), TEXT("gz"), TEXT("/x")},
		{TEXT(".gitignore"), TEXT(".gitignore"), TEXT(""), TEXT("gitignore"), TEXT("")},
		{TEXT("C:\\Dir\\File.ini"), TEXT("File.ini"), TEXT("File"), TEXT("ini"), TEXT("C:\\Dir")},
		{TEXT("dir/"), TEXT(""), TEXT(""), TEXT(""), TEXT("dir")},
		{TEXT(""), TEXT(""), TEXT(""), TEXT(""), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Path);
		EXPECT_EQ(FPaths::GetCleanFilename(Case.Path), FString(Case.Clean));
		EXPECT_EQ(FPaths::GetBaseFilename(Case.Path), FString(Case.Base));
		EXPECT_EQ(FPaths::GetExtension(Case.Path), FString(Case.Extension));
		EXPECT_EQ(FPaths::GetPath(Case.Path), FString(Case.Folder));
	}
	EXPECT_EQ(FPaths::GetExtension(TEXT("a/b.png"), true), FString(TEXT(".png")));
	// With false the folder is kept and only the last extension goes, so the dot in a.b stays.
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("a.b/c.d"), false), FString(TEXT("a.b/c")));
	// The leaf ignores a trailing slash, whereas GetCleanFilename returns an empty string for such
	// a path.
	EXPECT_EQ(FPaths::GetPathLeaf(TEXT("/a/b/")), FString(TEXT("b")));
}

TEST(Paths, ChangesExtensions)
{
	// The two calls differ only for a path without an extension: a/b stays as it is under
	// ChangeExtension but becomes a/b.json under SetExtension. The dot of the new extension is
	// optional, and an empty one removes the old extension together with its dot.
	struct FCase { const TCHAR* Path; const TCHAR* NewExtension; const TCHAR* Changed; const TCHAR* Set; };
	const FCase Cases[] = {
		{TEXT("a/b.txt"), TEXT("json"), TEXT("a/b.json"), TEXT("a/b.json")},
		{TEXT("a/b.txt"), TEXT(".json"), TEXT("a/b.json"), TEXT("a/b.json")},
		{TEXT("a/b"), TEXT("json"), TEXT("a/b"), TEXT("a/b.json")},
		{TEXT("a.d/b"), TEXT("json"), TEXT("a.d/b"), TEXT("a.d/b.json")},
		{TEXT("a/b.txt"), TEXT(""), TEXT("a/b"), TEXT("a/b")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.Path << " + " << Case.NewExtension);
		EXPECT_EQ(FPaths::ChangeExtension(Case.Path, Case.NewExtension), FString(Case.Changed));
		EXPECT_EQ(FPaths::SetExtension(Case.Path, Case.NewExtension), FString(Case.Set));
	}
}

TEST(Paths, CombineJoinsWithOneSlash)
{
	EXPECT_EQ(FPaths::Combine(TEXT("a"), TEXT("b")), FString(TEXT("a/b")));
	EXPECT_EQ(FPaths::Combine(TEXT("a/"), TEXT("b")), FString(TEXT("a/b")));
	EXPECT_EQ(FPaths::Combine(TEXT("a"), TEXT("/b")), FString(TEXT("a/b")));
	EXPECT_EQ(FPaths::Combine(TEXT("a/"), TEXT("/b")), FString(TEXT("a/b")));
	// Empty pieces are skipped and leave no slash at either end.
	EXPECT_EQ(FPaths::Combine(TEXT(""), TEXT("b"), TEXT("")), FString(TEXT("b")));
	EXPECT_EQ(FPaths::Combine(FString(TEXT("/root")), TEXT("Saved"), FString(TEXT("Logs/")), TEXT("x.log")),
		FString(TEXT("/root/Saved/Logs/x.log")));
}

TEST(Paths, CollapsesAndRelates)
{
	// A path that climbs above its start is refused and left untouched. In /a/../.. the first step
	// up removes a and the second has nothing to remove, so the original text remains, not a
	// half-collapsed one.
	struct FCollapse { const TCHAR* Path; bool bOk; const TCHAR* Result; };
	const FCollapse Collapses[] = {
		{TEXT("a/b/../c"), true, TEXT("a/c")},
		{TEXT("/a/./b/"), true, TEXT("/a/b/")},
		{TEXT("/a/b/c/../../d.txt"), true, TEXT("/a/d.txt")},
		{TEXT("../a"), false, TEXT("../a")},
		{TEXT("/a/../.."), false, TEXT("/a/../..")},
	};
	for (const FCollapse& Case : Collapses)
	{
		SCOPED_TRACE(Case.Path);
		FString Path(Case.Path);
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bOk);
		EXPECT_EQ(Path, FString(Case.Result));
	}

	// Whatever follows the last slash of RelativeTo is taken as a file name and dropped, so /a/d/
	// and /a/d/e.txt give the same result. Folders are compared with case, so B and b differ. From
	// /a/b/c/ to /x/y nothing is shared, which takes three steps up.
	struct FRelative { const TCHAR* Path; const TCHAR* RelativeTo; const TCHAR* Result; };
	const FRelative Relatives[] = {
		{TEXT("/a/b/c.txt"), TEXT("/a/d/"), TEXT("../b/c.txt")},
		{TEXT("/a/b/c.txt"), TEXT("/a/d/e.txt"), TEXT("../b/c.txt")},
		{TEXT("/a/b/c.txt"), TEXT("/a/b/"), TEXT("c.txt")},
		{TEXT("/a/B/c.txt"), TEXT("/a/b/"), TEXT("../B/c.txt")},
		{TEXT("/x/y"), TEXT("/a/b/c/"), TEXT("../../../x/y")},
	};
	for (const FRelative& Case : Relatives)
	{
		SCOPED_TRACE(testing::Message() << Case.Path << " from " << Case.RelativeTo);
		FString Path(Case.Path);
		EXPECT_TRUE(FPaths::MakePathRelativeTo(Path, Case.RelativeTo));
		EXPECT_EQ(Path, FString(Case.Result));
	}

	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base/dir"), TEXT("../x/./y")), FString(TEXT("/base/x/y")));
	// An absolute path ignores the base, and its double slash is merged.
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base"), TEXT("/abs//z")), FString(TEXT("/abs/z")));
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("rel")), FPaths::Combine(FPlatformProcess::GetCurrentWorkingDirectory(), TEXT("rel")));
	EXPECT_TRUE(FPaths::IsSamePath(TEXT("/a/b/"), TEXT("/a/./c/../b")));
	EXPECT_FALSE(FPaths::IsSamePath(TEXT("/a/b"), TEXT("/a/B")));
	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/a/b/c"), TEXT("/a/b/")));
	// Whole folder names are compared: /a/bc starts with the text /a/b but is not inside it.
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/a/bc"), TEXT("/a/b")));
	EXPECT_TRUE(FPaths::IsRelative(TEXT("a/b")));
	// An empty path counts as relative, while a drive letter, below, makes a path absolute.
	EXPECT_TRUE(FPaths::IsRelative(TEXT("")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("/a")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("C:/a")));

	FString Directory(TEXT("a\\b\\"));
	FPaths::NormalizeDirectoryName(Directory);
	EXPECT_EQ(Directory, FString(TEXT("a/b")));
}

TEST(Paths, ProjectFoldersFollowTheProjectDir)
{
	const FString Before = FPaths::ProjectDir();
	// Declared outside the scope so that the folder's removal can be checked afterwards.
	FString Dir;
	{
		HostEngine::FScopedTempProjectDir Project;
		Dir = Project.GetDir();
		// The folder names below are built by appending to Dir, which only works if it ends in a
		// slash.
		ASSERT_TRUE(Dir.EndsWith(TEXT("/")));
		EXPECT_TRUE(FPaths::DirectoryExists(Dir));
		EXPECT_EQ(FPaths::ProjectDir(), Dir);
		EXPECT_EQ(FPaths::ProjectConfigDir(), Dir + TEXT("Config/"));
		EXPECT_EQ(FPaths::ProjectContentDir(), Dir + TEXT("Content/"));
		EXPECT_EQ(FPaths::ProjectSavedDir(), Dir + TEXT("Saved/"));
		EXPECT_EQ(FPaths::ProjectLogDir(), Dir + TEXT("Saved/Logs/"));
		EXPECT_EQ(FPaths::ProjectPluginsDir(), Dir + TEXT("Plugins/"));
		EXPECT_EQ(FPaths::GeneratedConfigDir(), Dir + TEXT("Saved/Config/"));

		// The new directory is collapsed and given its final slash. The root is then its parent,
		// which is Dir.
		HostEngine::SetProjectDir(Dir + TEXT("Nested/../Other"));
		EXPECT_EQ(FPaths::ProjectDir(), Dir + TEXT("Other/"));
		EXPECT_EQ(FPaths::RootDir(), Dir);

		// This only picks an unused name; the file exists once something is saved to it.
		const FString Temp = FPaths::CreateTempFilename(*Dir, TEXT("pre-"), TEXT(".tmp"));
		EXPECT_TRUE(FPaths::GetCleanFilename(Temp).StartsWith(TEXT("pre-")));
		EXPECT_TRUE(Temp.EndsWith(TEXT(".tmp")));
		EXPECT_FALSE(FPaths::FileExists(Temp));
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *Temp));
		EXPECT_TRUE(FPaths::FileExists(Temp));
		EXPECT_FALSE(FPaths::DirectoryExists(Temp));
	}
	// Leaving the scope also undoes the SetProjectDir call made inside it, and the folder goes
	// together with the file written there.
	EXPECT_EQ(FPaths::ProjectDir(), Before);
	EXPECT_FALSE(FPaths::DirectoryExists(Dir));
}
