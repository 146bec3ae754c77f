/*
 * Defines the LogJson log category here once; a duplicate definition would clash at link time.
 */
#include "JsonGlobals.h"

DEFINE_LOG_CATEGORY(LogJson);
