/*
 * Holds a soft reference to the variant sets and switches a variant on by set name and variant
 * name. The asset is resolved on each request rather than cached here.
 */
#include "LevelVariantSetsActor.h"

#include "LevelVariantSets.h"
#include "Variant.h"
#include "VariantSet.h"

ALevelVariantSetsActor::ALevelVariantSetsActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = false;
}

ULevelVariantSets* ALevelVariantSetsActor::GetLevelVariantSets(bool bLoad)
{
	if (LevelVariantSets.IsNull())
	{
		return nullptr;
	}
	// Without bLoad, this finds only an asset already in memory, so null can also mean not loaded
	// yet.
	return Cast<ULevelVariantSets>(bLoad ? LevelVariantSets.TryLoad() : LevelVariantSets.ResolveObject());
}

void ALevelVariantSetsActor::SetLevelVariantSets(ULevelVariantSets* InVariantSets)
{
	LevelVariantSets = InVariantSets ? FSoftObjectPath(InVariantSets) : FSoftObjectPath();
}

bool ALevelVariantSetsActor::SwitchOnVariantByName(FString VariantSetName, FString VariantName)
{
	// Loads if necessary; a missing asset, set or variant all end in the same false.
	const ULevelVariantSets* Sets = GetLevelVariantSets(true);
	const UVariantSet* Set = Sets ? Sets->GetVariantSetByName(VariantSetName) : nullptr;
	UVariant* Variant = Set ? Set->GetVariantByName(VariantName) : nullptr;
	if (Variant == nullptr)
	{
		return false;
	}
	Variant->SwitchOn();
	return true;
}
