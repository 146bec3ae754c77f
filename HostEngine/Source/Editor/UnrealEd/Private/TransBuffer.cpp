/*
 * Keeps the undo history as text snapshots of object properties. Between the outermost Begin and
 * its End the buffer is installed as GUndo, and objects saved meanwhile are captured into the open
 * transaction. Undo captures the present state for a later Redo, then restores the earlier one.
 * UndoCount says how many transactions at the end of the list are undone. Recorded objects are
 * held in the root set until their transaction is released.
 */
#include "Editor/TransBuffer.h"

#include "UObject/PropertyPortFlags.h"
#include "UObject/UnrealType.h"
#include "UnrealEdLog.h"

int32 UTransBuffer::Begin(const FText& Description)
{
	// Nested calls only raise the depth and join the open transaction, whose description stays
	// that of the outermost call.
	if (Depth++ == 0)
	{
		Open = MakeUnique<FTransaction>();
		Open->Description = Description;
		PreviousUndo = GUndo;
		GUndo = this;
	}
	return Depth;
}

int32 UTransBuffer::End()
{
	if (Depth == 0)
	{
		return 0;
	}
	if (--Depth == 0)
	{
		GUndo = PreviousUndo;
		// A transaction that saved no object is dropped, and the redo history survives it.
		if (Open && !Open->Before.IsEmpty())
		{
			// A new change makes the undone transactions unreachable.
			for (int32 Index = Transactions.Num() - UndoCount; Index < Transactions.Num(); ++Index)
			{
				ReleaseTransaction(Transactions[Index]);
			}
			// With 5 transactions and 2 undone, indices 3 and 4 are released, 3 remain, and the
			// new one becomes the fourth.
			Transactions.SetNum(Transactions.Num() - UndoCount);
			UndoCount = 0;
			Transactions.Add(MoveTemp(*Open));
		}
		Open.Reset();
	}
	return Depth;
}

void UTransBuffer::Cancel()
{
	if (Depth > 0)
	{
		// Cancelling closes all nesting levels at once, so End calls still to come find depth 0
		// and return 0. The objects keep their changes; only the record is dropped.
		Depth = 0;
		GUndo = PreviousUndo;
		if (Open)
		{
			ReleaseTransaction(*Open);
		}
		Open.Reset();
	}
}

void UTransBuffer::SaveObject(UObject* Object)
{
	if (!Open || !Object)
	{
		return;
	}
	for (const FObjectState& State : Open->Before)
	{
		// The first snapshot wins, since undo must return to the state before the transaction, not
		// to a point midway.
		if (State.Object == Object)
		{
			return;
		}
	}
	Hold(Object);
	Open->Before.Add(Capture(Object));
}

void UTransBuffer::SaveCreatedObject(UObject* Object)
{
	if (!Open || !Object)
	{
		return;
	}
	for (FObjectState& State : Open->Before)
	{
		if (State.Object == Object)
		{
			State.bGarbage = true;
			return;
		}
	}
	// Before the transaction the object did not exist: its undo deletes it.
	Hold(Object);
	FObjectState State = Capture(Object);
	State.bGarbage = true;
	Open->Before.Add(MoveTemp(State));
}

UTransBuffer::FObjectState UTransBuffer::Capture(UObject* Object)
{
	FObjectState State;
	State.Object = Object;
	// Deletion is recorded as a flag beside the properties, so undo can bring an object back or
	// remove it again.
	State.bGarbage = Object->IsGarbage();
	for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
	{
		// An event's bindings are made by whoever listens, not part of the object's state an edit changes.
		if (It->HasAnyPropertyFlags(CPF_Transient) || CastField<FMulticastDelegateProperty>(*It))
		{
			continue;
		}
		FString Text;
		It->ExportTextItem_InContainer(Text, Object, nullptr, Object, PPF_None);
		State.Properties.Add(TPair<FName, FString>(It->GetFName(), MoveTemp(Text)));
	}
	return State;
}

