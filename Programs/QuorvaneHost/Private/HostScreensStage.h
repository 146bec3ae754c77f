#pragma once

#include "CoreMinimal.h"

class FHostFailureLog;

/**
 * The visitor's screens, as the sample's widget Blueprints show them: signs in through the login form (a wrong
 * password first, whose message the form shows), then plays the sample level with the user display, the filter
 * panel, the unit list (searched, a unit picked and its volume selected), the configurator list (a finish chosen)
 * and the summary; each screen is painted to OutputDir. Signs in as Email with Password; signs out at the end. False with a reason on any failure.
 */
bool RunScreensStage(const FHostFailureLog& Failures, const FString& Email, const FString& Password, const FString& OutputDir, FString& OutError);
