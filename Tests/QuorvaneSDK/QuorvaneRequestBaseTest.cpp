/*
 * Sends recording requests through the SDK to a local HTTP service and compares what the service
 * received, what the request reported and what was logged. A test builds a request, activates it
 * and pumps until it is handled, then reads the service's recorded requests and the shared list
 * from URecordingRequest::Outcomes(). That list outlives a single request, so it is emptied before
 * a new count is taken. Faults set on the service by path stand in for broken replies, and a log
 * capture opened before the request supplies the trace lines. Console variable, HTTP timeout and
 * settings are shared state too, so they must be set before the request that depends on them is
 * activated.
 */
#include "LocalServiceFixture.h"
#include "Logging/HostEngineLog.h"
#include "Misc/FileHelper.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"
#include "RecordingRequest.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Package.h"

namespace
{
	// The request is rooted because nothing else here is known to reference it while the reply is
	// pending, and a collection would otherwise destroy it. The two flags say which credentials
	// the request asks for, not whether they are available. Without a Body the service still
	// receives "{}", as the credentials test checks.
	URecordingRequest* MakeRequest(FRouteExtensionAPI::EAPIRoutes Route, bool bApiKey, bool bToken, UQuorvaneJsonObject* Body = nullptr)
	{
		URecordingRequest* Request = NewObject<URecordingRequest>(GetTransientPackage());
		Request->AddToRoot();
		FQuorvaneAuthParams Credentials;
		Credentials.bIncludeApiKey = bApiKey;
		Credentials.bIncludeSessionToken = bToken;
		Request->SetPetitionParameters(FPetitionParameters::Create(Credentials, FRouteExtensionAPI::Create(Route), Body));
		return Request;
	}

	/** The headers the SDK sets, in the order they reached the service (the HTTP layer adds its own around them). */
	TArray<FString> SdkHeaders(const QuorvaneLocal::RecordedRequest& Recorded)
	{
		// FString's == ignores case, so a header is found however its name is cased. Headers
		// outside this list are dropped, which keeps the comparison independent of what the HTTP
		// layer adds.
		static const TCHAR* const Names[] = {TEXT("Content-Type"), TEXT("Apikey"), TEXT("Authorization"), TEXT("Accept-Language"), TEXT("Version"), TEXT("Referer")};
		TArray<FString> Result;
		for (const auto& Header : Recorded.Headers)
		{
			for (const TCHAR* Name : Names)
			{
				if (FString(Header.first.c_str()) == Name)
				{
					Result.Add(FString(Header.first.c_str()) + TEXT(": ") + Header.second.c_str());
				}
			}
		}
		return Result;
	}
}

class FQuorvaneRequestBaseTest : public FSDKServiceFixture
{
protected:
	void SetUp() override
	{
		FSDKServiceFixture::SetUp();
		// The outcome list is static, so results of an earlier test would otherwise be counted in
		// this one.
		URecordingRequest::Outcomes().Reset();
	}

	void TearDown() override
	{
		// Both values are global to the process: the masking test raises the debug level and the
		// outcome test shortens the timeout. Resetting them here also covers a test that stopped
		// early at a failed ASSERT.
		QuorvaneSDKConsoleVariables::CVarRequestDebug->Set(TEXT("0"));
		FHttpModule::Get().SetHttpTimeout(30.f);
		FSDKServiceFixture::TearDown();
	}
};

// One combination of required and available credentials. RefusalLine has three states: null means
// the request is sent, a text means it is refused and that line is logged, and an empty text means
// it is refused with no particular line to look for.
struct FCredentialCase
{
	const TCHAR* Name;
	FRouteExtensionAPI::EAPIRoutes Route;
	bool bNeedsKey;
	bool bNeedsToken;
	bool bHaveKey;
	bool bHaveToken;
	/** Null when the request must be sent. */
	const TCHAR* RefusalLine;
	bool bExpectTokenNotification;
};

