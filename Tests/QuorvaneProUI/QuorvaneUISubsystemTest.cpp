// The UI settings and subsystem: the default style found in the plug-in's content, colours by ID, option lists, the
// reload when the settings are edited, the visibility helpers, the panel interface and the module itself.
#include "QuorvaneProUITestFixture.h"
#include "QuorvaneProUITestTypes.h"

#include "Components/TextBlock.h"
#include "Engine/DataTable.h"
#include "Logging/HostEngineLog.h"
#include "Modules/ModuleManager.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "UObject/UnrealType.h"
#include "Widgets/QrvBorder.h"
#include "Widgets/QrvEditableText.h"
#include "Widgets/QrvFontIcon.h"
#include "Widgets/QrvText.h"

namespace
{
	// Fixture that puts a small test style and an asset of the wrong class into the project, and
	// can start the engine again under other conditions. PrepareUIProject takes no arguments, so
	// Restart passes its choices through the two string members. Objects fetched before a Restart
	// belong to the engine run that has ended and must be fetched again.
	class FQuorvaneUISubsystemTest : public FQuorvaneProUIFixture
	{
	protected:
		// Writes the content the engine will find at start. Each icon set in the test style lacks
		// something: a table, a font, or a font of the right class, since "NotAFont" puts a data
		// table in the font slot. The removal and the ini file apply only after Restart has filled
		// the strings.
		void PrepareUIProject() override
		{
			// "Shared" is both a colour style and a simple colour; "Plain" only a simple colour.
			WriteContentPackage(TEXT("UI/ST_Test"), TEXT(R"({
				"Class": "/Script/QuorvaneProUI.QuorvaneUIStyleConfiguration",
				"Properties": {
					"ColorStyleMap": {
						"Shared": { "RegularColor": { "R": 0.1, "G": 0.2, "B": 0.3, "A": 1 }, "ContrastColor": { "R": 0.9, "G": 0.8, "B": 0.7, "A": 1 } },
						"Accent": { "RegularColor": { "R": 0, "G": 0, "B": 1, "A": 1 }, "ContrastColor": { "R": 1, "G": 1, "B": 0, "A": 0.5 } }
					},
					"ColorSimpleMap": {
						"Shared": { "R": 0.5, "G": 0.5, "B": 0.5, "A": 1 },
						"Plain": { "R": 0, "G": 1, "B": 0, "A": 0.25 }
					},
					"FontStyle": { "Font": null, "FontSizing": {} },
					"FontIconMap": {
						"NoTable": { "FontIcon": "/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/F_FontAwesomeFree.F_FontAwesomeFree", "FontIconList": null },
						"NoFont": { "FontIcon": null, "FontIconList": "/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/DT_FontAwesomeFree.DT_FontAwesomeFree" },
						"NotAFont": { "FontIcon": "/QuorvanePro/Widgets/FontIcon/FontAwesomeFree/DT_FontAwesomeFree.DT_FontAwesomeFree" }
					}
				}
			})"));
			// A valid asset that is not a style, used to check that a path to another class counts
			// as no style.
			WriteContentPackage(TEXT("UI/DT_NotAStyle"), TEXT(R"({
				"Class": "/Script/Engine.DataTable",
				"Properties": { "RowStruct": "/Script/QuorvaneProUI.FontIconDatatableRow" }
			})"));
			if (!RemovedAsset.IsEmpty())
			{
				std::filesystem::remove(GetPluginContentFile(RemovedAsset).ToStdString());
			}
			if (!IniContents.IsEmpty())
			{
				WriteConfigFile(TEXT("DefaultQuorvane.ini"), IniContents);
			}
		}

		/** Starts the engine again with this project ini and without this plug-in asset, capturing the start-up's log. */
		void Restart(const FString& InIniContents, const FString& InRemovedAsset)
		{
			// The order matters. The engine is shut down before its files change, the members are
			// set before PrepareUIProject reads them, and the files are in place before Init,
			// because the settings and the style are read during start-up.
			Engine.Exit();
			IniContents = InIniContents;
			RemovedAsset = InRemovedAsset;
			PrepareUIProject();
			ASSERT_TRUE(Engine.Init(Params));
		}

