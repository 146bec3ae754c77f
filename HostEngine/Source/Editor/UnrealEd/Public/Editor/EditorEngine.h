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
	 * Adds the actor to the selection or takes it out. A hidden actor is selected only with bSelectEvenIfHidden; a
	 * forced refresh redraws the details even when the selection stays the same. Every request is kept in order.
	 */
	virtual void SelectActor(AActor* Actor, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden = false, bool bForceRefresh = false);
	/** The selected actors still alive, in the order they were selected. */
	TArray<AActor*> GetSelectedActorList() const;
	const TArray<FEditorActorSelectionRequest>& GetActorSelectionRequests() const { return SelectionRequests; }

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

	UWorld* EditorWorld = nullptr;
	FSubsystemCollection<UEditorSubsystem> EditorSubsystemCollection;
};