TEST_F(FQuorvaneRequestBaseTest, CredentialsGoToHeadersOrTheSendIsRefused)
{
	const FString KeyError = TEXT("LogQuorvaneSDK: Error: QuorvaneAuthParams Error after try validated API Key. Check if API key has a valid value");
	// The key is checked ahead of the token: with both missing, the key error is logged and no
	// token notification is expected. A missing token alone gives the notification without the key
	// error. A credential that the request does not ask for may be absent, as in the "token only"
	// case.
	const FCredentialCase Cases[] = {
		{TEXT("key and token"), FRouteExtensionAPI::EAPIR_Project, true, true, true, true, nullptr, false},
		{TEXT("key only"), FRouteExtensionAPI::EAPIR_Guest, true, false, true, false, nullptr, false},
		{TEXT("token only, no key configured"), FRouteExtensionAPI::EAPIR_Root, false, true, false, true, nullptr, false},
		{TEXT("key missing"), FRouteExtensionAPI::EAPIR_Project, true, true, false, true, *KeyError, false},
		{TEXT("token missing"), FRouteExtensionAPI::EAPIR_Project, true, true, true, false, TEXT(""), true},
		{TEXT("both missing"), FRouteExtensionAPI::EAPIR_Project, true, true, false, false, *KeyError, false},
	};
	for (const FCredentialCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		URecordingRequest::Outcomes().Reset();
		Service->ClearRequests();
		UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
		Subsystem->GetNotificationManager()->ClearNotificationList();
		// A fresh user each time: the token of the previous case must not leak.
		Subsystem->RegisterUserObjectByContext(TEXT("TestUser"), true, nullptr, true);
		Subsystem->EnsureUserContext(TEXT("TestUser"));
		FString Token;
		if (Case.bHaveToken)
		{
			// This runs after ClearRequests, yet exactly one recorded request, or none on refusal,
			// is expected below. Opening a session must therefore leave nothing in the service's
			// record.
			Token = OpenSession("developer@example.com");
		}
		// Written in every case, so the empty key of one case is replaced before the next request
		// is built.
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = Case.bHaveKey ? ApiKey : FString();

		FLogCapture Capture;
		URecordingRequest* Request = MakeRequest(Case.Route, Case.bNeedsKey, Case.bNeedsToken);
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));
		ASSERT_EQ(URecordingRequest::Outcomes().Num(), 1);

		// Title, description and type must all match one item, so unrelated notifications do not
		// affect the result.
		const bool bTokenNotified = Subsystem->GetNotificationManager()->GetNotificationList().ContainsByPredicate([](const FNotificationItem& Item) {
			return Item.Main.ToString() == TEXT("Invalid Session Token for Request") && Item.Description.ToString() == TEXT("An User should be Login before request more info") && Item.Type == ENotificationType::ENT_Error;
		});
		EXPECT_EQ(bTokenNotified, Case.bExpectTokenNotification);

		// A refusal is decided locally: the outcome carries code 401 although the service saw no
		// request.
		if (Case.RefusalLine)
		{
			EXPECT_TRUE(Service->Requests().empty());
			EXPECT_FALSE(URecordingRequest::Outcomes()[0].bSuccess);
			EXPECT_EQ(URecordingRequest::Outcomes()[0].Error.code, 401);
			if (*Case.RefusalLine)
			{
				EXPECT_TRUE(Capture.ContainsLine(Case.RefusalLine));
			}
			// This compares text, not pointers. For "token missing" both sides are false, which
			// proves that the key error stays out of a pure token refusal.
			EXPECT_EQ(Capture.ContainsLine(KeyError), Case.RefusalLine == KeyError);
			continue;
		}

		ASSERT_EQ(Service->Requests().size(), 1u);
		const QuorvaneLocal::RecordedRequest Recorded = Service->Requests()[0];
		EXPECT_EQ(Recorded.Method, "POST");
		EXPECT_EQ(Recorded.Body, "{}");
		// The expected list is built in sending order, since the arrays are compared element by
		// element. For "token only" it becomes Content-Type, Authorization, Accept-Language,
		// Version, Referer, with no Apikey entry at all rather than an empty one.
		TArray<FString> Expected{TEXT("Content-Type: application/json")};
		if (Case.bNeedsKey)
		{
			Expected.Add(TEXT("Apikey: ") + ApiKey);
		}
		if (Case.bNeedsToken)
		{
			Expected.Add(TEXT("Authorization: Bearer ") + Token);
		}
		Expected.Append({TEXT("Accept-Language: en"), TEXT("Version: 1.0.0"), TEXT("Referer: ue://quorvane")});
		EXPECT_EQ(SdkHeaders(Recorded), Expected);
		EXPECT_TRUE(URecordingRequest::Outcomes()[0].bSuccess) << *URecordingRequest::Outcomes()[0].Error.message;
		// The root added in MakeRequest must be gone once the request has been handled, or
		// finished requests would stay in memory.
		EXPECT_FALSE(Request->IsRooted());
	}
}

TEST_F(FQuorvaneRequestBaseTest, TheBodyIsSentCondensed)
{
	OpenSession();
	UQuorvaneJsonObject* Body = UQuorvaneJsonObject::ConstructJsonObject();
	Body->SetStringField(TEXT("homegroup_keycode"), TEXT("A"));
	Body->SetNumberField(TEXT("page"), 2.f);
	Body->SetBoolArrayField(TEXT("flags"), {true, false});
	URecordingRequest* Request = MakeRequest(FRouteExtensionAPI::EAPIR_Unit, true, true, Body);
	Request->Activate();
	ASSERT_TRUE(WaitUntilHandled(Request));
	ASSERT_EQ(Service->Requests().size(), 1u);
	EXPECT_EQ(Service->Requests()[0].Path, "/integrations/unit/");
	EXPECT_EQ(Service->Requests()[0].Body, R"({"homegroup_keycode":"A","page":2,"flags":[true,false]})");
}

