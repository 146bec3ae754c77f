// Checks on what callers hand the HTTP module, so that bad input ends in a reported failure.
#pragma once

#include "CoreMinimal.h"

namespace HostEngine::Private
{
	/** Only absolute http and https URLs with a host pass; OutError says why others fail. */
	bool IsSupportedHttpURL(const FString& URL, FString& OutError);
	/** RFC 9110 token: the characters allowed in header names and verbs. */
	bool IsHttpToken(const FString& Text);
	/** No CR, LF or NUL, which would split or end the header. */
	bool IsValidHeaderValue(const FString& Value);
	/** The URL without credentials, query and fragment, on one line, for the log. */
	FString RedactURLForLog(const FString& URL);
	/** The first value of a query parameter, percent- and plus-decoded; empty when absent. */
	FString FindURLParameter(const FString& URL, const FString& ParameterName);
}
