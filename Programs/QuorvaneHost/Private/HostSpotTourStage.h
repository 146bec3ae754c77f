#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The sample level's spot features: its interactive spots are listed, a click on the pool's amenity point selects
 * it and the camera focuses on it (the pawn printed along the way), the spot's card is painted to
 * <OutputDir>/spot-card.png, and unselecting puts the visitor back; then the window's teleport point moves the
 * visitor under a fade (each step printed with the time, the pawn's place and how covered the view is), and the
 * kitchen's section cut opens and closes with the parameter collection's slot printed each time. False with a
 * reason on any failure.
 */
bool RunSpotTourStage(FHostStageContext& Context, FString& OutError);
