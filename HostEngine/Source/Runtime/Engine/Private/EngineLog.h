/*
 * Declares log categories that default to Log verbosity and compile in every level; each needs one
 * matching DEFINE_LOG_CATEGORY in a source file.
 */
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogSubsystemCollection, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogWorld, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogActor, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogActorComponent, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogSpawn, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogPlayLevel, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogLevel, Log, All);
