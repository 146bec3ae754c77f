/*
 * Pins down the types a request is built from and the error read from a reply. Many of the tests
 * run a table of cases in a loop, with a trace that names the failing one. The fixture installs
 * known API and CDN roots, and SetCredentials adds a project key in the settings and a session
 * token on the current user, the two places credentials are taken from. The single HTTP request
 * created here is only inspected for its headers, and the last test runs without any engine.
 */
#include "HttpModule.h"
#include "Logging/HostEngineLog.h"
#include "Math/NumericLimits.h"
#include "Interfaces/IHttpRequest.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "SDKTestFixture.h"
#include "ScopedSDKSettings.h"
#include "TestStrings.h"
#include "UObject/Package.h"

#include <string>

namespace
{
	// The API root has no closing slash while the CDN root has one, because API routes begin with
	// a slash ("/unit/") and CDN routes do not ("file.pdf").
	const TCHAR* const TestApiRoot = TEXT("https://api.example.test/integrations");
	const TCHAR* const TestCdnRoot = TEXT("https://cdn.example.test/");
}

/** Known service roots and project key for the duration of a test; the previous values come back afterwards. */
class FQuorvaneRequestModelsTest : public FSDKEngineFixture
{
protected:
	void SetUp() override
	{
		FSDKEngineFixture::SetUp();
		// Emplaced here and not built with the fixture, so the settings change only once the base
		// has set up the engine.
		Settings.Emplace(TestApiRoot, TestCdnRoot);
	}

	void TearDown() override
	{
		// Reset before the base tears down, in reverse order of SetUp, so the earlier settings
		// return while the engine fixture is still up.
		Settings.Reset();
		FSDKEngineFixture::TearDown();
	}

	/** A current user holding Token, and Key as the project's API key. */
	void SetCredentials(const FString& Key, const FString& Token)
	{
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = Key;
		UQuorvaneSDKEngineSubsystem* Subsystem = GEngine->GetEngineSubsystem<UQuorvaneSDKEngineSubsystem>();
		ASSERT_NE(Subsystem, nullptr);
		// The token is stored on the current user, so a user context has to exist before it is
		// saved.
		Subsystem->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
		Subsystem->SaveSessionToken(Token, false);
		// Reading the token back makes a failed save show up here and not as a wrong credential
		// later in a test.
		ASSERT_EQ(Str(Subsystem->GetSessionToken()), Str(Token));
	}

	// Optional so that its lifetime runs from SetUp to TearDown; destroying the value is what
	// restores the settings.
	TOptional<HostTest::FScopedSDKSettings> Settings;
};