void UTransBuffer::Restore(const TArray<FObjectState>& States)
{
	// Three passes, each last to first: objects are revived or deleted, then their properties are
	// imported, then they are notified. PostEditUndo therefore sees all the objects already
	// restored.
	for (int32 Index = States.Num() - 1; Index >= 0; --Index)
	{
		UObject* Object = States[Index].Object;
		if (States[Index].bGarbage && !Object->IsGarbage())
		{
			Object->MarkAsGarbage();
		}
		else if (!States[Index].bGarbage && Object->IsGarbage())
		{
			Object->ClearGarbage();
		}
	}
	for (int32 Index = States.Num() - 1; Index >= 0; --Index)
	{
		UObject* Object = States[Index].Object;
		for (const TPair<FName, FString>& Property : States[Index].Properties)
		{
			if (FProperty* Field = Object->GetClass()->FindPropertyByName(Property.Key))
			{
				Field->ImportText_InContainer(*Property.Value, Object, Object, PPF_None);
			}
		}
	}
	for (int32 Index = States.Num() - 1; Index >= 0; --Index)
	{
		States[Index].Object->PostEditUndo();
	}
}

bool UTransBuffer::Undo()
{
	if (IsActive() || !CanUndo())
	{
		return false;
	}
	// With 3 transactions and 1 undone, index 3 - 1 - 1 = 1 is the next to undo.
	FTransaction& Transaction = Transactions[Transactions.Num() - 1 - UndoCount];
	// Captured anew at each undo, before Restore overwrites the values, so that redo returns to
	// exactly this state.
	Transaction.After.Reset();
	for (const FObjectState& State : Transaction.Before)
	{
		Transaction.After.Add(Capture(State.Object));
	}
	Restore(Transaction.Before);
	++UndoCount;
	UE_LOG(LogUnrealEd, Log, TEXT("Undo %s"), *Transaction.Description.ToString());
	return true;
}

bool UTransBuffer::Redo()
{
	if (IsActive() || !CanRedo())
	{
		return false;
	}
	// Lowered first so that the index names the transaction undone last: with 3 transactions and 1
	// undone, it is index 2.
	--UndoCount;
	const FTransaction& Transaction = Transactions[Transactions.Num() - 1 - UndoCount];
	Restore(Transaction.After);
	UE_LOG(LogUnrealEd, Log, TEXT("Redo %s"), *Transaction.Description.ToString());
	return true;
}

FText UTransBuffer::GetUndoDescription() const
{
	return CanUndo() ? Transactions[Transactions.Num() - 1 - UndoCount].Description : FText::GetEmpty();
}

void UTransBuffer::Reset()
{
	// An open transaction holds objects too, and it is not in the list yet.
	Cancel();
	for (const FTransaction& Transaction : Transactions)
	{
		ReleaseTransaction(Transaction);
	}
	Transactions.Empty();
	UndoCount = 0;
}

void UTransBuffer::BeginDestroy()
{
	Reset();
	Super::BeginDestroy();
}

void UTransBuffer::Hold(UObject* Object)
{
	int32& Count = HoldCounts.FindOrAdd(Object);
	// References to a deleted object are cleared by the collector; the root set keeps it for an undo.
	if (Count++ == 0 && !Object->IsRooted())
	{
		Object->AddToRoot();
		Rooted.Add(Object);
	}
}

void UTransBuffer::Release(UObject* Object)
{
	int32* Count = HoldCounts.Find(Object);
	// An object saved by two transactions has count 2 and stays held until both are released.
	if (!Count || --*Count > 0)
	{
		return;
	}
	HoldCounts.Remove(Object);
	if (Rooted.Remove(Object) > 0)
	{
		Object->RemoveFromRoot();
	}
}

void UTransBuffer::ReleaseStates(const TArray<FObjectState>& States)
{
	for (const FObjectState& State : States)
	{
		Release(State.Object);
	}
}

void UTransBuffer::ReleaseTransaction(const FTransaction& Transaction)
{
	// After holds the same objects as Before, captured by an undo, and is released with it.
	ReleaseStates(Transaction.Before);
}
