#pragma once

#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"

namespace QrvUserScreens
{
	/** The signed-in (or signing-in) user the SDK holds; null before the SDK's subsystem exists. */
	inline UQuorvaneUser* GetCurrentUser()
	{
		UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
		return Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	}
}
