/*
 * Creates the configurator read and save requests and turns their replies into handlers or errors
 * for the listeners. A read request learns the shape of its reply from the route. For a unit
 * group, ReadReplyRecord tries to parse the whole body into ListRead, and OnReceivedResponse takes
 * that record or falls back to the decoded JSON in Error.content. Listeners are told before the
 * base class gets the reply, on success and on failure alike.
 */
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"

#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorListReply.h"
#include "QuorvaneAPI/QuorvaneRequestHelpers.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"

namespace
{
	/** Both configurator calls carry the API key and the bearer token. */
	template <typename RequestType>
	RequestType* MakeConfiguratorRequest(int32 ApiRoute, UQuorvaneJsonObject* Body)
	{
		// The route comes in as a plain int32, so the caller must pass a value of EAPIRoutes.
		return QuorvaneRequestHelpers::MakeRequest<RequestType>(static_cast<FRouteExtensionAPI::EAPIRoutes>(ApiRoute), true, true, Body);
	}

	/**
	 * The list is read entry by entry: a whole-record conversion would stop at the first entry that is not an
	 * object and leave default configurators in its place and after it.
	 */
	FResultConfiguratorUnitGroup ReadConfiguratorList(const TSharedPtr<FJsonObject>& Content)
	{
		FResultConfiguratorUnitGroup Record;
		// Assigns through a base reference, so just the common fields are filled; the loop below
		// builds the "data" list itself.
		static_cast<FResultDataCommon&>(Record) = UQuorvaneUtilsCommon::ToDataStruct<FResultDataCommon>(Content);
		const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
		if (!Content.IsValid() || !Content->TryGetArrayField(TEXT("data"), Entries))
		{
			return Record;
		}
		// A list of object, 5, object gives two configurators in their original order and one
		// warning.
		for (const TSharedPtr<FJsonValue>& Entry : *Entries)
		{
			const TSharedPtr<FJsonObject>* EntryObject = nullptr;
			if (!Entry.IsValid() || !Entry->TryGetObject(EntryObject))
			{
				UE_LOG(LogQuorvaneSDK, Warning, TEXT("Configurator list entry skipped: not an object"));
				continue;
			}
			Record.data.Add(UQuorvaneUtilsCommon::ToDataStruct<FQuorvaneConfiguratorUnitGroup>(*EntryObject));
		}
		return Record;
	}
}

// ---- Configurator read -------------------------------------------------------------------------------------

UQuorvaneConfiguratorRequest* UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder* Request)
{
	// A null builder and a request that could not be made both return null, so callers must check
	// the result before they use it.
	if (!Request)
	{
		return nullptr;
	}
	UQuorvaneConfiguratorRequest* ConfiguratorRequest = MakeConfiguratorRequest<UQuorvaneConfiguratorRequest>(Request->ApiRoute, Request->GetRequestObject());
	if (!ConfiguratorRequest)
	{
		return nullptr;
	}
	// The route decides the reply's shape, so the request remembers which one it was made for.
	switch (Request->ApiRoute)
	{
	case FRouteExtensionAPI::EAPIR_ConfiguratorUnitGroup:
		ConfiguratorRequest->SetConfiguratorRequestType(EConfiguratorRequestType::ECRT_UnitGroup);
		break;
	case FRouteExtensionAPI::EAPIR_ConfiguratorSelectedProducts:
		ConfiguratorRequest->SetConfiguratorRequestType(EConfiguratorRequestType::ECRT_UnitSelection);
		break;
	// Any other route keeps the type the request was constructed with.
	default:
		break;
	}
	return ConfiguratorRequest;
}

bool UQuorvaneConfiguratorRequest::ReadReplyRecord(const FString& Body, FQuorvaneError& OutError)
{
	// Just the unit group list is read straight from the body. For the other types, false leaves
	// the reply to the decoded path, with ListRead and OutError untouched.
	if (ConfiguratorRequestType != EConfiguratorRequestType::ECRT_UnitGroup)
	{
		return false;
	}
	// Any misfit, such as an entry that is not an object, leaves the reply to the decoded path, which reads it entry
	// by entry.
	return QuorvaneReplyRecord::ReadWhole<FQuorvaneConfiguratorListReply>(Body, ListRead, OutError);
}