		// Path inside the plug-in's content, such as "Widgets/QrvUILightStyle". Empty means that
		// nothing is removed.
		FString RemovedAsset;
		FString IniContents;
	};

	// Object path of the style written by PrepareUIProject: the package under /Game, then the
	// object name after the dot.
	const TCHAR* const TestStylePath = TEXT("/Game/UI/ST_Test.ST_Test");
}

// The option lists are compared as whole arrays, so both their content and their order are fixed.
// Changing the default style's colours or icon sets means changing this test.
TEST_F(FQuorvaneUISubsystemTest, TheSettingsNameTheLightStyleOfThePluginAndTheSubsystemLoadsIt)
{
	const UQuorvaneProUISettings* Settings = GetDefault<UQuorvaneProUISettings>();
	EXPECT_EQ(Settings->GetCategoryName(), FName(TEXT("Plugins")));
	EXPECT_EQ(Settings->GetSectionName(), FName(TEXT("QuorvaneProUISettings")));
	EXPECT_EQ(Settings->GetSectionText().ToString(), FString(TEXT("Quorvane Pro UI Settings")));
	EXPECT_EQ(Settings->ProjectUIConfiguration.ToString(), FString(DefaultStylePath));
	ASSERT_NE(Subsystem(), nullptr);
	EXPECT_EQ(Subsystem()->GetAllColorStyleOptions(), (TArray<FName>{TEXT("Primary"), TEXT("Secondary"), TEXT("Background")}));
	EXPECT_EQ(Subsystem()->GetAllColorSimpleOptions(), (TArray<FName>{TEXT("Success"), TEXT("Warning"), TEXT("Danger")}));
	EXPECT_EQ(Subsystem()->GetAllFontIconOptions(), TArray<FName>{TEXT("FontAwesomeFree")});
	EXPECT_EQ(Subsystem()->GetAllFontIconsStylesNames(TEXT("FontAwesomeFree")), (TArray<FName>{TEXT("Regular"), TEXT("Solid")}));
	const TArray<FName> Icons = Subsystem()->GetAllIconsNames(TEXT("FontAwesomeFree"));
	// Stops before the index below would read from an empty array.
	ASSERT_FALSE(Icons.IsEmpty());
	EXPECT_EQ(Icons[0], FName(TEXT("thumbs-up"))) << "the table's own order";
	EXPECT_TRUE(Icons.Contains(FName(TEXT("house"))));
}

