#pragma once

#include "CoreMinimal.h"
#include "Misc/ITransaction.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "TransBuffer.generated.h"

/**
 * The editor's undo history: each transaction keeps the state of the objects that changed within it (whether they
 * exist, and their reflected properties as text, taken when they were first modified) and restores it on undo; redo
 * restores the state an undo found. Objects made or deleted within a transaction stay in memory while the history
 * holds them, so that an undo or a redo can bring them back. A new transaction drops what could be redone.
 */
UCLASS(Transient)
class UNREALED_API UTransBuffer : public UObject, public ITransaction
{
	GENERATED_BODY()

public:
	/** Opens a transaction (or nests in the open one); returns how deep it is. */
	int32 Begin(const FText& Description);
	/** Closes one level; the outermost one joins the history when it recorded anything. Returns the depth left. */
	int32 End();
	/** Drops the open transaction without keeping it. */
	void Cancel();

	bool Undo();
	bool Redo();
	bool CanUndo() const { return UndoCount < Transactions.Num(); }
	bool CanRedo() const { return UndoCount > 0; }
	bool IsActive() const { return Depth > 0; }
	/** Transactions in the history, undone ones included. */
	int32 GetQueueLength() const { return Transactions.Num(); }
	int32 GetUndoCount() const { return UndoCount; }
	/** The description of the transaction the next undo reverts; empty when there is none. */
	FText GetUndoDescription() const;
	void Reset();

	virtual void SaveObject(UObject* Object) override;
	virtual void SaveCreatedObject(UObject* Object) override;

	virtual void BeginDestroy() override;

private:
	struct FObjectState
	{
		/** Held (see Hold) while the state is in the history. */
		UObject* Object = nullptr;
		/** Deleted: marked as garbage, as a deleted actor is. */
		bool bGarbage = false;
		TArray<TPair<FName, FString>> Properties;
	};
	struct FTransaction
	{
		FText Description;
		TArray<FObjectState> Before;
		TArray<FObjectState> After;
	};

	static FObjectState Capture(UObject* Object);
	/** Brings each object back to its state: first whether it exists (so that references read next find it), then its values, then it hears of it. */
	static void Restore(const TArray<FObjectState>& States);
	/** Keeps the object in memory, deleted or not, until every state of it has been released. */
	void Hold(UObject* Object);
	void Release(UObject* Object);
	void ReleaseStates(const TArray<FObjectState>& States);
	void ReleaseTransaction(const FTransaction& Transaction);

	TArray<FTransaction> Transactions;
	TMap<UObject*, int32> HoldCounts;
	/** The held objects this buffer put in the root set (those that were not there already). */
	TSet<UObject*> Rooted;
	TUniquePtr<FTransaction> Open;
	int32 UndoCount = 0;
	int32 Depth = 0;
	ITransaction* PreviousUndo = nullptr;
};
