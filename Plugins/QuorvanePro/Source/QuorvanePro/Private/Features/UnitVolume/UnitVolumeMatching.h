#pragma once

#include "CoreMinimal.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"

/**
 * Finds, for a volume, the first unit of a list that is its unit: same volume id, or same keycode ignoring case.
 * The list is indexed once, so matching every volume of a level costs a look-up per volume, not a scan of the units.
 */
class FUnitVolumeMatcher
{
public:
	explicit FUnitVolumeMatcher(const TArray<FUnitData>& InUnitData) : UnitData(InUnitData)
	{
		FirstById.Reserve(UnitData.Num());
		FirstByKeycode.Reserve(UnitData.Num());
		for (int32 Index = 0; Index < UnitData.Num(); ++Index)
		{
			const FUnitData& Unit = UnitData[Index];
			FirstById.FindOrAdd(Unit.volumeId, Index);
			if (!Unit.keycode.IsEmpty())
			{
				// The engine's string keys hash and compare ignoring case.
				FirstByKeycode.FindOrAdd(Unit.keycode, Index);
			}
		}
	}

	/**
	 * Index of the first unit, in list order, matching by id or by keycode; INDEX_NONE when none does. An id of -1
	 * or an empty keycode means the volume has none, so it matches nothing on that side.
	 */
	int32 FindFirstUnitIndex(const FUnitVolumeUniqueIdentifier& Identifier) const
	{
		int32 Found = INDEX_NONE;
		if (Identifier.UnitVolumeID != -1)
		{
			if (const int32* ById = FirstById.Find(Identifier.UnitVolumeID))
			{
				Found = *ById;
			}
		}
		if (Identifier.HasValidKeycode())
		{
			if (const int32* ByKeycode = FirstByKeycode.Find(Identifier.UnitVolumeKeycode))
			{
				Found = Found == INDEX_NONE ? *ByKeycode : FMath::Min(Found, *ByKeycode);
			}
		}
		return Found;
	}

	const FUnitData* FindFirstUnit(const FUnitVolumeUniqueIdentifier& Identifier) const
	{
		const int32 Index = FindFirstUnitIndex(Identifier);
		return Index == INDEX_NONE ? nullptr : &UnitData[Index];
	}

private:
	const TArray<FUnitData>& UnitData;
	TMap<int32, int32> FirstById;
	TMap<FString, int32> FirstByKeycode;
};
