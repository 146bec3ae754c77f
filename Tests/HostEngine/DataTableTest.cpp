// Data tables and fonts from content: rows by name in their order, typed lookups with the engine's warnings, the
// row-structure tag the asset registry gives, and a font's typeface names.
#include "DataTableTestTypes.h"
#include "EngineFixture.h"
#include "TestPrinters.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Modules/ModuleManager.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/DataTable.h"
#include "Engine/Font.h"
#include "Logging/HostEngineLog.h"

namespace
{
	class FDataTableTest : public FEngineFixture
	{
	protected:
		void PrepareProject() override
		{
			// The rows cover three cases: the first leaves out Weight and so shows the default,
			// the second sets Weight but leaves out Search, and the third has no Name and must be
			// dropped with a message.
			WriteContentPackage(TEXT("Data/DT_Icons"), TEXT(R"({
				"Class": "/Script/Engine.DataTable",
				"Properties": { "RowStruct": "/Script/HostEngineTests.DataTableTestRow" },
				"Rows": [
					{ "Name": "thumbs-up", "Label": "Thumbs up", "Search": [ "like", "approve" ] },
					{ "Name": "house", "Label": "House", "Weight": 3 },
					{ "Label": "no name" }
				]
			})"));
			// Here the rows are an object keyed by name, and the class is given by its short name.
			// "b" stands before "a" so that a loader that sorted the names would be noticed.
			WriteContentPackage(TEXT("Data/DT_ByName"), TEXT(R"({
				"Class": "DataTable",
				"Properties": { "RowStruct": "/Script/HostEngineTests.DataTableOtherRow" },
				"Rows": { "b": { "Value": 2 }, "a": { "Value": 1 } }
			})"));
			WriteContentPackage(TEXT("Fonts/F_Sans"), TEXT(R"({
				"Class": "/Script/Engine.Font",
				"Properties": { "CompositeFont": { "DefaultTypeface": { "Fonts": [
					{ "Name": "Regular", "Font": { "FontFilename": "Sans-Regular.ttf" } },
					{ "Name": "Bold", "Font": { "FontFilename": "Sans-Bold.ttf" } }
				] } } }
			})"));
		}

		// The path names both package and object, so no outer is needed. Loading can log messages
		// about the rows, which matters to tests that capture the log.
		UDataTable* Icons() { return LoadObject<UDataTable>(nullptr, TEXT("/Game/Data/DT_Icons.DT_Icons")); }
	};
}

TEST_F(FDataTableTest, RowsFromContentKeepTheirNamesOrderAndValues)
{
	// Started before the table is loaded, because the message about the nameless row is logged
	// during loading.
	FLogCapture Capture;
	UDataTable* Table = Icons();
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->GetRowStruct(), FDataTableTestRow::StaticStruct());
	EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{TEXT("thumbs-up"), TEXT("house")}));
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("Rows[2]: a row must be an object with its Name; left out"))) << "the nameless row";

	const FDataTableTestRow* Row = Table->FindRow<FDataTableTestRow>(TEXT("thumbs-up"), TEXT("test"));
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->Label, FString(TEXT("Thumbs up")));
	EXPECT_EQ(Row->Search, (TArray<FName>{TEXT("like"), TEXT("approve")}));
	EXPECT_EQ(Row->Weight, 7) << "a field the row leaves out keeps the structure's default";
	EXPECT_EQ(Table->FindRow<FDataTableTestRow>(TEXT("house"), TEXT("test"))->Weight, 3);

	UDataTable* ByName = LoadObject<UDataTable>(nullptr, TEXT("/Game/Data/DT_ByName.DT_ByName"));
	ASSERT_NE(ByName, nullptr);
	EXPECT_EQ(ByName->GetRowNames(), (TArray<FName>{TEXT("b"), TEXT("a")})) << "rows given by name keep the file's order";
	TArray<FDataTableOtherRow*> Rows;
	// The array's element type decides which row structure is asked for. The rows come in the same
	// order as the names, so index 1 is "a" with the value 1.
	ByName->GetAllRows(TEXT("test"), Rows);
	ASSERT_EQ(Rows.Num(), 2);
	EXPECT_EQ(Rows[1]->Value, 1.f);
}

