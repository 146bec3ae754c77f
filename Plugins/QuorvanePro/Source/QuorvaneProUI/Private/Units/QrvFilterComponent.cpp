/*
 * Base for a single filter widget: FilterValueHasChange announces a new value, on which the panel
 * gathers the filters again.
 */
#include "Units/QrvFilterComponent.h"

void UQrvFilterComponent::NativeOnInitialized()
{
	Super::NativeOnInitialized();
}

void UQrvFilterComponent::NativePreConstruct()
{
	Super::NativePreConstruct();
}

void UQrvFilterComponent::FilterValueHasChange()
{
	if (OnFiltersChanged.IsBound())
	{
		OnFiltersChanged.Broadcast();
	}
}
