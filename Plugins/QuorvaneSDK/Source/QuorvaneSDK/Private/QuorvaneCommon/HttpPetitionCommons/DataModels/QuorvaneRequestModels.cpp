/*
 * Gathers what a request needs before it is sent, namely credentials, full URL and JSON body, and
 * reads the error record out of a decoded reply. Credentials come from the engine subsystem and
 * the SDK settings at the moment they are asked for, with empty strings when the subsystem is
 * absent. FPetitionParameters::Create joins the three parts for the request classes.
 */
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"

#include "Engine/Engine.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneReplyOutcome.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "UObject/Package.h"

namespace
{
	UQuorvaneSDKEngineSubsystem* GetSDKSubsystem()
	{
		return GEngine ? GEngine->GetEngineSubsystem<UQuorvaneSDKEngineSubsystem>() : nullptr;
	}
}

// Each field is taken only if it is present and readable as its type; otherwise its default stays.
// A null or invalid reply, or one without an error field, therefore reads as no error, and callers
// must judge an undecoded body or the HTTP status themselves.
FQuorvaneError::FQuorvaneError(const UQuorvaneJsonObject* Reply)
	: error(false)
	, code(0)
{
	if (Reply == nullptr || !Reply->IsValidJsonObject())
	{
		return;
	}
	const TSharedPtr<FJsonObject>& Root = const_cast<UQuorvaneJsonObject*>(Reply)->GetRootObject();
	bool bError = false;
	if (Root->TryGetBoolField(TEXT("error"), bError))
	{
		error = bError;
	}
	double Code = 0.0;
	if (Root->TryGetNumberField(TEXT("code"), Code))
	{
		// Goes through a 32-bit float, so 401.9 becomes 401 and 16777217 becomes 16777216.
		code = QuorvaneReplyOutcome::CodeFromNumber(Code);
	}
	FString Message;
	if (Root->TryGetStringField(TEXT("message"), Message))
	{
		message = Message;
	}
	const TSharedPtr<FJsonObject>* Content = nullptr;
	if (Root->TryGetObjectField(TEXT("content"), Content) && Content != nullptr)
	{
		content = *Content;
	}
}

// Overwrites whatever was held before. The sending code calls it again on its own copy, so a token
// saved in between is used.
void FQuorvaneAuthParams::FillUpReferences()
{
	SessionToken = GetSessionToken();
	ApiKey = GetDevelopApiKey();
}

bool FQuorvaneAuthParams::IncludeApiKeyHeader(const TSharedRef<IHttpRequest, ESPMode::ThreadSafe>& Request) const
{
	// The flag decides, not the key: a wanted but empty key still yields a header, so validity is
	// checked before this call.
	if (!bIncludeApiKey)
	{
		return false;
	}
	Request->SetHeader(TEXT("Apikey"), ApiKey);
	return true;
}

bool FQuorvaneAuthParams::IncludeSessionTokenHeader(const TSharedRef<IHttpRequest, ESPMode::ThreadSafe>& Request) const
{
	if (!bIncludeSessionToken)
	{
		return false;
	}
	Request->SetHeader(TEXT("Authorization"), TEXT("Bearer ") + SessionToken);
	return true;
}

FString FQuorvaneAuthParams::GetDevelopApiKey()
{
	return GetSDKSubsystem() ? UQuorvaneSDKSettings::GetApiKey(UQuorvaneSDKSettings::IsTestConfiguration()) : FString();
}

FString FQuorvaneAuthParams::GetSessionToken()
{
	const UQuorvaneSDKEngineSubsystem* Subsystem = GetSDKSubsystem();
	return Subsystem ? Subsystem->GetSessionToken() : FString();
}

FString FQuorvaneAuthParams::GetReferer()
{
	return GetSDKSubsystem() ? UQuorvaneSDKSettings::GetReferer() : FString();
}

FString FQuorvaneAuthParams::GetVersionApi()
{
	return GetSDKSubsystem() ? UQuorvaneSDKSettings::GetVersionAPI() : FString();
}

void FQuorvaneAuthParams::SaveSessionToken(const FString& Token, bool bGuest)
{
	if (UQuorvaneSDKEngineSubsystem* Subsystem = GetSDKSubsystem())
	{
		Subsystem->SaveSessionToken(Token, bGuest);
	}
}

// Joins without adding a separator: API routes bring their leading slash, while a.png as a CDN
// image gives the CDN URL followed by images/a.png, so that URL needs its own trailing slash.
FString FRouteExtensionCommon::AppendRouteExtension(EExtensionContext InContext, const FString& InRoute)
{
	switch (InContext)
	{
	case EEC_API:
		return UQuorvaneSDKSettings::GetApiURL() + InRoute;
	case EEC_CDN:
		return UQuorvaneSDKSettings::GetCdnURL() + InRoute;
	case EEC_CDNImages:
		return UQuorvaneSDKSettings::GetCdnURL() + TEXT("images/") + InRoute;
	default:
		return TEXT("Not Set Right URL");
	}
}

FRouteExtensionCommon FRouteExtensionCommon::Create(EExtensionContext InContext, const FString& InRoute)
{
	FRouteExtensionCommon Result;
	Result.Context = InContext;
	Result.Route = InRoute;
	return Result;
}

FString FRouteExtensionCommon::GetAPIRootRoute()
{
	return UQuorvaneSDKSettings::GetApiURL();
}

FString FRouteExtensionCommon::GetCDNRootRoute()
{
	return UQuorvaneSDKSettings::GetCdnURL();
}

FPetitionParameters FPetitionParameters::Create(const FQuorvaneAuthParams& InAuthParams, const FRouteExtensionCommon& InRoute, UQuorvaneJsonObject* InRequestObject)
{
	FPetitionParameters Result;
	// Only the two flags are taken over; key and token are read afresh, and the values in
	// InAuthParams are ignored.
	Result.AuthParams.bIncludeApiKey = InAuthParams.bIncludeApiKey;
	Result.AuthParams.bIncludeSessionToken = InAuthParams.bIncludeSessionToken;
	Result.AuthParams.FillUpReferences();
	Result.RouteExtension = InRoute;
	// A missing body becomes an empty object, so RequestObject is set either way.
	Result.RequestObject = InRequestObject ? InRequestObject : NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	return Result;
}

FPetitionParameters FPetitionParameters::Create(const FRouteExtensionCommon& InRoute, UQuorvaneJsonObject* InRequestObject)
{
	return Create(FQuorvaneAuthParams(), InRoute, InRequestObject);
}
