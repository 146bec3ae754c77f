/*
 * Remembers the spot a widget belongs to and forwards selection to it; until a spot is given, both
 * calls do nothing.
 */
#include "Spots/QrvISPWidget.h"

#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"

void UQrvISPWidget::OnISPConstruct_Implementation(AQrvInteractiveSpot* OwnSpot)
{
	if (OwnSpot)
	{
		OwnISPSpot = OwnSpot;
	}
}

void UQrvISPWidget::SelectOwnISPSpot()
{
	if (OwnISPSpot)
	{
		OwnISPSpot->SelectISP();
	}
}

void UQrvISPWidget::UnSelectOwnISPSpot()
{
	if (OwnISPSpot)
	{
		OwnISPSpot->UnSelectISP();
	}
}
