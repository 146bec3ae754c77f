/*
 * Declares the log category that UnrealEdModule.cpp defines for the editor module.
 */
#pragma once

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogUnrealEd, Log, All);
