#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * Plays the sample level as the signed-in visitor: waits until its unit volumes manager has the units of the level's
 * unit group, prints the volumes by availability colour, narrows them with a price range and a rooms filter and
 * prints the units left visible, selects one, then clears the filters. False with a reason on any
 * failure, a failed request of the level among them (with its route and cause).
 */
bool RunUnitVolumesStage(FHostStageContext& Context, FString& OutError);
