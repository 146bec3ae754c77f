#include "Editor/TransBuffer.h"

#include "UObject/PropertyPortFlags.h"
#include "UObject/UnrealType.h"
#include "UnrealEdLog.h"

int32 UTransBuffer::Begin(const FText& Description)
{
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
		if (Open && !Open->Before.IsEmpty())
		{
			// A new change makes the undone transactions unreachable.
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
		Depth = 0;
		GUndo = PreviousUndo;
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
		if (State.Object.Get() == Object)
		{
			return;
		}
	}
	Open->Before.Add(Capture(Object));
}

UTransBuffer::FObjectState UTransBuffer::Capture(UObject* Object)
{
	FObjectState State;
	State.Object = Object;
	for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_Transient))
		{
			continue;
		}
		FString Text;
		It->ExportTextItem_InContainer(Text, Object, nullptr, Object, PPF_None);
		State.Properties.Add(TPair<FName, FString>(It->GetFName(), MoveTemp(Text)));
	}
	return State;
}

void UTransBuffer::Restore(const FObjectState& State)
{
	UObject* Object = State.Object.Get();
	if (!Object)
	{
		return;
	}
	for (const TPair<FName, FString>& Property : State.Properties)
	{
		if (FProperty* Field = Object->GetClass()->FindPropertyByName(Property.Key))
		{
			Field->ImportText_InContainer(*Property.Value, Object, Object, PPF_None);
		}
	}
	Object->PostEditUndo();
}

bool UTransBuffer::Undo()
{
	if (IsActive() || !CanUndo())
	{
		return false;
	}
	FTransaction& Transaction = Transactions[Transactions.Num() - 1 - UndoCount];
	Transaction.After.Reset();
	for (const FObjectState& State : Transaction.Before)
	{
		if (UObject* Object = State.Object.Get())
		{
			Transaction.After.Add(Capture(Object));
		}
	}
	for (int32 Index = Transaction.Before.Num() - 1; Index >= 0; --Index)
	{
		Restore(Transaction.Before[Index]);
	}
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
	--UndoCount;
	const FTransaction& Transaction = Transactions[Transactions.Num() - 1 - UndoCount];
	for (const FObjectState& State : Transaction.After)
	{
		Restore(State);
	}
	UE_LOG(LogUnrealEd, Log, TEXT("Redo %s"), *Transaction.Description.ToString());
	return true;
}

FText UTransBuffer::GetUndoDescription() const
{
	return CanUndo() ? Transactions[Transactions.Num() - 1 - UndoCount].Description : FText::GetEmpty();
}

void UTransBuffer::Reset()
{
	Cancel();
	Transactions.Empty();
	UndoCount = 0;
}
