#pragma once

#include "CoreMinimal.h"

/**
 * The sample level's spot features: the visitor teleports with a fade (each step printed with the time, the
 * pawn's place and how covered the view is), then the kitchen's section cut opens and closes with the parameter
 * collection's slot printed each time. False with a reason on any failure.
 */
bool RunSpotTourStage(FString& OutError);
