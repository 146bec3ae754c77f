#pragma once

#include "CoreMinimal.h"

class FHostFailureLog;
class UQuorvaneProjectRequestManager;
struct FHostStageContext;

/**
 * Requests the manager's whole project (filled from the SDK settings when it has none) unless a request is already
 * in flight, shows the cascade's progress and prints the loaded tree: unit groups with their units by availability,
 * companies and configurators. Needs a running engine loop and a session token. False, with OutError set, when the
 * project does not become ready while requests still answer, or when any request of the cascade failed (the failures
 * the request layer reported since FailuresBefore, taken before the cascade started).
 */
bool LoadProjectTree(UQuorvaneProjectRequestManager* Manager, const FHostFailureLog& Failures, int32 FailuresBefore, FString& OutError);

/** The current user's project tree loaded and printed (see LoadProjectTree). */
bool RunProjectTreeStage(FHostStageContext& Context, FString& OutError);
