#pragma once

#include "CoreMinimal.h"

namespace QuorvaneClearText
{
	/**
	 * Called where credentials (API key, session token, password) are about to be sent to URL. When URL is plain http to
	 * a host other than this machine's loopback, warns once per origin that they travel in clear text; the request is
	 * sent all the same. Game thread only.
	 */
	void WarnIfCredentialsTravelInClear(const FString& URL);
}
