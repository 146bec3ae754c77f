/*
 * Exercises the editor's converter tool the way a developer would, from placed meshes to undo and
 * redo. The stage spawns labelled static mesh actors, selects them, opens the tool through its
 * menu entry and fires its button. PrintLevel shows the level before and after each change,
 * recognising the actors by their labels. The steps build on each other: the selection must exist
 * before the click, and the click must leave a transaction for the undo.
 */
#include "HostConverterToolStage.h"
#include "HostStageContext.h"

#include "Components/StaticMeshComponent.h"
#include "Components/TextBlock.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "EditorAssetLibrary.h"
#include "EditorUtilitySubsystem.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "EngineUtils.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "HostConsole.h"
#include "HostEditorStage.h"
#include "HostEngineWidgetSnapshot.h"
#include "Misc/Paths.h"
#include "Widgets/QrvButton.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	const TCHAR* const ToolPath = TEXT("/QuorvanePro/EditorHelpers/ToolsWidget/QuorvaneEditorTool_StaticMeshToUnitVolume.QuorvaneEditorTool_StaticMeshToUnitVolume");
	// Handed to ExecuteEntry to pick the menu entry, so it has to match the entry's label.
	const TCHAR* const ConverterEntry = TEXT("Static Mesh to UnitVolume Converter");
	const FIntPoint ToolSize(420, 140);

	// One mesh to place. The label is what PrintLevel later finds the actor by, whether it is a
	// static mesh or a unit volume then.
	struct FPlacedMesh
	{
		const TCHAR* Label;
		const TCHAR* Mesh;
		FVector Location;
		FRotator Rotation;
	};

	/** The static meshes and unit volumes of the level that carry the placed meshes' labels, with their meshes and places. */
	void PrintLevel(UWorld& World, const TCHAR* Heading, const TArray<FString>& Labels)
	{
		PrintLine(Heading);
		for (TActorIterator<AActor> It(&World); It; ++It)
		{
			// Matching by label and not by pointer lets the same list serve before the conversion,
			// after it, and after undo and redo.
			if (!Labels.Contains(It->GetActorNameOrLabel()))
			{
				continue;
			}
			const AStaticMeshActor* Mesh = Cast<AStaticMeshActor>(*It);
			const AUnitVolumeActor* Volume = Cast<AUnitVolumeActor>(*It);
			// A static mesh actor and a unit volume keep their mesh in different components. If
			// neither gives one, Shape is null and the actor is left out of the listing.
			const UStaticMesh* Shape = Mesh ? Mesh->GetStaticMeshComponent()->GetStaticMesh()
										  : (Volume && Volume->GetUnitVolumeStaticMesh() ? Volume->GetUnitVolumeStaticMesh()->GetStaticMesh() : nullptr);
			if ((Mesh || Volume) && Shape)
			{
				PrintLine(FString::Printf(TEXT("  %-12s %-10s %-6s at %s, yaw %.0f"), Volume ? TEXT("unit volume") : TEXT("static mesh"), *Escaped(It->GetActorNameOrLabel()),
					*Shape->GetName(), *It->GetActorLocation().ToString(), It->GetActorRotation().Yaw));
			}
		}
	}
}

