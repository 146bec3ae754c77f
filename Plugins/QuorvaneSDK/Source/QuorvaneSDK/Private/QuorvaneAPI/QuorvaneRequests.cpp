/*
 * Sends the service requests and turns their replies into typed results. A CallRequest factory
 * chooses the route, the body and whether the session token and API key go along, all through
 * MakeRequest. When the reply arrives, OnReceivedResponse usually converts Error.content into a
 * record, wraps it in a handler and reports it, while OnReceivedFail reports an error handler
 * instead; both call Super last, after the listeners have run. The token, guest and login requests
 * also save the session token, which requests made with the session flag set depend on, so one of
 * them has to succeed first.
 */
#include "QuorvaneAPI/QuorvaneRequests.h"

#include "QuorvaneAPI/FeatureTags/FeaturesAvailableTagsHandler.h"
#include "QuorvaneAPI/QuorvaneDataHandlers.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequestHelpers.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneAPI/QuorvaneUnitReply.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"
#include "UObject/Package.h"

const TCHAR* const QuorvaneRequests::MissingSessionTokenMessage = TEXT("No session token in reply");

namespace
{
	using QuorvaneRequestHelpers::CreateAndPrintError;
	using QuorvaneRequestHelpers::MakeRequest;
	using QuorvaneRequestHelpers::ReportOutcome;

	UQuorvaneJsonObject* BodyOf(const UQuorvaneRequestBuilder* Builder)
	{
		// A null builder sends an empty body, which the parameters substitute for a null object.
		return Builder ? Builder->GetRequestObject() : nullptr;
	}

	/** A session reply without a token cannot open a session, so it is reported as a failure. */
	FQuorvaneError MissingTokenError()
	{
		FQuorvaneError Error;
		Error.error = true;
		// This code is set locally, not read from the reply.
		Error.code = -1;
		Error.message = QuorvaneRequests::MissingSessionTokenMessage;
		return Error;
	}

	// Record is moved from even when an lvalue is passed, so pass a temporary or a value that is
	// no longer needed. The handler lives in the transient package and must be referenced by a
	// listener that wants to keep it.
	template <typename HandlerType, typename RecordType>
	HandlerType* CreateResultHandler(RecordType&& Record)
	{
		HandlerType* Handler = NewObject<HandlerType>(GetTransientPackage());
		Handler->SetRawData(MoveTemp(Record));
		return Handler;
	}
}

// ---- Token -------------------------------------------------------------------------------------------------

UAuthenticateToken* UAuthenticateToken::CallRequestAuthenticateToken(FString Token)
{
	UQuorvaneJsonObject* Body = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	Body->SetStringField(TEXT("token"), Token);
	// The session flag is false because the token being exchanged travels in the body; the API key
	// goes along.
	return MakeRequest<UAuthenticateToken>(FRouteExtensionAPI::EAPIR_UserToken, false, true, Body);
}

void UAuthenticateToken::OnReceivedResponse(FQuorvaneError Error)
{
	const FResultLogin Record = UQuorvaneUtilsCommon::ToDataStruct<FResultLogin>(Error.content);
	if (Record.data.token.IsEmpty())
	{
		// OnReceivedFail runs the whole failure path, including its own Super call. Returning
		// right after it keeps one reply from being reported as both a failure and a success.
		OnReceivedFail(MissingTokenError());
		return;
	}
	// A token exchange restores a signed-in user, never a guest.
	FQuorvaneAuthParams::SaveSessionToken(Record.data.token, false);

	// The token is saved before anyone is told, so a listener can start a request that needs the
	// session from inside its callback.
	UQuorvaneUserHandler* UserHandler = NewObject<UQuorvaneUserHandler>(GetTransientPackage());
	UserHandler->SetUserInfo(Record);
	// The flag reaches only the native completion. Blueprint listeners get the two pointers and
	// know the outcome from the delegate that fired, OnLogin or OnFail.
	ReportOutcome(OnResultNative, OnLogin, true, UserHandler, nullptr);
	Super::OnReceivedResponse(Error);
}

void UAuthenticateToken::OnReceivedFail(FQuorvaneError Error)
{
	// One error handler is created, printed and then shared by the native completion and the
	// Blueprint listeners.
	UQuorvaneErrorHandler* ErrorHandler = CreateAndPrintError(Error, TEXT("UAuthenticateToken Process failled"));
	ReportOutcome(OnResultNative, OnFail, false, nullptr, ErrorHandler);
	Super::OnReceivedFail(Error);
}

