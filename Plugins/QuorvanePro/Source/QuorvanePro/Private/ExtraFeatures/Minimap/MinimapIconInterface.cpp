/*
 * Gives the interface an empty default, so implementers may leave set-up out.
 */
#include "ExtraFeatures/Minimap/MinimapIconInterface.h"

void IMinimapIconInterface::SetUpMinimapIconComponents_Implementation(UUserWidget* W_Minimap, UMinimapElementComponent* IconElement)
{
}
