// The details rows of a font-icon handler: the glyph preview, the set and style lists, and the icon picker.
#include "DetailsCustomization/UI/IconItemViewEntry.h"
#include "DetailsCustomizationTestTypes.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Editor/TransBuffer.h"
#include "Engine/DataTable.h"
#include "Modules/ModuleManager.h"
#include "PropertyDetailsRows.h"
#include "PropertyEditorModule.h"
#include "QuorvaneProEditorTestFixture.h"
#include "QuorvaneUISubsystem.h"
#include "SlateWidgetTree.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Input/SSearchableComboBox.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STileView.h"

#include <gtest/gtest.h>

namespace
{
	using FEntryPtr = TSharedPtr<FIconItemViewEntry>;
	using FIconTiles = STileView<FEntryPtr>;

	const TCHAR* const IconFontPath = TEXT("/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/F_FontAwesomeFree.F_FontAwesomeFree");
	const TCHAR* const StylePath = TEXT("/QuorvanePro/Widgets/QrvUILightStyle.QrvUILightStyle");

	using HostTest::FindWidgets;

	/** The rows of the "Icon" property of some holders, with the picker's widgets. */
	struct FIconRows
	{
		// Builds the rows and digs out the widgets the tests drive. On a failed build or a missing
		// picker it stops early and leaves Tiles null, so Tiles has to be checked before Shown or
		// TileTexts is called.
		explicit FIconRows(const TArray<UObject*>& Objects)
		{
			bBuilt = Rows.Build(Objects, TEXT("Icon"));
			const FPropertyDetailsRows::FRow* Picker = Rows.FindRow(TEXT("Icon List"));
			if (!bBuilt || !Picker)
			{
				return;
			}
			const TSharedRef<SWidget> Value = Picker->Widgets.ValueWidget.Widget;
			const TArray<TSharedRef<SSearchBox>> Boxes = FindWidgets<SSearchBox>(Value, TEXT("SSearchBox"));
			const TArray<TSharedRef<FIconTiles>> Views = FindWidgets<FIconTiles>(Value, TEXT("FIconTileView"));
			// Exactly one search box and one tile view are accepted. Otherwise both pointers stay
			// null, and an ambiguous picker fails the tests' check on Tiles.
			if (Boxes.Num() == 1 && Views.Num() == 1)
			{
				Search = Boxes[0];
				Tiles = Views[0];
			}
			const FPropertyDetailsRows::FRow* StyleRow = Rows.FindRow(TEXT("IconStyle"));
			if (StyleRow)
			{
				const TArray<TSharedRef<SSearchableComboBox>> Combos = FindWidgets<SSearchableComboBox>(StyleRow->Widgets.ValueWidget.Widget, TEXT("SSearchableComboBox"));
				StyleCombo = Combos.IsEmpty() ? nullptr : Combos[0].ToSharedPtr();
			}
		}

		/** The icon names the tile view shows now, in order. */
		TArray<FString> Shown() const
		{
			// Reads the items behind the view, not the generated tiles, so it tells what the
			// filter let through whether or not a tile was made for it.
			TArray<FString> Names;
			for (const FEntryPtr& Entry : *Tiles->GetItemsSource())
			{
				Names.Add(Entry->IconName.ToString());
			}
			return Names;
		}

		/** The glyph and tool-tip of every tile, as the view makes them now. */
		TArray<FString> TileTexts() const
		{
			TArray<FString> Texts;
			for (const TSharedRef<ITableRow>& Row : Tiles->GetGeneratedRows())
			{
				// The first text block in a tile is its glyph. The parts are joined as glyph, icon
				// name and typeface, for example "T:thumbs-up:Regular".
				const TSharedRef<STextBlock> Text = FindWidgets<STextBlock>(Row->AsWidget(), TEXT("STextBlock"))[0];
				Texts.Add(Text->GetText().ToString() + TEXT(":") + Text->GetToolTipText().ToString() + TEXT(":") + Text->GetFont().TypefaceFontName.ToString());
			}
			return Texts;
		}

