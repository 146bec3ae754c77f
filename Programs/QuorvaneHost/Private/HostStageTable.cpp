/*
 * Holds the two fixed tables of stages that a session walks, and turns the names asked for into
 * the list of stages to run. A caller takes Visitor() or Editor(), passes it to Select() and gets
 * back pointers to the chosen rows, while Describe() turns the same rows into help text. Table
 * order is run order, so each row stands below the stages it needs.
 */
#include "HostStageTable.h"

#include "HostCameraTourStage.h"
#include "HostConfiguratorLevelStage.h"
#include "HostConfiguratorStage.h"
#include "HostConverterToolStage.h"
#include "HostDeveloperPanelStage.h"
#include "HostDeveloperProjectStage.h"
#include "HostDeveloperStage.h"
#include "HostEditorContentStage.h"
#include "HostEditorStage.h"
#include "HostGuestStage.h"
#include "HostInputStage.h"
#include "HostLevelSignInStage.h"
#include "HostLevelStage.h"
#include "HostMediaStage.h"
#include "HostMinimapStage.h"
#include "HostModuleStage.h"
#include "HostProjectStage.h"
#include "HostProjectTreeStage.h"
#include "HostScreensStage.h"
#include "HostSettingsStage.h"
#include "HostSpotTourStage.h"
#include "HostStyleStage.h"
#include "HostUnitVolumesStage.h"
#include "HostWidgetsStage.h"

// The array is built on the first call and the same one is returned ever after. Select() depends
// on that, because it hands out pointers to rows and tells the tables apart by address. A new row
// must go below each stage named in its Needs: Select() pulls in needed stages but keeps the
// table's order.
const TArray<FHostStage>& HostStageTable::Visitor()
{
	static const TArray<FHostStage> Stages = {
		{TEXT("module"), TEXT("the SDK module, its settings, the service roots and the console variables"), &RunModuleStage, {}},
		{TEXT("guest"), TEXT("a guest session: the decoded reply and the request log"), &RunGuestStage, {}},
		{TEXT("project"), TEXT("each unit group with its company and a table of its units"), &RunProjectStage, {TEXT("guest")}},
		{TEXT("project-tree"), TEXT("the project's live data tree loading, with a progress bar"), &RunProjectTreeStage, {TEXT("guest")}},
		{TEXT("media"), TEXT("unit images and the brochure's pages, then again from the disk cache"), &RunMediaStage, {TEXT("project")}},
		{TEXT("configurator"), TEXT("a signed-in visitor saves a configurator choice and reads it back"), &RunConfiguratorStage,
			{TEXT("project")}},
		{TEXT("developer"), TEXT("the developer's projects, the first one loaded (in the session with --developer)"),
			&RunDeveloperStage, {TEXT("guest")}, true},
		{TEXT("level"), TEXT("the sample level: its camera pawns switched by tag, travel to a linked level"), &RunSampleLevelStage, {}},
		{TEXT("input"), TEXT("a recorded input stream on the sample level: a tap, a drag, a pinch, a hover and a click"), &RunSampleInputStage, {}},
		{TEXT("camera-tour"), TEXT("the orbital camera, a walk to a tapped point, a 360 photograph from the CDN"), &RunCameraTourStage, {}},
		{TEXT("spot-tour"), TEXT("the pool's amenity point and its card, a teleport under a fade, the kitchen's section cut"), &RunSpotTourStage, {}},
		{TEXT("level-sign-in"), TEXT("the visitor signs in for the sample level"), &RunLevelSignInStage, {TEXT("project-tree")}},
		{TEXT("configurator-level"), TEXT("the level's configurator: variants switched, the choice saved"), &RunConfiguratorLevelStage,
			{TEXT("level-sign-in")}},
		{TEXT("unit-volumes"), TEXT("the level's unit volumes by availability, filtered, one selected"), &RunUnitVolumesStage,
			{TEXT("level-sign-in")}},
		{TEXT("minimap"), TEXT("each floor captured, the minimap following the walk camera"), &RunMinimapStage, {TEXT("level-sign-in")}},
		{TEXT("level-sign-out"), TEXT("the visitor signs out of the sample level"), &RunLevelSignOutStage, {TEXT("level-sign-in")}},
		{TEXT("style"), TEXT("the widget library's default style and its sample panel"), &RunStyleStage, {}},
		{TEXT("settings"), TEXT("the sample settings page: resolution, quality and screen percentage saved"), &RunSettingsStage, {}},
		{TEXT("widgets"), TEXT("a media panel: a unit image, widgets dragged, a gallery zoomed"), &RunWidgetsStage,
			{TEXT("project")}},
		{TEXT("screens"), TEXT("the visitor's screens: sign-in, user, filters, units, configurator, summary"), &RunScreensStage,
			{TEXT("project-tree")}},
	};
	return Stages;
}

