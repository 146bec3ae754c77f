// The header tool as the build runs it: a Python program over header files.
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
	namespace fs = std::filesystem;

	// An exit code of -1 means that the tool did not end normally, for example because a signal
	// killed it. Output holds both standard output and standard error.
	struct FToolRun
	{
		int ExitCode = -1;
		std::string Output;
	};

	/** A scratch folder with headers in it, and the tool run over them. */
	class FHeaderToolTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The process id and test name keep tests that run in parallel out of each other's
			// folders; whatever an earlier run left under the same name is removed first.
			Dir = fs::temp_directory_path() / ("HeaderToolTest_" + std::to_string(::getpid()) + "_" +
				::testing::UnitTest::GetInstance()->current_test_info()->name());
			fs::remove_all(Dir);
			OutDir = Dir / "Out";
			fs::create_directories(OutDir);
		}
		void TearDown() override { fs::remove_all(Dir); }

		// Replaces a file that already exists and needs its folder to exist. The temporary stream
		// closes at the end of its statement, so the content is on disk before the tool starts.
		fs::path Write(const std::string& Name, const std::string& Content)
		{
			const fs::path Path = Dir / Name;
			std::ofstream(Path) << Content;
			return Path;
		}

		static std::string ToolPath()
		{
			return HOSTENGINE_HEADER_TOOL_PATH;
		}

		// Arguments go into the shell command as they are, so callers put quotes around their own
		// paths. Each run overwrites tool.log, so the output belongs to that run alone.
		FToolRun Run(const std::string& Arguments)
		{
			const fs::path Log = Dir / "tool.log";
			// The distribution's interpreter starts fastest; version-manager shims add seconds per run.
			const std::string Python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
			const std::string Command = Python + " '" + ToolPath() + "' --module TestModule --api TESTMODULE_API --out '" + OutDir.string() + "' " +
				Arguments + " > '" + Log.string() + "' 2>&1";
			FToolRun Result;
			const int Status = std::system(Command.c_str());
			// std::system returns a wait status, not the exit code, which has to be unpacked from
			// it first.
			Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
			std::ifstream In(Log);
			std::stringstream Buffer;
			Buffer << In.rdbuf();
			Result.Output = Buffer.str();
			return Result;
		}

		fs::path Dir;
		// Read anew by each Run, so a test can point the tool elsewhere by changing it beforehand.
		fs::path OutDir;
	};

	constexpr const char* Prologue = "#pragma once\n#include \"CoreMinimal.h\"\n#include \"Bad.generated.h\"\n";

	struct FMalformedCase
	{
		const char* Body;
		int32 Line;
		const char* Message;
	};
}

TEST_F(FHeaderToolTest, MalformedMarkersAreReportedWithFileAndLine)
{
	const FMalformedCase Cases[] = {
		{"UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tuint8 bFlag : 1;\n};\n", 9, "bitfield members are not supported"},
		{"UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY(EditAnywere)\n\tint32 Value;\n};\n", 8, "unknown UPROPERTY specifier 'EditAnywere'"},
		{"UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY(EditAnywhere\n\tint32 Value;\n};\n", 8, "unbalanced '('"},
		{"UCLASS()\nclass UBad : public UObject\n{\n\tUPROPERTY()\n\tint32 Value;\n};\n", 4, "UBad has no GENERATED_BODY()"},
		{"UCLASS()\nstatic int32 Value;\n", 5, "must be followed by a class or struct declaration"},
		{"UPROPERTY()\nint32 Loose;\n", 4, "UPROPERTY outside a UCLASS"},
		{"USTRUCT()\nstruct FBad\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tint32;\n};\n", 9, "could not find the member name"},
		{"UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tstatic int32 Shared;\n};\n", 9, "static members cannot be reflected"},
		{"UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUFUNCTION(BlueprintNativeEvent)\n\tvoid Act() {}\n};\n", 8, "events get their body from the generated code"},
		{"UINTERFACE()\nclass UBadInterface : public UInterface\n{\n\tGENERATED_BODY()\n};\n", 4, "has no native interface class 'IBadInterface'"},
		{"UENUM()\nstruct EBad {};\n", 5, "UENUM must be followed by an enum declaration"},
		{"UCLASS()\nclass Bad : public UObject\n{\n\tGENERATED_BODY()\n};\n", 4, "Bad must start with 'U' or 'A'"},
		{"UCLASS(Abstract, meta = DisplayName)\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n};\n", 4, "meta must be a list"},
	};
	for (const FMalformedCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Body);
		// The file name has to stay Bad.h, because the prologue includes Bad.generated.h and a
		// mismatch would be an error of its own.
		const fs::path Header = Write("Bad.h", std::string(Prologue) + Case.Body);
		const FToolRun Result = Run("'" + Header.string() + "'");
		EXPECT_NE(Result.ExitCode, 0);
		// Looks for the "path:line: error: " form in full, so a right message on a wrong line
		// still fails.
		EXPECT_NE(Result.Output.find(Header.string() + ":" + std::to_string(Case.Line) + ": error: "), std::string::npos) << Result.Output;
		EXPECT_NE(Result.Output.find(Case.Message), std::string::npos) << Result.Output;
	}
}

