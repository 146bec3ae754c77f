/*
 * Runs the editor's life cycle and holds its state: the editor world, the actor selection and the
 * undo buffer. Init creates these, and Start then fills the menus, announces the first map and
 * reports the editor ready. Transaction calls pass straight to the undo buffer. Opening a map asks
 * the OnMapLoad listeners first, builds the new world beside the old one, and swaps them only once
 * the level has loaded. Viewport and selection notices are recorded as counters and lists.
 */
#include "Editor/EditorEngine.h"

#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HostEnginePlaySession.h"
#include "HostEngineWorld.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "ToolMenus.h"
#include "UnrealEdLog.h"

void UEditorEngine::Init()
{
	Super::Init();
	// Set before the subsystems initialize, so code they run can already reach the engine through
	// GEditor.
	GEditor = this;
	EditorWorld = HostEngine::CreateWorldWithContext(EWorldType::Editor, FName(TEXT("EditorWorld")));
	EditorSubsystemCollection.Initialize(this);
	Trans = NewObject<UTransBuffer>(this, FName(TEXT("TransBuffer")));
}

int32 UEditorEngine::BeginTransaction(const FText& Description)
{
	// Trans is made last in Init, so a transaction begun before that records nothing and returns
	// 0. Otherwise the result is the nesting depth, 1 for the outermost.
	return Trans ? Trans->Begin(Description) : 0;
}

int32 UEditorEngine::EndTransaction()
{
	return Trans ? Trans->End() : 0;
}

void UEditorEngine::CancelTransaction()
{
	if (Trans)
	{
		Trans->Cancel();
	}
}

bool UEditorEngine::UndoTransaction()
{
	return Trans && Trans->Undo();
}

bool UEditorEngine::RedoTransaction()
{
	return Trans && Trans->Redo();
}

void UEditorEngine::Start()
{
	// The order the editor finishes starting in: menus first, so that the start-up callbacks of the modules fill
	// them; then the start-up map; then everyone is told that the editor is ready.
	if (UToolMenus* Menus = UToolMenus::Get())
	{
		Menus->RunStartupCallbacks();
	}
	// No level is loaded here: listeners are asked about the name "Untitled", and a veto only
	// skips the opened event. The editor still reports itself initialized.
	if (NotifyMapLoad(TEXT("Untitled")))
	{
		FEditorDelegates::OnMapOpened.Broadcast(TEXT("Untitled"));
	}
	UE_LOG(LogUnrealEd, Log, TEXT("The editor has started."));
	FEditorDelegates::OnEditorInitialized.Broadcast(0.0);
}

void UEditorEngine::PreExit()
{
	// The subsystems shut down while the base engine and the editor world are still in place.
	EditorSubsystemCollection.Deinitialize();
	Super::PreExit();
	EditorWorld = nullptr;
}

FWorldContext& UEditorEngine::GetEditorWorldContext(bool bEnsureIsGWorld)
{
	for (const FWorldContext& Context : GetWorldContexts())
	{
		if (Context.WorldType == EWorldType::Editor)
		{
			return const_cast<FWorldContext&>(Context);
		}
	}
	// Callers get a reference, so there is no way to report a missing editor context; one must
	// exist before this is called.
	check(false);
	return const_cast<FWorldContext&>(GetWorldContexts()[0]);
}

bool UEditorEngine::NotifyMapLoad(const FString& Filename)
{
	// One object is passed to all the listeners, and its final state is the answer.
	FCanLoadMap CanLoadMap;
	FEditorDelegates::OnMapLoad.Broadcast(Filename, CanLoadMap);
	if (!CanLoadMap.Get())
	{
		UE_LOG(LogUnrealEd, Warning, TEXT("Loading the map %s was vetoed."), *Filename);
	}
	return CanLoadMap.Get();
}

void UEditorEngine::SelectActor(AActor* Actor, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden, bool bForceRefresh)
{
	// Each request is recorded, even one with a null actor or one that changes nothing.
	SelectionRequests.Add({Actor, bInSelected, bNotify, bSelectEvenIfHidden, bForceRefresh});
	if (Actor == nullptr)
	{
		return;
	}
	const TWeakObjectPtr<AActor> Weak(Actor);
	bool bChanged = false;
	if (!bInSelected)
	{
		// Deselecting ignores visibility, so an actor hidden after it was selected can still be
		// removed.
		bChanged = SelectedActors.Remove(Weak) > 0;
	}
	else if ((!Actor->IsHidden() || bSelectEvenIfHidden) && !SelectedActors.Contains(Weak))
	{
		SelectedActors.Add(Weak);
		bChanged = true;
	}
	// Only a real change is noted: selecting an already selected actor, or a hidden one without
	// bSelectEvenIfHidden, leaves bChanged false. The forced redraw below does not depend on it.
	if (bChanged && bNotify)
	{
		NoteSelectionChange(true);
	}
	if (bForceRefresh)
	{
		RedrawLevelEditingViewports(true);
	}
}

