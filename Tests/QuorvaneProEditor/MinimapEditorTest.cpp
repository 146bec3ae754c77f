// The minimap level controller's editor buttons in the editor's world: a new anchor is selected, and the tool opens
// in a tab or says why it cannot.
#include "Editor.h"
#include "EditorUtilitySubsystem.h"
#include "Engine/World.h"
#include "ExtraFeatures/Minimap/MinimapFloorAnchor.h"
#include "ExtraFeatures/Minimap/MinimapLevelController.h"
#include "HAL/FileManager.h"
#include "Logging/HostEngineLog.h"
#include "Misc/FileHelper.h"
#include "QuorvaneProEditorTestFixture.h"

namespace
{
	// Relative to the plug-in's Content folder and without extension. The test adds ".json" to
	// reach the file, while the tab identifier has the same path under /QuorvanePro/ with the
	// asset name repeated after a dot.
	const TCHAR* const ToolPackage = TEXT("EditorHelpers/ToolsWidget/MinimapTool/QuorvaneEditorTool_Minimap");
	using FMinimapEditorTest = FQuorvaneProEditorFixture;
}

TEST_F(FMinimapEditorTest, ANewFloorAnchorIsOwnedLabelledAndSelected)
{
	UWorld* World = GEditor->GetEditorWorld();
	ASSERT_NE(World, nullptr);
	AMinimapLevelController* Controller = World->SpawnActor<AMinimapLevelController>(FVector(0.0, 0.0, 600.0), FRotator::ZeroRotator);
	Controller->CreateNewFloorAnchor();
	ASSERT_EQ(Controller->GetAllFloorAnchors().Num(), 1);
	AMinimapFloorAnchor* Anchor = Controller->GetAllFloorAnchors()[0];
	// The anchor starts at the controller's own location, hence the unusual height of 600, which a
	// default position at the origin could not match.
	EXPECT_EQ(Anchor->GetActorLocation(), FVector(0.0, 0.0, 600.0));
	EXPECT_EQ(Anchor->GetActorLabel(), FString(TEXT("Minimap_Floor_0")));
	EXPECT_EQ(Anchor->GetOwner(), Controller);
	EXPECT_EQ(GEditor->GetSelectedActorList(), TArray<AActor*>{Anchor});
}

TEST_F(FMinimapEditorTest, TheMinimapToolOpensInATabOrLogsWhyNot)
{
	AMinimapLevelController* Controller = GEditor->GetEditorWorld()->SpawnActor<AMinimapLevelController>();
	// The slash operator binds tighter than plus, so the extension is appended to the finished
	// path.
	const FString ToolFile = GetPluginDir() / TEXT("Content") / ToolPackage + TEXT(".json");
	FString Shipped;
	// The text must be read before the file is deleted, because it is written back below for the
	// successful half of the test.
	ASSERT_TRUE(FFileHelper::LoadFileToString(Shipped, *ToolFile)) << "the plug-in ships the tool";
	IFileManager::Get().Delete(*ToolFile);
	{
		FLogCapture Log;
		Controller->OpenMinimapTool();
		EXPECT_TRUE(Log.ContainsLine(TEXT("LogTemp: Error: Failed to load widget blueprint.")));
	}
	EXPECT_TRUE(GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>()->GetOpenTabIds().IsEmpty());

	ASSERT_TRUE(WritePluginContentPackage(ToolPackage, Shipped));
	{
		// A second capture, begun after the failed attempt, keeps that attempt's error out of this
		// count.
		FLogCapture Log;
		Controller->OpenMinimapTool();
		EXPECT_EQ(Log.Num(ELogVerbosity::Error), 0);
	}
	const TArray<FName> Tabs = GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>()->GetOpenTabIds();
	ASSERT_EQ(Tabs.Num(), 1);
	EXPECT_EQ(Tabs[0], FName(TEXT("/QuorvanePro/EditorHelpers/ToolsWidget/MinimapTool/QuorvaneEditorTool_Minimap.QuorvaneEditorTool_Minimap")));
}
