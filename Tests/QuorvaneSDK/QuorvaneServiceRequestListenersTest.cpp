/*
 * Sends a request of each of ten kinds to the local service, once answered normally and once with
 * a forced error, and checks which callbacks ran, in which order and with which arguments. A table
 * row builds the request and binds its callbacks; the loop then activates it, waits and compares.
 * The native lambda and the listener object append to one array, so the order of its lines is the
 * order of the calls. Everything is bound before Activate, and the array has to outlive the
 * callbacks that write to it.
 */
#include "LocalServiceFixture.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "ServiceRequestListener.h"
#include "UObject/StrongObjectPtr.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
	/** Binds the native completion so that it writes its line into the same log as the Blueprint listeners. */
	template <typename RequestType>
	void BindNative(RequestType* Request, TArray<FString>* Log)
	{
		// The trailing auto&&... lets one lambda fit completions with three parameters and the
		// project data one, which adds a project that is left out of the line. Line gets an empty
		// name and loses its leading blanks, so the pieces join as "native success=1 result=1
		// error=none".
		Request->OnResultNative.BindLambda([Log](bool bSuccess, auto* ResultData, UQuorvaneErrorHandler* Error, auto&&...) {
			Log->Add(FString::Printf(TEXT("native success=%d "), bSuccess ? 1 : 0) + UServiceRequestListener::Line(TEXT(""), ResultData, Error).TrimStart());
		});
	}

	// The guest completion carries no result handler. A null stands in for it, which is why the
	// guest row expects result=0 even on success.
	void BindNativeGuest(URequestGuestToken* Request, TArray<FString>* Log)
	{
		Request->OnResultNative.BindLambda([Log](bool bSuccess, UQuorvaneErrorHandler* Error) {
			Log->Add(FString::Printf(TEXT("native success=%d "), bSuccess ? 1 : 0) + UServiceRequestListener::Line(TEXT(""), nullptr, Error).TrimStart());
		});
	}

	// One row of the table: how to build a request and the exact log it must leave for each of the
	// two outcomes.
	struct FListenerCase
	{
		const char* Name;
		// Used for the fault alone; the request finds its own address. It is written without the
		// /integrations prefix.
		std::string Route;
		/** Creates the request with every listener of its class bound. */
		std::function<UQuorvaneRequestCommonBase*(UServiceRequestListener* Listener, TArray<FString>* Log, const FString& Token)> Make;
		// Compared as a whole array, so a missing, additional or swapped line fails the test.
		TArray<FString> OnSuccess;
		TArray<FString> OnFailure;
	};
}

class FQuorvaneServiceRequestListenersTest : public FSDKServiceFixture
{
protected:
	void TearDown() override
	{
		// The last listener is still held when the test body ends; it is let go before the base
		// fixture shuts down what it set up.
		Listener.Reset();
		FSDKServiceFixture::TearDown();
	}

	// Dynamic delegates refer to their object weakly, so without this strong reference a garbage
	// collection could remove the listener and its pins would silently not run.
	TStrongObjectPtr<UServiceRequestListener> Listener;
};

