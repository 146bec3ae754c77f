/*
 * Presents the quality fields as one table of names and pointers, so that reading, writing and
 * comparing them are plain loops. The mutable GetGroups holds the only list and the const one is
 * derived from it; a field missing there would be skipped by all three operations.
 */
#include "Scalability.h"

namespace Scalability
{
	TArray<TPair<const TCHAR*, int32*>> FQualityLevels::GetGroups()
	{
		// The pointers lead into this object and are valid only while it lives.
		return {
			{TEXT("sg.ViewDistanceQuality"), &ViewDistanceQuality},
			{TEXT("sg.AntiAliasingQuality"), &AntiAliasingQuality},
			{TEXT("sg.ShadowQuality"), &ShadowQuality},
			{TEXT("sg.GlobalIlluminationQuality"), &GlobalIlluminationQuality},
			{TEXT("sg.ReflectionQuality"), &ReflectionQuality},
			{TEXT("sg.PostProcessQuality"), &PostProcessQuality},
			{TEXT("sg.TextureQuality"), &TextureQuality},
			{TEXT("sg.EffectsQuality"), &EffectsQuality},
			{TEXT("sg.FoliageQuality"), &FoliageQuality},
			{TEXT("sg.ShadingQuality"), &ShadingQuality},
		};
	}

	TArray<TPair<const TCHAR*, const int32*>> FQualityLevels::GetGroups() const
	{
		TArray<TPair<const TCHAR*, const int32*>> Groups;
		// The cast is sound because the mutable overload only takes addresses and writes nothing.
		for (const TPair<const TCHAR*, int32*>& Group : const_cast<FQualityLevels*>(this)->GetGroups())
		{
			Groups.Emplace(Group.Key, Group.Value);
		}
		return Groups;
	}

	// Returns the level the groups share, or -1 when they differ: all at 3 gives 3, one of them at
	// 2 gives -1.
	int32 FQualityLevels::GetSingleQualityLevel() const
	{
		const int32 First = ViewDistanceQuality;
		for (const TPair<const TCHAR*, const int32*>& Group : GetGroups())
		{
			if (*Group.Value != First)
			{
				return -1;
			}
		}
		return First;
	}

	void FQualityLevels::SetFromSingleQualityLevel(int32 Value)
	{
		for (const TPair<const TCHAR*, int32*>& Group : GetGroups())
		{
			*Group.Value = Value;
		}
	}

	bool FQualityLevels::operator==(const FQualityLevels& Other) const
	{
		const TArray<TPair<const TCHAR*, const int32*>> Mine = GetGroups();
		const TArray<TPair<const TCHAR*, const int32*>> Theirs = Other.GetGroups();
		// Both arrays come from the same list, so equal indices mean the same group.
		for (int32 Index = 0; Index < Mine.Num(); ++Index)
		{
			if (*Mine[Index].Value != *Theirs[Index].Value)
			{
				return false;
			}
		}
		return true;
	}
}
