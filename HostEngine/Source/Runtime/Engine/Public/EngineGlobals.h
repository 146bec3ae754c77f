#pragma once

#include "CoreGlobals.h"

class UEngine;

/** The running engine; null before engine init and after exit. */
extern ENGINE_API UEngine* GEngine;

/** Whether AddOnScreenDebugMessage records anything. */
extern ENGINE_API bool GAreScreenMessagesEnabled;
