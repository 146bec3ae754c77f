#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * Plays the sample level with a signed-in session: the level's configurator follows the first unit the service
 * offers it to; prints its categories and products with prices, picks two products (switching the level's variants,
 * whose materials are printed from the bound actors), saves, waits for the next poll and prints the change list and
 * the selection read back from the service. Every request the level sends since the sample level's sign-in (its
 * project load among them) must succeed, and each pick must reach the change list. False with a reason on any failure.
 */
bool RunConfiguratorLevelStage(FHostStageContext& Context, FString& OutError);
