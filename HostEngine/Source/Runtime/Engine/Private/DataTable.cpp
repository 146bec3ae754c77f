/*
 * Keeps a table's rows as raw memory blocks laid out by a reflected struct and keyed by name; it
 * also lists the typeface names of a font. The table owns the blocks: AddRow allocates and
 * constructs them, and removing or emptying destroys and frees them through RowStruct, which
 * therefore must not change while rows exist. A row pointer handed out by the find methods is good
 * until that row is removed or the table emptied.
 */
#include "Engine/DataTable.h"

#include "Engine/Font.h"

DEFINE_LOG_CATEGORY(LogDataTable);

namespace
{
	uint8* AllocateRow(const UScriptStruct& Struct)
	{
		// FreeRow repeats this computation, because aligned delete must be given the same
		// alignment as the matching new. Change both together.
		const int32 Alignment = FMath::Max(Struct.GetMinAlignment(), static_cast<int32>(alignof(std::max_align_t)));
		uint8* Row = static_cast<uint8*>(::operator new(static_cast<size_t>(FMath::Max(1, Struct.GetStructureSize())), std::align_val_t(static_cast<size_t>(Alignment))));
		Struct.InitializeStruct(Row);
		return Row;
	}

	void FreeRow(const UScriptStruct* Struct, uint8* Row)
	{
		if (Struct && Row)
		{
			Struct->DestroyStruct(Row);
			const int32 Alignment = FMath::Max(Struct->GetMinAlignment(), static_cast<int32>(alignof(std::max_align_t)));
			::operator delete(Row, std::align_val_t(static_cast<size_t>(Alignment)));
		}
	}
}

UDataTable::~UDataTable()
{
	// After BeginDestroy has run, this finds an empty map and does nothing.
	EmptyTable();
}

TArray<FName> UDataTable::GetRowNames() const
{
	TArray<FName> Names;
	for (const TPair<FName, uint8*>& Row : RowMap)
	{
		Names.Add(Row.Key);
	}
	return Names;
}

uint8* UDataTable::FindRowUnchecked(FName RowName) const
{
	uint8* const* Row = RowMap.Find(RowName);
	return Row ? *Row : nullptr;
}

uint8* UDataTable::FindRowChecked(const UScriptStruct* Type, FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing) const
{
	if (!RowStruct)
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' specified no row structure for DataTable '%s'."), ContextString, *GetPathName());
		return nullptr;
	}
	// Type may be RowStruct or one of its parents, so a caller can read rows through a base
	// struct. A derived type is refused, as the block would be too small for it.
	if (!Type || !RowStruct->IsChildOf(Type))
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' specified incorrect type for DataTable '%s'."), ContextString, *GetPathName());
		return nullptr;
	}
	if (RowName.IsNone())
	{
		if (bWarnIfRowMissing)
		{
			UE_LOG(LogDataTable, Warning, TEXT("UDataTable::FindRow : '%s' requested invalid row 'None' from DataTable '%s'."), ContextString,
				*GetPathName());
		}
		return nullptr;
	}
	uint8* Row = FindRowUnchecked(RowName);
	if (!Row && bWarnIfRowMissing)
	{
		UE_LOG(LogDataTable, Warning, TEXT("UDataTable::FindRow : '%s' requested row '%s' not in DataTable '%s'."), ContextString, *RowName.ToString(),
			*GetPathName());
	}
	return Row;
}

void UDataTable::AddRow(FName RowName, const uint8* RowData, const UScriptStruct* RowType)
{
	if (!RowStruct || !RowData || RowType != RowStruct || RowName.IsNone())
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::AddRow : row '%s' is not a %s; DataTable '%s' is left as it was."), *RowName.ToString(),
			RowStruct ? *RowStruct->GetName() : TEXT("None"), *GetPathName());
		return;
	}
	if (uint8* Existing = FindRowUnchecked(RowName))
	{
		// Overwriting in place keeps pointers to this row valid; they see the new values.
		RowStruct->CopyScriptStruct(Existing, RowData);
		return;
	}
	uint8* Row = AllocateRow(*RowStruct);
	// AllocateRow has already constructed the struct, which the copy needs because it assigns over
	// live members.
	RowStruct->CopyScriptStruct(Row, RowData);
	RowMap.Add(RowName, Row);
}

void UDataTable::RemoveRow(FName RowName)
{
	uint8* Row = FindRowUnchecked(RowName);
	if (Row)
	{
		// The entry leaves the map before its memory is freed, so the map does not hold a dangling
		// pointer.
		RowMap.Remove(RowName);
		FreeRow(RowStruct, Row);
	}
}

void UDataTable::EmptyTable()
{
	for (const TPair<FName, uint8*>& Row : RowMap)
	{
		FreeRow(RowStruct, Row.Value);
	}
	RowMap.Empty();
}

void UDataTable::BeginDestroy()
{
	EmptyTable();
	Super::BeginDestroy();
}

void UDataTable::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	UDataTable* This = static_cast<UDataTable*>(InThis);
	if (This->RowStruct)
	{
		for (const TPair<FName, uint8*>& Row : This->RowMap)
		{
			// Rows are plain bytes to the garbage collector. Without this walk over the struct's
			// properties, an object referenced only from a row could be collected.
			Collector.AddPropertyReferences(This->RowStruct, Row.Value, This);
		}
	}
}

TArray<FName> UFont::GetTypefaceNames() const
{
	TArray<FName> Names;
	for (const FTypefaceEntry& Entry : CompositeFont.DefaultTypeface.Fonts)
	{
		Names.Add(Entry.Name);
	}
	return Names;
}
