/*
 * Stores the parts of a finished response and answers lookups from them. Headers stay as raw
 * lines, so each GetHeader call scans and splits them again, and GetURLParameter searches the
 * stored URL through FindURLParameter.
 */
#include "HttpResponseImpl.h"

#include "HttpValidation.h"

namespace HostEngine::Private
{
	FHttpResponseImpl::FHttpResponseImpl(const FString& InURL, int32 InResponseCode, TArray<FString>&& InHeaders, TArray<uint8>&& InContent)
		: URL(InURL)
		, ResponseCode(InResponseCode)
		, Headers(MoveTemp(InHeaders))
		, Content(MoveTemp(InContent))
	{
	}

	FString FHttpResponseImpl::GetURLParameter(const FString& ParameterName) const
	{
		return FindURLParameter(URL, ParameterName);
	}

	FString FHttpResponseImpl::GetHeader(const FString& HeaderName) const
	{
		// Repeated headers are joined as one list, the way HTTP allows them to be combined.
		FString Result;
		bool bFound = false;
		for (const FString& Line : Headers)
		{
			const int32 Colon = Line.Find(TEXT(":"), ESearchCase::CaseSensitive);
			if (Colon == INDEX_NONE || !Line.Left(Colon).TrimStartAndEnd().Equals(HeaderName, ESearchCase::IgnoreCase))
			{
				continue;
			}
			// A flag rather than a test for an empty Result, so an empty first value still counts:
			// "A:" then "A: 1" gives ", 1".
			if (bFound)
			{
				Result += TEXT(", ");
			}
			Result += Line.RightChop(Colon + 1).TrimStartAndEnd();
			bFound = true;
		}
		return Result;
	}

	FString FHttpResponseImpl::GetContentAsString() const
	{
		return FString(std::string_view(reinterpret_cast<const char*>(Content.GetData()), static_cast<size_t>(Content.Num())));
	}
}