// Checks the numbers of the default style, then that a newly created style asset agrees with the
// shipped one.
TEST_F(FQuorvaneUISubsystemTest, TheDefaultStylesSRGBColoursAreKeptAsLinearColours)
{
	// sRGB bytes decoded with the sRGB curve, not divided by 255.
	struct FCase
	{
		const TCHAR* Id;
		bool bContrast;
		FLinearColor Expected;
	};
	// In "Primary", the byte 0x73 is 115, and 115 / 255 is 0.451; the sRGB curve turns that into
	// ((0.451 + 0.055) / 1.055) ^ 2.4, about 0.1714. Primary's regular colour and Secondary's
	// contrast colour are the same value.
	const FCase Cases[] = {
		{TEXT("Primary"), false, FLinearColor(0.171441f, 0.135633f, 0.871367f)},   // #7367F0
		{TEXT("Primary"), true, FLinearColor(0.708376f, 0.701102f, 0.730461f)},    // #DBDADE
		{TEXT("Secondary"), false, FLinearColor(0.070360f, 0.061246f, 0.107023f)}, // #4B465C
		{TEXT("Secondary"), true, FLinearColor(0.171441f, 0.135633f, 0.871367f)},  // #7367F0
		{TEXT("Success"), false, FLinearColor(0.021219f, 0.571125f, 0.158961f)},   // #28C76F
		{TEXT("Warning"), false, FLinearColor(1.f, 0.346704f, 0.056128f)},         // #FF9F43
		{TEXT("Danger"), false, FLinearColor(0.822786f, 0.088656f, 0.090842f)},    // #EA5455
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf(TEXT("%s%s"), Case.Id, Case.bContrast ? TEXT(" contrast") : TEXT("")));
		// The expected values are rounded to six decimals, so they are compared with a small
		// tolerance instead of exactly.
		EXPECT_TRUE(Subsystem()->GetQuorvaneColorByID(Case.Id, Case.bContrast).Equals(Case.Expected, 1e-5f))
			<< *Subsystem()->GetQuorvaneColorByID(Case.Id, Case.bContrast).ToString();
	}
	// A new style asset starts from the same tables.
	const UQuorvaneUIStyleConfiguration* Fresh = NewObject<UQuorvaneUIStyleConfiguration>();
	const UQuorvaneUIStyleConfiguration* Loaded = LoadObject<UQuorvaneUIStyleConfiguration>(nullptr, DefaultStylePath);
	ASSERT_NE(Loaded, nullptr);
	// Runs over the new asset's styles only: each must exist in the loaded asset with the same
	// pair of colours, while additional styles in the loaded asset are accepted.
	for (const TPair<FName, FColorKeyValues>& Style : Fresh->ColorStyleMap)
	{
		SCOPED_TRACE(*Style.Key.ToString());
		// Indexing a map with a missing key asserts, so the key is checked first.
		ASSERT_NE(Loaded->ColorStyleMap.Find(Style.Key), nullptr);
		EXPECT_EQ(Loaded->ColorStyleMap[Style.Key].RegularColor, Style.Value.RegularColor);
		EXPECT_EQ(Loaded->ColorStyleMap[Style.Key].ContrastColor, Style.Value.ContrastColor);
	}
	EXPECT_EQ(Fresh->FontStyle.Font, Loaded->FontStyle.Font);
	// Needed beside the equality above, which two null fonts would also satisfy.
	EXPECT_NE(Fresh->FontStyle.Font, nullptr) << "found in the plug-in's content";
	EXPECT_EQ(Fresh->FontIconMap.FindRef(TEXT("FontAwesomeFree")).FontIconList, Loaded->FontIconMap.FindRef(TEXT("FontAwesomeFree")).FontIconList);
}

// "Shared" is in both maps and must give the style's (0.1, 0.2, 0.3), not the grey 0.5 of the
// simple colour. Contrast has no effect on a simple colour, so "Plain" gives the same value both
// ways.
TEST_F(FQuorvaneUISubsystemTest, AColourIsLookedUpInTheStylesFirstThenTheSimpleColoursElseItIsTheFallback)
{
	UseStyle(TestStylePath);
	struct FCase
	{
		const TCHAR* Id;
		bool bContrast;
		FLinearColor Expected;
		bool bFound;
	};
	// "ACCENT" and "plain" match because FName comparison ignores case. "Primary" exists in the
	// default style only, so its miss shows that the two styles are not merged.
	const FCase Cases[] = {
		{TEXT("Shared"), false, FLinearColor(0.1f, 0.2f, 0.3f, 1.f), true},
		{TEXT("Shared"), true, FLinearColor(0.9f, 0.8f, 0.7f, 1.f), true},
		{TEXT("Accent"), true, FLinearColor(1.f, 1.f, 0.f, 0.5f), true},
		{TEXT("Plain"), false, FLinearColor(0.f, 1.f, 0.f, 0.25f), true},
		{TEXT("Plain"), true, FLinearColor(0.f, 1.f, 0.f, 0.25f), true},
		{TEXT("ACCENT"), false, FLinearColor(0.f, 0.f, 1.f, 1.f), true},
		{TEXT("plain"), false, FLinearColor(0.f, 1.f, 0.f, 0.25f), true},
		{TEXT("Primary"), false, Magenta, false},
		{TEXT(""), true, Magenta, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf(TEXT("%s%s"), Case.Id, Case.bContrast ? TEXT(" contrast") : TEXT("")));
		EXPECT_EQ(Subsystem()->GetQuorvaneColorByID(Case.Id, Case.bContrast), Case.Expected);
		// Equal to neither the fallback nor any expected colour, so a write to the output on a
		// miss would be noticed. The plain getter returns Magenta for such an ID, while the Try
		// variant returns false.
		const FLinearColor Kept(0.3f, 0.3f, 0.3f, 0.3f);
		FLinearColor Out = Kept;
		EXPECT_EQ(Subsystem()->TryGetQuorvaneColorByID(Case.Id, Case.bContrast, Out), Case.bFound);
		EXPECT_EQ(Out, Case.bFound ? Case.Expected : Kept) << "a miss leaves the caller's colour";
	}
}

