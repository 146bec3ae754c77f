/*
 * Passes construction straight to the base controller and adds no state.
 */
#include "AIController.h"

AAIController::AAIController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