		FString HeaderGlyph() const { return FindWidgets<STextBlock>(Rows.GetHeader().ValueWidget.Widget, TEXT("STextBlock"))[0]->GetText().ToString(); }

		// Declared first, so it is destroyed last: the widget pointers below are released while
		// the rows they came from still exist.
		FPropertyDetailsRows Rows;
		bool bBuilt = false;
		TSharedPtr<SSearchBox> Search;
		TSharedPtr<FIconTiles> Tiles;
		TSharedPtr<SSearchableComboBox> StyleCombo;
	};

	class FQuorvaneFontIconCustomizationTest : public FQuorvaneProEditorFixture
	{
	protected:
		void PrepareEditorProject() override
		{
			// Rows in table order; "ghost" is in no typeface, "label-only" is found only by label and glyph text.
			WriteContentPackage(TEXT("UI/DT_Picker"), TEXT(R"({
				"Class": "/Script/Engine.DataTable",
				"Properties": { "RowStruct": "/Script/QuorvaneProUI.FontIconDatatableRow" },
				"Rows": [
					{"Name": "thumbs-up", "Styles": ["Regular", "Solid"], "Search": ["like"], "Unicode": "T"},
					{"Name": "arrow-up", "Styles": ["Solid"], "Search": [], "Unicode": "A"},
					{"Name": "user", "Styles": ["Regular"], "Search": ["person profile"], "Unicode": "U"},
					{"Name": "ghost", "Styles": [], "Search": ["like"], "Unicode": "G"},
					{"Name": "label-only", "Label": "findme", "Styles": ["regular"], "Search": [], "Unicode": "xyz"}
				]
			})"));
			// The second table shares no icon with the first, so a picker that failed to switch
			// tables would show it at once. Here "moon" has both typefaces and "sun" just Solid,
			// so the typeface filter is visible as well.
			WriteContentPackage(TEXT("UI/DT_Other"), TEXT(R"({
				"Class": "/Script/Engine.DataTable",
				"Properties": { "RowStruct": "/Script/QuorvaneProUI.FontIconDatatableRow" },
				"Rows": [ {"Name": "moon", "Styles": ["Regular", "Solid"], "Unicode": "M"}, {"Name": "sun", "Styles": ["Solid"], "Unicode": "S"} ]
			})"));
		}

		void SetUp() override
		{
			FQuorvaneProEditorFixture::SetUp();
			Style = LoadObject<UQuorvaneUIStyleConfiguration>(nullptr, StylePath);
			ASSERT_NE(Style, nullptr);
			UObject* Font = LoadObject<UObject>(nullptr, IconFontPath);
			ASSERT_NE(Font, nullptr);
			// A null Table or a false bFont leaves that half of the set empty, which gives the
			// incomplete sets the set-change test needs. Adding under an ID already in the map
			// replaces its entry.
			const auto AddSet = [this, Font](const TCHAR* ID, const TCHAR* Table, bool bFont) {
				FFontIconData Data;
				Data.FontIcon = bFont ? Font : nullptr;
				Data.FontIconList = Table ? LoadObject<UDataTable>(nullptr, Table) : nullptr;
				Style->FontIconMap.Add(ID, Data);
			};
			AddSet(TEXT("Picker"), TEXT("/Game/UI/DT_Picker.DT_Picker"), true);
			AddSet(TEXT("Other"), TEXT("/Game/UI/DT_Other.DT_Other"), true);
			AddSet(TEXT("NoTable"), nullptr, true);
			AddSet(TEXT("NoFont"), TEXT("/Game/UI/DT_Other.DT_Other"), false);
		}

