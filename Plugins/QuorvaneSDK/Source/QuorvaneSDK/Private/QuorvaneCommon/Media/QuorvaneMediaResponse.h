#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpResponse.h"

namespace QuorvaneMedia
{
	/**
	 * Whether a CDN reply holds a whole file: a 2xx status and, when the reply announced its length, all of it.
	 * The HTTP layer reports a body cut short after the status line as a response; caching it would keep a broken file.
	 */
	inline bool IsWholeSuccessfulReply(const FHttpResponsePtr& Response, FString& OutReason)
	{
		const int32 Status = Response->GetResponseCode();
		if (Status < 200 || Status > 299)
		{
			OutReason = FString::Printf(TEXT("the CDN answered %d"), Status);
			return false;
		}
		const FString Announced = Response->GetHeader(TEXT("Content-Length"));
		if (!Announced.IsEmpty() && Announced.IsNumeric() && FCString::Atoi64(*Announced) != static_cast<int64>(Response->GetContent().Num()))
		{
			OutReason = FString::Printf(TEXT("the reply was cut short (%d of %s bytes)"), Response->GetContent().Num(), *Announced);
			return false;
		}
		return true;
	}
}