// A cleared setting, a missing asset and an asset of another class must all end in the same state:
// no options, no fonts and the fallback colour.
TEST_F(FQuorvaneUISubsystemTest, WithoutAStyleEveryLookupIsEmptyOrTheFallback)
{
	struct FCase
	{
		const TCHAR* Label;
		const TCHAR* Path;
	};
	const FCase Cases[] = {
		{TEXT("settings cleared"), TEXT("")},
		{TEXT("asset missing"), TEXT("/Game/UI/Deleted.Deleted")},
		{TEXT("asset of another class"), TEXT("/Game/UI/DT_NotAStyle.DT_NotAStyle")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// Each case starts from a loaded default style, and the count of 3 confirms it. Otherwise
		// the second and third cases would start with nothing to drop and could not show that the
		// old style is let go.
		UseStyle(DefaultStylePath);
		ASSERT_EQ(Subsystem()->GetAllColorStyleOptions().Num(), 3);
		UseStyle(Case.Path);
		EXPECT_EQ(Subsystem()->GetQuorvaneColorByID(TEXT("Primary")), Magenta) << "the previous style is dropped";
		FLinearColor Out = FLinearColor::Black;
		EXPECT_FALSE(Subsystem()->TryGetQuorvaneColorByID(TEXT("Primary"), false, Out));
		EXPECT_TRUE(Subsystem()->GetAllColorStyleOptions().IsEmpty());
		EXPECT_TRUE(Subsystem()->GetAllColorSimpleOptions().IsEmpty());
		EXPECT_TRUE(Subsystem()->GetAllFontIconOptions().IsEmpty());
		EXPECT_TRUE(Subsystem()->GetAllIconsNames(TEXT("FontAwesomeFree")).IsEmpty());
		EXPECT_TRUE(Subsystem()->GetAllFontIconsStylesNames(TEXT("FontAwesomeFree")).IsEmpty());
		const FQuorvaneFontStyle Font = Subsystem()->GetQuorvaneFontStyle();
		EXPECT_EQ(Font.Font, nullptr);
		EXPECT_TRUE(Font.FontSizing.IsEmpty());
		// Even without a style the lookup gives an entry with null members, so callers test the
		// members and not the entry.
		const FFontIconData& Set = Subsystem()->GetFontIconDataByID(TEXT("FontAwesomeFree"));
		EXPECT_EQ(Set.FontIcon, nullptr);
		EXPECT_EQ(Set.FontIconList, nullptr);
	}
}

// The typeface list comes from the set's font and the icon list from its table, each on its own.
// "NoTable" still has 2 typefaces and "NoFont" still has icons, while "NotAFont" has neither,
// because its font slot names a data table and it sets no list.
TEST_F(FQuorvaneUISubsystemTest, IconSetListsFollowWhatEachSetHas)
{
	UseStyle(TestStylePath);
	struct FCase
	{
		const TCHAR* Set;
		int32 Typefaces;
		bool bIcons;
	};
	const FCase Cases[] = {
		{TEXT("NoTable"), 2, false},
		{TEXT("NoFont"), 0, true},
		{TEXT("NotAFont"), 0, false},
		{TEXT("Unknown"), 0, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Set);
		EXPECT_EQ(Subsystem()->GetAllFontIconsStylesNames(Case.Set).Num(), Case.Typefaces);
		EXPECT_EQ(!Subsystem()->GetAllIconsNames(Case.Set).IsEmpty(), Case.bIcons);
	}
	// An unknown set is one shared empty entry, not a new one per lookup.
	const FFontIconData& First = Subsystem()->GetFontIconDataByID(TEXT("Unknown"));
	const FFontIconData& Second = Subsystem()->GetFontIconDataByID(TEXT("Other"));
	// Compares addresses, not contents. Two different unknown names give the same object, so a
	// miss is not stored under its name.
	EXPECT_EQ(&First, &Second);
	EXPECT_EQ(First.FontIcon, nullptr);
	EXPECT_EQ(First.FontIconList, nullptr);
	EXPECT_EQ(Subsystem()->GetFontIconDataByID(TEXT("NoTable")).FontIconList, nullptr);
}

// Follows the path of an edit in the settings: the default object is changed, then told about it,
// and the subsystem must answer from the new style at once without a restart.
TEST_F(FQuorvaneUISubsystemTest, EditingTheSettingsSwapsTheStyleForEveryLaterLookup)
{
	UQuorvaneProUISettings* Settings = GetMutableDefault<UQuorvaneProUISettings>();
	FProperty* Property = UQuorvaneProUISettings::StaticClass()->FindPropertyByName(TEXT("ProjectUIConfiguration"));
	ASSERT_NE(Property, nullptr);
	// The new path is assigned before the change event is sent, because the event carries the
	// property and not its value; whoever reacts to it reads the setting.
	const auto Edit = [Settings, Property](const TCHAR* Path)
	{
		Settings->ProjectUIConfiguration = TSoftObjectPtr<UQuorvaneUIStyleConfiguration>(FSoftObjectPath(Path));
		FPropertyChangedEvent Change(Property, EPropertyChangeType::ValueSet);
		// The chain event is built around the same property, so the handler can tell which setting
		// was edited.
		FPropertyChangedChainEvent ChainChange(TArray<FProperty*>{Property}, Change);
		Settings->PostEditChangeChainProperty(ChainChange);
	};

	Edit(TestStylePath);
	EXPECT_EQ(Subsystem()->GetQuorvaneColorByID(TEXT("Shared")), FLinearColor(0.1f, 0.2f, 0.3f, 1.f));
	EXPECT_EQ(Subsystem()->GetQuorvaneColorByID(TEXT("Primary")), Magenta);
	Edit(TEXT(""));
	EXPECT_EQ(Subsystem()->GetQuorvaneColorByID(TEXT("Shared")), Magenta);
	Edit(DefaultStylePath);
	EXPECT_NE(Subsystem()->GetQuorvaneColorByID(TEXT("Primary")), Magenta);

	// The subsystem holds the asset itself: an edit of the asset shows without a reload.
	UQuorvaneUIStyleConfiguration* Style = LoadObject<UQuorvaneUIStyleConfiguration>(nullptr, DefaultStylePath);
	ASSERT_NE(Style, nullptr);
	// Adding an existing key to a TMap replaces its value, so "Success" turns blue in the loaded
	// asset itself. No settings event is sent here.
	Style->ColorSimpleMap.Add(TEXT("Success"), FLinearColor::Blue);
	EXPECT_EQ(Subsystem()->GetQuorvaneColorByID(TEXT("Success")), FLinearColor::Blue);
}

// Configuration values are read while the engine starts, so the ini file needs a restart to count.
// Its section name is the script path of the settings class, and its value takes the place of the
// default that the plug-in names.
TEST_F(FQuorvaneUISubsystemTest, TheProjectIniChoosesTheStyleTheSubsystemLoadsAtStart)
{
	Restart(TEXT("[/Script/QuorvaneProUI.QuorvaneProUISettings]\nProjectUIConfiguration=/Game/UI/ST_Test.ST_Test\n"), FString());
	EXPECT_EQ(GetDefault<UQuorvaneProUISettings>()->ProjectUIConfiguration.ToString(), FString(TestStylePath));
	EXPECT_EQ(Subsystem()->GetQuorvaneColorByID(TEXT("Shared")), FLinearColor(0.1f, 0.2f, 0.3f, 1.f));
}

TEST_F(FQuorvaneUISubsystemTest, AMissingDefaultStyleIsReportedAndLeavesTheSettingEmpty)
{
	// Must exist before Restart, since the message is logged while the engine starts and the
	// settings' default object is built.
	FLogCapture Log;
	Restart(FString(), TEXT("Widgets/QrvUILightStyle"));
	// IsNull tests the path itself: the setting holds no path at all, not one that leads to a
	// missing asset.
	EXPECT_TRUE(GetDefault<UQuorvaneProUISettings>()->ProjectUIConfiguration.IsNull());
	EXPECT_TRUE(Log.ContainsMessage(TEXT("CDO Constructor (QuorvaneProUISettings): Failed to find /QuorvanePro/Widgets/QrvUILightStyle.QrvUILightStyle")))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	EXPECT_EQ(Subsystem()->GetQuorvaneColorByID(TEXT("Primary")), Magenta);
}

// The lambdas give all helpers one signature, as ShowsWidget takes a second argument. With true it
// makes the widget itself ignore the pointer while its children still react; with false it is
// fully visible.
TEST_F(FQuorvaneUISubsystemTest, VisibilityHelpersSetTheVisibilityTheyNameAndIgnoreNoWidget)
{
	UTextBlock* Widget = NewObject<UTextBlock>();
	struct FCase
	{
		const TCHAR* Helper;
		TFunction<void(UWidget*)> Call;
		ESlateVisibility Expected;
	};
	const FCase Cases[] = {
		{TEXT("CollapseWidget"), [](UWidget* W) { UQuorvaneUISubsystem::CollapseWidget(W); }, ESlateVisibility::Collapsed},
		{TEXT("HiddeWidget"), [](UWidget* W) { UQuorvaneUISubsystem::HiddeWidget(W); }, ESlateVisibility::Hidden},
		{TEXT("ShowsWidget hit-test"), [](UWidget* W) { UQuorvaneUISubsystem::ShowsWidget(W, true); }, ESlateVisibility::SelfHitTestInvisible},
		{TEXT("ShowsWidget"), [](UWidget* W) { UQuorvaneUISubsystem::ShowsWidget(W, false); }, ESlateVisibility::Visible},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Helper);
		// A value that none of the cases expects, so every helper has to change it to pass.
		Widget->SetVisibility(ESlateVisibility::HitTestInvisible);
		Case.Call(Widget);
		EXPECT_EQ(Widget->GetVisibility(), Case.Expected);
		// A null widget must be ignored; only the return of the call is checked.
		Case.Call(nullptr);
	}
}