		// The defaults name an icon that the Picker table has in that typeface. RF_Transactional
		// is needed for undo: without it, edits to the holder would not be recorded in the
		// transaction.
		UQrvIconHolder* MakeHolder(const TCHAR* Set = TEXT("Picker"), const TCHAR* Typeface = TEXT("Regular"), const TCHAR* Icon = TEXT("user"))
		{
			UQrvIconHolder* Holder = NewObject<UQrvIconHolder>(GetTransientPackage(), NAME_None, RF_Transactional);
			// A holder in the transient package has no owner that keeps it alive, so a garbage
			// collection during a test could take it without this strong pointer.
			Held.Add(TStrongObjectPtr<UObject>(Holder));
			Holder->Icon.FontIconName = Set;
			Holder->Icon.IconStyle = Typeface;
			Holder->Icon.IconName = Icon;
			return Holder;
		}

		void TearDown() override
		{
			// The holders are let go before the base tear-down, so none of these references
			// outlives it.
			Held.Empty();
			FQuorvaneProEditorFixture::TearDown();
		}

		UQuorvaneUIStyleConfiguration* Style = nullptr;
		TArray<TStrongObjectPtr<UObject>> Held;
	};
}

TEST_F(FQuorvaneFontIconCustomizationTest, RowsForOneOrSeveralHandlers)
{
	FPropertyEditorModule& Module = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	EXPECT_TRUE(Module.IsCustomizedPropertyType(FFontIconHandler::StaticStruct()->GetFName()));

	UQrvIconHolder* First = MakeHolder(TEXT("Picker"), TEXT("Regular"), TEXT("user"));
	UQrvIconHolder* Second = MakeHolder(TEXT("Picker"), TEXT("Regular"), TEXT("thumbs-up"));
	struct FCase
	{
		const TCHAR* Name;
		TArray<UObject*> Objects;
		FString Glyph;
		FString SelectedIcon;
	};
	const FCase Cases[] = {
		{TEXT("one handler"), {First}, TEXT("U"), TEXT("user")},
		// Different icon names read as None: no glyph and no tile selected.
		{TEXT("two icons"), {First, Second}, TEXT("None"), FString()},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FIconRows Rows(Case.Objects);
		ASSERT_TRUE(Rows.bBuilt);
		ASSERT_TRUE(Rows.Tiles.IsValid());
		EXPECT_EQ(Rows.Rows.GetVisibleRowNames(),
			TArray<FString>({TEXT("IconName"), TEXT("FontIconName"), TEXT("IconStyle"), TEXT("Icon List"), TEXT("ColorMode"), TEXT("ColorID"), TEXT("OpacityOverride")}));
		EXPECT_FALSE(Rows.Rows.GetHeader().bShouldAutoExpand);
		EXPECT_EQ(Rows.HeaderGlyph(), Case.Glyph);
		const TArray<FEntryPtr> Selected = Rows.Tiles->GetSelectedItems();
		EXPECT_EQ(Selected.IsEmpty() ? FString() : Selected[0]->IconName.ToString(), Case.SelectedIcon);
		Rows.StyleCombo->SetIsOpen(true);
		TArray<FString> Typefaces;
		for (const TSharedPtr<FString>& Option : Rows.StyleCombo->GetFilteredOptions())
		{
			Typefaces.Add(*Option);
		}
		// The typefaces come from the set's font, not its table: the NoTable case further down
		// gets "Regular" without any table.
		EXPECT_EQ(Typefaces, TArray<FString>({TEXT("Regular"), TEXT("Solid")}));
		EXPECT_EQ(Rows.Search->GetHintText().ToString(), FString(TEXT("Filter")));
		EXPECT_FLOAT_EQ(Rows.Search->GetChangeNotificationDelay(), 0.2f);
		EXPECT_FLOAT_EQ(Rows.Tiles->GetItemWidth(), 35.f);
		EXPECT_EQ(Rows.Tiles->GetSelectionMode(), ESelectionMode::Single);
	}
	// Tiles: the glyph, the icon name as tool-tip, the chosen typeface.
	FIconRows Rows({First});
	// Two of the table's five rows are absent: "arrow-up" has Solid only and "ghost" has no
	// typeface. "label-only" is kept though its row says "regular", so typefaces are matched
	// without regard to case.
	EXPECT_EQ(Rows.TileTexts(), TArray<FString>({TEXT("T:thumbs-up:Regular"), TEXT("U:user:Regular"), TEXT("xyz:label-only:Regular")}));
}

