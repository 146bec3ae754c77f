#include "FilePermissions.h"
#include "HttpModule.h"
#include "LocalServiceFixture.h"
#include "Logging/HostEngineLog.h"
#include "Misc/FileHelper.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"
#include "RecordingRequest.h"
#include "ScriptedHttpTransport.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <string>

/** The request base behind the scripted transport, with the request log on in the temporary project. */
class FQuorvaneRequestSecretsTest : public FSDKServiceFixture
{
protected:
	void SetUp() override
	{
		FSDKServiceFixture::SetUp();
		FHttpModule::Get().SetTransportForTesting(Transport);
		UQuorvaneSDKSettings::ApiRootURL = TEXT("https://api.quorvane.example/integrations");
		UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
		Settings->bUseRequestOut = true;
		Settings->SaveLogDirectory.Path = GetLogDir();
		URecordingRequest::Outcomes().Reset();
	}

	void TearDown() override
	{
		FHttpModule::Get().SetTransportForTesting(nullptr);
		QuorvaneSDKConsoleVariables::CVarRequestDebug->Set(TEXT("0"));
		GetMutableDefault<UQuorvaneSDKSettings>()->bUseRequestOut = false;
		FSDKServiceFixture::TearDown();
	}

	FString GetLogDir() const { return GetProjectDir() / TEXT("RequestLog"); }
	FString GetLogFile() const { return GetLogDir() / TEXT("LogQuorvaneHttpPetition.txt"); }
	std::string LogBytes() const { return ReadProjectFile(TEXT("RequestLog/LogQuorvaneHttpPetition.txt")).ToStdString(); }

	/** Sends a guest-route request with the API key and the body, and ticks until it is handled. */
	void Send(UQuorvaneJsonObject* Body = nullptr)
	{
		URecordingRequest* Request = NewObject<URecordingRequest>(GetTransientPackage());
		Request->AddToRoot();
		FQuorvaneAuthParams Credentials;
		Credentials.bIncludeApiKey = true;
		Credentials.bIncludeSessionToken = false;
		Request->SetPetitionParameters(FPetitionParameters::Create(Credentials, FRouteExtensionAPI::Create(FRouteExtensionAPI::EAPIR_Guest), Body));
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));
	}

	TSharedRef<FScriptedHttpTransport> Transport = MakeShared<FScriptedHttpTransport>();
};

namespace
{
	struct FNameCase
	{
		const TCHAR* Name;
		bool bSecret;
	};

	/** Names as services spell them; the last ones only look alike and stay in clear. */
	const FNameCase NameCases[] = {
		{TEXT("token"), true},
		{TEXT("refresh_token"), true},
		{TEXT("accessToken"), true},
		{TEXT("PASSWORD"), true},
		{TEXT("new_password"), true},
		{TEXT("client_secret"), true},
		{TEXT("apikey"), true},
		{TEXT("X-Api-Key"), true},
		{TEXT("api_key"), true},
		{TEXT("Authorization"), true},
		{TEXT("cookie"), true},
		{TEXT("sessionId"), true},
		{TEXT("email"), false},
		{TEXT("keycode"), false},
		{TEXT("api"), false},
	};

	/** The value of every name at one place of a document, unique to that place. */
	FString ValueAt(const TCHAR* Place, int32 Index)
	{
		return FString::Printf(TEXT("%s-value-%d-"), Place, Index);
	}

