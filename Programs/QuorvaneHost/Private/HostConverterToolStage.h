#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The converter tool as a developer uses it in the headless editor: two static meshes placed in the level open in the
 * editor and selected, the tool opened from the "Quorvane" menu and its button clicked, then the edit undone and
 * redone, the level's meshes and unit volumes printed after each step; the tool is painted to OutputDir. False with
 * the reason when a step fails.
 */
bool RunConverterToolStage(FHostStageContext& Context, FString& OutError);