TEST_F(FQuorvaneRequestModelsTest, RouteTableGivesEveryRouteOfTheServiceOnTheApiRoot)
{
	struct FCase
	{
		int32 Value;
		const char* Route;
	};
	// The values -1 and 14 lie just outside the routes 0 to 13, and both give the same placeholder
	// text.
	const FCase Cases[] = {
		{-1, "NONESET"},
		{0, "/"},
		{1, "/project"},
		{2, "/user/login"},
		{3, "/user/token"},
		{4, "/guest"},
		{5, "/object-features"},
		{6, "/company/"},
		{7, "/unitgroup/"},
		{8, "/unit/"},
		{9, "/configurator/"},
		{10, "/configurator/ug"},
		{11, "/configurator/u"},
		{12, "/configurator/selected-products"},
		{13, "/configurator/save"},
		{14, "NONESET"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		const FRouteExtensionCommon Route = FRouteExtensionAPI::Create(static_cast<FRouteExtensionAPI::EAPIRoutes>(Case.Value));
		EXPECT_EQ(Route.Context, FRouteExtensionCommon::EEC_API);
		EXPECT_EQ(Str(Route.Route), Case.Route);
		EXPECT_EQ(Str(FRouteExtensionAPI::GetRoute(Case.Value)), Case.Route);
		// The final URL is plain joining with no check of the route, so even -1 gives the root
		// followed directly by NONESET.
		EXPECT_EQ(Str(Route.GetFinalURL()), Str(TestApiRoot) + Case.Route);
	}
}

TEST_F(FQuorvaneRequestModelsTest, AppendRouteExtensionPicksTheRootByContext)
{
	struct FCase
	{
		int32 Context;
		const TCHAR* Route;
		const char* Expected;
	};
	// Images share the CDN root with an added "images/" folder. The value 3 matches no context and
	// gives a fixed text in place of a URL, without the route.
	const FCase Cases[] = {
		{FRouteExtensionCommon::EEC_API, TEXT("/unit/"), "https://api.example.test/integrations/unit/"},
		{FRouteExtensionCommon::EEC_CDN, TEXT("file.pdf"), "https://cdn.example.test/file.pdf"},
		{FRouteExtensionCommon::EEC_CDNImages, TEXT("picture.png"), "https://cdn.example.test/images/picture.png"},
		{3, TEXT("picture.png"), "Not Set Right URL"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Context);
		const auto Context = static_cast<FRouteExtensionCommon::EExtensionContext>(Case.Context);
		EXPECT_EQ(Str(FRouteExtensionCommon::AppendRouteExtension(Context, Case.Route)), Case.Expected);
		EXPECT_EQ(Str(FRouteExtensionCommon::Create(Context, Case.Route).GetFinalURL()), Case.Expected);
	}
	EXPECT_EQ(Str(FRouteExtensionCommon::GetAPIRootRoute()), Str(TestApiRoot));
	EXPECT_EQ(Str(FRouteExtensionCommon::GetCDNRootRoute()), Str(TestCdnRoot));
}

TEST_F(FQuorvaneRequestModelsTest, ADefaultErrorIsAnError)
{
	// An error nobody has filled in counts as a failure, with code -1. This differs from one read
	// out of an empty reply, which has code 0 and no error.
	const FQuorvaneError Error;
	EXPECT_TRUE(Error.error);
	EXPECT_EQ(Error.code, -1);
	EXPECT_TRUE(Error.message.IsEmpty());
	EXPECT_FALSE(Error.content.IsValid());
}

TEST_F(FQuorvaneRequestModelsTest, AnErrorIsReadFromTheReplyEnvelope)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Reply;
		bool bError;
		int32 Code;
		const char* Message;
		bool bContent;
	};
	// A fractional code is cut toward zero, so 201.9 gives 201 and -3.7 gives -3, not -4. A code
	// out of range is clamped: 2e40 becomes MAX_int32 and -3e9 becomes MIN_int32. Absent fields
	// read as false, 0 and empty, and the content is kept only when it is an object, so an array
	// or a string leaves it unset.
	const FCase Cases[] = {
		{"full success", TEXT(R"({"error":false,"code":200,"message":"Ok","content":{}})"), false, 200, "Ok", true},
		{"only a code and a message", TEXT(R"({"code":404,"message":"Not found"})"), false, 404, "Not found", false},
		{"fractional code", TEXT(R"({"error":true,"code":201.9,"message":"m"})"), true, 201, "m", false},
		{"negative fractional code", TEXT(R"({"error":true,"code":-3.7})"), true, -3, "", false},
		{"code beyond int32", TEXT(R"({"error":true,"code":2e40})"), true, MAX_int32, "", false},
		{"code below int32", TEXT(R"({"error":true,"code":-3e9})"), true, MIN_int32, "", false},
		{"no fields", TEXT("{}"), false, 0, "", false},
		{"content an array", TEXT(R"({"error":true,"code":500,"message":"m","content":[1,2]})"), true, 500, "m", false},
		{"content a string", TEXT(R"({"error":false,"code":200,"message":"Ok","content":"text"})"), false, 200, "Ok", false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQuorvaneJsonObject* Reply = UQuorvaneJsonObject::ConstructJsonObject();
		// The reply has to decode first, or the case would test an empty wrapper and not its own
		// text.
		ASSERT_TRUE(Reply->DecodeJson(Case.Reply));
		const FQuorvaneError Error(Reply);
		EXPECT_EQ(Error.error, Case.bError);
		EXPECT_EQ(Error.code, Case.Code);
		EXPECT_EQ(Str(Error.message), Case.Message);
		// Fatal, because the block below dereferences the content.
		ASSERT_EQ(Error.content.IsValid(), Case.bContent);
		if (Case.bContent)
		{
			EXPECT_EQ(Error.content->Values.Num(), 0);
			// Shared with the decoded reply, and between copies.
			EXPECT_EQ(Error.content.Get(), Reply->GetRootObject()->GetObjectField(TEXT("content")).Get());
			const FQuorvaneError Copy = Error;
			EXPECT_EQ(Copy.content.Get(), Error.content.Get());
		}
	}
}

