#pragma once

#include "CoreMinimal.h"

class UQuorvaneProjectRequestManager;

/**
 * Requests the manager's whole project (filled from the SDK settings when it has none) unless a request is already
 * in flight, shows the cascade's progress and prints the loaded tree: unit groups with their units by availability,
 * companies and configurators. Needs a running engine loop and a session token. False, with OutError set, when the
 * project never becomes ready.
 */
bool RunProjectTreeStage(UQuorvaneProjectRequestManager* Manager, FString& OutError);
