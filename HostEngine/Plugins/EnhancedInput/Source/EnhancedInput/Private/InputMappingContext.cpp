/*
 * Appends a key mapping; the returned reference lasts until Mappings next grows.
 */
#include "InputMappingContext.h"

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(UInputAction* Action, FKey ToKey)
{
	Mappings.Add(FEnhancedActionKeyMapping(Action, ToKey));
	return Mappings.Last();
}
