#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "EditorSubsystem.h"
#include "Editor/TransBuffer.h"
#include "EditorEngine.generated.h"

class AActor;

/** One request to change the editor's actor selection, as the editor received it. */
struct FEditorActorSelectionRequest
{
	TWeakObjectPtr<AActor> Actor;
	bool bInSelected = false;
	bool bNotify = false;
	bool bSelectEvenIfHidden = false;
	bool bForceRefresh = false;
};

/**
 * The engine when it runs as the editor: the editor world and its context, the editor subsystems, and the end of
 * the editor's start-up (menus, the start-up map, then OnEditorInitialized).
 */
UCLASS(Transient)
class UNREALED_API UEditorEngine : public UEngine
{
	GENERATED_BODY()

public:
	void Init() override;
	void Start() override;
	void PreExit() override;

	FWorldContext& GetEditorWorldContext(bool bEnsureIsGWorld = false);
	UWorld* GetEditorWorld() const { return EditorWorld; }

	template <typename TSubsystemClass>
	TSubsystemClass* GetEditorSubsystem() const
	{
		return EditorSubsystemCollection.GetSubsystem<TSubsystemClass>(TSubsystemClass::StaticClass());
	}

	/** Tells the editor's listeners that Filename is about to load; false when one of them vetoed it. */
	bool NotifyMapLoad(const FString& Filename);
	/**
	 * Opens the level package in the editor world, in place of the level open so far: the map-load listeners are asked
	 * first, the level's world lives in that package (so that edits of its actors mark it dirty), and OnMapOpened
	 * follows. False, with an error line, when vetoed or the package cannot be loaded; the open level stays then.
	 */
	bool OpenMap(const FString& LongPackageName);

	/**
	 * Adds the actor to the selection or takes it out. A hidden actor is selected only with bSelectEvenIfHidden; a
	 * forced refresh redraws the details even when the selection stays the same. Every request is kept in order.
	 */
	virtual void SelectActor(AActor* Actor, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden = false, bool bForceRefresh = false);
	/** The selected actors still alive, in the order they were selected. */
	TArray<AActor*> GetSelectedActorList() const;
	const TArray<FEditorActorSelectionRequest>& GetActorSelectionRequests() const { return SelectionRequests; }
	void SelectNone(bool bNoteSelectionChange, bool bDeselectBSPSurfs, bool WarnAboutManyActors = true);
	/** Tells the editor that the selection changed (headless: counted); a notified change of SelectActor does it too. */
	virtual void NoteSelectionChange(bool bNotify = true);
	/** Redraws the level viewports (headless: counted); a forced refresh of SelectActor does it too. */
	void RedrawLevelEditingViewports(bool bInvalidateHitProxies = true);
	/** Moves the viewport cameras (only the active one with bActiveViewportOnly) to look at the actor (headless: recorded). */
	void MoveViewportCamerasToActor(AActor& Actor, bool bActiveViewportOnly);

	/** What the headless viewports were asked to do. */
	struct FViewportCameraMove
	{
		FString ActorName;
		FVector Location = FVector::ZeroVector;
		bool bActiveViewportOnly = false;
	};
	const TArray<FViewportCameraMove>& GetViewportCameraMoves() const { return ViewportCameraMoves; }
	int32 GetNumSelectionChangeNotes() const { return NumSelectionChangeNotes; }
	int32 GetNumViewportRedraws() const { return NumViewportRedraws; }
	void ResetViewportRecords();

	/** The undo history. */
	UPROPERTY()
	TObjectPtr<UTransBuffer> Trans;

	/** Opens a transaction (nested ones join the outermost); returns its depth. */
	int32 BeginTransaction(const FText& Description);
	int32 EndTransaction();
	void CancelTransaction();
	bool UndoTransaction();
	bool RedoTransaction();

private:
	TArray<TWeakObjectPtr<AActor>> SelectedActors;
	TArray<FEditorActorSelectionRequest> SelectionRequests;
	TArray<FViewportCameraMove> ViewportCameraMoves;
	int32 NumSelectionChangeNotes = 0;
	int32 NumViewportRedraws = 0;

	UWorld* EditorWorld = nullptr;
	FSubsystemCollection<UEditorSubsystem> EditorSubsystemCollection;
};
