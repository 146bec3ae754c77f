/*
 * Exposes a received response through read-only accessors; there are no setters, so the
 * constructor is the one place where its parts are filled in.
 */
#pragma once

#include "Interfaces/IHttpResponse.h"

namespace HostEngine::Private
{
	/** A response as delivered to the game thread; immutable once made. */
	class FHttpResponseImpl final : public IHttpResponse
	{
	public:
		FHttpResponseImpl(const FString& InURL, int32 InResponseCode, TArray<FString>&& InHeaders, TArray<uint8>&& InContent);

		virtual const FString& GetURL() const override { return URL; }
		virtual FString GetURLParameter(const FString& ParameterName) const override;
		virtual FString GetHeader(const FString& HeaderName) const override;
		virtual TArray<FString> GetAllHeaders() const override { return Headers; }
		virtual FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
		/* Counts the bytes held, not what a Content-Length header claims. */
		virtual uint64 GetContentLength() const override { return static_cast<uint64>(Content.Num()); }
		/* The reference points into this object, so a caller must keep the response alive while
		   using it. */
		virtual const TArray<uint8>& GetContent() const override { return Content; }
		virtual int32 GetResponseCode() const override { return ResponseCode; }
		virtual FString GetContentAsString() const override;

	private:
		FString URL;
		/* No default here; the constructor has to set it. */
		int32 ResponseCode;
		TArray<FString> Headers;
		TArray<uint8> Content;
	};
}
