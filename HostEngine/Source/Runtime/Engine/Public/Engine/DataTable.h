#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DataTable.generated.h"

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogDataTable, Log, All);

/** The base of the structures whose rows a data table holds. */
USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FTableRowBase
{
	GENERATED_BODY()

	virtual ~FTableRowBase() = default;
};

/**
 * Rows of one structure (RowStruct) under unique row names, in the order they were added. Content gives a table its
 * rows as "Rows": [ { "Name": "row", field: value... } ].
 */
UCLASS(BlueprintType)
class ENGINE_API UDataTable : public UObject
{
	GENERATED_BODY()

public:
	~UDataTable();

	/** The structure of every row. */
	UPROPERTY(VisibleAnywhere, Category = DataTable)
	TObjectPtr<UScriptStruct> RowStruct;

	const UScriptStruct* GetRowStruct() const { return RowStruct; }
	TArray<FName> GetRowNames() const;
	const TMap<FName, uint8*>& GetRowMap() const { return RowMap; }

	/**
	 * The row of that name as a T; null when there is none (warned, with ContextString, when bWarnIfRowMissing) or
	 * when the table's rows are not Ts (always warned).
	 */
	template <class T>
	T* FindRow(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing = true) const
	{
		return reinterpret_cast<T*>(FindRowChecked(T::StaticStruct(), RowName, ContextString, bWarnIfRowMissing));
	}
	/** The row's memory, without checks or warnings; null when there is none. */
	uint8* FindRowUnchecked(FName RowName) const;

	template <class T>
	void GetAllRows(const TCHAR* ContextString, TArray<T*>& OutRowArray) const
	{
		if (!RowStruct || !RowStruct->IsChildOf(T::StaticStruct()))
		{
			UE_LOG(LogDataTable, Error, TEXT("UDataTable::GetAllRows : '%s' specified incorrect type for DataTable '%s'."), ContextString, *GetPathName());
			return;
		}
		for (const TPair<FName, uint8*>& Row : RowMap)
		{
			OutRowArray.Add(reinterpret_cast<T*>(Row.Value));
		}
	}

	/** Adds the row, or replaces the row of that name; RowData must be a RowStruct. */
	void AddRow(FName RowName, const uint8* RowData, const UScriptStruct* RowType);
	template <class T>
	void AddRow(FName RowName, const T& RowData)
	{
		AddRow(RowName, reinterpret_cast<const uint8*>(&RowData), T::StaticStruct());
	}
	void RemoveRow(FName RowName);
	void EmptyTable();

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);
	/** The rows go while their structure is certainly still there. */
	virtual void BeginDestroy() override;

private:
	uint8* FindRowChecked(const UScriptStruct* Type, FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing) const;

	TMap<FName, uint8*> RowMap;
};
