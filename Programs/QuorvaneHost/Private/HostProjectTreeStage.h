#pragma once

#include "CoreMinimal.h"

class FHostFailureLog;
class UQuorvaneProjectRequestManager;

/**
 * Requests the manager's whole project (filled from the SDK settings when it has none) unless a request is already
 * in flight, shows the cascade's progress and prints the loaded tree: unit groups with their units by availability,
 * companies and configurators. Needs a running engine loop and a session token. False, with OutError set, when the
 * project does not become ready while requests still answer, or when any request of the cascade failed (the failures
 * the request layer reported since FailuresBefore, taken before the cascade started).
 */
bool RunProjectTreeStage(UQuorvaneProjectRequestManager* Manager, const FHostFailureLog& Failures, int32 FailuresBefore, FString& OutError);
