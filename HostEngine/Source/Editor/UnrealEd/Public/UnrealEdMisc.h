#pragma once

#include "CoreMinimal.h"

/** Editor-wide requests. Headless, a restart is recorded and the editor keeps running. */
class UNREALED_API FUnrealEdMisc
{
public:
	static FUnrealEdMisc& Get();
	void RestartEditor(bool bWarn = true);
	/** The restarts asked for since the last reset, with their warn flag. */
	const TArray<bool>& GetRestartRequests() const { return RestartRequests; }
	void ResetRestartRequests() { RestartRequests.Empty(); }

private:
	TArray<bool> RestartRequests;
};
