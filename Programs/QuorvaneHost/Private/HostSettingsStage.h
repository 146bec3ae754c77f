#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * Opens the sample settings page, changes the resolution, the overall quality and the screen percentage as a
 * visitor would, confirms, prints the saved game user settings file and writes a snapshot of the page to OutputDir.
 * False with a reason when the page cannot be built or the settings were not saved.
 */
bool RunSettingsStage(FHostStageContext& Context, FString& OutError);
