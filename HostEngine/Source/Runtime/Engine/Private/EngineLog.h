#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogSubsystemCollection, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogWorld, Log, All);