TEST_F(FQuorvaneFontIconCustomizationTest, TheFilterMatchesTypefaceThenNameOrTags)
{
	struct FCase
	{
		const TCHAR* Typeface;
		const TCHAR* Text;
		TArray<FString> Shown;
	};
	// The typeface is applied first, then the text, ignoring case, against the icon name and
	// search tags. "LIKE" is a tag of both "thumbs-up" and "ghost", but ghost has no typeface and
	// drops out. The single space finds "user" through its tag "person profile", so the text is
	// not trimmed. "findme" and "xyz" occur only as label and glyph, which are not searched, and
	// no row lists Bold.
	const FCase Cases[] = {
		{TEXT("Regular"), TEXT(""), {TEXT("thumbs-up"), TEXT("user"), TEXT("label-only")}},
		{TEXT("Solid"), TEXT(""), {TEXT("thumbs-up"), TEXT("arrow-up")}},
		{TEXT("Regular"), TEXT("UP"), {TEXT("thumbs-up")}},
		{TEXT("Solid"), TEXT("up"), {TEXT("thumbs-up"), TEXT("arrow-up")}},
		{TEXT("Regular"), TEXT("LIKE"), {TEXT("thumbs-up")}},
		{TEXT("Regular"), TEXT(" "), {TEXT("user")}},
		{TEXT("Regular"), TEXT("findme"), {}},
		{TEXT("Regular"), TEXT("xyz"), {}},
		{TEXT("Regular"), TEXT("zzz"), {}},
		{TEXT("Bold"), TEXT(""), {}},
	};
	UQrvIconHolder* Holder = MakeHolder();
	// One picker serves all cases in turn, so the later ones also check that nothing of the
	// previous typeface or text stays behind.
	FIconRows Rows({Holder});
	ASSERT_TRUE(Rows.Tiles.IsValid());
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE((FString(Case.Typeface) + TEXT("/'") + Case.Text + TEXT("'")).ToStdString());
		// Setting the value through the row's handle raises the change notification that the
		// picker reacts to; a plain write to the holder would not.
		ASSERT_EQ(Rows.Rows.FindRow(TEXT("IconStyle"))->Handle->SetValue(FName(Case.Typeface)), FPropertyAccess::Success);
		Rows.Search->TypeText(FText::FromString(Case.Text));
		EXPECT_EQ(Rows.Shown(), Case.Shown);
		// The view must have made its tiles again as well; a changed item list without a refresh
		// would leave the old tiles on screen.
		EXPECT_EQ(Rows.Tiles->GetGeneratedRows().Num(), Case.Shown.Num());
	}
}

