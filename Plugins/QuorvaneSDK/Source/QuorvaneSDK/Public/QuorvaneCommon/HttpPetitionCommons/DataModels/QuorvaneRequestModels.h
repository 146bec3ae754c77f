#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Interfaces/IHttpRequest.h"
#include "UObject/ObjectPtr.h"
#include "QuorvaneRequestModels.generated.h"

class UQuorvaneJsonObject;

/** One decoded reply envelope, or a local failure. A default record is an error. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneError
{
	GENERATED_BODY()

	FQuorvaneError() = default;
	/** Reads "error", "code", "message" and "content" of a decoded reply; missing fields read as empty. */
	explicit FQuorvaneError(const UQuorvaneJsonObject* Reply);

	UPROPERTY()
	bool error = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneError")
	int32 code = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneError")
	FString message;

	/** The reply's payload, shared with the decoded reply. */
	TSharedPtr<FJsonObject> content;
};

/** The credentials of one request. */
USTRUCT()
struct QUORVANESDK_API FQuorvaneAuthParams
{
	GENERATED_BODY()

	FQuorvaneAuthParams() = default;
	/** Note the order: the token flag comes first. */
	FQuorvaneAuthParams(bool bInIncludeSessionToken, bool bInIncludeApiKey)
		: bIncludeApiKey(bInIncludeApiKey)
		, bIncludeSessionToken(bInIncludeSessionToken)
	{
	}

	bool bIncludeApiKey = true;
	bool bIncludeSessionToken = true;
	FString SessionToken;
	FString ApiKey;

	/** Takes the current session token and API key, replacing whatever the record held. */
	void FillUpReferences();
	bool IsApiKeyValid() const { return !(bIncludeApiKey && ApiKey.IsEmpty()); }
	bool IsSessionTokenValid() const { return !(bIncludeSessionToken && SessionToken.IsEmpty()); }
	bool IncludeApiKeyHeader(const TSharedRef<IHttpRequest, ESPMode::ThreadSafe>& Request) const;
	bool IncludeSessionTokenHeader(const TSharedRef<IHttpRequest, ESPMode::ThreadSafe>& Request) const;

	static FString GetDevelopApiKey();
	static FString GetSessionToken();
	static FString GetReferer();
	static FString GetVersionApi();
	static void SaveSessionToken(const FString& Token, bool bGuest);
};

/** Where a request goes: a root URL and the path appended to it. */
USTRUCT()
struct QUORVANESDK_API FRouteExtensionCommon
{
	GENERATED_BODY()

	enum EExtensionContext : int32
	{
		EEC_API = 0,
		EEC_CDN = 1,
		EEC_CDNImages = 2,
	};

	FString Route;
	EExtensionContext Context = EEC_API;

	/** The root of the context followed by the route, concatenated as they are. */
	static FString AppendRouteExtension(EExtensionContext InContext, const FString& InRoute);
	static FRouteExtensionCommon Create(EExtensionContext InContext, const FString& InRoute);
	static FString GetAPIRootRoute();
	static FString GetCDNRootRoute();

	FString GetFinalURL() const { return AppendRouteExtension(Context, Route); }
};

/** Everything a request object needs to send one call. */
USTRUCT()
struct QUORVANESDK_API FPetitionParameters
{
	GENERATED_BODY()

	FQuorvaneAuthParams AuthParams;
	FRouteExtensionCommon RouteExtension;

	UPROPERTY()
	TObjectPtr<UQuorvaneJsonObject> RequestObject = nullptr;

	/** Credentials are refreshed from the current session; a missing body becomes an empty object. */
	static FPetitionParameters Create(const FQuorvaneAuthParams& InAuthParams, const FRouteExtensionCommon& InRoute, UQuorvaneJsonObject* InRequestObject);
	static FPetitionParameters Create(const FRouteExtensionCommon& InRoute, UQuorvaneJsonObject* InRequestObject);

	FString GetFinalRoute() const { return RouteExtension.GetFinalURL(); }
};
