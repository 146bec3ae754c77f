/*
 * Default panel behaviour: activation latches a flag once, and refreshing does nothing.
 */
#include "EditorPanels/QrvEditorPanelInterface.h"

void IQrvEditorPanelInterface::ActivateDataPanel_Implementation()
{
	if (!bDataPanelActivated)
	{
		bDataPanelActivated = true;
	}
}

void IQrvEditorPanelInterface::RefreshPanelData_Implementation()
{
}