// ---- Company -----------------------------------------------------------------------------------------------

URequestCompany* URequestCompany::CallRequestCompany(UQuorvaneRequestCompany* Request)
{
	return MakeRequest<URequestCompany>(FRouteExtensionAPI::EAPIR_Company, true, true, BodyOf(Request));
}

// A reply with no companies is still reported as a success; listeners have to ask the handler's
// IsValidData() whether there is anything to use.
void URequestCompany::OnReceivedResponse(FQuorvaneError Error)
{
	UQuorvaneCompanyResultHandler* Handler = CreateResultHandler<UQuorvaneCompanyResultHandler>(UQuorvaneUtilsCommon::ToDataStruct<FResultCompany>(Error.content));
	ReportOutcome(OnResultNative, OnSuccess, true, Handler, nullptr);
	Super::OnReceivedResponse(Error);
}

void URequestCompany::OnReceivedFail(FQuorvaneError Error)
{
	UQuorvaneErrorHandler* ErrorHandler = CreateAndPrintError(Error, TEXT("URequestCompany Company data failed"));
	ReportOutcome(OnResultNative, OnFail, false, nullptr, ErrorHandler);
	Super::OnReceivedFail(Error);
}

// ---- Feature tags ------------------------------------------------------------------------------------------

URequestFeaturesAvailableTags* URequestFeaturesAvailableTags::CallRequestFeatureAvailableTags()
{
	// Needs no session: only the API key is sent, with a null body.
	return MakeRequest<URequestFeaturesAvailableTags>(FRouteExtensionAPI::EAPIR_ObjectFeatures, false, true, nullptr);
}

void URequestFeaturesAvailableTags::OnReceivedResponse(FQuorvaneError Error)
{
	// Parsing is skipped when nobody listens.
	if (OnSuccess.IsBound())
	{
		OnSuccess.Broadcast(UFeaturesAvailableTagsHandler::Create(Error.content), nullptr);
	}
	Super::OnReceivedResponse(Error);
}

// Only OnFail is told here: nothing is printed, and the error handler is created only when someone
// listens.
void URequestFeaturesAvailableTags::OnReceivedFail(FQuorvaneError Error)
{
	if (OnFail.IsBound())
	{
		OnFail.Broadcast(nullptr, UQuorvaneErrorHandler::Create(Error));
	}
	Super::OnReceivedFail(Error);
}

// ---- Guest -------------------------------------------------------------------------------------------------

URequestGuestToken* URequestGuestToken::CallRequestGuestUser()
{
	// Goes out without a session token, since obtaining one is the purpose of the call.
	return MakeRequest<URequestGuestToken>(FRouteExtensionAPI::EAPIR_Guest, false, true, nullptr);
}

void URequestGuestToken::OnReceivedResponse(FQuorvaneError Error)
{
	const FResultLogin Record = UQuorvaneUtilsCommon::ToDataStruct<FResultLogin>(Error.content);
	if (Record.data.token.IsEmpty())
	{
		// As in the token exchange, the failure path completes the request, so the success path
		// must stop here.
		OnReceivedFail(MissingTokenError());
		return;
	}
	// True marks the saved session as a guest one; the token exchange and the login pass false.
	FQuorvaneAuthParams::SaveSessionToken(Record.data.token, true);

	// The guest delegates carry only an error, so success is a null pointer and no user handler is
	// made.
	ReportOutcome(OnResultNative, OnLogin, true, nullptr);
	Super::OnReceivedResponse(Error);
}

void URequestGuestToken::OnReceivedFail(FQuorvaneError Error)
{
	UQuorvaneErrorHandler* ErrorHandler = CreateAndPrintError(Error, TEXT("URequestGuestToken Guest process failled"));
	ReportOutcome(OnResultNative, OnFail, false, ErrorHandler);
	Super::OnReceivedFail(Error);
}

// ---- Login -------------------------------------------------------------------------------------------------

URequestLogin* URequestLogin::CallRequestLoginUser(UQuorvaneRequestUser* Request)
{
	// A developer login leaves the API key out: bDeveloper true makes the key flag false. A null
	// Request counts as not being a developer, so the key is included and the body is empty.
	const bool bDeveloper = Request && Request->IsDeveloperUser();
	return MakeRequest<URequestLogin>(FRouteExtensionAPI::EAPIR_UserLogin, false, !bDeveloper, BodyOf(Request));
}