TEST_F(FQuorvaneServiceRequestListenersTest, TheNativeCompletionRunsBeforeTheBlueprintPinsWithTheErrorObjectOfEachClass)
{
	const FListenerCase Cases[] = {
		{"token", "/user/token", [](UServiceRequestListener* L, TArray<FString>* Log, const FString& Token) {
			 UAuthenticateToken* Request = UAuthenticateToken::CallRequestAuthenticateToken(Token);
			 BindNative(Request, Log);
			 Request->OnLogin.AddDynamic(L, &UServiceRequestListener::OnLoginSuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnLoginFail);
			 return Request;
		 },
			{TEXT("native success=1 result=1 error=none"), TEXT("OnLogin result=1 error=none")},
			{TEXT("native success=0 result=0 error=set"), TEXT("OnFail result=0 error=set")}},
		{"login", "/user/login", [](UServiceRequestListener* L, TArray<FString>* Log, const FString&) {
			 URequestLogin* Request = URequestLogin::CallRequestLoginUser(UQuorvaneRequestUser::LoginUser(TEXT("visitor@example.com"), TEXT("visitor-password")));
			 BindNative(Request, Log);
			 Request->OnLogin.AddDynamic(L, &UServiceRequestListener::OnLoginSuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnLoginFail);
			 return Request;
		 },
			{TEXT("native success=1 result=1 error=none"), TEXT("OnLogin result=1 error=none")},
			{TEXT("native success=0 result=0 error=set"), TEXT("OnFail result=0 error=set")}},
		{"guest", "/guest", [](UServiceRequestListener* L, TArray<FString>* Log, const FString&) {
			 // Needs the two-parameter binding, because this completion has no result argument for
			 // BindNative to match.
			 URequestGuestToken* Request = URequestGuestToken::CallRequestGuestUser();
			 BindNativeGuest(Request, Log);
			 Request->OnLogin.AddDynamic(L, &UServiceRequestListener::OnGuestLogin);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnGuestFail);
			 return Request;
		 },
			{TEXT("native success=1 result=0 error=none"), TEXT("OnLogin result=0 error=none")},
			{TEXT("native success=0 result=0 error=set"), TEXT("OnFail result=0 error=set")}},
		{"company", "/company/", [](UServiceRequestListener* L, TArray<FString>* Log, const FString&) {
			 URequestCompany* Request = URequestCompany::CallRequestCompany(UQuorvaneRequestCompany::CompanyFromUnitGroup(TEXT("")));
			 BindNative(Request, Log);
			 Request->OnSuccess.AddDynamic(L, &UServiceRequestListener::OnCompanySuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnCompanyFail);
			 return Request;
		 },
			{TEXT("native success=1 result=1 error=none"), TEXT("OnSuccess result=1 error=none")},
			{TEXT("native success=0 result=0 error=set"), TEXT("OnFail result=0 error=set")}},
		{"project data", "/project", [](UServiceRequestListener* L, TArray<FString>* Log, const FString&) {
			 FProject Project;
			 // The keycode returns in the success line as project=P-1, which shows that the
			 // listener is handed the project that was asked for.
			 Project.keycode = TEXT("P-1");
			 URequestProjectData* Request = URequestProjectData::CallRequestProjectsDataByProject(Project);
			 BindNative(Request, Log);
			 Request->OnSuccess.AddDynamic(L, &UServiceRequestListener::OnProjectDataSuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnProjectDataFail);
			 return Request;
		 },
			{TEXT("native success=1 result=1 error=none"), TEXT("OnSuccess result=1 error=clear project=P-1")},
			// A failure hands a default project, not the one requested.
			{TEXT("native success=0 result=0 error=set"), TEXT("OnFail result=0 error=set")}},
		{"unit group", "/unitgroup/", [](UServiceRequestListener* L, TArray<FString>* Log, const FString&) {
			 URequestUnitGroup* Request = URequestUnitGroup::CallRequestUnitGroup(UQuorvaneRequestUnitGroup::UnitGroupsAvailableList());
			 BindNative(Request, Log);
			 Request->OnSuccess.AddDynamic(L, &UServiceRequestListener::OnUnitGroupSuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnUnitGroupFail);
			 return Request;
		 },
			{TEXT("native success=1 result=1 error=none"), TEXT("OnSuccess result=1 error=none")},
			{TEXT("native success=0 result=0 error=set"), TEXT("OnFail result=0 error=set")}},
		{"unit", "/unit/", [](UServiceRequestListener* L, TArray<FString>* Log, const FString&) {
			 URequestUnit* Request = URequestUnit::CallRequestUnit(UQuorvaneRequestUnit::UnitsAvailableListBuilder());
			 BindNative(Request, Log);
			 Request->OnSuccess.AddDynamic(L, &UServiceRequestListener::OnUnitSuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnUnitFail);
			 return Request;
		 },
			{TEXT("native success=1 result=1 error=none"), TEXT("OnSuccess result=1 error=none")},
			{TEXT("native success=0 result=0 error=set"), TEXT("OnFail result=0 error=set")}},
		{"user projects", "/", [](UServiceRequestListener* L, TArray<FString>* Log, const FString&) {
			 // As with project data, the success pin expects error=clear, while the native line
			 // for the same reply expects error=none.
			 URequestUserProjects* Request = URequestUserProjects::CallRequestUserProjects();
			 BindNative(Request, Log);
			 Request->OnSuccess.AddDynamic(L, &UServiceRequestListener::OnUserProjectsSuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnUserProjectsFail);
			 return Request;
		 },
			{TEXT("native success=1 result=1 error=none"), TEXT("OnSuccess result=1 error=clear")},
			{TEXT("native success=0 result=0 error=set"), TEXT("OnFail result=0 error=set")}},
		{"feature tags", "/object-features", [](UServiceRequestListener* L, TArray<FString>*, const FString&) {
			 // No native completion is bound for this class, so the log holds one line, written by
			 // the listener through its own Log pointer.
			 URequestFeaturesAvailableTags* Request = URequestFeaturesAvailableTags::CallRequestFeatureAvailableTags();
			 Request->OnSuccess.AddDynamic(L, &UServiceRequestListener::OnFeatureTagsSuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnFeatureTagsFail);
			 return Request;
		 },
			{TEXT("OnSuccess result=1 error=none")},
			{TEXT("OnFail result=0 error=set")}},
		{"favourites", "/guest", [](UServiceRequestListener* L, TArray<FString>*, const FString&) {
			 // Shares the /guest route with the guest row, so a fault on that route reaches both
			 // classes. Its success line expects result=0.
			 UQuorvaneUserFavoriteRequest* Request = UQuorvaneUserFavoriteRequest::CallRequestUserFavorites(UQuorvaneUserFavoriteBuilder::UserFavorites());
			 Request->OnSuccess.AddDynamic(L, &UServiceRequestListener::OnFavoritesSuccess);
			 Request->OnFail.AddDynamic(L, &UServiceRequestListener::OnFavoritesFail);
			 return Request;
		 },
			{TEXT("OnSuccess result=0 error=none")},
			{TEXT("OnFail result=0 error=set")}},
	};
	for (const FListenerCase& Case : Cases)
	{
		// Ten rows with two outcomes each give twenty independent runs.
		for (const bool bFail : {false, true})
		{
			SCOPED_TRACE(std::string(Case.Name) + (bFail ? ", service error" : ", success"));
			// Login, token and guest replies replace the stored session, so each run opens its own
			// instead of inheriting the previous one.
			OpenSession("developer@example.com");
			// A fault set for the failing run would otherwise still be active in the next row's
			// success run.
			Service->ClearFaults();
			if (bFail)
			{
				Service->SetFault(Case.Route, QuorvaneLocal::EFault::ErrorEnvelope, 500);
			}
			const FString Token = Service->IssueSessionToken("visitor@example.com").c_str();
			TArray<FString> Log;
			// A fresh listener per run carries no bindings over from the previous request.
			Listener.Reset(NewObject<UServiceRequestListener>());
			Listener->Log = &Log;
			UQuorvaneRequestCommonBase* Request = Case.Make(Listener.Get(), &Log, Token);
			FLogCapture Quiet; // failures print their error line
			Request->Activate();
			// The reply arrives after Activate has returned, so the log is complete only once the
			// request has been handled.
			ASSERT_TRUE(WaitUntilHandled(Request));
			EXPECT_EQ(Log, bFail ? Case.OnFailure : Case.OnSuccess);
			// The array ends with this iteration while the listener lives on, so its pointer is
			// cleared first.
			Listener->Log = nullptr;
		}
	}
}
