#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

/** Reading content packages: missing files, damaged packages, values that do not fit. */
DECLARE_LOG_CATEGORY_EXTERN(LogLinker, Log, All);
