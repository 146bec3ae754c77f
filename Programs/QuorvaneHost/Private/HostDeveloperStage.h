#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The developer's flow in the visitor's session (--developer): the developer signs in, the account's projects are
 * listed and the first selected, its tree loaded and printed, and the developer signs out. False with the cause.
 */
bool RunDeveloperStage(FHostStageContext& Context, FString& OutError);
