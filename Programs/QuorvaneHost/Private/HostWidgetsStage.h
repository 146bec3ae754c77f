#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"

/**
 * The widget library at play, on the game viewport: the sample media panel shows UnitImage in its downloading image
 * (first from the CDN, then from the disk cache; skipped without one), a visitor's pointer drags the movable area and the movable user
 * widget and zooms and pans the zoomable area, the positions and scale are printed, and the viewport's snapshot is
 * written to <OutputDir>/ui-media-sample.png. False with a reason when play, the panel, the image or the snapshot fails.
 */
bool RunWidgetsStage(const FImageObjectData* UnitImage, const FString& OutputDir, FString& OutError);
