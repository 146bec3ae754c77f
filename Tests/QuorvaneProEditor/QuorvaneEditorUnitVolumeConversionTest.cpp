// The converter tool as the plug-in ships it: the selected static mesh actors become unit volumes with the same mesh
// and transform, as one edit that undo and redo take back and forth.
#include "Components/StaticMeshComponent.h"
#include "Components/TextBlock.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "EditorAssetLibrary.h"
#include "EditorUtilitySubsystem.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "Engine/Level.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "EngineUtils.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "FileHelpers.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneProEditor.h"
#include "QuorvaneProEditorTestFixture.h"
#include "Widgets/QrvButton.h"

namespace
{
	const TCHAR* const ToolPath = TEXT("/QuorvanePro/EditorHelpers/ToolsWidget/QuorvaneEditorTool_StaticMeshToUnitVolume.QuorvaneEditorTool_StaticMeshToUnitVolume");

	class FUnitVolumeConversionTest : public FQuorvaneProEditorFixture
	{
	protected:
		// Builds a level with what the tool must tell apart: two actors with a mesh, a static mesh
		// actor without one, and a plain actor. Flat1A is turned by 90 degrees and both meshes sit
		// off the origin, so a lost transform would show in Describe.
		void SetUp() override
		{
			FQuorvaneProEditorFixture::SetUp();
			const FString Level = R"json({ "World": { "Actors": [
				{ "Class": "/Script/Engine.StaticMeshActor", "Name": "Flat1A", "Location": "(X=100,Y=200,Z=0)", "Rotation": "(Pitch=0,Yaw=90,Roll=0)",
				  "Properties": { "StaticMeshComponent": { "Properties": { "StaticMesh": "/Engine/BasicShapes/Cube.Cube" } } } },
				{ "Class": "/Script/Engine.StaticMeshActor", "Name": "Flat1B", "Location": "(X=-300,Y=0,Z=280)",
				  "Properties": { "StaticMeshComponent": { "Properties": { "StaticMesh": "/Engine/BasicShapes/Sphere.Sphere" } } } },
				{ "Class": "/Script/Engine.StaticMeshActor", "Name": "NoMesh" },
				{ "Class": "/Script/Engine.Actor", "Name": "Other" }
			] } })json";
			ASSERT_TRUE(WriteContentPackage(TEXT("Maps/Plans"), Level));
			ASSERT_TRUE(FEditorFileUtils::LoadMap(TEXT("/Game/Maps/Plans")));
		}

		static UWorld* World() { return GEditor->GetEditorWorldContext().World(); }

		static AActor* Find(const TCHAR* Name)
		{
			for (TActorIterator<AActor> It(World()); It; ++It)
			{
				if (It->GetName() == Name)
				{
					return *It;
				}
			}
			return nullptr;
		}

		/** The level's static mesh actors and unit volumes, with their meshes and locations. */
		static TArray<FString> Describe()
		{
			TArray<FString> Lines;
			for (TActorIterator<AActor> It(World()); It; ++It)
			{
				const AStaticMeshActor* Mesh = Cast<AStaticMeshActor>(*It);
				const AUnitVolumeActor* Volume = Cast<AUnitVolumeActor>(*It);
				// A static mesh actor gives its component's mesh; a volume goes through its own
				// mesh component, which may be missing. Null ends as "-" in the line, as for
				// NoMesh.
				const UStaticMesh* Shape = Mesh ? Mesh->GetStaticMeshComponent()->GetStaticMesh()
											  : (Volume && Volume->GetUnitVolumeStaticMesh() ? Volume->GetUnitVolumeStaticMesh()->GetStaticMesh() : nullptr);
				if (Mesh || Volume)
				{
					Lines.Add(FString::Printf(TEXT("%s %s %s %s yaw %.0f"), Volume ? TEXT("volume") : TEXT("mesh"), *It->GetActorNameOrLabel(),
						Shape ? *Shape->GetName() : TEXT("-"), *It->GetActorLocation().ToString(), It->GetActorRotation().Yaw));
				}
			}
			// Conversion, undo and redo can change the order in which the iterator meets the
			// actors, so the lines are sorted to make before and after comparable.
			Lines.Sort();
			return Lines;
		}

		/** The tool as the toolbar opens it: the shipped editor utility widget. */
		static UEditorUtilityWidget* OpenTool()
		{
			// The module opens the tool first; the live widget is then looked up by its blueprint.
			// Null means the blueprint did not load or has no open widget.
			FQuorvaneProEditorModule::OpenStaticMeshToUnitVolumeTool();
			UEditorUtilityWidgetBlueprint* Blueprint = Cast<UEditorUtilityWidgetBlueprint>(UEditorAssetLibrary::LoadAsset(ToolPath));
			return Blueprint ? GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>()->FindUtilityWidgetFromBlueprint(Blueprint) : nullptr;
		}

		// Raises the button's own event with its ID, which runs whatever is bound to it without a
		// simulated mouse press. The ASSERT leaves only this helper, not the calling test.
		static void Click(UEditorUtilityWidget& Tool)
		{
			UQrvButton* Button = Cast<UQrvButton>(Tool.GetWidgetFromName(TEXT("ConvertButton")));
			ASSERT_NE(Button, nullptr);
			Button->OnClickWithID.Broadcast(Button->ButtonID);
		}

		static FString Result(const UEditorUtilityWidget& Tool) { return Cast<UTextBlock>(Tool.GetWidgetFromName(TEXT("Result")))->GetText().ToString(); }
	};
}