TEST_F(FQuorvaneRequestModelsTest, AnErrorFromAWrapperWithoutObjectIsEmptyButNotAnError)
{
	UQuorvaneJsonObject* Reply = UQuorvaneJsonObject::ConstructJsonObject();
	// With no root object the result matches that of an empty reply, so the constructor has to
	// cope with a null root and not fall back to the defaults of a fresh error.
	Reply->SetRootObject(nullptr);
	const FQuorvaneError Error(Reply);
	EXPECT_FALSE(Error.error);
	EXPECT_EQ(Error.code, 0);
	EXPECT_TRUE(Error.message.IsEmpty());
	EXPECT_FALSE(Error.content.IsValid());
}

TEST_F(FQuorvaneRequestModelsTest, PetitionParametersAlwaysHaveABody)
{
	FLogCapture Quiet; // no project key is set here, which the settings report
	const FPetitionParameters Parameters = FPetitionParameters::Create(FRouteExtensionAPI::Create(FRouteExtensionAPI::EAPIR_Unit), nullptr);
	ASSERT_NE(Parameters.RequestObject, nullptr);
	EXPECT_TRUE(Parameters.RequestObject->IsValidJsonObject());
	// A null body becomes an empty object, so code that encodes the body needs no null case.
	EXPECT_EQ(Str(Parameters.RequestObject->EncodeJson()), "{}");
	EXPECT_EQ(Parameters.RequestObject->GetOuter(), GetTransientPackage());
	// The overload without credentials asks for both of them.
	EXPECT_TRUE(Parameters.AuthParams.bIncludeApiKey);
	EXPECT_TRUE(Parameters.AuthParams.bIncludeSessionToken);
	EXPECT_EQ(Str(Parameters.GetFinalRoute()), "https://api.example.test/integrations/unit/");

	UQuorvaneJsonObject* Body = UQuorvaneJsonObject::ConstructJsonObject();
	// A body that is given is used as it is: the same object, not a copy, so later changes to it
	// show in the parameters.
	EXPECT_EQ(FPetitionParameters::Create(FRouteExtensionCommon(), Body).RequestObject, Body);
}

TEST_F(FQuorvaneRequestModelsTest, PetitionParametersTakeTheCurrentCredentialsNotTheCallers)
{
	SetCredentials(TEXT("project-key"), TEXT("session-token"));

	struct FCase
	{
		bool bIncludeApiKey;
		bool bIncludeSessionToken;
	};
	for (const FCase& Case : {FCase{true, true}, FCase{false, true}, FCase{true, false}})
	{
		SCOPED_TRACE(testing::Message() << "key " << Case.bIncludeApiKey << ", token " << Case.bIncludeSessionToken);
		FQuorvaneAuthParams Callers;
		Callers.bIncludeApiKey = Case.bIncludeApiKey;
		Callers.bIncludeSessionToken = Case.bIncludeSessionToken;
		// Deliberately different from the current credentials, so a value passed through from the
		// caller would be noticed.
		Callers.ApiKey = TEXT("callers-key");
		Callers.SessionToken = TEXT("callers-token");

		const FPetitionParameters Parameters = FPetitionParameters::Create(Callers, FRouteExtensionAPI::Create(FRouteExtensionAPI::EAPIR_Project), nullptr);
		EXPECT_EQ(Parameters.AuthParams.bIncludeApiKey, Case.bIncludeApiKey);
		EXPECT_EQ(Parameters.AuthParams.bIncludeSessionToken, Case.bIncludeSessionToken);
		// Both values are filled whatever the flags say. With the key excluded, ApiKey still holds
		// "project-key"; the flag only decides whether the header is sent.
		EXPECT_EQ(Str(Parameters.AuthParams.ApiKey), "project-key");
		EXPECT_EQ(Str(Parameters.AuthParams.SessionToken), "session-token");
	}
}