TEST_F(FDataTableTest, LookupsThatFindNothingWarnInTheDataTableCategory)
{
	// Loaded before the loop, so the message about the nameless row falls outside the captures
	// below; the quiet case expects no lines at all.
	UDataTable* Table = Icons();
	ASSERT_NE(Table, nullptr);
	struct FCase
	{
		const TCHAR* Label;
		// Kept as a function so that the lookup runs inside the loop, after that case's capture
		// has started. A stored result would have logged its line too early.
		TFunction<bool()> Lookup;
		// The full expected line, with category and verbosity, or null where the lookup must log
		// nothing.
		const TCHAR* Line;
	};
	const FCase Cases[] = {
		{TEXT("missing row"), [Table] { return Table->FindRow<FDataTableTestRow>(TEXT("ghost"), TEXT("IconLookup")) == nullptr; },
			TEXT("LogDataTable: Warning: UDataTable::FindRow : 'IconLookup' requested row 'ghost' not in DataTable '/Game/Data/DT_Icons.DT_Icons'.")},
		{TEXT("rows of another type"), [Table] { return Table->FindRow<FDataTableOtherRow>(TEXT("house"), TEXT("IconLookup")) == nullptr; },
			TEXT("LogDataTable: Error: UDataTable::FindRow : 'IconLookup' specified incorrect type for DataTable '/Game/Data/DT_Icons.DT_Icons'.")},
		{TEXT("missing row, quietly"), [Table] { return Table->FindRow<FDataTableTestRow>(TEXT("ghost"), TEXT("IconLookup"), false) == nullptr; }, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// A new capture for each case keeps one lookup's line from satisfying or spoiling the
		// next.
		FLogCapture Capture;
		EXPECT_TRUE(Case.Lookup());
		if (Case.Line)
		{
			// On failure the captured lines are printed, so a changed wording can be seen
			// directly.
			EXPECT_TRUE(Capture.ContainsLine(Case.Line)) << *FString::Join(Capture.GetFormattedLines(), TEXT("\n"));
		}
		else
		{
			EXPECT_EQ(Capture.Num(), 0);
		}
	}
}

TEST_F(FDataTableTest, TheAssetRegistryTagsEachTableWithItsRowStructure)
{
	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	TArray<FAssetData> Tables;
	// The query takes the full class path, yet it must also find DT_ByName, whose file gives only
	// the short class name.
	Registry.GetAssetsByClass(FTopLevelAssetPath(TEXT("/Script/Engine.DataTable")), Tables);
	TMap<FString, FString> RowStructures;
	for (const FAssetData& Asset : Tables)
	{
		// Keyed by asset name, so the checks do not depend on the order in which the registry
		// returns the tables.
		RowStructures.Add(Asset.AssetName.ToString(), Asset.GetTagValueRef(TEXT("RowStructure")));
	}
	// Both tables and nothing else: the font package is content too, but of another class.
	EXPECT_EQ(RowStructures.Num(), 2);
	EXPECT_EQ(RowStructures.FindRef(TEXT("DT_Icons")), FString(TEXT("/Script/HostEngineTests.DataTableTestRow")));
	EXPECT_EQ(RowStructures.FindRef(TEXT("DT_ByName")), FString(TEXT("/Script/HostEngineTests.DataTableOtherRow")));
}

TEST_F(FDataTableTest, AFontNamesTheTypefacesOfItsCompositeFont)
{
	const UFont* Font = LoadObject<UFont>(nullptr, TEXT("/Game/Fonts/F_Sans.F_Sans"));
	ASSERT_NE(Font, nullptr);
	// The names come in the order of the typeface entries in the file, so index 1 below is Bold.
	EXPECT_EQ(Font->GetTypefaceNames(), (TArray<FName>{TEXT("Regular"), TEXT("Bold")}));
	ASSERT_NE(Font->GetCompositeFont(), nullptr);
	EXPECT_EQ(Font->GetCompositeFont()->DefaultTypeface.Fonts[1].Font.GetFontFilename(), FString(TEXT("Sans-Bold.ttf")));
}
