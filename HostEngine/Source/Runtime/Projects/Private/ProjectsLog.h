/*
 * Declares two log categories; DEFINE_LOG_CATEGORY has to define each in exactly one source file.
 */
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogModuleManager, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogPluginManager, Log, All);