TArray<AActor*> UEditorEngine::GetSelectedActorList() const
{
	TArray<AActor*> Actors;
	for (const TWeakObjectPtr<AActor>& Weak : SelectedActors)
	{
		// The selection holds weak pointers, so actors destroyed since they were selected are left
		// out of the result.
		if (AActor* Actor = Weak.Get())
		{
			Actors.Add(Actor);
		}
	}
	return Actors;
}

bool UEditorEngine::OpenMap(const FString& LongPackageName)
{
	FText Reason;
	if (!FPackageName::IsValidLongPackageName(LongPackageName, false, &Reason))
	{
		UE_LOG(LogUnrealEd, Error, TEXT("Cannot open the map '%s': %s"), *LongPackageName, *Reason.ToString());
		return false;
	}
	if (!NotifyMapLoad(LongPackageName))
	{
		return false;
	}
	UPackage* Package = CreatePackage(*LongPackageName);
	// The world takes the last part of the package name: "/Game/Maps/Arena" gives a world called
	// "Arena".
	const FName WorldName(*FPackageName::GetShortName(LongPackageName));
	UWorld* const OldWorld = EditorWorld;
	// Opening the same map again: the world open so far makes room for the new one in the package.
	const bool bMovedOldWorld = OldWorld && OldWorld->GetOuter() == Package;
	if (bMovedOldWorld)
	{
		// Two objects of one outer cannot share a name, so the old world moves to the transient
		// package before its successor is created.
		OldWorld->Rename(nullptr, GetTransientPackage());
	}
	UWorld* NewWorld = UWorld::CreateWorld(EWorldType::Editor, true, WorldName, Package);
	if (!NewWorld || !HostEngine::LoadLevelIntoWorld(*NewWorld, LongPackageName))
	{
		UE_LOG(LogUnrealEd, Error, TEXT("Cannot open the map '%s'; the open level stays."), *LongPackageName);
		if (NewWorld)
		{
			// The half-made world must leave the package too, or the old world could not take its
			// name back below.
			HostEngine::DestroyWorldWithContext(NewWorld);
			NewWorld->Rename(nullptr, GetTransientPackage());
		}
		if (bMovedOldWorld)
		{
			OldWorld->Rename(*WorldName.ToString(), Package);
		}
		return false;
	}
	// From here the open has succeeded. The old world is destroyed only now, which is what lets
	// the failure path above keep it.
	EditorWorld = NewWorld;
	SelectedActors.Empty();
	if (OldWorld)
	{
		HostEngine::DestroyWorldWithContext(OldWorld);
	}
	// Creating and filling the world may mark the package dirty, though the user has edited
	// nothing yet.
	Package->SetDirtyFlag(false);
	FEditorDelegates::OnMapOpened.Broadcast(LongPackageName);
	return true;
}

void UEditorEngine::SelectNone(bool bNoteSelectionChange, bool bDeselectBSPSurfs, bool WarnAboutManyActors)
{
	// Read before the list is emptied, so clearing an empty selection sends no notice.
	const bool bHadSelection = SelectedActors.Num() > 0;
	SelectedActors.Empty();
	if (bHadSelection && bNoteSelectionChange)
	{
		NoteSelectionChange(true);
	}
}

void UEditorEngine::NoteSelectionChange(bool bNotify)
{
	++NumSelectionChangeNotes;
}

void UEditorEngine::RedrawLevelEditingViewports(bool bInvalidateHitProxies)
{
	++NumViewportRedraws;
}

void UEditorEngine::MoveViewportCamerasToActor(AActor& Actor, bool bActiveViewportOnly)
{
	ViewportCameraMoves.Add(FViewportCameraMove{Actor.GetName(), Actor.GetActorLocation(), bActiveViewportOnly});
}

void UEditorEngine::ResetViewportRecords()
{
	ViewportCameraMoves.Empty();
	NumSelectionChangeNotes = 0;
	NumViewportRedraws = 0;
}
