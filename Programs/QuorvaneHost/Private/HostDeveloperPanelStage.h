#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The developer panel as a developer uses it in the headless editor: opened from the editor module, signed in with
 * the session's developer account, the account's projects listed and the first one selected (its key written into the project's
 * DefaultQuorvane.ini, shown masked, unless the session keeps the project's config as it is), then the project's unit
 * groups, the units of the first one and the configurators browsed, with a search; the panel is painted to the output folder.
 * False with the reason when a step fails, a failed request with its route and cause.
 */
bool RunDeveloperPanelStage(FHostStageContext& Context, FString& OutError);
