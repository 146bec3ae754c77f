// Icons of the style's icon fonts: the font info and glyph of a handler, and the texts that show a wrong icon.
#include "QuorvaneProUITestFixture.h"

#include "Engine/DataTable.h"
#include "FontIcons/FontIconHandler.h"
#include "Logging/HostEngineLog.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/QrvFontIcon.h"

namespace
{
	// Resolves icons through a small style written as content packages and checks the font info,
	// the glyph text and the log lines that come out. GenerateFontSlate looks up the icon set in
	// the current style and remembers the set's table in the handler; GetIconUnicode then reads
	// the glyph from that table alone. The order of the two calls therefore matters, and the later
	// tests change the set, the style or the owner between them to see which table is still
	// remembered.
	const TCHAR* const IconFontPath = TEXT("/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/F_FontAwesomeFree.F_FontAwesomeFree");
	const TCHAR* const IconTablePath = TEXT("/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/DT_FontAwesomeFree.DT_FontAwesomeFree");

	class FFontIconHandlerTest : public FQuorvaneProUIFixture
	{
	protected:
		void PrepareUIProject() override
		{
			// The row name matches the icon asked for later, but the row struct is not the one the
			// handler looks up, so a failed lookup can only come from the type.
			WriteContentPackage(TEXT("UI/DT_OtherRows"), TEXT(R"({
				"Class": "/Script/Engine.DataTable",
				"Properties": { "RowStruct": "/Script/QuorvaneProUI.FontIconData" },
				"Rows": [ { "Name": "thumbs-up" } ]
			})"));
			// Only the set "Game" refers to this table, so the collection test can watch it being
			// freed.
			WriteContentPackage(TEXT("UI/DT_Glyphs"), TEXT(R"({
				"Class": "/Script/Engine.DataTable",
				"Properties": { "RowStruct": "/Script/QuorvaneProUI.FontIconDatatableRow" },
				"Rows": [ { "Name": "door", "Unicode": "D" } ]
			})"));
			// The six arguments fill the placeholders in reading order: font and table of "Full",
			// font of "Game", font of "NoTable", table of "NoFont", font of "OtherRows".
			WriteContentPackage(TEXT("UI/ST_Icons"), FString::Printf(TEXT(R"({
				"Class": "/Script/QuorvaneProUI.QuorvaneUIStyleConfiguration",
				"Properties": { "FontIconMap": {
					"Full": { "FontIcon": "%s", "FontIconList": "%s" },
					"Game": { "FontIcon": "%s", "FontIconList": "/Game/UI/DT_Glyphs.DT_Glyphs" },
					"NoTable": { "FontIcon": "%s", "FontIconList": null },
					"NoFont": { "FontIcon": null, "FontIconList": "%s" },
					"OtherRows": { "FontIcon": "%s", "FontIconList": "/Game/UI/DT_OtherRows.DT_OtherRows" }
				} }
			})"), IconFontPath, IconTablePath, IconFontPath, IconFontPath, IconTablePath, IconFontPath));
		}

		// FindObject finds only what is already in memory and loads nothing, so the result is null
		// until something has loaded the font.
		UObject* IconFont() const { return FindObject<UObject>(nullptr, IconFontPath); }
		UDataTable* IconTable() const { return FindObject<UDataTable>(nullptr, IconTablePath); }
	};
}

TEST_F(FFontIconHandlerTest, TheDefaultHandlerShowsItsGlyphInItsTypefaceAtTheAskedSize)
{
	// The handler is const, yet GenerateFontSlate still updates the table it remembers: the same
	// object answers with no table first and with a glyph after the call.
	const FFontIconHandler Handler = FFontIconHandler::GetDefaultConstruct();
	EXPECT_EQ(Handler.FontIconName, FName(TEXT("FontAwesomeFree")));
	EXPECT_EQ(Handler.IconColor.ColorID, FName(TEXT("Primary")));
	EXPECT_EQ(Handler.GetIconUnicode().ToString(), FString(TEXT("NO TABLE UNICODE"))) << "no table before the font is made";
	const FSlateFontInfo Font = Handler.GenerateFontSlate(32);
	ASSERT_NE(IconFont(), nullptr);
	EXPECT_EQ(Font.FontObject, IconFont());
	EXPECT_FLOAT_EQ(Font.Size, 32.f);
	EXPECT_EQ(Font.TypefaceFontName, FName(TEXT("Regular")));
	EXPECT_EQ(Font.OutlineSettings, FFontOutlineSettings());
	EXPECT_EQ(Handler.GetIconUnicode().ToString(), FString(TEXT("\u261D")));
}

TEST_F(FFontIconHandlerTest, AWrongIconSetOrTableShowsItselfInTheText)
{
	UseStyle(TEXT("/Game/UI/ST_Icons.ST_Icons"));
	struct FCase
	{
		const TCHAR* Label;
		const TCHAR* Set;
		const TCHAR* Icon;
		bool bFont;
		const TCHAR* Text;
		const TCHAR* LogLine; // null: nothing logged
	};
	const FCase Cases[] = {
		{TEXT("known icon"), TEXT("Full"), TEXT("house"), true, TEXT("\u2302"), nullptr},
		{TEXT("icon not in the table"), TEXT("Full"), TEXT("rocket"), true, TEXT("NO ROW FOUND UNICODE"),
			TEXT("LogDataTable: Warning: UDataTable::FindRow : 'FontIconHandler' requested row 'rocket' not in DataTable '/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/DT_FontAwesomeFree.DT_FontAwesomeFree'.")},
		{TEXT("set without a table"), TEXT("NoTable"), TEXT("house"), true, TEXT("NO TABLE UNICODE"), nullptr},
		{TEXT("table of another row type"), TEXT("OtherRows"), TEXT("thumbs-up"), true, TEXT("NO ROW FOUND UNICODE"),
			TEXT("LogDataTable: Error: UDataTable::FindRow : 'FontIconHandler' specified incorrect type for DataTable '/Game/UI/DT_OtherRows.DT_OtherRows'.")},
		{TEXT("set without a font"), TEXT("NoFont"), TEXT("house"), false, TEXT("NO TABLE UNICODE"), nullptr},
		{TEXT("unknown set"), TEXT("Nowhere"), TEXT("house"), false, TEXT("NO TABLE UNICODE"), nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// A new handler for each case starts without a remembered table; a shared one could answer
		// with the glyph of the case before.
		const FFontIconHandler Handler(Case.Set, TEXT("Solid"), Case.Icon);
		// Capturing starts before both calls, because the font call and the glyph lookup must each
		// stay within the expected log output.
		FLogCapture Log;
		const FSlateFontInfo Font = Handler.GenerateFontSlate(12);
		EXPECT_EQ(Handler.GetIconUnicode().ToString(), FString(Case.Text));
		if (Case.bFont)
		{
			EXPECT_EQ(Font.FontObject, IconFont());
			EXPECT_EQ(Font.TypefaceFontName, FName(TEXT("Solid")));
		}
		else
		{
			// The set "NoFont" does name a table, but without a font the handler does not take it
			// over, so the text is the same as for an unknown set.
			EXPECT_EQ(Font, FSlateFontInfo()) << "a default font info";
		}
		if (Case.LogLine)
		{
			EXPECT_TRUE(Log.ContainsLine(Case.LogLine)) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		}
		else
		{
			EXPECT_EQ(Log.Num(), 0) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		}
	}
}

TEST_F(FFontIconHandlerTest, AHandlerKeepsTheLastTableItFoundUntilASetWithAFontGivesAnother)
{
	UseStyle(TEXT("/Game/UI/ST_Icons.ST_Icons"));
	FFontIconHandler Handler(TEXT("Full"), TEXT("Regular"), TEXT("star"));
	Handler.GenerateFontSlate(10);
	// Taken while the table of "Full" is remembered; later changes to Handler must not reach it.
	const FFontIconHandler Copy = Handler;

	// A set without a font leaves the old set's table: the glyph still comes from there.
	Handler.FontIconName = TEXT("NoFont");
	EXPECT_EQ(Handler.GenerateFontSlate(10), FSlateFontInfo());
	EXPECT_EQ(Handler.GetIconUnicode().ToString(), FString(TEXT("\u2605")));

	// A set with a font but no table forgets it.
	Handler.FontIconName = TEXT("NoTable");
	Handler.GenerateFontSlate(10);
	EXPECT_EQ(Handler.GetIconUnicode().ToString(), FString(TEXT("NO TABLE UNICODE")));

	// A copy carries the table it was copied with.
	EXPECT_EQ(Copy.GetIconUnicode().ToString(), FString(TEXT("\u2605")));

	// Without a style the cache is left alone too.
	UseStyle(TEXT(""));
	FFontIconHandler Unstyled = Copy;
	EXPECT_EQ(Unstyled.GenerateFontSlate(10), FSlateFontInfo());
	EXPECT_EQ(Unstyled.GetIconUnicode().ToString(), FString(TEXT("\u2605")));
}

TEST_F(FFontIconHandlerTest, TheStyleAndAnIconsRememberedTableOutliveCollectionWhileHeld)
{
	UseStyle(TEXT("/Game/UI/ST_Icons.ST_Icons"));
	// A weak pointer lets the test see the style go without keeping it alive itself.
	TWeakObjectPtr<UObject> Style(FindObject<UObject>(nullptr, TEXT("/Game/UI/ST_Icons.ST_Icons")));
	ASSERT_TRUE(Style.IsValid());
	CollectGarbage();
	EXPECT_TRUE(Style.IsValid()) << "the subsystem holds its style";
	// One option for each set in the style, including those without a font or table.
	EXPECT_EQ(Subsystem()->GetAllFontIconOptions().Num(), 5);

	// Once the style is dropped, only the icon's remembered table keeps the glyphs.
	TStrongObjectPtr<UQrvFontIcon> Icon(NewObject<UQrvFontIcon>());
	// The handler has to sit in a property of a held object: the collector follows references from
	// there, but would not see a handler on the stack.
	Icon->IconStyling = FFontIconHandler(TEXT("Game"), TEXT("Regular"), TEXT("door"));
	Icon->IconStyling.GenerateFontSlate(10);
	// Looked up while the style still holds the table, since FindObject could not bring it back
	// afterwards.
	TWeakObjectPtr<UDataTable> Table(FindObject<UDataTable>(nullptr, TEXT("/Game/UI/DT_Glyphs.DT_Glyphs")));
	UseStyle(TEXT(""));
	CollectGarbage();
	// The style being gone proves that the table did not survive through its map.
	EXPECT_FALSE(Style.IsValid());
	EXPECT_TRUE(Table.IsValid());
	EXPECT_EQ(Icon->IconStyling.GetIconUnicode().ToString(), FString(TEXT("D")));
	// Releases the last holder, so the next collection must free the table as well.
	Icon.Reset();
	CollectGarbage();
	EXPECT_FALSE(Table.IsValid());
}
