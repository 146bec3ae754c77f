#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneTagContainer.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "UObject/ObjectPtr.h"
#include "QuorvaneUnitGroupRecords.generated.h"

/** A unit group (building or promotion) as the service delivers it. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FUnitGroupData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	FString slug;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	FAddress address;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	FImageObjectData logo;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	FString description;

	/** Photo gallery of the unit group. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	TArray<FImageObjectData> images;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	FTagContainer tags;

	/** Summary of the units of the group. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	TArray<FUnitInfo> homes;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	TArray<FGarage> garages;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	TArray<FBoxRoom> boxrooms;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	bool enabled = false;

	/** One entry per file of the reply; nothing of a file is kept, since the wrapper has no reflected fields to fill. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitGroupData")
	TArray<TObjectPtr<UQuorvaneJsonObject>> files;

	/** Same keycode and the same homes in the same order. */
	bool operator==(const FUnitGroupData& Other) const;
	bool operator!=(const FUnitGroupData& Other) const { return !(*this == Other); }

	bool IsValid() const { return !keycode.IsEmpty(); }

	/** Whether a newly received copy changes what a visitor sees. Logo, garages, box rooms and files are not compared. */
	bool HasDiff(const FUnitGroupData& Other) const;
};
