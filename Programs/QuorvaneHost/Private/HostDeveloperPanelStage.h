#pragma once

#include "CoreMinimal.h"

class FHostServiceRequests;
class FHostSettingsOverrides;

/**
 * The developer panel as a developer uses it in the headless editor: opened from the editor module, signed in with
 * the given account, the account's projects listed and the first one selected (its key written into the project's
 * DefaultQuorvane.ini, shown masked, unless the session keeps the project's config as it is), then the project's unit
 * groups, the units of the first one and the configurators browsed, with a search; the panel is painted to OutputDir.
 * False with the reason when a step fails, a failed request with its route and cause.
 */
bool RunDeveloperPanelStage(const FHostServiceRequests& Requests, const FString& Email, const FString& Password, const FHostSettingsOverrides& Overrides,
	const FString& OutputDir, FString& OutError);
