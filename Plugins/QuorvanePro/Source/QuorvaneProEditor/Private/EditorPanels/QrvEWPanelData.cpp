/*
 * Gives the panel data widget an activation that does nothing itself.
 */
#include "EditorPanels/QrvEWPanelData.h"

void UQrvEWPanelData::ActivateDataPanel_Implementation()
{
}
