/*
 * Registers the plugin's console variables as namespace-scope objects, which happens during static
 * initialisation, before any function here can read them. Other code includes the header and reads
 * the current value, so a change made at run time takes effect at the next read.
 */
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"

namespace QuorvaneSDKConsoleVariables
{
	// The variable keeps its historical name: content and ini files already refer to it.
	TAutoConsoleVariable<int32> CVarVerboseLevel(
		TEXT("QuorvaneSKD.Log.VerboseLevel"),
		0,
		TEXT("Controls the verbosity level of Quorvane logging\n")
		TEXT("0: Regular - Only essential logs and errors\n")
		TEXT("1: Extra - Includes debug information and warnings\n")
		TEXT("2: All - Includes detailed debug traces and development logs"),
		ECVF_Default);

	// Read by GetApiURL and GetCdnURL on each call; the settings constructor overwrites it when
	// the project's ini has the matching entry.
	TAutoConsoleVariable<bool> CVarStagingEnv(
		TEXT("Quorvane.Dev.StagingEnv"),
		false,
		TEXT("WARNING: when true, every API request is rerouted to the staging service. For internal use only; do not use it."),
		static_cast<EConsoleVariableFlags>(0x2000));

	TAutoConsoleVariable<int32> CVarRequestDebug(
		TEXT("Quorvane.Request.RequestDebug"),
		0,
		TEXT("Print on console request information")
		TEXT("0: Disabled\n")
		TEXT("1: Simplified: Don't show json content\n")
		TEXT("2: All: It shows all info included json contents"),
		ECVF_Default);
}
