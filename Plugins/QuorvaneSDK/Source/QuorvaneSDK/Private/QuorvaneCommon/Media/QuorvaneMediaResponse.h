#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpResponse.h"

namespace QuorvaneMedia
{
	/**
	 * Whether a CDN reply can be the file: a 2xx status. A transfer cut short never arrives as a response (the HTTP
	 * layer fails it), but an error page does, with its status.
	 */
	inline bool IsSuccessfulCdnReply(const FHttpResponsePtr& Response, FString& OutReason)
	{
		const int32 Status = Response->GetResponseCode();
		if (Status < 200 || Status > 299)
		{
			OutReason = FString::Printf(TEXT("the CDN answered %d"), Status);
			return false;
		}
		return true;
	}
}
