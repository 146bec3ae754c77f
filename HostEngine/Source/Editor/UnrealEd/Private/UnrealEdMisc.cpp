/*
 * Provides one shared instance that logs and records requests to restart the editor, without
 * restarting it here.
 */
#include "UnrealEdMisc.h"

#include "UnrealEdLog.h"

FUnrealEdMisc& FUnrealEdMisc::Get()
{
	static FUnrealEdMisc Instance;
	return Instance;
}

void FUnrealEdMisc::RestartEditor(bool bWarn)
{
	UE_LOG(LogUnrealEd, Log, TEXT("The editor was asked to restart."));
	RestartRequests.Add(bWarn);
}
