#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "UObject/Package.h"

class UQuorvaneJsonObject;

/** Steps shared by the service requests' factories and failure hooks. */
namespace QuorvaneRequestHelpers
{
	constexpr float FailureDisplayTime = 5.f;

	template <typename RequestType>
	RequestType* MakeRequest(FRouteExtensionAPI::EAPIRoutes Route, bool bIncludeSessionToken, bool bIncludeApiKey, UQuorvaneJsonObject* Body)
	{
		const FQuorvaneAuthParams AuthParams(bIncludeSessionToken, bIncludeApiKey);
		return QuorvaneRequests::CreateRequest<RequestType>(RequestType::StaticClass(), FPetitionParameters::Create(AuthParams, FRouteExtensionAPI::Create(Route), Body));
	}

	/** Hands an outcome to the native completion first, then to the Blueprint listeners when there are any. */
	template <typename NativeDelegateType, typename DynamicDelegateType, typename... ArgsType>
	void ReportOutcome(NativeDelegateType& Native, DynamicDelegateType& Blueprint, bool bSuccess, ArgsType... Args)
	{
		Native.ExecuteIfBound(bSuccess, Args...);
		if (Blueprint.IsBound())
		{
			Blueprint.Broadcast(Args...);
		}
	}

	/** The error object handed to listeners, printed for a while as an error with the request's text. */
	inline UQuorvaneErrorHandler* CreateAndPrintError(const FQuorvaneError& Error, const TCHAR* Text)
	{
		UQuorvaneErrorHandler* ErrorHandler = UQuorvaneErrorHandler::Create(Error);
		if (ErrorHandler)
		{
			ErrorHandler->PrintError(FailureDisplayTime, EErrorDisplayMode::EEDM_Error, Text);
		}
		return ErrorHandler;
	}
}
