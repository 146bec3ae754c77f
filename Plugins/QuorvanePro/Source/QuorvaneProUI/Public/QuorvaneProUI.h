#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

/** The UI module of the feature plug-in: the styled widget library and the visitor widgets. */
class QUORVANEPROUI_API FQuorvaneProUIModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
};
