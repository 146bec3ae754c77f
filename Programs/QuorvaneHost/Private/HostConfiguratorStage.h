#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The signed-in visitor and the configurator: the session's visitor signs in; the configurators of the project's first
 * unit group are listed, the tree of the first unit that has one printed, a new choice saved in every group and the
 * unit's selection read back the same; the visitor signs out and the notifications are printed. False with a reason
 * on any failure.
 */
bool RunConfiguratorStage(FHostStageContext& Context, FString& OutError);
