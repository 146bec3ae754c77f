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
		FirstByKeycodeHash.Reserve(UnitData.Num());
		for (int32 Index = 0; Index < UnitData.Num(); ++Index)
		{
			const FUnitData& Unit = UnitData[Index];
			FirstById.FindOrAdd(Unit.volumeId, Index);
			if (Unit.keycode.IsEmpty())
			{
				continue;
			}
			// Keyed by the keycode's hash (which ignores case) so that no keycode is copied; the rare keycode whose
			// hash an earlier, different keycode took goes to the exact map.
			const int32& First = FirstByKeycodeHash.FindOrAdd(GetTypeHash(Unit.keycode), Index);
			if (First != Index && !UnitData[First].keycode.Equals(Unit.keycode, ESearchCase::IgnoreCase))
			{
				CollidingKeycodes.FindOrAdd(Unit.keycode, Index);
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
			const int32 ByKeycode = FindFirstByKeycode(Identifier.UnitVolumeKeycode);
			if (ByKeycode != INDEX_NONE)
			{
				Found = Found == INDEX_NONE ? ByKeycode : FMath::Min(Found, ByKeycode);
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
	int32 FindFirstByKeycode(const FString& Keycode) const
	{
		const int32* First = FirstByKeycodeHash.Find(GetTypeHash(Keycode));
		if (First == nullptr)
		{
			return INDEX_NONE;
		}
		if (UnitData[*First].keycode.Equals(Keycode, ESearchCase::IgnoreCase))
		{
			return *First;
		}
		const int32* Colliding = CollidingKeycodes.Find(Keycode);
		return Colliding ? *Colliding : INDEX_NONE;
	}

	const TArray<FUnitData>& UnitData;
	TMap<int32, int32> FirstById;
	TMap<uint32, int32> FirstByKeycodeHash;
	/** Keycodes, ignoring case, whose hash belongs to an earlier, different keycode: almost always empty. */
	TMap<FString, int32> CollidingKeycodes;
};
