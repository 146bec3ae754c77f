#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * Prints the widget library's style as the UI settings name it (colour styles and simple colours, the font schemas,
 * the icon sets with their glyphs) and writes a snapshot of the sample panel, built from the styled widgets, to
 * OutputDir. False with a reason when the style or the panel cannot be loaded or the snapshot cannot be written.
 */
bool RunStyleStage(FHostStageContext& Context, FString& OutError);
