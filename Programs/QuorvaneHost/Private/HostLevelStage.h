#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * Plays the plug-in's sample level: prints its level configuration with the linked maps and the pawns the switcher
 * registered, switches to the walk camera by its tag and back, travels to a linked map and ends play, with the
 * notifications set aside during play and restored after. False with a reason on any failure.
 */
bool RunSampleLevelStage(FHostStageContext& Context, FString& OutError);
