/*
 * Records requests to open settings pages instead of showing a window: ShowViewer logs and appends
 * each request, and readers see the list until it is reset.
 */
#include "ISettingsModule.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogSettings, Log, All);

class FSettingsModule : public ISettingsModule
{
public:
	void ShowViewer(const FName& ContainerName, const FName& CategoryName, const FName& SectionName) override
	{
		UE_LOG(LogSettings, Log, TEXT("Showing settings %s > %s > %s"), *ContainerName.ToString(), *CategoryName.ToString(), *SectionName.ToString());
		ShownPages.Add(FShownPage{ContainerName, CategoryName, SectionName});
	}
	// Returns the live array, so later ShowViewer or ResetShownPages calls change what the caller
	// sees.
	const TArray<FShownPage>& GetShownPages() const override { return ShownPages; }
	void ResetShownPages() override { ShownPages.Empty(); }

private:
	TArray<FShownPage> ShownPages;
};

IMPLEMENT_MODULE(FSettingsModule, Settings)
