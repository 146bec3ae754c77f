/*
 * Registers the UI module with the engine; start-up and shut-down do nothing.
 */
#include "QuorvaneProUI.h"

#include "Modules/ModuleManager.h"

void FQuorvaneProUIModule::StartupModule()
{
}

void FQuorvaneProUIModule::ShutdownModule()
{
}

IMPLEMENT_MODULE(FQuorvaneProUIModule, QuorvaneProUI)
