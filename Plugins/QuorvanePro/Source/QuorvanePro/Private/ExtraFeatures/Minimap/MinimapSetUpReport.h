#pragma once

#include "CoreMinimal.h"
#include "Kismet/KismetSystemLibrary.h"

namespace QuorvaneMinimap
{
	/** A red message on screen for 10 seconds, also in the log: a set-up the level designer must fix. */
	inline void ReportSetUp(const UObject* Context, const TCHAR* Message)
	{
		UKismetSystemLibrary::PrintString(Context, Message, true, true, FLinearColor::Red, 10.f);
	}
}