	/** Each name at the top, inside an object inside an object, and inside an object in an array. */
	TSharedPtr<FJsonObject> DocumentWithEveryName(const TCHAR* Prefix)
	{
		const TSharedPtr<FJsonObject> Root = MakeShared<FJsonObject>();
		const TSharedPtr<FJsonObject> Inner = MakeShared<FJsonObject>();
		TArray<TSharedPtr<FJsonValue>> Items;
		for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(NameCases)); ++Index)
		{
			Root->SetStringField(NameCases[Index].Name, ValueAt(*(FString(Prefix) + TEXT("top")), Index));
			Inner->SetStringField(NameCases[Index].Name, ValueAt(*(FString(Prefix) + TEXT("deep")), Index));
			const TSharedPtr<FJsonObject> Item = MakeShared<FJsonObject>();
			Item->SetStringField(NameCases[Index].Name, ValueAt(*(FString(Prefix) + TEXT("item")), Index));
			Items.Add(MakeShared<FJsonValueObject>(Item));
		}
		const TSharedPtr<FJsonObject> Outer = MakeShared<FJsonObject>();
		Outer->SetObjectField(TEXT("inner"), Inner);
		Root->SetObjectField(TEXT("profile"), Outer);
		Root->SetArrayField(TEXT("devices"), Items);
		// A secret name masks its whole value, whatever its type.
		const TSharedPtr<FJsonObject> Session = MakeShared<FJsonObject>();
		Session->SetStringField(TEXT("id"), FString(Prefix) + TEXT("whole-session-object"));
		Root->SetObjectField(TEXT("session"), Session);
		return Root;
	}

	FString Condensed(const TSharedPtr<FJsonObject>& Object)
	{
		UQuorvaneJsonObject* Wrapper = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
		Wrapper->SetRootObject(Object);
		return Wrapper->EncodeJson();
	}
}

TEST_F(FQuorvaneRequestSecretsTest, SecretsAreMaskedByNameAtEveryDepthAndInEveryHeaderLine)
{
	QuorvaneSDKConsoleVariables::CVarRequestDebug->Set(TEXT("2"));

	const TSharedPtr<FJsonObject> Envelope = MakeShared<FJsonObject>();
	Envelope->SetBoolField(TEXT("error"), false);
	Envelope->SetNumberField(TEXT("code"), 200);
	Envelope->SetStringField(TEXT("message"), TEXT("ok"));
	Envelope->SetObjectField(TEXT("content"), DocumentWithEveryName(TEXT("reply-")));
	FScriptedHttpResponse Reply = FScriptedHttpResponse::Make(200, Condensed(Envelope));
	const FNameCase HeaderCases[] = {
		{TEXT("Set-Cookie"), true},
		{TEXT("X-Api-Key"), true},
		{TEXT("X-Session-Id"), true},
		{TEXT("Proxy-Authorization"), true},
		{TEXT("x-refresh-token"), true},
		{TEXT("X-Request-Id"), false},
	};
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(HeaderCases)); ++Index)
	{
		Reply.Headers.Add(TPair<FString, FString>(HeaderCases[Index].Name, ValueAt(TEXT("header"), Index)));
	}
	Transport->SetDefaultResponse(Reply);

	UQuorvaneJsonObject* Body = UQuorvaneJsonObject::ConstructJsonObject();
	Body->SetRootObject(DocumentWithEveryName(TEXT("")));
	const FString SentBody = Body->EncodeJson();
	FLogCapture Capture;
	Send(Body);

	const std::string Log = LogBytes();
	const FString Traces = FString::Join(Capture.GetFormattedLines(), TEXT("\n"));
	ASSERT_FALSE(Log.empty());
	const auto InLog = [&Log](const FString& Text) { return Log.find(Text.ToStdString()) != std::string::npos; };
	const FString ApiKeyText = ApiKey;
	EXPECT_FALSE(InLog(ApiKeyText));
	EXPECT_FALSE(Traces.Contains(ApiKeyText, ESearchCase::CaseSensitive));
	EXPECT_TRUE(InLog(TEXT("::::-> Apikey: <redacted>\n")));
	EXPECT_FALSE(InLog(TEXT("whole-session-object")));
	EXPECT_FALSE(Traces.Contains(TEXT("whole-session-object"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(InLog(TEXT("\"session\":\"<redacted>\"")));
	EXPECT_TRUE(InLog(TEXT("\"session\": \"<redacted>\"")));

	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(NameCases)); ++Index)
	{
		const FNameCase& Case = NameCases[Index];
		SCOPED_TRACE(Case.Name);
		for (const TCHAR* Place : {TEXT("top"), TEXT("deep"), TEXT("item"), TEXT("reply-top"), TEXT("reply-deep"), TEXT("reply-item")})
		{
			SCOPED_TRACE(Place);
			const FString Value = ValueAt(Place, Index);
			EXPECT_EQ(InLog(Value), !Case.bSecret);
			EXPECT_EQ(Traces.Contains(Value, ESearchCase::CaseSensitive), !Case.bSecret);
		}
		// The request body is kept condensed, the reply pretty-printed; the names stay, only their values go.
		EXPECT_EQ(InLog(FString::Printf(TEXT("\"%s\":\"<redacted>\""), Case.Name)), Case.bSecret);
		EXPECT_EQ(InLog(FString::Printf(TEXT("\"%s\": \"<redacted>\""), Case.Name)), Case.bSecret);
	}
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(HeaderCases)); ++Index)
	{
		const FNameCase& Case = HeaderCases[Index];
		SCOPED_TRACE(Case.Name);
		const FString Line = FString::Printf(TEXT("::::-> %s: %s"), Case.Name, Case.bSecret ? TEXT("<redacted>") : *ValueAt(TEXT("header"), Index));
		EXPECT_TRUE(InLog(Line + TEXT("\n")));
		EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: ") + Line));
		EXPECT_EQ(Traces.Contains(ValueAt(TEXT("header"), Index), ESearchCase::CaseSensitive), !Case.bSecret);
	}

	// What went on the wire is untouched by the masking.
	ASSERT_EQ(Transport->GetRecordedRequests().Num(), 1);
	EXPECT_EQ(Transport->GetRecordedRequests()[0].GetContentAsString(), SentBody);
	EXPECT_EQ(Transport->GetRecordedRequests()[0].GetHeader(TEXT("Apikey")), ApiKeyText);
}

