/*
 * Declares the log category for sources that include this header.
 */
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogVariantContent, Log, All);