void UQuorvaneConfiguratorRequest::OnReceivedResponse(FQuorvaneError Error)
{
	UQuorvaneConfiguratorHandler* Handler = nullptr;
	switch (ConfiguratorRequestType)
	{
	case EConfiguratorRequestType::ECRT_UnitGroup:
		if (ListRead.IsSet())
		{
			// The record is moved out and the optional reset, so it is used once and a later call
			// cannot pick up a moved-from list.
			Handler = UQuorvaneConfiguratorHandler::Create(MoveTemp(ListRead.GetValue()));
			ListRead.Reset();
		}
		else
		{
			// Reached when the one-pass read did not succeed; this slower read keeps the good
			// entries of a list that has a bad one among them.
			Handler = UQuorvaneConfiguratorHandler::Create(ReadConfiguratorList(Error.content));
		}
		break;
	case EConfiguratorRequestType::ECRT_UnitSelection:
		Handler = UQuorvaneConfiguratorHandler::Create(UQuorvaneConfiguratorModels::ParseConfiguratorSelectionFromResponse(Error.content));
		break;
	// An unknown type shares this branch and is read as a room tree, so Handler is assigned
	// whichever case is taken.
	case EConfiguratorRequestType::ECRT_Unit:
	default:
	{
		FResultConfigurator Record;
		Record.data = UQuorvaneConfiguratorModels::ParseConfiguratorFromResponse(Error.content);
		Handler = UQuorvaneConfiguratorHandler::Create(Record);
		break;
	}
	}

	// A reply whose "data" is empty or missing still counts as a success and hands over a handler
	// without entries.
	QuorvaneRequestHelpers::ReportOutcome(OnResultNative, OnSuccess, true, Handler, nullptr);
	Super::OnReceivedResponse(Error);
}

void UQuorvaneConfiguratorRequest::OnReceivedFail(FQuorvaneError Error)
{
	UQuorvaneErrorHandler* ErrorHandler = QuorvaneRequestHelpers::CreateAndPrintError(Error, TEXT("UQuorvaneConfiguratorRequest Get Configurator process failled"));
	// Mirrors the success report: here the handler is null and the error is set, so a listener on
	// OnResultNative uses the flag to tell which one to read.
	QuorvaneRequestHelpers::ReportOutcome(OnResultNative, OnFail, false, nullptr, ErrorHandler);
	Super::OnReceivedFail(Error);
}

// ---- Configurator save -------------------------------------------------------------------------------------

UQuorvaneConfiguratorSaveRequest* UQuorvaneConfiguratorSaveRequest::CallRequestConfiguratorSave(UQuorvaneRequestConfiguratorSaveBuilder* Request)
{
	if (!Request)
	{
		return nullptr;
	}
	return MakeConfiguratorRequest<UQuorvaneConfiguratorSaveRequest>(Request->ApiRoute, Request->GetRequestObject());
}

void UQuorvaneConfiguratorSaveRequest::OnReceivedResponse(FQuorvaneError Error)
{
	// A save has no payload to hand over, so listeners receive null and must take the call itself
	// as the sign of success.
	if (OnSuccess.IsBound())
	{
		OnSuccess.Broadcast(nullptr);
	}
	Super::OnReceivedResponse(Error);
}

void UQuorvaneConfiguratorSaveRequest::OnReceivedFail(FQuorvaneError Error)
{
	// Created before the binding check, so CreateAndPrintError runs even when nobody listens to
	// OnFail.
	UQuorvaneErrorHandler* ErrorHandler = QuorvaneRequestHelpers::CreateAndPrintError(Error, TEXT("UQuorvaneConfiguratorSaveRequest Error to save configuration"));
	if (OnFail.IsBound())
	{
		OnFail.Broadcast(ErrorHandler);
	}
	Super::OnReceivedFail(Error);
}
