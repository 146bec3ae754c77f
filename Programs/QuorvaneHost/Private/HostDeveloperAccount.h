#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;
class UQuorvaneDeveloperUser;

/** The developer's account as the SDK's developer user signs into it, shared by the session's developer stage and the editor's. */
namespace HostDeveloperAccount
{
	/** The SDK's developer user signed in with the session's developer credentials; null with the cause on failure. */
	UQuorvaneDeveloperUser* SignIn(FHostStageContext& Context, FString& OutError);
	/** Lists the signed-in developer's projects and selects the first; false with the cause when there is none. */
	bool SelectFirstProject(FHostStageContext& Context, UQuorvaneDeveloperUser* Developer, FString& OutError);
}
