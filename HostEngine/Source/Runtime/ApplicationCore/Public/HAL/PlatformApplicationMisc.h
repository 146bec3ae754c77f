#pragma once

#include "CoreMinimal.h"
#include "HAL/PlatformMisc.h"

/** Application-level platform services; the clipboard is the in-memory one of FPlatformMisc (recorded for tests). */
struct FPlatformApplicationMisc
{
	static void ClipboardCopy(const TCHAR* Str) { FPlatformMisc::ClipboardCopy(Str); }
	static void ClipboardPaste(FString& Dest) { FPlatformMisc::ClipboardPaste(Dest); }
	static bool IsThisApplicationForeground() { return true; }
	static float GetDPIScaleFactorAtPoint(float X, float Y) { return 1.f; }
};
