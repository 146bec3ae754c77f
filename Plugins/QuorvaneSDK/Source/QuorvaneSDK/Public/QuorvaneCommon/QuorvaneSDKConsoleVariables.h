#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

/** The SDK's console variables, registered when the module loads. */
namespace QuorvaneSDKConsoleVariables
{
	extern QUORVANESDK_API TAutoConsoleVariable<int32> CVarVerboseLevel;
	extern QUORVANESDK_API TAutoConsoleVariable<bool> CVarStagingEnv;
	extern QUORVANESDK_API TAutoConsoleVariable<int32> CVarRequestDebug;
}
