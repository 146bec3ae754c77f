#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/** Prints the SDK module's state, its settings as the project's DefaultQuorvane.ini gives them, the service roots and the console variables. */
bool RunModuleStage(FHostStageContext& Context, FString& OutError);
