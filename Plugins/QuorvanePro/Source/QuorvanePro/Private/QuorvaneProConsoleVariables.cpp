/*
 * Registers the plugin's console variables, one for log verbosity and one for walk debug lines.
 * Both start at the lowest set priority, so a value from the console or a preset replaces the
 * default.
 */
#include "QuorvaneProConsoleVariables.h"

namespace QuorvaneProConsoleVariables
{
	TAutoConsoleVariable<int32> CVarVerboseLevel(
		TEXT("QuorvanePro.Log.VerboseLevel"),
		0,
		TEXT("Controls the verbosity level of Quorvane logging\n")
		TEXT("0: Regular - Only essential logs and errors\n")
		TEXT("1: Extra - Includes debug information and warnings\n")
		TEXT("2: All - Includes detailed debug traces and development logs"),
		ECVF_Default);

	TAutoConsoleVariable<bool> CVarEnableWalkGoToLine(
		TEXT("Quorvane.Debug.EnableWalkGoToLine"),
		false,
		TEXT("Debug lines when touch and start walk to point"),
		ECVF_Default);
}
