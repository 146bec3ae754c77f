#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The project as a guest sees it: the project data, then each unit group with its company and a table of its units.
 * Hands on the first unit group, a few unit images and the first brochure. False with the cause when a request fails.
 */
bool RunProjectStage(FHostStageContext& Context, FString& OutError);
