/*
 * Turns each element selection into a line in Events, with none for null.
 */
#include "QrvScreensTestTypes.h"

#include "Configurator/QrvConfiguratorListElement.h"

void UQrvScreensRecorder::OnElementSelected(UQrvConfiguratorListElement* Element)
{
	Events.Add(FString::Printf(TEXT("selected %s"), Element ? *Element->ItemData.ItemID.ToString() : TEXT("none")));
}