void URequestLogin::OnReceivedResponse(FQuorvaneError Error)
{
	const FResultLogin Record = UQuorvaneUtilsCommon::ToDataStruct<FResultLogin>(Error.content);
	if (Record.data.token.IsEmpty())
	{
		OnReceivedFail(MissingTokenError());
		return;
	}
	// A login opens a signed-in session, never a guest one.
	FQuorvaneAuthParams::SaveSessionToken(Record.data.token, false);

	// Created only after the token check and the save, so a user handler reported by a login
	// belongs to a session that is already stored.
	UQuorvaneUserHandler* UserHandler = NewObject<UQuorvaneUserHandler>(GetTransientPackage());
	UserHandler->SetUserInfo(Record);
	ReportOutcome(OnResultNative, OnLogin, true, UserHandler, nullptr);
	Super::OnReceivedResponse(Error);
}

void URequestLogin::OnReceivedFail(FQuorvaneError Error)
{
	UQuorvaneErrorHandler* ErrorHandler = CreateAndPrintError(Error, TEXT("URequestLogin Login process failed"));
	ReportOutcome(OnResultNative, OnFail, false, nullptr, ErrorHandler);
	Super::OnReceivedFail(Error);
}

// ---- Project data ------------------------------------------------------------------------------------------

URequestProjectData* URequestProjectData::CallRequestProjectsDataByProject(const FProject& InProject)
{
	URequestProjectData* Request = MakeRequest<URequestProjectData>(FRouteExtensionAPI::EAPIR_Project, true, true, nullptr);
	if (Request)
	{
		// The body is null, so the project is not sent in it. It is kept on the request and handed
		// back with the result, which lets a listener match the reply to its project.
		Request->ProjectRequested = InProject;
	}
	return Request;
}

void URequestProjectData::OnReceivedResponse(FQuorvaneError Error)
{
	UQuorvaneProjectDataResultHandler* Handler = CreateResultHandler<UQuorvaneProjectDataResultHandler>(FResultProjectData::ParseProjectDataList(Error.content));
	// ReportOutcome is not used here because the two sides get different arguments: the native
	// completion receives a null error, Blueprint listeners an empty error object. Native code can
	// test the pointer; Blueprint code has an object to read.
	OnResultNative.ExecuteIfBound(true, Handler, nullptr, ProjectRequested);
	if (OnSuccess.IsBound())
	{
		OnSuccess.Broadcast(Handler, UQuorvaneErrorHandler::CreateEmptyError(), ProjectRequested);
	}
	Super::OnReceivedResponse(Error);
}

void URequestProjectData::OnReceivedFail(FQuorvaneError Error)
{
	UQuorvaneErrorHandler* ErrorHandler = CreateAndPrintError(Error, TEXT("URequestProjectData ProjectData process failled"));
	// A failure carries a default FProject, not ProjectRequested, so listeners cannot learn from
	// it which project was asked for. Each side gets its own instance, so nothing done to the
	// first can show in the second.
	FProject NoProject;
	OnResultNative.ExecuteIfBound(false, nullptr, ErrorHandler, NoProject);
	if (OnFail.IsBound())
	{
		FProject BroadcastProject;
		OnFail.Broadcast(nullptr, ErrorHandler, BroadcastProject);
	}
	Super::OnReceivedFail(Error);
}

// ---- Unit --------------------------------------------------------------------------------------------------

URequestUnit* URequestUnit::CallRequestUnit(UQuorvaneRequestUnit* Request)
{
	return MakeRequest<URequestUnit>(FRouteExtensionAPI::EAPIR_Unit, true, true, BodyOf(Request));
}

// Fills RecordRead from the raw reply text for OnReceivedResponse to consume. On false RecordRead
// is not written, and OnReceivedResponse falls back to converting Error.content.
bool URequestUnit::ReadReplyRecord(const FString& Body, FQuorvaneError& OutError)
{
	// A listing runs to megabytes: read whole, it skips the decoded reply and the conversion from it.
	return QuorvaneReplyRecord::ReadWhole<FQuorvaneUnitReply>(Body, RecordRead, OutError);
}

void URequestUnit::OnReceivedResponse(FQuorvaneError Error)
{
	FResultUnit Record;
	if (RecordRead.IsSet())
	{
		Record = MoveTemp(RecordRead.GetValue());
		// Moving the value out leaves the optional set, so without this reset a later reply on the
		// same object would take the emptied record instead of converting its own content.
		RecordRead.Reset();
	}
	else
	{
		Record = UQuorvaneUtilsCommon::ToDataStruct<FResultUnit>(Error.content);
	}
	// Moved, not copied, because a unit listing can be very large.
	UQuorvaneUnitResultHandler* Handler = CreateResultHandler<UQuorvaneUnitResultHandler>(MoveTemp(Record));
	ReportOutcome(OnResultNative, OnSuccess, true, Handler, nullptr);
	Super::OnReceivedResponse(Error);
}

