#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"

/** What requests and responses share: a URL, headers and a body. */
class HTTP_API IHttpBase
{
public:
	virtual ~IHttpBase() = default;

	virtual const FString& GetURL() const = 0;
	/** The decoded value of a query parameter of the URL; empty when absent. */
	virtual FString GetURLParameter(const FString& ParameterName) const = 0;
	/** Header lookup ignores the name's case; empty when absent. */
	virtual FString GetHeader(const FString& HeaderName) const = 0;
	/** Every header as "Name: Value", in order. */
	virtual TArray<FString> GetAllHeaders() const = 0;
	virtual FString GetContentType() const = 0;
	virtual uint64 GetContentLength() const = 0;
	virtual const TArray<uint8>& GetContent() const = 0;
};