bool RunConverterToolStage(FHostStageContext& Context, FString& OutError)
{
	const FString& OutputDir = Context.OutputDir;
	PrintSection(TEXT("Editor: the static mesh to unit volume converter"));
	UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	if (World == nullptr)
	{
		OutError = TEXT("the editor has no level open for the converter");
		return false;
	}
	// What a developer does: places two meshes, selects them.
	const FPlacedMesh Placed[] = {
		{TEXT("Plan_1A"), TEXT("/Engine/BasicShapes/Cube.Cube"), FVector(900, -400, 0), FRotator(0, 90, 0)},
		{TEXT("Plan_1B"), TEXT("/Engine/BasicShapes/Sphere.Sphere"), FVector(900, 400, 0), FRotator::ZeroRotator},
	};
	// Clears any earlier selection, so that only the meshes placed below are selected when the
	// tool runs.
	GEditor->SelectNone(false, true);
	TArray<FString> Labels;
	for (const FPlacedMesh& Each : Placed)
	{
		Labels.Add(Each.Label);
		AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(Each.Location, Each.Rotation);
		UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, Each.Mesh);
		if (Actor == nullptr || Mesh == nullptr)
		{
			OutError = FString::Printf(TEXT("the static mesh %s could not be placed"), Each.Mesh);
			return false;
		}
		Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);
		Actor->SetActorLabel(Each.Label);
		// Adds the actor to the selection, so the first mesh stays selected when the second one is
		// placed.
		GEditor->SelectActor(Actor, true, true);
	}
	PrintLevel(*World, TEXT("Placed and selected:"), Labels);

	const TSharedPtr<SMultiBoxWidget> Menu = OpenQuorvaneMenu(OutError);
	if (!Menu || !Menu->ExecuteEntry(ConverterEntry))
	{
		// A reason already set while opening the menu is kept; the text about the missing entry is
		// used only when there is none.
		OutError = OutError.IsEmpty() ? FString::Printf(TEXT("the Quorvane menu has no entry \"%s\""), ConverterEntry) : OutError;
		return false;
	}
	UEditorUtilityWidgetBlueprint* Blueprint = Cast<UEditorUtilityWidgetBlueprint>(UEditorAssetLibrary::LoadAsset(ToolPath));
	// Looks up the widget instance that the menu entry opened and does not create one, so null
	// here means the tool is not open.
	UEditorUtilityWidget* Tool = Blueprint ? GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>()->FindUtilityWidgetFromBlueprint(Blueprint) : nullptr;
	UQrvButton* Convert = Tool ? Cast<UQrvButton>(Tool->GetWidgetFromName(TEXT("ConvertButton"))) : nullptr;
	const UTextBlock* Result = Tool ? Cast<UTextBlock>(Tool->GetWidgetFromName(TEXT("Result"))) : nullptr;
	if (Convert == nullptr || Result == nullptr)
	{
		OutError = TEXT("the converter tool did not open with its button");
		return false;
	}
	PrintLine(FString::Printf(TEXT("Opened %s from \"%s\""), ToolPath, ConverterEntry));

	// Fires the button's click event directly with its own id, without mouse input. The result
	// text is read straight afterwards, so the handler has to finish its work within this call.
	Convert->OnClickWithID.Broadcast(Convert->ButtonID);
	PrintLine(FString::Printf(TEXT("Clicked \"Convert selection\": %s"), *Escaped(Result->GetText().ToString())));
	PrintLevel(*World, TEXT("After the conversion:"), Labels);
	// Read before the undo, because afterwards the description no longer refers to the conversion.
	const FString Edit = GEditor->Trans->GetUndoDescription().ToString();
	if (!GEditor->UndoTransaction())
	{
		OutError = TEXT("the conversion left nothing to undo");
		return false;
	}
	PrintLevel(*World, *FString::Printf(TEXT("Undo \"%s\":"), *Edit), Labels);
	// Leaves the level in its converted state, which the last listing shows.
	if (!GEditor->RedoTransaction())
	{
		OutError = TEXT("the conversion could not be redone");
		return false;
	}
	PrintLevel(*World, TEXT("Redo:"), Labels);

	const FString File = FPaths::Combine(OutputDir, TEXT("editor-converter-tool.png"));
	// Painted last, so the picture shows the tool with the text its click left behind.
	if (!HostEngine::PaintWidgetSnapshot(Tool, ToolSize, File))
	{
		OutError = FString::Printf(TEXT("the converter tool's snapshot could not be written to %s"), *File);
		return false;
	}
	PrintLine(FString::Printf(TEXT("Converter tool (%dx%d) written to %s"), ToolSize.X, ToolSize.Y, *File));
	return true;
}
