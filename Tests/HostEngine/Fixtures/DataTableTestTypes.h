// Row structures of the data-table tests.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "DataTableTestTypes.generated.h"

USTRUCT()
struct FDataTableTestRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TArray<FName> Search;

	// Not zero, so a default left in place differs from a cleared value.
	UPROPERTY()
	int32 Weight = 7;
};

// Shares only its base with FDataTableTestRow.
USTRUCT()
struct FDataTableOtherRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY()
	float Value = 0.f;
};
