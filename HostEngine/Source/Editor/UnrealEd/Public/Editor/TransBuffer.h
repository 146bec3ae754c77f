#pragma once

#include "CoreMinimal.h"
#include "Misc/ITransaction.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "TransBuffer.generated.h"

/**
 * The editor's undo history: each transaction keeps the state of the objects that changed within it (their
 * reflected properties as text, taken when they were first modified) and restores it on undo; redo restores the
 * state an undo found. A new transaction drops what could be redone.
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

private:
	struct FObjectState
	{
		TWeakObjectPtr<UObject> Object;
		TArray<TPair<FName, FString>> Properties;
	};
	struct FTransaction
	{
		FText Description;
		TArray<FObjectState> Before;
		TArray<FObjectState> After;
	};

	static FObjectState Capture(UObject* Object);
	static void Restore(const FObjectState& State);

	TArray<FTransaction> Transactions;
	TUniquePtr<FTransaction> Open;
	int32 UndoCount = 0;
	int32 Depth = 0;
	ITransaction* PreviousUndo = nullptr;
};
