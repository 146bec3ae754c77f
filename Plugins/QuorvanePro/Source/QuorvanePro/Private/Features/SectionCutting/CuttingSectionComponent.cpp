/*
 * Builds the component with its material parameter collection unset until something assigns one.
 */
#include "Features/SectionCutting/CuttingSectionComponent.h"

#include "Materials/MaterialParameterCollection.h"

UCuttingSectionComponent::UCuttingSectionComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	CuttingSectionCollection = nullptr;
}