// A fault and the outcome it must lead to. Code 200 stands for success, and a null ExpectedMessage
// leaves the message unchecked. How Param is used depends on the fault; the error envelope case
// passes the code it expects back.
struct FOutcomeCase
{
	const TCHAR* Name;
	QuorvaneLocal::EFault Fault;
	int32 Param;
	int32 ExpectedCode;
	const TCHAR* ExpectedMessage;
};

TEST_F(FQuorvaneRequestBaseTest, EveryReplyEndsInExactlyOneOutcome)
{
	// Keeps the "no reply" case short, because that request ends only when the timeout expires.
	FHttpModule::Get().SetHttpTimeout(1.f);
	// Three sources of the code are covered: the reply itself (200, 401, 500), a body that is not
	// JSON (-1), and a transfer that never completed (503). A body cut short belongs to the last
	// group, so partial content is not handed to the JSON decoder as a reply.
	const FOutcomeCase Cases[] = {
		{TEXT("success"), QuorvaneLocal::EFault::None, 0, 200, TEXT("Ok")},
		{TEXT("error envelope"), QuorvaneLocal::EFault::ErrorEnvelope, 401, 401, nullptr},
		{TEXT("html body"), QuorvaneLocal::EFault::HtmlBody, 0, -1, TEXT("JSON could not be decoded!")},
		{TEXT("500 without envelope"), QuorvaneLocal::EFault::ServerErrorJson, 0, 500, nullptr},
		{TEXT("body cut short"), QuorvaneLocal::EFault::TruncatedBody, 0, 503, TEXT("Unable to contact server")},
		{TEXT("chunked body cut short"), QuorvaneLocal::EFault::TruncatedChunked, 0, 503, TEXT("Unable to contact server")},
		{TEXT("connection closed"), QuorvaneLocal::EFault::CloseConnection, 0, 503, TEXT("Unable to contact server")},
		{TEXT("no reply"), QuorvaneLocal::EFault::NoReply, 0, 503, TEXT("Unable to contact server")},
	};
	for (const FOutcomeCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		URecordingRequest::Outcomes().Reset();
		Service->ClearFaults();
		Service->SetFault("/guest", Case.Fault, Case.Param);
		FLogCapture Capture;
		URecordingRequest* Request = MakeRequest(FRouteExtensionAPI::EAPIR_Guest, true, false);
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));
		// Lets remaining HTTP work finish before counting, so that a second, late outcome would be
		// noticed.
		DrainHttp();
		ASSERT_EQ(URecordingRequest::Outcomes().Num(), 1);
		const URecordingRequest::FOutcome& Outcome = URecordingRequest::Outcomes()[0];
		EXPECT_EQ(Outcome.bSuccess, Case.ExpectedCode == 200);
		EXPECT_EQ(Outcome.Error.code, Case.ExpectedCode);
		if (Case.ExpectedMessage)
		{
			EXPECT_EQ(Outcome.Error.message, FString(Case.ExpectedMessage));
		}
		if (Case.ExpectedCode == 503)
		{
			EXPECT_TRUE(Capture.ContainsMessage(TEXT("Request failed: ")));
		}
		if (Case.ExpectedCode == -1)
		{
			EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: Warning: JSON could not be decoded!")));
		}
	}
}

TEST_F(FQuorvaneRequestBaseTest, AnUnreachableServiceIsUnableToContactServer)
{
	// Starting and then stopping a second service yields an address where nothing listens any
	// more. The root is copied into an FString before Stop so that it does not depend on the
	// stopped service.
	QuorvaneLocal::LocalService Stopped(QuorvaneLocal::ServiceOptions{});
	ASSERT_TRUE(Stopped.Start());
	const FString ClosedRoot = Stopped.ApiRoot().c_str();
	Stopped.Stop();
	UQuorvaneSDKSettings::ApiRootURL = ClosedRoot;

	URecordingRequest* Request = MakeRequest(FRouteExtensionAPI::EAPIR_Guest, true, false);
	Request->Activate();
	ASSERT_TRUE(WaitUntilHandled(Request));
	ASSERT_EQ(URecordingRequest::Outcomes().Num(), 1);
	EXPECT_EQ(URecordingRequest::Outcomes()[0].Error.code, 503);
	EXPECT_EQ(URecordingRequest::Outcomes()[0].Error.message, FString(TEXT("Unable to contact server")));
}