TEST_F(FQuorvaneRequestSecretsTest, TheRequestLogIsUtf8AndReadableByItsOwnerOnly)
{
	const FString Text = TEXT("Caf\u00e9 Z\u00fcrich \u6771\u4eac");
	const std::string Utf8 = "Caf\xC3\xA9 Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC";
	Transport->SetDefaultResponse(FScriptedHttpResponse::Make(200, FString::Printf(TEXT("{\"error\":false,\"code\":200,\"message\":\"%s\"}"), *Text)));

	for (int32 Round = 1; Round <= 2; ++Round)
	{
		SCOPED_TRACE(Round);
		UQuorvaneJsonObject* Body = UQuorvaneJsonObject::ConstructJsonObject();
		Body->SetStringField(TEXT("name"), Text);
		Send(Body);

		const std::string Log = LogBytes();
		EXPECT_EQ(Log.rfind(">>||-------------------------------------------------------\n\n", 0), 0u) << "no byte order mark, no other encoding";
		EXPECT_EQ(Log.find('\0'), std::string::npos);
		size_t Count = 0;
		for (size_t At = Log.find(Utf8); At != std::string::npos; At = Log.find(Utf8, At + 1))
		{
			++Count;
		}
		EXPECT_EQ(Count, size_t(2 * Round)) << "the request's body and the reply's message, each round";
		EXPECT_NE(Log.find("{\"name\":\"" + Utf8 + "\"}\n"), std::string::npos);
	}
	EXPECT_EQ(FilePermissions(GetLogFile()), 0600);
	EXPECT_EQ(FilePermissions(GetLogDir()), 0700);
}

