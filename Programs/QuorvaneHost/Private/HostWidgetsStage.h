#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The widget library at play, on the game viewport: the sample media panel shows the project's first unit image in its downloading image
 * (first from the CDN, then from the disk cache; skipped without one), a visitor's pointer drags the movable area and the movable user
 * widget and zooms and pans the zoomable area, the positions and scale are printed, and the viewport's snapshot is
 * written to <OutputDir>/ui-media-sample.png. False with a reason when play, the panel, the image or the snapshot fails.
 */
bool RunWidgetsStage(FHostStageContext& Context, FString& OutError);
