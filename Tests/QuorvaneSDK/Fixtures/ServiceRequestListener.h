/*
 * Turns delegate callbacks from several kinds of service request into lines of text, so that a
 * test can compare what fired, and in which order, with a list of strings. Each handler passes a
 * fixed label to Write, which formats through Line and appends to the array behind Log. The label
 * gives the outcome and not the kind of request, so OnCompanyFail and OnUnitFail write the same
 * text for the same arguments. Log must be set before a delegate fires, or the call leaves no
 * trace.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneProjectRecords.h"
#include "QuorvaneAPI/FeatureTags/FeaturesAvailableTagsHandler.h"
#include "QuorvaneAPI/QuorvaneDataHandlers.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "UObject/Object.h"
#include "ServiceRequestListener.generated.h"

/**
 * Receives the service requests' Blueprint delegates, one function per delegate and outcome, and writes one line per
 * call into a shared log: "<delegate> result=<0|1> error=<none|clear|set>" (the error object absent, reporting success,
 * or reporting a failure).
 */
UCLASS()
class UServiceRequestListener : public UObject
{
	GENERATED_BODY()

public:
	/* Static and public, so expected text can be built with the same formatter the handlers use. A
	   null result with an error object that reports a failure gives "OnFail result=0 error=set"
	   for the label OnFail. */
	static FString Line(const TCHAR* Who, const UObject* ResultData, UQuorvaneErrorHandler* Error)
	{
		/* The null test has to come first, because HasError() is called through the pointer. */
		const TCHAR* ErrorState = Error == nullptr ? TEXT("none") : Error->HasError() ? TEXT("set") : TEXT("clear");
		return FString::Printf(TEXT("%s result=%d error=%s"), Who, ResultData != nullptr ? 1 : 0, ErrorState);
	}

	/* Borrowed, not owned: the array must outlive any callback that can still reach this object.
	   Several listeners may share one array, which then keeps their calls in order of arrival. */
	TArray<FString>* Log = nullptr;

	UFUNCTION()
	void OnLoginSuccess(UQuorvaneUserHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnLogin"), ResultData, Error); }
	UFUNCTION()
	void OnLoginFail(UQuorvaneUserHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnFail"), ResultData, Error); }

	UFUNCTION()
	void OnCompanySuccess(UQuorvaneCompanyResultHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnSuccess"), ResultData, Error); }
	UFUNCTION()
	void OnCompanyFail(UQuorvaneCompanyResultHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnFail"), ResultData, Error); }

	UFUNCTION()
	void OnProjectDataSuccess(UQuorvaneProjectDataResultHandler* ResultData, UQuorvaneErrorHandler* Error, FProject& ProjectRequested)
	{
		/* The keycode goes along as the optional last argument, so the line also tells which
		   project the callback was for. */
		Write(TEXT("OnSuccess"), ResultData, Error, ProjectRequested.keycode);
	}
	UFUNCTION()
	void OnProjectDataFail(UQuorvaneProjectDataResultHandler* ResultData, UQuorvaneErrorHandler* Error, FProject& ProjectRequested)
	{
		Write(TEXT("OnFail"), ResultData, Error, ProjectRequested.keycode);
	}

	UFUNCTION()
	void OnUnitGroupSuccess(UQuorvaneUnitGroupResultHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnSuccess"), ResultData, Error); }
	UFUNCTION()
	void OnUnitGroupFail(UQuorvaneUnitGroupResultHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnFail"), ResultData, Error); }

	UFUNCTION()
	void OnUnitSuccess(UQuorvaneUnitResultHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnSuccess"), ResultData, Error); }
	UFUNCTION()
	void OnUnitFail(UQuorvaneUnitResultHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnFail"), ResultData, Error); }

	UFUNCTION()
	void OnUserProjectsSuccess(UQuorvaneUserProjectsResultHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnSuccess"), ResultData, Error); }
	UFUNCTION()
	void OnUserProjectsFail(UQuorvaneUserProjectsResultHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnFail"), ResultData, Error); }

	UFUNCTION()
	void OnFeatureTagsSuccess(UFeaturesAvailableTagsHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnSuccess"), ResultData, Error); }
	UFUNCTION()
	void OnFeatureTagsFail(UFeaturesAvailableTagsHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("OnFail"), ResultData, Error); }

	/* This delegate carries no result object, so the line reads result=0 even on success. The
	   favorites handlers below behave the same way. */
	UFUNCTION()
	void OnGuestLogin(UQuorvaneErrorHandler* Error) { Write(TEXT("OnLogin"), nullptr, Error); }
	UFUNCTION()
	void OnGuestFail(UQuorvaneErrorHandler* Error) { Write(TEXT("OnFail"), nullptr, Error); }

	UFUNCTION()
	void OnFavoritesSuccess(UQuorvaneErrorHandler* Error) { Write(TEXT("OnSuccess"), nullptr, Error); }
	UFUNCTION()
	void OnFavoritesFail(UQuorvaneErrorHandler* Error) { Write(TEXT("OnFail"), nullptr, Error); }

private:
	void Write(const TCHAR* Who, const UObject* ResultData, UQuorvaneErrorHandler* Error, const FString& Project = FString())
	{
		if (Log)
		{
			/* An empty keycode adds nothing, so handlers that leave Project at its default log
			   exactly what Line returns. A keycode of "p-1" would end the line with "
			   project=p-1". */
			Log->Add(Line(Who, ResultData, Error) + (Project.IsEmpty() ? FString() : TEXT(" project=") + Project));
		}
	}
};