TEST_F(FQuorvaneRequestModelsTest, TheTwoFlagConstructorTakesTheTokenFlagFirst)
{
	SetCredentials(TEXT("project-key"), TEXT("session-token"));

	// Both arguments are bool, so swapping them compiles without complaint and would send the
	// wrong credential.
	FQuorvaneAuthParams Credentials(true, false);
	EXPECT_TRUE(Credentials.bIncludeSessionToken);
	EXPECT_FALSE(Credentials.bIncludeApiKey);
	// The constructor sets the flags only; the values stay empty until FillUpReferences fetches
	// them.
	EXPECT_TRUE(Credentials.ApiKey.IsEmpty());
	EXPECT_TRUE(Credentials.SessionToken.IsEmpty());

	Credentials.FillUpReferences();
	const TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
	// The result tells whether the header was added: true for the included token, false for the
	// key left out.
	EXPECT_TRUE(Credentials.IncludeSessionTokenHeader(Request));
	EXPECT_FALSE(Credentials.IncludeApiKeyHeader(Request));
	EXPECT_EQ(Str(Request->GetHeader(TEXT("Authorization"))), "Bearer session-token");
	// A header that was not set reads as empty. The key itself has been filled in by now, so the
	// flag alone keeps it out of the request.
	EXPECT_EQ(Str(Request->GetHeader(TEXT("Apikey"))), "");

	const FQuorvaneAuthParams Reversed(false, true);
	EXPECT_FALSE(Reversed.bIncludeSessionToken);
	EXPECT_TRUE(Reversed.bIncludeApiKey);
}

TEST_F(FQuorvaneRequestModelsTest, ACredentialIsInvalidOnlyWhenIncludedAndEmpty)
{
	struct FCase
	{
		bool bInclude;
		const TCHAR* Value;
		bool bValid;
	};
	// Only the first row is invalid: a credential left out may be empty, because it will not be
	// sent.
	const FCase Cases[] = {
		{true, TEXT(""), false},
		{true, TEXT("value"), true},
		{false, TEXT(""), true},
		{false, TEXT("value"), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "included " << Case.bInclude << ", value '" << Case.Value << "'");
		// Both credentials get the same flag and value, so one table covers the two checks.
		FQuorvaneAuthParams Credentials;
		Credentials.bIncludeApiKey = Case.bInclude;
		Credentials.ApiKey = Case.Value;
		Credentials.bIncludeSessionToken = Case.bInclude;
		Credentials.SessionToken = Case.Value;
		EXPECT_EQ(Credentials.IsApiKeyValid(), Case.bValid);
		EXPECT_EQ(Credentials.IsSessionTokenValid(), Case.bValid);
	}
}

TEST(QuorvaneRequestModelsWithoutEngine, CredentialsAreEmptyWithoutTheSDKSubsystem)
{
	// A plain test without the fixture, so no engine is created for it. It also relies on any
	// fixture that ran earlier in the process having cleared GEngine.
	ASSERT_EQ(GEngine, nullptr);
	FQuorvaneAuthParams Credentials;
	Credentials.ApiKey = TEXT("callers-key");
	Credentials.SessionToken = TEXT("callers-token");
	Credentials.FillUpReferences();
	// The caller's values are wiped and not kept as a fallback when there is no subsystem to ask.
	EXPECT_TRUE(Credentials.ApiKey.IsEmpty());
	EXPECT_TRUE(Credentials.SessionToken.IsEmpty());
	// The flags were not touched, so this also shows that a default set of credentials includes
	// both: an excluded empty one would count as valid.
	EXPECT_FALSE(Credentials.IsApiKeyValid());
	EXPECT_FALSE(Credentials.IsSessionTokenValid());
}
