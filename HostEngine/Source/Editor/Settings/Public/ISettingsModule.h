#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

/** Project Settings and the editor's preferences. Headless, opening a page is recorded. */
class SETTINGS_API ISettingsModule : public IModuleInterface
{
public:
	/** One page that was opened: container ("Project"), category ("Plugins") and section. */
	struct FShownPage
	{
		FName ContainerName;
		FName CategoryName;
		FName SectionName;
	};

	virtual void ShowViewer(const FName& ContainerName, const FName& CategoryName, const FName& SectionName) = 0;
	virtual const TArray<FShownPage>& GetShownPages() const = 0;
	virtual void ResetShownPages() = 0;
};
