#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * A camera tour of the sample level: the visitor looks around from the orbital camera (zoom, orbit, the idle orbit),
 * walks to a tapped point of the flat's floor, and looks at a 360 photograph from the CDN around the panoramic
 * camera; the camera is printed after each step. False with a reason on any failure.
 */
bool RunCameraTourStage(FHostStageContext& Context, FString& OutError);
