#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The session's visitor signs in for the sample level; the sign-in starts the project's load, which the level's stages
 * then use (they judge its requests from the mark this stage hands on). False with the cause when the sign-in fails.
 */
bool RunLevelSignInStage(FHostStageContext& Context, FString& OutError);

/** The visitor of the sample level signs out; false when the session token stays. */
bool RunLevelSignOutStage(FHostStageContext& Context, FString& OutError);
