/*
 * Default answers of an interactive actor: focus changes are ignored and both interactions report
 * false.
 */
#include "GameFramework/QuorvaneInteractionInterface.h"

void IQuorvaneInteractionInterface::SetFocusActor_Implementation(bool bFocus)
{
}

bool IQuorvaneInteractionInterface::DoSecondaryInteraction_Implementation()
{
	return false;
}

bool IQuorvaneInteractionInterface::DoPrimaryInteraction_Implementation()
{
	return false;
}
