#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * Plays the sample level as the signed-in visitor once its unit volumes show their units' availability: captures each
 * floor of the level's minimap and writes the captures as PNG files to OutputDir (checking that every volume of the
 * floor shows in its availability colour), then moves the visitor's pawn between floors and prints the active floor
 * and the icons on the minimap widget, and writes the widget's snapshot. False with a reason on any
 * failure, a failed request of the level among them (with its route and cause).
 */
bool RunMinimapStage(FHostStageContext& Context, FString& OutError);
