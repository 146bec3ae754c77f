/*
 * Replaces the selected static mesh actors with unit volumes that keep their mesh, transform,
 * level and label. Usable actors are first gathered from the selection into an array, then swapped
 * one by one inside a single transaction, and the new volumes end up selected. The result counts
 * the volumes made, so it is 0 without an editor world or a usable selection.
 */
#include "Components/StaticMeshComponent.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "ScopedTransaction.h"

#define LOCTEXT_NAMESPACE "QuorvaneEditorUnitVolumeConversion"

int32 UQuorvaneEditorUtilitiesLibrary::ConvertSelectedStaticMeshesToUnitVolumes()
{
	UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	if (!World)
	{
		return 0;
	}
	TArray<AStaticMeshActor*> Sources;
	for (AActor* Actor : GEditor->GetSelectedActorList())
	{
		AStaticMeshActor* MeshActor = Cast<AStaticMeshActor>(Actor);
		if (MeshActor && MeshActor->GetWorld() == World && MeshActor->GetStaticMeshComponent() && MeshActor->GetStaticMeshComponent()->GetStaticMesh())
		{
			Sources.Add(MeshActor);
		}
	}
	if (Sources.Num() == 0)
	{
		NotifyPopup(TEXT("Nothing to convert"), TEXT("Select static mesh actors that have a mesh"), SNotificationItem::CS_Fail, 4.f);
		return 0;
	}

	// Opened after the early returns, so a selection with nothing usable leaves no entry in the
	// undo history.
	const FScopedTransaction Transaction(LOCTEXT("ConvertToUnitVolumes", "Convert Static Meshes to Unit Volumes"));
	GEditor->SelectNone(false, true);
	TArray<AUnitVolumeActor*> Volumes;
	for (AStaticMeshActor* Source : Sources)
	{
		UStaticMesh* Mesh = Source->GetStaticMeshComponent()->GetStaticMesh();
		const FTransform Transform = Source->GetActorTransform();
		FActorSpawnParameters Parameters;
		Parameters.OverrideLevel = Source->GetLevel();
		AUnitVolumeActor* Volume = Cast<AUnitVolumeActor>(World->SpawnActor(AUnitVolumeActor::StaticClass(), &Transform, Parameters));
		// A failed spawn keeps its source actor, because the source is destroyed only once a
		// volume exists: 3 sources with 1 failure give a count of 2.
		if (!Volume)
		{
			continue;
		}
		Volume->SetUnitVolumeStaticMesh(Mesh);
		Volume->SetActorLabel(Source->GetActorNameOrLabel());
		World->EditorDestroyActor(Source, true);
		Volumes.Add(Volume);
	}
	for (AUnitVolumeActor* Volume : Volumes)
	{
		GEditor->SelectActor(Volume, true, true);
	}
	NotifyPopup(TEXT("Converted to unit volumes"), FString::Printf(TEXT("%d static mesh actor(s) became unit volumes"), Volumes.Num()),
		SNotificationItem::CS_Success, 4.f);
	return Volumes.Num();
}

#undef LOCTEXT_NAMESPACE
