#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

/** The runtime module of the feature plug-in. What it registers (console variables, tags) comes with its library. */
class QUORVANEPRO_API FQuorvaneProModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
	virtual bool SupportsDynamicReloading() override { return true; }
	virtual bool SupportsAutomaticShutdown() override { return true; }
	virtual bool IsGameModule() const override { return false; }
};
