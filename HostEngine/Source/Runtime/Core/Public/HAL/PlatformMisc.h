/*
 * Gives the generic platform implementation the name FPlatformMisc for callers.
 */
#pragma once

#include "GenericPlatform/GenericPlatformMisc.h"

typedef FGenericPlatformMisc FPlatformMisc;