TEST_F(FQuorvaneFontIconCustomizationTest, APickIsOneUndoableEditAndTheSameIconIsNotWrittenBack)
{
	UQrvIconHolder* Holder = MakeHolder(TEXT("Picker"), TEXT("Regular"), TEXT("user"));
	UTransBuffer* Trans = GEditor->Trans;
	const int32 Before = Trans->GetQueueLength();
	FIconRows Rows({Holder});
	ASSERT_TRUE(Rows.Tiles.IsValid());
	// Opening selected the current icon and scrolled to it, without an edit.
	ASSERT_EQ(Rows.Tiles->GetSelectedItems().Num(), 1);
	EXPECT_EQ(Rows.Tiles->GetNavigatedItem(), Rows.Tiles->GetSelectedItems()[0]);
	EXPECT_EQ(Trans->GetQueueLength(), Before);
	// A copy, so the indexes hold even if the picker refills its list: 0 is "thumbs-up", 1 "user",
	// 2 "label-only".
	const TArray<FEntryPtr> Items = *Rows.Tiles->GetItemsSource();

	// Clicking the selected tile again changes nothing.
	Rows.Tiles->SetSelection(Items[1], ESelectInfo::OnMouseClick);
	// Writing the same icon back would add an undo step that changes nothing.
	EXPECT_EQ(Trans->GetQueueLength(), Before);

	Rows.Tiles->SetSelection(Items[0], ESelectInfo::OnMouseClick);
	EXPECT_EQ(Holder->Icon.IconName, FName(TEXT("thumbs-up")));
	EXPECT_EQ(Trans->GetQueueLength(), Before + 1);
	EXPECT_EQ(Rows.Shown(), TArray<FString>({TEXT("thumbs-up"), TEXT("user"), TEXT("label-only")})) << "a pick leaves the picker as it is";
	EXPECT_EQ(Rows.HeaderGlyph(), FString(TEXT("T")));
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(Holder->Icon.IconName, FName(TEXT("user")));

	// Over two handlers with different icons, a pick sets both.
	UQrvIconHolder* Other = MakeHolder(TEXT("Picker"), TEXT("Regular"), TEXT("label-only"));
	// After the undo the holders differ again, "user" and "label-only", so no tile is selected and
	// picking tile 0 counts as a change for both.
	FIconRows Both({Holder, Other});
	ASSERT_TRUE(Both.Tiles.IsValid());
	EXPECT_TRUE(Both.Tiles->GetSelectedItems().IsEmpty());
	Both.Tiles->SetSelection((*Both.Tiles->GetItemsSource())[0], ESelectInfo::OnMouseClick);
	EXPECT_EQ(Holder->Icon.IconName, FName(TEXT("thumbs-up")));
	EXPECT_EQ(Other->Icon.IconName, FName(TEXT("thumbs-up")));
}

TEST_F(FQuorvaneFontIconCustomizationTest, ASetChangeTakesItsFirstTypefaceAndKeepsTheSearch)
{
	struct FCase
	{
		const TCHAR* Set;
		const TCHAR* Typeface;
		TArray<FString> Shown;
	};
	// Each case starts from Picker, Solid and the text "O", which leaves "arrow-up": the other
	// Solid icon, "thumbs-up", has no "o" in its name or tag. Moving to Other switches to Regular,
	// where "moon" passes and "sun", a Solid icon, does not.
	const FCase Cases[] = {
		// The first typeface of the new set, its icons, filtered by the kept search text.
		{TEXT("Other"), TEXT("Regular"), {TEXT("moon")}},
		// A font without a table: no tiles.
		{TEXT("NoTable"), TEXT("Regular"), {}},
		// No font (an unknown set too): no typefaces, the style and the picker stay as they were.
		{TEXT("NoFont"), TEXT("Solid"), {TEXT("arrow-up")}},
		{TEXT("Unknown"), TEXT("Solid"), {TEXT("arrow-up")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Set);
		// Solid is the font's second typeface, so a jump to the first one is visible as a change
		// to Regular.
		UQrvIconHolder* Holder = MakeHolder(TEXT("Picker"), TEXT("Solid"), TEXT("user"));
		FIconRows Rows({Holder});
		ASSERT_TRUE(Rows.Tiles.IsValid());
		Rows.Search->TypeText(FText::FromString(TEXT("O")));
		// Text is selected on purpose: the check below that nothing is selected would otherwise
		// pass without the set change doing anything.
		Rows.Search->SelectText(0, 1);
		ASSERT_EQ(Rows.Rows.FindRow(TEXT("FontIconName"))->Handle->SetValue(FName(Case.Set)), FPropertyAccess::Success);
		EXPECT_EQ(Holder->Icon.IconStyle, FName(Case.Typeface));
		// The icon name survives the change even where the new set lacks it: "user" is not in the
		// Other table.
		EXPECT_EQ(Holder->Icon.IconName, FName(TEXT("user")));
		EXPECT_EQ(Rows.Search->GetText().ToString(), FString(TEXT("O")));
		EXPECT_FALSE(Rows.Search->AnyTextSelected());
		// Under NoFont, a swapped-in table would show "moon" instead of "arrow-up".
		EXPECT_EQ(Rows.Shown(), Case.Shown);
		EXPECT_FLOAT_EQ(Rows.Tiles->GetScrollOffset(), 0.f);
	}
}
