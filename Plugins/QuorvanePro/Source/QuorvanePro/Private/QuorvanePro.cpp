/*
 * Registers the plugin's module, which needs no startup or shutdown work.
 */
#include "QuorvanePro.h"

#include "Modules/ModuleManager.h"

void FQuorvaneProModule::StartupModule()
{
}

void FQuorvaneProModule::ShutdownModule()
{
}

IMPLEMENT_MODULE(FQuorvaneProModule, QuorvanePro)