TEST_F(FHeaderToolTest, HeaderWithoutItsGeneratedIncludeIsAnError)
{
	const fs::path Header = Write("Missing.h", "#pragma once\n\nUSTRUCT()\nstruct FMissing\n{\n\tGENERATED_BODY()\n};\n");
	const FToolRun Result = Run("'" + Header.string() + "'");
	EXPECT_NE(Result.ExitCode, 0);
	EXPECT_NE(Result.Output.find(":3: error: missing #include \"Missing.generated.h\""), std::string::npos) << Result.Output;
}

TEST_F(FHeaderToolTest, MarkersInCommentsStringsAndDisabledCodeAreIgnored)
{
	// Each ignored marker would break the run if it were read: Nonsense is no known specifier, and
	// Hidden is a bitfield as well. The #else branch and the WITH_EDITORONLY_DATA block count as
	// live code, so their members must be reflected.
	const fs::path Header = Write("Quiet.h",
		"#pragma once\n#include \"Quiet.generated.h\"\n"
		"// UPROPERTY(Nonsense) in a comment\n"
		"/* UCLASS( in a block\n   comment */\n"
		"USTRUCT()\nstruct FQuiet\n{\n\tGENERATED_BODY()\n"
		"\tUPROPERTY()\n\tFString Text = \"UPROPERTY(; {\";\n"
		"#if 0\n\tUPROPERTY(Nonsense) int32 Hidden : 1;\n#else\n\tUPROPERTY()\n\tint32 Shown = 0;\n#endif\n"
		"#if WITH_EDITORONLY_DATA\n\tUPROPERTY()\n\tTMap<FString, TArray<int32>> EditorOnly{};\n#endif\n"
		"};\n");
	const FToolRun Result = Run("'" + Header.string() + "'");
	// Stops the test here on failure, as the generated file read next may then not exist.
	ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
	std::ifstream In(Dir / "Out" / "Quiet.gen.cpp");
	std::stringstream Generated;
	Generated << In.rdbuf();
	const std::string Code = Generated.str();
	EXPECT_NE(Code.find("\"Text\""), std::string::npos);
	EXPECT_NE(Code.find("\"Shown\""), std::string::npos);
	EXPECT_NE(Code.find("\"EditorOnly\""), std::string::npos);
	// Searched without quotes, unlike the names above, so even a passing mention of the disabled
	// member fails.
	EXPECT_EQ(Code.find("Hidden"), std::string::npos);
}

