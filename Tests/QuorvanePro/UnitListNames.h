#pragma once

#include "CoreMinimal.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"

/** The units' keycodes, in order. */
inline TArray<FString> Keycodes(const TArray<FUnitData>& Units)
{
	TArray<FString> Result;
	for (const FUnitData& Each : Units)
	{
		Result.Add(Each.keycode);
	}
	return Result;
}

/** The volumes' names, in order; "None" for a slot without one. */
inline TArray<FString> Names(const TArray<AUnitVolumeActor*>& Volumes)
{
	TArray<FString> Result;
	for (const AUnitVolumeActor* Each : Volumes)
	{
		Result.Add(Each ? Each->GetName() : FString(TEXT("None")));
	}
	return Result;
}
