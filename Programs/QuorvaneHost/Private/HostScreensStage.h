#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The visitor's screens, as the sample's widget Blueprints show them: signs in through the login form (a wrong
 * password first, whose message the form shows), then plays the sample level with the user display, the filter
 * panel, the unit list (searched, a unit picked and its volume selected), the configurator list (a finish chosen)
 * and the summary; each screen is painted to the output folder. Signs in as the session's visitor; signs out at the end. False with a reason on any failure:
 * a failed request of the level (its route and cause), or a chosen finish that did not reach the change list or was not saved.
 */
bool RunScreensStage(FHostStageContext& Context, FString& OutError);