// The calls go through the static Execute_ functions, which Unreal generates for interface events
// and which also reach Blueprint implementations. Activation is a state and not a count: after two
// activations, one deactivation is enough to make the panel inactive.
TEST_F(FQuorvaneUISubsystemTest, APanelIsActiveFromActivationToDeactivation)
{
	UQrvTestPanel* Panel = NewObject<UQrvTestPanel>();
	EXPECT_FALSE(Panel->bPanelActivated);
	IQrvPanelInterface::Execute_ActivatePanel(Panel);
	EXPECT_TRUE(Panel->bPanelActivated);
	// A refresh followed by a repeated activation must leave the panel active.
	IQrvPanelInterface::Execute_RefreshPanel(Panel);
	IQrvPanelInterface::Execute_ActivatePanel(Panel);
	EXPECT_TRUE(Panel->bPanelActivated);
	IQrvPanelInterface::Execute_DeactivatePanel(Panel);
	EXPECT_FALSE(Panel->bPanelActivated);
	EXPECT_TRUE(UQrvTestPanel::StaticClass()->ImplementsInterface(UQrvPanelInterface::StaticClass()));
}

TEST_F(FQuorvaneUISubsystemTest, TheModuleIsLoadedAndEveryLibraryWidgetSharesOnePaletteCategory)
{
	EXPECT_NE(FModuleManager::Get().GetModule(TEXT("QuorvaneProUI")), nullptr);
	// One of each library widget, held as UWidget so that the category is read through the base
	// class. A new library widget has to be added here to be covered.
	UWidget* const Widgets[] = {NewObject<UQrvText>(), NewObject<UQrvEditableText>(), NewObject<UQrvFontIcon>(), NewObject<UQrvBorder>()};
	for (UWidget* Widget : Widgets)
	{
		SCOPED_TRACE(*Widget->GetClass()->GetName());
		EXPECT_EQ(Widget->GetPaletteCategory().ToString(), FString(TEXT("Quorvane Widget")));
	}
}