TEST_F(FHeaderToolTest, UnchangedOutputIsNotRewritten)
{
	const std::string Content = "#pragma once\n#include \"Stable.generated.h\"\nUENUM()\nenum class EStable : uint8 { A, B };\n";
	const fs::path Header = Write("Stable.h", Content);
	ASSERT_EQ(Run("'" + Header.string() + "'").ExitCode, 0);
	const fs::path GenCpp = Dir / "Out" / "Stable.gen.cpp";
	const fs::path GenH = Dir / "Out" / "Inc" / "Stable.generated.h";
	// Setting the times back an hour makes a rewrite visible even where the file system keeps
	// coarse timestamps.
	const auto Old = fs::file_time_type::clock::now() - std::chrono::hours(1);
	fs::last_write_time(GenCpp, Old);
	fs::last_write_time(GenH, Old);

	// The comment goes at the end so that no marker changes its line; the header differs, but the
	// generated text does not.
	Write("Stable.h", Content + "// a comment after the last marker changes nothing generated\n");
	ASSERT_EQ(Run("'" + Header.string() + "'").ExitCode, 0);
	EXPECT_EQ(fs::last_write_time(GenCpp), Old);
	EXPECT_EQ(fs::last_write_time(GenH), Old);

	// The new enumerator C has to reach the generated source, which shows that the check above did
	// not pass merely because the tool never writes twice.
	Write("Stable.h", "#pragma once\n#include \"Stable.generated.h\"\nUENUM()\nenum class EStable : uint8 { A, B, C };\n");
	ASSERT_EQ(Run("'" + Header.string() + "'").ExitCode, 0);
	EXPECT_NE(fs::last_write_time(GenCpp), Old);
}

TEST_F(FHeaderToolTest, NewMarkersAskTheBuildToReconfigure)
{
	const fs::path Header = Write("Fresh.h", "#pragma once\n#include \"Fresh.generated.h\"\nUENUM()\nenum class EFresh : uint8 { A };\n");
	// A leading minus lists the header as one without markers. The file does contain UENUM(), so
	// the manifest is out of date.
	Write("Manifest.txt", "-" + Header.string() + "\n");
	const fs::path Stamp = Dir / "Reconfigure.stamp";
	const FToolRun Result = Run("--manifest '" + (Dir / "Manifest.txt").string() + "' --stamp '" + Stamp.string() + "'");
	// The run fails on purpose to stop the build, but it still leaves the stamp and the generated
	// source behind.
	EXPECT_NE(Result.ExitCode, 0);
	EXPECT_NE(Result.Output.find("reflection markers appeared"), std::string::npos) << Result.Output;
	EXPECT_TRUE(fs::exists(Stamp));
	EXPECT_TRUE(fs::exists(Dir / "Out" / "Fresh.gen.cpp"));
}

TEST_F(FHeaderToolTest, HeadersOfOneNameInTwoModulesAreNamedTogether)
{
	// The build keeps every module's generated folder side by side, each with the list of its headers.
	fs::create_directories(Dir / "A");
	fs::create_directories(Dir / "B");
	const std::string Body = "#pragma once\n#include \"Shared.generated.h\"\nUENUM()\nenum class EShared : uint8 { A };\n";
	const fs::path Theirs = Write("A/Shared.h", Body);
	const fs::path Ours = Write("B/Shared.h", Body);
	const fs::path Stale = Write("A/Stale.h", "#pragma once\n");
	fs::create_directories(Dir / "Reflection" / "OtherModule");
	// A plus marks a header with reflection markers and a minus one without, so only Shared.h can
	// clash with this module.
	std::ofstream(Dir / "Reflection" / "OtherModule" / "Headers.txt") << "+" << Theirs.string() << "\n-" << Stale.string() << "\n";
	// Puts this module's output beside OtherModule's, where the tool finds the other header list.
	// It must be set before Run, which passes it on.
	OutDir = Dir / "Reflection" / "TestModule";

	const FToolRun Result = Run("'" + Ours.string() + "'");
	EXPECT_NE(Result.ExitCode, 0);
	EXPECT_NE(Result.Output.find(Ours.string() + ":1: error: reflected header Shared.h of module TestModule has the name of " + Theirs.string() +
		" of module OtherModule"), std::string::npos) << Result.Output;

	// Shares its file name with the other module's minus entry, which must not count as a clash.
	const fs::path Unrelated = Write("B/Stale.h", "#pragma once\n#include \"Stale.generated.h\"\nUENUM()\nenum class EStale : uint8 { A };\n");
	EXPECT_EQ(Run("'" + Unrelated.string() + "'").ExitCode, 0) << "a header of the other module without markers is not in the way";
}
