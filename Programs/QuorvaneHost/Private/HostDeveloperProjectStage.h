#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * In the editor: the developer signs in and selects the account's first project, and its data loads; hands the
 * developer on to the editor's stages after it. False with the cause when the sign-in, the selection or any request of
 * the load fails.
 */
bool RunDeveloperProjectStage(FHostStageContext& Context, FString& OutError);

/** The developer the project stage signed in signs out; false when the session token stays. */
bool RunDeveloperSignOutStage(FHostStageContext& Context, FString& OutError);
