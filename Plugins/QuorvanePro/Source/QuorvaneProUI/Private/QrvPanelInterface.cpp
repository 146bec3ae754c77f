/*
 * Default panel behaviour: activation sets a flag, deactivation clears it, and refreshing does
 * nothing.
 */
#include "QrvPanelInterface.h"

void IQrvPanelInterface::DeactivatePanel_Implementation()
{
	bPanelActivated = false;
}

void IQrvPanelInterface::RefreshPanel_Implementation()
{
}

void IQrvPanelInterface::ActivatePanel_Implementation()
{
	if (!bPanelActivated)
	{
		bPanelActivated = true;
	}
}