void URequestUnit::OnReceivedFail(FQuorvaneError Error)
{
	UQuorvaneErrorHandler* ErrorHandler = CreateAndPrintError(Error, TEXT("URequestUnit Unit process failled"));
	ReportOutcome(OnResultNative, OnFail, false, nullptr, ErrorHandler);
	Super::OnReceivedFail(Error);
}

// ---- Unit group --------------------------------------------------------------------------------------------

URequestUnitGroup* URequestUnitGroup::CallRequestUnitGroup(UQuorvaneRequestUnitGroup* Request)
{
	return MakeRequest<URequestUnitGroup>(FRouteExtensionAPI::EAPIR_UnitGroup, true, true, BodyOf(Request));
}

// An empty list is a success here too; the handler's getters then return -1 or false.
void URequestUnitGroup::OnReceivedResponse(FQuorvaneError Error)
{
	UQuorvaneUnitGroupResultHandler* Handler = CreateResultHandler<UQuorvaneUnitGroupResultHandler>(UQuorvaneUtilsCommon::ToDataStruct<FResultUnitGroup>(Error.content));
	ReportOutcome(OnResultNative, OnSuccess, true, Handler, nullptr);
	Super::OnReceivedResponse(Error);
}

void URequestUnitGroup::OnReceivedFail(FQuorvaneError Error)
{
	UQuorvaneErrorHandler* ErrorHandler = CreateAndPrintError(Error, TEXT("URequestUnitGroup UnitGroup data failed"));
	ReportOutcome(OnResultNative, OnFail, false, nullptr, ErrorHandler);
	Super::OnReceivedFail(Error);
}

// ---- User projects -----------------------------------------------------------------------------------------

URequestUserProjects* URequestUserProjects::CallRequestUserProjects()
{
	// The only factory here that sends the session token without the API key, so it depends on a
	// session having been saved.
	return MakeRequest<URequestUserProjects>(FRouteExtensionAPI::EAPIR_Root, true, false, nullptr);
}

void URequestUserProjects::OnReceivedResponse(FQuorvaneError Error)
{
	UQuorvaneUserProjectsResultHandler* Handler = CreateResultHandler<UQuorvaneUserProjectsResultHandler>(UQuorvaneUtilsCommon::ToDataStruct<FResultUserProjects>(Error.content));
	// As with project data, success gives native code a null error and Blueprint an empty error
	// object, which ReportOutcome cannot do with its single argument list.
	OnResultNative.ExecuteIfBound(true, Handler, nullptr);
	if (OnSuccess.IsBound())
	{
		OnSuccess.Broadcast(Handler, UQuorvaneErrorHandler::CreateEmptyError());
	}
	Super::OnReceivedResponse(Error);
}

void URequestUserProjects::OnReceivedFail(FQuorvaneError Error)
{
	UQuorvaneErrorHandler* ErrorHandler = CreateAndPrintError(Error, TEXT("URequestUserProjects User Projects process failled"));
	// On failure both sides get the same arguments, so the shared helper fits again.
	ReportOutcome(OnResultNative, OnFail, false, nullptr, ErrorHandler);
	Super::OnReceivedFail(Error);
}

// ---- Favourites --------------------------------------------------------------------------------------------

UQuorvaneUserFavoriteRequest* UQuorvaneUserFavoriteRequest::CallRequestUserFavorites(UQuorvaneUserFavoriteBuilder* Request)
{
	return MakeRequest<UQuorvaneUserFavoriteRequest>(FRouteExtensionAPI::EAPIR_Guest, true, true, BodyOf(Request));
}

// The reply's content is not converted: listeners learn only that the call succeeded, through a
// null error.
void UQuorvaneUserFavoriteRequest::OnReceivedResponse(FQuorvaneError Error)
{
	if (OnSuccess.IsBound())
	{
		OnSuccess.Broadcast(nullptr);
	}
	Super::OnReceivedResponse(Error);
}

// Like the feature tags request, this prints nothing and creates the error handler only for a
// bound listener.
void UQuorvaneUserFavoriteRequest::OnReceivedFail(FQuorvaneError Error)
{
	if (OnFail.IsBound())
	{
		OnFail.Broadcast(UQuorvaneErrorHandler::Create(Error));
	}
	Super::OnReceivedFail(Error);
}