// The same ordering rule holds here: editor-content and developer-sign-out stand after
// developer-project. A need must name a row of its own table, since a name from the other one
// would be chosen, match no row and be left out without an error.
const TArray<FHostStage>& HostStageTable::Editor()
{
	static const TArray<FHostStage> Stages = {
		{TEXT("editor"), TEXT("the editor module's menu, asset types, details section and placement"), &RunEditorStage, {}},
		{TEXT("developer-project"), TEXT("the developer signs in, selects the first project and loads it"), &RunDeveloperProjectStage, {}},
		{TEXT("editor-content"), TEXT("the configurator turned into assets, the units given to the level's volumes"),
			&RunEditorContentStage, {TEXT("developer-project")}},
		{TEXT("developer-sign-out"), TEXT("the developer signs out"), &RunDeveloperSignOutStage, {TEXT("developer-project")}},
		{TEXT("developer-panel"), TEXT("the developer panel: sign-in, projects, unit groups, units and configurators"), &RunDeveloperPanelStage, {}},
		{TEXT("converter-tool"), TEXT("two static meshes converted into unit volumes, undone and redone"), &RunConverterToolStage, {}},
	};
	return Stages;
}

namespace
{
	// Gives the row itself, or null when no name matches. FString comparison ignores case, so
	// "Guest" finds guest.
	const FHostStage* FindStage(const TArray<FHostStage>& Table, const FString& Name)
	{
		return Table.FindByPredicate([&Name](const FHostStage& Stage) { return Name == Stage.Name; });
	}

	FString NamesOf(const TArray<FHostStage>& Table)
	{
		TArray<FString> Names;
		for (const FHostStage& Stage : Table)
		{
			Names.Add(Stage.Name);
		}
		return FString::Join(Names, TEXT(", "));
	}

	void DescribeTable(const TArray<FHostStage>& Table, FString& Out)
	{
		for (const FHostStage& Stage : Table)
		{
			// The name column is 20 wide, and the longest names, such as configurator-level, take
			// 18.
			FString Line = FString::Printf(TEXT("  %-20s %s"), Stage.Name, Stage.Description);
			if (!Stage.Needs.IsEmpty())
			{
				// Only direct needs are listed: minimap shows level-sign-in, but not the
				// project-tree and guest stages that come with it.
				TArray<FString> Needs;
				for (const TCHAR* Need : Stage.Needs)
				{
					Needs.Add(Need);
				}
				Line += FString::Printf(TEXT(" (needs %s)"), *FString::Join(Needs, TEXT(", ")));
			}
			Out += Line + TEXT("\n");
		}
	}
}

bool HostStageTable::Select(const TArray<FHostStage>& Table, const TArray<FString>& Names, bool bDeveloper, TArray<const FHostStage*>& OutStages, FString& OutError)
{
	// Emptied first, so an unknown name leaves the caller with no stages instead of those of an
	// earlier call.
	OutStages.Reset();
	TSet<FString> Chosen;
	for (const FString& Name : Names)
	{
		if (FindStage(Table, Name) == nullptr)
		{
			// The wording is picked by the table's address, so a copy of the editor's table would
			// be reported as the visitor's.
			OutError = FString::Printf(TEXT("unknown stage \"%s\"; the %s stages are: %s"), *Name, &Table == &Editor() ? TEXT("editor's") : TEXT("visitor's"),
				*NamesOf(Table));
			return false;
		}
		Chosen.Add(Name);
	}
	// What a chosen stage needs is chosen too, and so on until nothing more is added.
	for (int32 Before = -1; Before != Chosen.Num();)
	{
		// Before starts at -1 so that the first pass runs. For minimap the set grows from 1 to 2
		// with level-sign-in, to 3 with project-tree and to 4 with guest; the fourth pass adds
		// nothing and ends the loop.
		Before = Chosen.Num();
		for (const FHostStage& Stage : Table)
		{
			if (Chosen.Contains(FString(Stage.Name)))
			{
				for (const TCHAR* Need : Stage.Needs)
				{
					Chosen.Add(Need);
				}
			}
		}
	}
	// Walking the table and not the names gives run order, and one entry for a stage named twice.
	for (const FHostStage& Stage : Table)
	{
		// bDeveloper counts only when no names were given; a named developer stage is chosen
		// without it.
		if (Names.IsEmpty() ? (!Stage.bOnlyWithDeveloper || bDeveloper) : Chosen.Contains(FString(Stage.Name)))
		{
			// The pointer refers to the caller's table, which must outlive the list.
			OutStages.Add(&Stage);
		}
	}
	return true;
}

FString HostStageTable::Describe()
{
	FString Out = TEXT("Stages of the visitor's session, in the order they run:\n");
	DescribeTable(Visitor(), Out);
	Out += TEXT("Stages of the editor's session (--editor):\n");
	DescribeTable(Editor(), Out);
	return Out;
}
