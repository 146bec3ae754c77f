/*
 * Sets a blendable object's weight, changing its entry if it has one so that it is not listed
 * twice.
 */
#include "Components/PostProcessComponent.h"

void UPostProcessComponent::AddOrUpdateBlendable(UObject* InBlendableObject, float InWeight)
{
	if (InBlendableObject == nullptr)
	{
		return;
	}
	for (FWeightedBlendable& Entry : Settings.WeightedBlendables.Array)
	{
		if (Entry.Object == InBlendableObject)
		{
			Entry.Weight = InWeight;
			return;
		}
	}
	Settings.AddBlendable(InBlendableObject, InWeight);
}
