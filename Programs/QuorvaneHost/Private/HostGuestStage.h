#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * A guest session: the guest-token request, its decoded reply with the credentials masked, and the request log it
 * left. False with the cause when the request fails or answers without a session token.
 */
bool RunGuestStage(FHostStageContext& Context, FString& OutError);