TEST_F(FQuorvaneRequestSecretsTest, TextFromOutsideCannotForgeALogLine)
{
	QuorvaneSDKConsoleVariables::CVarRequestDebug->Set(TEXT("2"));
	FScriptedHttpResponse Reply = FScriptedHttpResponse::Make(200, TEXT("{\"error\":false,\"code\":200,\"message\":\"ok\\nLogQuorvaneSDK: Error: forged\\u001b[2J\"}"));
	Reply.Headers.Add(TPair<FString, FString>(TEXT("X-Note"), TEXT("a\x1b[31mred\x7f")));
	Transport->SetDefaultResponse(Reply);
	{
		FLogCapture Capture;
		Send();
		EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: ::::-> X-Note: a\\x1B[31mred\\x7F")));
		EXPECT_TRUE(Capture.ContainsMessage(TEXT("    \"message\": \"ok\\nLogQuorvaneSDK: Error: forged\\x1B[2J\"")));
		EXPECT_NE(LogBytes().find("::::-> X-Note: a\\x1B[31mred\\x7F\n"), std::string::npos);
		EXPECT_NE(LogBytes().find("    \"message\": \"ok\\nLogQuorvaneSDK: Error: forged\\x1B[2J\"\n"), std::string::npos);
	}

	// A line break in the root URL shows as an escape in the URL line and in the failure line.
	UQuorvaneSDKSettings::ApiRootURL = TEXT("https://api.quorvane.example/integrations\nLogQuorvaneSDK: Error: forged");
	const FString Shown = TEXT("https://api.quorvane.example/integrations\\nLogQuorvaneSDK: Error: forged/guest");
	FLogCapture Capture;
	Send();
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: |||> URL: ") + Shown));
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: Error: Request failed: ") + Shown));
	for (const FCapturedLogLine& Line : Capture.GetLines())
	{
		EXPECT_FALSE(Line.Message.Contains(TEXT("\nLogQuorvaneSDK"), ESearchCase::CaseSensitive)) << *Line.Message;
	}

	// The service's error message, as the error handler prints it.
	FQuorvaneError Error;
	Error.code = 404;
	Error.message = TEXT("gone\nLogQuorvaneSDK: Error: forged");
	UQuorvaneErrorHandler::Create(Error)->PrintErrorOnConsoleLog(EErrorDisplayMode::EEDM_Error, TEXT("extra"));
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: Error: Quorvane HTTP ERROR CODE : 404 \n ERROR MESSAGE : gone\\nLogQuorvaneSDK: Error: forged \n ExtraErrorMessage : extra")));
}

struct FRootCase
{
	const TCHAR* Root;
	/** The origin the warning names; null when there must be no warning. */
	const TCHAR* WarnedOrigin;
};

TEST_F(FQuorvaneRequestSecretsTest, APlainHttpRootOffThisMachineIsUsedWithOneWarning)
{
	GetMutableDefault<UQuorvaneSDKSettings>()->bUseRequestOut = false;
	Transport->SetDefaultResponse(FScriptedHttpResponse::Make(200, TEXT("{\"error\":false,\"code\":200,\"message\":\"ok\"}")));
	const FRootCase Cases[] = {
		{TEXT("http://api.quorvane.example/integrations"), TEXT("http://api.quorvane.example")},
		{TEXT("HTTP://visitor:hunter2@api.quorvane.example:8080/integrations"), TEXT("HTTP://api.quorvane.example:8080")},
		{TEXT("https://secure.quorvane.example/integrations"), nullptr},
		{TEXT("http://127.0.0.1:9/integrations"), nullptr},
		{TEXT("http://localhost:9/integrations"), nullptr},
		{TEXT("http://[::1]:9/integrations"), nullptr},
	};
	for (const FRootCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Root);
		UQuorvaneSDKSettings::ApiRootURL = Case.Root;
		Transport->ClearRecordedRequests();
		FLogCapture Capture;
		Send();
		Send();

		EXPECT_EQ(Transport->NumRecordedRequests(), 2) << "the root is used all the same";
		int32 Warnings = 0;
		for (const FCapturedLogLine& Line : Capture.GetLines())
		{
			Warnings += Line.Message.Contains(TEXT("travel in clear text"), ESearchCase::CaseSensitive) ? 1 : 0;
		}
		EXPECT_EQ(Warnings, Case.WarnedOrigin ? 1 : 0);
		if (Case.WarnedOrigin)
		{
			EXPECT_TRUE(Capture.ContainsLine(FString(TEXT("LogQuorvaneSDK: Warning: ")) + Case.WarnedOrigin
				+ TEXT(" is not reached over https: the API key, passwords and session tokens sent to it travel in clear text and can be read on the network")));
		}
		EXPECT_FALSE(FString::Join(Capture.GetFormattedLines(), TEXT("\n")).Contains(TEXT("hunter2"), ESearchCase::CaseSensitive));
	}
}
