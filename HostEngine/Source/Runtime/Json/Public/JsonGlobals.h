/*
 * Declares the log category LogJson for code that includes this header.
 */
#pragma once

#include "CoreTypes.h"
#include "Logging/LogMacros.h"

JSON_API DECLARE_LOG_CATEGORY_EXTERN(LogJson, Log, All);