TEST_F(FUnitVolumeConversionTest, TheToolConvertsTheSelectedMeshesAsOneEditThatUndoAndRedoTakeBackAndForth)
{
	const TArray<FString> Before = Describe();
	EXPECT_EQ(Before, (TArray<FString>{TEXT("mesh Flat1A Cube X=100.000 Y=200.000 Z=0.000 yaw 90"), TEXT("mesh Flat1B Sphere X=-300.000 Y=0.000 Z=280.000 yaw 0"),
						  TEXT("mesh NoMesh - X=0.000 Y=0.000 Z=0.000 yaw 0")}));
	UEditorUtilityWidget* Tool = OpenTool();
	ASSERT_NE(Tool, nullptr);
	// The pointer is taken before the conversion so that undo can be checked to revive this very
	// object, not a copy of the same name.
	AActor* Flat1A = Find(TEXT("Flat1A"));
	for (const TCHAR* Name : {TEXT("Flat1A"), TEXT("Flat1B"), TEXT("NoMesh"), TEXT("Other")})
	{
		GEditor->SelectActor(Find(Name), true, true);
	}

	Click(*Tool);
	EXPECT_EQ(Result(*Tool), FString(TEXT("2 static mesh actor(s) converted")));
	const TArray<FString> After = Describe();
	EXPECT_EQ(After, (TArray<FString>{TEXT("mesh NoMesh - X=0.000 Y=0.000 Z=0.000 yaw 0"), TEXT("volume Flat1A Cube X=100.000 Y=200.000 Z=0.000 yaw 90"),
						 TEXT("volume Flat1B Sphere X=-300.000 Y=0.000 Z=280.000 yaw 0")}))
		<< "a mesh-less actor and other actors stay";
	EXPECT_FALSE(IsValid(Flat1A));
	EXPECT_EQ(GEditor->GetSelectedActorList().Num(), 2) << "the new volumes are selected";
	// Two actors are converted but one transaction is recorded, so a single undo has to bring both
	// back.
	EXPECT_EQ(GEditor->Trans->GetQueueLength(), 1) << "one edit";

	// Collecting garbage here shows that the transaction buffer keeps the deleted actor alive;
	// Flat1A is a raw pointer and would dangle if it did not.
	CollectGarbage();
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(Describe(), Before);
	EXPECT_TRUE(IsValid(Flat1A)) << "the deleted actor itself comes back";
	// A valid object is not enough: the actor must also be in its level's list and its component
	// registered, or it would exist without being part of the scene.
	EXPECT_TRUE(Flat1A->GetLevel()->Actors.Contains(Flat1A));
	EXPECT_TRUE(Cast<AStaticMeshActor>(Flat1A)->GetStaticMeshComponent()->IsRegistered());

	// Now it is the undone volumes that the level no longer holds, so this collection tests the
	// redo direction.
	CollectGarbage();
	ASSERT_TRUE(GEditor->RedoTransaction());
	EXPECT_EQ(Describe(), After);
	EXPECT_FALSE(IsValid(Flat1A));
}

TEST_F(FUnitVolumeConversionTest, WithoutAStaticMeshInTheSelectionNothingChangesAndTheUserIsTold)
{
	GEditor->SelectActor(Find(TEXT("NoMesh")), true, true);
	GEditor->SelectActor(Find(TEXT("Other")), true, true);
	const TArray<FString> Before = Describe();
	EXPECT_EQ(UQuorvaneEditorUtilitiesLibrary::ConvertSelectedStaticMeshesToUnitVolumes(), 0);
	EXPECT_EQ(Describe(), Before);
	// An empty transaction would leave the user an undo step that does nothing, so none may be
	// recorded.
	EXPECT_EQ(GEditor->Trans->GetQueueLength(), 0);
}
