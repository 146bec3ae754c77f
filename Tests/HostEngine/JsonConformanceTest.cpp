// JSONTestSuite's parsing cases: y_ must parse, n_ must fail, i_ may go either way but must not crash.
#include "CoreMinimal.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	/** The folder of the suite's y_/n_/i_ files, or empty when the shared test data is absent. */
	std::filesystem::path FindParsingCases()
	{
#ifdef QV_SHARED_TESTDATA_DIR
		const std::filesystem::path Root = std::filesystem::path(QV_SHARED_TESTDATA_DIR) / "JSONTestSuite";
		// The error_code overloads report a folder that cannot be read through their result
		// instead of throwing, so absent data leads to a skip.
		std::error_code Error;
		if (!std::filesystem::is_directory(Root, Error))
		{
			return {};
		}
		// One known file identifies the suite's usual layout and spares the recursive search
		// below.
		if (std::filesystem::exists(Root / "test_parsing" / "y_structure_lonely_null.json", Error))
		{
			return Root / "test_parsing";
		}
		for (const std::filesystem::directory_entry& Entry : std::filesystem::recursive_directory_iterator(Root, Error))
		{
			// rfind with position 0 can match only at the start, so this is a prefix test. The
			// folder of the first y_ file found is taken.
			if (Entry.is_regular_file() && Entry.path().filename().string().rfind("y_", 0) == 0)
			{
				return Entry.path().parent_path();
			}
		}
#endif
		return {};
	}

	std::string ReadBytes(const std::filesystem::path& Path)
	{
		// Binary mode hands the bytes on unchanged, with no translation of line ends.
		std::ifstream Stream(Path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
	}
}

TEST(JsonConformance, JSONTestSuiteParsing)
{
	const std::filesystem::path Folder = FindParsingCases();
	if (Folder.empty())
	{
		GTEST_SKIP() << "JSONTestSuite not found under the shared test data";
	}
	std::vector<std::filesystem::path> Files;
	for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Folder))
	{
		if (Entry.is_regular_file() && Entry.path().extension() == ".json")
		{
			Files.push_back(Entry.path());
		}
	}
	// Directory order is unspecified; sorting makes runs and their failures come in the same
	// order.
	std::sort(Files.begin(), Files.end());
	int32 Accepted = 0;
	int32 Rejected = 0;
	for (const std::filesystem::path& File : Files)
	{
		const std::string Name = File.filename().string();
		SCOPED_TRACE(Name);
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(FString(ReadBytes(File)));
		TSharedPtr<FJsonValue> Value;
		const bool bParsed = FJsonSerializer::Deserialize(Reader, Value);
		if (Name.rfind("y_", 0) == 0)
		{
			EXPECT_TRUE(bParsed) << *Reader->GetErrorMessage();
			EXPECT_TRUE(Value.IsValid());
			++Accepted;
		}
		else if (Name.rfind("n_", 0) == 0)
		{
			EXPECT_FALSE(bParsed);
			// A refusal must also leave its reason in the reader.
			EXPECT_FALSE(Reader->GetErrorMessage().IsEmpty());
			++Rejected;
		}
		else
		{
			// Either outcome is allowed for the remaining files, but success and a valid value
			// must go together.
			EXPECT_EQ(bParsed, Value.IsValid());
		}
	}
	// A folder without y_ or n_ files would otherwise pass without having tested anything.
	EXPECT_GT(Accepted, 0);
	EXPECT_GT(Rejected, 0);
}