// The slow reply leaves time to drop the root and collect the request while it is still in flight.
// No outcome together with one recorded request shows that the send did happen and that just the
// callback was skipped.
TEST_F(FQuorvaneRequestBaseTest, ACollectedRequestIsNotCalledWhenItsReplyArrives)
{
	Service->SetFault("/guest", QuorvaneLocal::EFault::SlowReply, 200);
	URecordingRequest* Request = MakeRequest(FRouteExtensionAPI::EAPIR_Guest, true, false);
	Request->Activate();
	Request->RemoveFromRoot();
	CollectGarbage(RF_NoFlags);
	DrainHttp();
	Engine.RunFor(0.1f);
	EXPECT_EQ(URecordingRequest::Outcomes().Num(), 0);
	EXPECT_EQ(Service->Requests().size(), 1u);
}

struct FMaskingCase
{
	int32 DebugLevel;
};

TEST_F(FQuorvaneRequestBaseTest, CredentialsNeverReachTheTraceOrTheRequestLog)
{
	const FString LogDir = GetProjectDir() / TEXT("RequestLog");
	UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
	Settings->bUseRequestOut = true;
	Settings->SaveLogDirectory.Path = LogDir;

	// The file log must be written and masked at both levels, while the trace depends on the
	// level: at 0 neither the header line nor the content is expected, at 2 both are.
	for (const int32 Level : {0, 2})
	{
		SCOPED_TRACE(Level);
		QuorvaneSDKConsoleVariables::CVarRequestDebug->Set(*FString::FromInt(Level));
		// The file has to start afresh for each level, because the check on its first characters
		// and the searches would otherwise see text from the previous pass.
		IFileManager::Get().Delete(*(LogDir / TEXT("LogQuorvaneHttpPetition.txt")));
		Service->ClearRequests();
		FLogCapture Capture;

		UQuorvaneJsonObject* Body = UQuorvaneJsonObject::ConstructJsonObject();
		Body->SetStringField(TEXT("email"), TEXT("visitor@example.com"));
		Body->SetStringField(TEXT("password"), TEXT("visitor-password"));
		URecordingRequest* Request = MakeRequest(FRouteExtensionAPI::EAPIR_UserLogin, true, false, Body);
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));

		// Taken from the parsed response, so it is the real token: masking must not alter the
		// object that callers read. It also serves below as the secret that came from the reply,
		// next to one from a header and one from the body.
		const FString Token = Request->GetResponseObject()->GetObjectField(TEXT("content"))->GetObjectField(TEXT("data"))->GetStringField(TEXT("token"));
		ASSERT_FALSE(Token.IsEmpty());

		FString LogFile;
		ASSERT_TRUE(FFileHelper::LoadFileToString(LogFile, *(LogDir / TEXT("LogQuorvaneHttpPetition.txt"))));
		const FString Traces = FString::Join(Capture.GetFormattedLines(), TEXT("\n"));
		for (const FString& Secret : {ApiKey, FString(TEXT("visitor-password")), Token})
		{
			EXPECT_FALSE(LogFile.Contains(Secret, ESearchCase::CaseSensitive));
			EXPECT_FALSE(Traces.Contains(Secret, ESearchCase::CaseSensitive));
		}
		EXPECT_TRUE(LogFile.Contains(TEXT("::::-> Apikey: <redacted>\n"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(LogFile.Contains(TEXT("{\"email\":\"visitor@example.com\",\"password\":\"<redacted>\"}\n"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(LogFile.Contains(TEXT("\"token\": \"<redacted>\""), ESearchCase::CaseSensitive));
		EXPECT_TRUE(LogFile.StartsWith(TEXT(">>||-------------------------------------------------------\n\n"), ESearchCase::CaseSensitive));
		EXPECT_EQ(Capture.ContainsLine(TEXT("LogQuorvaneSDK: ::::-> Apikey: <redacted>")), Level >= 1);
		// The trace shows the body indented by four spaces, whereas the log file holds the
		// condensed form, so the two expected texts differ.
		EXPECT_EQ(Capture.ContainsMessage(TEXT("|||> Request Content: \n {\n    \"email\": \"visitor@example.com\",\n    \"password\": \"<redacted>\"\n}")), Level >= 2);

		// What went on the wire is untouched by the masking.
		ASSERT_EQ(Service->Requests().size(), 1u);
		EXPECT_EQ(Service->Requests()[0].Body, R"({"email":"visitor@example.com","password":"visitor-password"})");
		EXPECT_EQ(FString(Service->Requests()[0].Header("Apikey").value_or("").c_str()), ApiKey);
	}
}
