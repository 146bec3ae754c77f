/*
 * Declares the editor module's log category, with all verbosities compiled in and shown by
 * default.
 */
#pragma once

#include "CoreMinimal.h"

QUORVANEPROEDITOR_API DECLARE_LOG_CATEGORY_EXTERN(LogQuorvaneProEditor, All, All);
