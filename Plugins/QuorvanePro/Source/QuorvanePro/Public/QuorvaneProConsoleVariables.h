#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

/** The runtime module's console variables, registered when the module's library loads. */
namespace QuorvaneProConsoleVariables
{
	extern QUORVANEPRO_API TAutoConsoleVariable<int32> CVarVerboseLevel;
	extern QUORVANEPRO_API TAutoConsoleVariable<bool> CVarEnableWalkGoToLine;
}
