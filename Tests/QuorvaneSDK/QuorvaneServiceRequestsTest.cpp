/*
 * Checks the SDK's requests from the outside: what reaches the service, what the native callbacks
 * report, what is printed on failure and how many connections are used. Tests of routes, sessions,
 * log lines and connections talk to the local service, while tests of odd replies put a scripted
 * transport in its place and choose status and body themselves. In nearly all of them a table row
 * creates a request and binds a callback that fills a shared outcome, and the loop activates it,
 * waits and inspects that outcome. Session state sits in the engine subsystem and outlasts a
 * single request, so the loops set it up again where a reply may have changed it.
 */
#include "HttpModule.h"
#include "JsonObjectConverter.h"
#include "Logging/HostEngineLog.h"
#include "LocalServiceFixture.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneAPI/QuorvaneDataHandlers.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "RequestBuilderParts.h"
#include "ScriptedHttpTransport.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
	/** What the native callback reported; unset while it has not run. */
	struct FOutcome
	{
		// Checks that expect success use Get(false), which counts a callback that never ran as a
		// failure. Checks that expect failure test IsSet first, since otherwise silence would pass
		// for the expected result.
		TOptional<bool> bSuccess;
		// Read while the callback runs, not afterwards, so it tells whether the token was already
		// stored at that moment.
		FString SessionTokenSeen;
		int32 ErrorCode = 0;
		FString ErrorMessage;
	};
	using FOutcomeRef = TSharedRef<FOutcome>;

	// Common end point of the native callbacks that fill an FOutcome. The error fields keep their
	// defaults, 0 and empty, when no error object is passed.
	void Record(const FOutcomeRef& Outcome, bool bSuccess, UQuorvaneErrorHandler* Error)
	{
		Outcome->bSuccess = bSuccess;
		Outcome->SessionTokenSeen = UQuorvaneSDKEngineSubsystem::Get()->GetSessionToken();
		if (Error)
		{
			Error->GetError(Outcome->ErrorCode, Outcome->ErrorMessage);
		}
	}

	// For classes whose completion takes three parameters; guest has two and project data four, so
	// those bind their own lambdas. The lambda holds the shared outcome by value, so it stays
	// valid for as long as the delegate does.
	template <typename RequestType>
	void BindThree(RequestType* Request, const FOutcomeRef& Outcome)
	{
		Request->OnResultNative.BindLambda([Outcome](bool bSuccess, auto*, UQuorvaneErrorHandler* Error) { Record(Outcome, bSuccess, Error); });
	}
}

class FQuorvaneServiceRequestsTest : public FSDKServiceFixture
{
protected:
	// Status is the HTTP status, separate from the code inside the body. The two may disagree, as
	// in the case that sends 503 with an envelope saying code 200.
	struct FReplyCase
	{
		const char* Name;
		int32 Status;
		const TCHAR* Body;
	};

	/**
	 * A request whose maker is its only listener may read a listing in one pass; every reply must come out as the
	 * decoded reply gives it: the outcome, the error record and the record. Make creates the request; RecordOf writes
	 * its handler's record as JSON.
	 */
	template <size_t NumCases, typename MakeType, typename RecordType>
	void ExpectReadWholeAsDecoded(const FReplyCase (&Cases)[NumCases], MakeType Make, RecordType RecordOf)
	{
		struct FReplyOutcome
		{
			// Kept apart from bSuccess because a callback that never ran would also leave false,
			// and two untouched outcomes would compare as equal.
			bool bCompleted = false;
			bool bSuccess = false;
			int32 ErrorCode = 0;
			FString ErrorMessage;
			FString Record;
		};
		// Declared before the runs and kept to the end of the function, since Transport below is a
		// reference to its member.
		const FScopedScriptedTransport Scripted;
		const TSharedRef<FScriptedHttpTransport>& Transport = Scripted.Transport;
		OpenSession("visitor@example.com");
		// Sends one scripted reply through a new request. Both runs of a case share this code, so
		// a difference in outcome can come only from bOnlyListener.
		const auto Run = [this, &Transport, &Make, &RecordOf](const FReplyCase& Case, bool bOnlyListener)
		{
			Transport->SetDefaultResponse(FScriptedHttpResponse::Make(Case.Status, Case.Body));
			const TSharedRef<FReplyOutcome> Outcome = MakeShared<FReplyOutcome>();
			auto* Request = Make();
			Request->OnResultNative.BindLambda([Outcome, &RecordOf](bool bSuccess, auto* Handler, UQuorvaneErrorHandler* Error)
			{
				Outcome->bCompleted = true;
				Outcome->bSuccess = bSuccess;
				if (Error)
				{
					Error->GetError(Outcome->ErrorCode, Outcome->ErrorMessage);
				}
				if (Handler)
				{
					// Turned into text inside the callback, while the handler is at hand, so
					// nothing of the handler has to be read after the request is done.
					Outcome->Record = RecordOf(*Handler);
				}
			});
			if (bOnlyListener)
			{
				// Called before Activate so that the choice is in place when the reply is handled.
				Request->ReleaseResponseOnceHandled();
			}
			FLogCapture Quiet; // failures print their lines
			Request->Activate();
			// EXPECT and not ASSERT, because a fatal assertion returns without a value and this
			// lambda returns the outcome. The bCompleted checks below stop the test instead.
			EXPECT_TRUE(WaitUntilHandled(Request));
			return Outcome;
		};
		for (const FReplyCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// The decoded run is the reference; the case table itself holds no expected values.
			const TSharedRef<FReplyOutcome> Decoded = Run(Case, false);
			const TSharedRef<FReplyOutcome> ReadWhole = Run(Case, true);
			ASSERT_TRUE(Decoded->bCompleted);
			ASSERT_TRUE(ReadWhole->bCompleted);
			EXPECT_EQ(ReadWhole->bSuccess, Decoded->bSuccess);
			EXPECT_EQ(ReadWhole->ErrorCode, Decoded->ErrorCode);
			EXPECT_EQ(ReadWhole->ErrorMessage, Decoded->ErrorMessage);
			// Compared after failures too, so a reply that breaks off halfway must leave the same
			// partial or empty record on both paths.
			EXPECT_EQ(ReadWhole->Record, Decoded->Record);
		}
	}

	template <typename RecordType>
	static FString AsJson(const RecordType& Record)
	{
		FString Json;
		// With both flag masks at zero no property is filtered out, so a difference in one field
		// shows up in the text. Without pretty printing the record stays on one line in a failure
		// message.
		FJsonObjectConverter::UStructToJsonObjectString(Record, Json, 0, 0, 0, false);
		return Json;
	}
};

TEST_F(FQuorvaneServiceRequestsTest, EachRequestGoesToItsRouteWithItsCredentialsAndBody)
{
	// One row per request class, plus a second login row for the developer variant. The expected
	// body is produced by the row itself, next to the request that must send it.
	struct FRequestCase
	{
		const char* Name;
		std::string Path;
		// Only the presence of the key header is compared, whereas the bearer header is also
		// compared with the session token.
		bool bApiKey;
		bool bBearer;
		/** False for the classes that have no native callback. */
		bool bNative;
		/** Creates the request, binds the outcome when the class has a native callback, sets the body it sends. */
		std::function<UQuorvaneRequestCommonBase*(const FString& Token, const FOutcomeRef& Outcome, FString& OutBody)> Make;
	};
	const FRequestCase Cases[] = {
		{"token", "/integrations/user/token", true, false, true, [](const FString& Token, const FOutcomeRef& Outcome, FString& OutBody) {
			 // Bodies are compared as plain strings, so this has to match the compact form
			 // exactly, with no blanks between the parts.
			 OutBody = FString(TEXT("{\"token\":\"")) + Token + TEXT("\"}");
			 UAuthenticateToken* Request = UAuthenticateToken::CallRequestAuthenticateToken(Token);
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"company", "/integrations/company/", true, true, true, [](const FString&, const FOutcomeRef& Outcome, FString& OutBody) {
			 UQuorvaneRequestCompany* Builder = UQuorvaneRequestCompany::CompanyFromUnitGroup(TEXT(""));
			 // Taken from the builder before the request gets it, so the row checks that the
			 // request sends the builder's content unchanged.
			 OutBody = BodyOf(Builder);
			 URequestCompany* Request = URequestCompany::CallRequestCompany(Builder);
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"feature tags", "/integrations/object-features", true, false, false, [](const FString&, const FOutcomeRef&, FString& OutBody) {
			 // Requests made without a builder are expected to send an empty JSON object, not an
			 // empty body.
			 OutBody = TEXT("{}");
			 return URequestFeaturesAvailableTags::CallRequestFeatureAvailableTags();
		 }},
		{"guest", "/integrations/guest", true, false, true, [](const FString&, const FOutcomeRef& Outcome, FString& OutBody) {
			 OutBody = TEXT("{}");
			 URequestGuestToken* Request = URequestGuestToken::CallRequestGuestUser();
			 Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneErrorHandler* Error) { Record(Outcome, bSuccess, Error); });
			 return Request;
		 }},
		{"login", "/integrations/user/login", true, false, true, [](const FString&, const FOutcomeRef& Outcome, FString& OutBody) {
			 UQuorvaneRequestUser* Builder = UQuorvaneRequestUser::LoginUser(TEXT("visitor@example.com"), TEXT("visitor-password"));
			 OutBody = BodyOf(Builder);
			 URequestLogin* Request = URequestLogin::CallRequestLoginUser(Builder);
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"developer login", "/integrations/user/login", false, false, true, [](const FString&, const FOutcomeRef& Outcome, FString& OutBody) {
			 UQuorvaneRequestUser* Builder = UQuorvaneRequestUser::LoginUser(TEXT("developer@example.com"), TEXT("developer-password"));
			 // Set before the body is taken and the request is created, so both see it. The route
			 // stays that of the ordinary login, but this row expects no key header, while the
			 // ordinary login expects one.
			 Builder->SetDeveloperUser(true);
			 OutBody = BodyOf(Builder);
			 URequestLogin* Request = URequestLogin::CallRequestLoginUser(Builder);
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"project data", "/integrations/project", true, true, true, [](const FString&, const FOutcomeRef& Outcome, FString& OutBody) {
			 OutBody = TEXT("{}");
			 // A default project adds nothing to the body, which is why an empty object is
			 // expected.
			 URequestProjectData* Request = URequestProjectData::CallRequestProjectsDataByProject(FProject());
			 Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneProjectDataResultHandler*, UQuorvaneErrorHandler* Error, FProject&) { Record(Outcome, bSuccess, Error); });
			 return Request;
		 }},
		{"unit", "/integrations/unit/", true, true, true, [](const FString&, const FOutcomeRef& Outcome, FString& OutBody) {
			 UQuorvaneRequestUnit* Builder = UQuorvaneRequestUnit::UnitsAvailableListBuilder();
			 OutBody = BodyOf(Builder);
			 URequestUnit* Request = URequestUnit::CallRequestUnit(Builder);
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"unit group", "/integrations/unitgroup/", true, true, true, [](const FString&, const FOutcomeRef& Outcome, FString& OutBody) {
			 UQuorvaneRequestUnitGroup* Builder = UQuorvaneRequestUnitGroup::UnitGroupsAvailableList();
			 OutBody = BodyOf(Builder);
			 URequestUnitGroup* Request = URequestUnitGroup::CallRequestUnitGroup(Builder);
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"user projects", "/integrations/", false, true, true, [](const FString&, const FOutcomeRef& Outcome, FString& OutBody) {
			 // The one row that expects a bearer token without the key header.
			 OutBody = TEXT("{}");
			 URequestUserProjects* Request = URequestUserProjects::CallRequestUserProjects();
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"favourites", "/integrations/guest", true, true, false, [](const FString&, const FOutcomeRef&, FString& OutBody) {
			 // Goes to the same path as the guest request; the bearer header and the builder's
			 // body tell the two apart.
			 UQuorvaneUserFavoriteBuilder* Builder = UQuorvaneUserFavoriteBuilder::UserFavorites();
			 OutBody = BodyOf(Builder);
			 return UQuorvaneUserFavoriteRequest::CallRequestUserFavorites(Builder);
		 }},
	};
	for (const FRequestCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Opened anew for each row, because login, token and guest replies store another token.
		// The value returned here is what the bearer header must carry.
		const FString Token = OpenSession("developer@example.com");
		// Comes after the session is opened, so the check for exactly one request counts nothing
		// from the setup or the previous row.
		Service->ClearRequests();
		const FOutcomeRef Outcome = MakeShared<FOutcome>();
		FString ExpectedBody;
		UQuorvaneRequestCommonBase* Request = Case.Make(Token, Outcome, ExpectedBody);
		ASSERT_NE(Request, nullptr);
		// The request is rooted from its creation, which keeps garbage collection away from it
		// while it waits for the reply. The last check of the loop shows that the root is dropped
		// once it has been handled, so finished requests do not pile up.
		EXPECT_TRUE(Request->IsRooted());
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));

		// Fatal on purpose, as the next line reads element 0. It also catches a request that is
		// sent twice.
		ASSERT_EQ(Service->Requests().size(), 1u);
		const QuorvaneLocal::RecordedRequest Recorded = Service->Requests()[0];
		EXPECT_EQ(Recorded.Path, Case.Path);
		EXPECT_EQ(FString(Recorded.Body.c_str()), ExpectedBody);
		EXPECT_EQ(Recorded.Header("Apikey").has_value(), Case.bApiKey);
		EXPECT_EQ(Recorded.Header("Authorization").has_value(), Case.bBearer);
		if (Case.bBearer)
		{
			EXPECT_EQ(FString(Recorded.Header("Authorization").value_or("").c_str()), TEXT("Bearer ") + Token);
		}
		// Feature tags and favourites have no native callback here, so their outcome stays unset
		// and must not be checked.
		if (Case.bNative)
		{
			EXPECT_TRUE(Outcome->bSuccess.Get(false)) << *Outcome->ErrorMessage;
		}
		EXPECT_FALSE(Request->IsRooted());
	}
}

TEST_F(FQuorvaneServiceRequestsTest, SessionRepliesStoreTheTokenBeforeTheCallbacksRun)
{
	struct FSessionCase
	{
		const char* Name;
		bool bExpectGuest;
		std::function<UQuorvaneRequestCommonBase*(const FString& Token, const FOutcomeRef& Outcome)> Make;
	};
	const FSessionCase Cases[] = {
		{"login", false, [](const FString&, const FOutcomeRef& Outcome) {
			 URequestLogin* Request = URequestLogin::CallRequestLoginUser(UQuorvaneRequestUser::LoginUser(TEXT("visitor@example.com"), TEXT("visitor-password")));
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"token", false, [](const FString& Token, const FOutcomeRef& Outcome) {
			 UAuthenticateToken* Request = UAuthenticateToken::CallRequestAuthenticateToken(Token);
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"guest", true, [](const FString&, const FOutcomeRef& Outcome) {
			 URequestGuestToken* Request = URequestGuestToken::CallRequestGuestUser();
			 Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneErrorHandler* Error) { Record(Outcome, bSuccess, Error); });
			 return Request;
		 }},
	};
	for (const FSessionCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The token row needs a token that the service already knows; the other two rows ignore it
		// and obtain their own.
		const FString IssuedToken = Service->IssueSessionToken("visitor@example.com").c_str();
		// A stale token stands in the subsystem, so only a stored reply token can pass the checks below.
		UQuorvaneSDKEngineSubsystem::Get()->SaveSessionToken(TEXT("stale"), !Case.bExpectGuest);
		const FOutcomeRef Outcome = MakeShared<FOutcome>();
		UQuorvaneRequestCommonBase* Request = Case.Make(IssuedToken, Outcome);
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));
		ASSERT_TRUE(Outcome->bSuccess.Get(false)) << *Outcome->ErrorMessage;
		EXPECT_NE(Outcome->SessionTokenSeen, TEXT("stale"));
		// The service is asked whether it knows the token, since login and guest receive one that
		// the test cannot predict. SessionTokenSeen was read inside the callback, so this also
		// proves that storing came first.
		EXPECT_TRUE(Service->IsSessionTokenValid(TCHAR_TO_UTF8(*Outcome->SessionTokenSeen)));
		// The stale session was saved with the opposite flag: the guest row starts from false and
		// must end at true, the login row the other way round. A flag left untouched therefore
		// fails.
		EXPECT_EQ(UQuorvaneSDKEngineSubsystem::Get()->GetQuorvaneUser()->IsGuestUser(), Case.bExpectGuest);
	}
}

TEST_F(FQuorvaneServiceRequestsTest, ASessionReplyWithoutTokenFailsWithoutStoringIt)
{
	// Hides the fixture's type of the same name. It needs no status, because these replies all
	// arrive as HTTP 200.
	struct FReplyCase
	{
		const char* Name;
		const TCHAR* Body;
	};
	// Each envelope reports success with code 200, so the failure can come only from the token
	// that cannot be read. The cases break the path content, data, token at different depths.
	const FReplyCase Cases[] = {
		{"no token", TEXT(R"({"error":false,"code":200,"message":"ok","content":{"data":{"user":{}}}})")},
		{"no content", TEXT(R"({"error":false,"code":200,"message":"ok"})")},
		{"content of the wrong type", TEXT(R"({"error":false,"code":200,"message":"ok","content":[1,2]})")},
		{"token of the wrong type", TEXT(R"({"error":false,"code":200,"message":"ok","content":{"data":{"token":{"a":1}}}})")},
	};
	const FScopedScriptedTransport Scripted;
	const TSharedRef<FScriptedHttpTransport>& Transport = Scripted.Transport;
	OpenSession("visitor@example.com");
	// Kept for comparison, as a failed reply has to leave the earlier session in place.
	const FString TokenBefore = UQuorvaneSDKEngineSubsystem::Get()->GetSessionToken();
	for (const FReplyCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Transport->SetDefaultResponse(FScriptedHttpResponse::Make(200, Case.Body));
		const FOutcomeRef Outcome = MakeShared<FOutcome>();
		URequestGuestToken* Request = URequestGuestToken::CallRequestGuestUser();
		Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneErrorHandler* Error) { Record(Outcome, bSuccess, Error); });
		FLogCapture Quiet; // the failure line is expected here
		Request->Activate();
		EXPECT_TRUE(WaitUntilHandled(Request));
		// GetValue may be called only on a set optional, so a callback that never ran has to stop
		// the test here.
		ASSERT_TRUE(Outcome->bSuccess.IsSet());
		EXPECT_FALSE(Outcome->bSuccess.GetValue());
		// The envelope says 200, so -1 shows that the error was raised on the client side and not
		// copied from the reply.
		EXPECT_EQ(Outcome->ErrorCode, -1);
		// Only the start is fixed; whatever follows it is printed if the check fails.
		EXPECT_TRUE(Outcome->ErrorMessage.StartsWith(TEXT("No session token in reply"))) << *Outcome->ErrorMessage;
		EXPECT_EQ(UQuorvaneSDKEngineSubsystem::Get()->GetSessionToken(), TokenBefore);
	}
}

TEST_F(FQuorvaneServiceRequestsTest, AFailingRequestPrintsTheLineOfItsClass)
{
	struct FFailCase
	{
		const char* Name;
		std::string Route;
		// Matched letter for letter against the log, spelling included, so a change to the printed
		// text must be made here as well.
		const TCHAR* Text;
		std::function<UQuorvaneRequestCommonBase*(const FOutcomeRef& Outcome)> Make;
	};
	const FFailCase Cases[] = {
		{"guest", "/guest", TEXT("URequestGuestToken Guest process failled"), [](const FOutcomeRef& Outcome) {
			 URequestGuestToken* Request = URequestGuestToken::CallRequestGuestUser();
			 Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneErrorHandler* Error) { Record(Outcome, bSuccess, Error); });
			 return Request;
		 }},
		{"token", "/user/token", TEXT("UAuthenticateToken Process failled"), [](const FOutcomeRef& Outcome) {
			 UAuthenticateToken* Request = UAuthenticateToken::CallRequestAuthenticateToken(TEXT("unknown"));
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"unit", "/unit/", TEXT("URequestUnit Unit process failled"), [](const FOutcomeRef& Outcome) {
			 URequestUnit* Request = URequestUnit::CallRequestUnit(nullptr);
			 BindThree(Request, Outcome);
			 return Request;
		 }},
		{"project data", "/project", TEXT("URequestProjectData ProjectData process failled"), [](const FOutcomeRef& Outcome) {
			 FProject Project;
			 Project.keycode = TEXT("P-1");
			 URequestProjectData* Request = URequestProjectData::CallRequestProjectsDataByProject(Project);
			 // The fourth parameter is the project handed back, which the shared three-parameter
			 // binding could not take.
			 Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneProjectDataResultHandler*, UQuorvaneErrorHandler* Error, FProject& Passed) {
				 Record(Outcome, bSuccess, Error);
				 // A failure hands back a default project, not the one requested.
				 EXPECT_TRUE(Passed.keycode.IsEmpty());
			 });
			 return Request;
		 }},
	};
	for (const FFailCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		OpenSession("developer@example.com");
		// Removes the previous row's fault, so that just the route of this row answers with an
		// error.
		Service->ClearFaults();
		Service->SetFault(Case.Route, QuorvaneLocal::EFault::ErrorEnvelope, 500);
		const FOutcomeRef Outcome = MakeShared<FOutcome>();
		UQuorvaneRequestCommonBase* Request = Case.Make(Outcome);
		// Starts before Activate so that it also catches lines printed while the request is being
		// sent.
		FLogCapture Capture;
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));
		ASSERT_TRUE(Outcome->bSuccess.IsSet());
		EXPECT_FALSE(Outcome->bSuccess.GetValue());
		bool bPrinted = false;
		for (const FCapturedLogLine& Line : Capture.GetLines())
		{
			// One matching line among all those captured is enough. For the unit row it must be an
			// error containing "ExtraErrorMessage : URequestUnit Unit process failled"; the same
			// text at another verbosity does not count.
			bPrinted |= Line.Verbosity == ELogVerbosity::Error && Line.Message.Contains(FString(TEXT("ExtraErrorMessage : ")) + Case.Text);
		}
		EXPECT_TRUE(bPrinted);
		EXPECT_FALSE(Request->IsRooted());
	}
}

// Starts a hundred requests without waiting in between, first under the default connection cap and
// then under a cap of 2, and reads the service's own counts to see how many connections were used.
TEST_F(FQuorvaneServiceRequestsTest, AHundredRequestsAtOnceAllCompleteOverNoMoreConnectionsThanTheCap)
{
	FHttpModule& Http = FHttpModule::Get();
	// Remembered because the HTTP module is shared by the whole process; the cap is put back at
	// the end for later tests.
	const int32 DefaultCap = Http.GetHttpMaxConnectionsPerServer();
	// With a cap below 1 the upper bounds checked later would contradict the demand for at least
	// one accepted connection.
	ASSERT_GE(DefaultCap, 1);
	OpenSession();
	const int32 Caps[] = {DefaultCap, 2};
	for (const int32 Cap : Caps)
	{
		SCOPED_TRACE(Cap);
		// Pooled connections from earlier requests would count as open: close them and let the service see it.
		Http.ShutdownModule();
		ASSERT_TRUE(HostTest::TickUntil(Engine, [this]() { return Service->Connections().Open == 0; }));
		Http.SetHttpMaxConnectionsPerServer(Cap);
		// Cleared after the old connections are gone and before the first request, so both the
		// peak and the accepted count belong to this round alone.
		Service->ClearConnectionCounts();

		// Being constexpr, it can be used in the waiting lambda below without being captured.
		constexpr int32 Requests = 100;
		int32 Succeeded = 0;
		int32 Completed = 0;
		for (int32 Index = 0; Index < Requests; ++Index)
		{
			URequestProjectData* Request = URequestProjectData::CallRequestProjectsDataByProject(FProject());
			ASSERT_NE(Request, nullptr);
			// Completions are counted apart from successes, so a failed request still ends the
			// wait and then shows up as a wrong success count. Both counters are captured by
			// reference and belong to this round.
			Request->OnResultNative.BindLambda([&Succeeded, &Completed](bool bSuccess, UQuorvaneProjectDataResultHandler*, UQuorvaneErrorHandler*, FProject&) {
				++Completed;
				Succeeded += bSuccess ? 1 : 0;
			});
			Request->Activate();
		}
		// Nothing before this line ticks the engine in the loop, so the requests are all under way
		// before the first completion is awaited.
		ASSERT_TRUE(HostTest::TickUntil(Engine, [&Completed]() { return Completed == Requests; }));
		EXPECT_EQ(Succeeded, Requests);
		const QuorvaneLocal::ConnectionCounts Connections = Service->Connections();
		EXPECT_GE(Connections.Accepted, 1);
		// The peak alone would also allow connections to be closed and opened again one after
		// another. The bound on accepted connections excludes that: with a cap of 2, a hundred
		// requests may open two connections in total.
		EXPECT_LE(Connections.PeakOpen, Cap);
		EXPECT_LE(Connections.Accepted, Cap) << "the connections are reused, never replaced";
	}
	Http.SetHttpMaxConnectionsPerServer(DefaultCap);
}

TEST_F(FQuorvaneServiceRequestsTest, AUnitListingReadWholeReportsWhatItsDecodedReplyWould)
{
	// The cases vary one thing at a time: the kinds of the envelope fields, the shape of content,
	// a unit that does not fit between two that do, and an HTTP status that contradicts the
	// envelope. The body with content as text contains a parenthesis followed by a quote, which
	// would end a plain raw string, so it uses the delimiter x.
	const FReplyCase Cases[] = {
		{"two units", 200, TEXT(R"({"error":false,"code":200,"message":"Ok","content":{"results":2,"data":[{"id":1,"keycode":"u1","availability":2,"price":1.5,"homeAddress":{"floor":3,"building":"B"},"images":[{"url":"a.jpg","tags":{"context":"c","items":["x","y"]}}],"garages":[]},{"keycode":"u2","availability":"EAS_Sold","rooms":"4"}]}})")},
		{"code and message as other kinds", 200, TEXT(R"({"error":"FALSE","code":"201","message":7,"content":{"data":[]}})")},
		{"code as a boolean", 200, TEXT(R"({"error":false,"code":true,"content":{"data":[{"keycode":"u"}]}})")},
		{"code as the word true", 200, TEXT(R"({"error":false,"code":"true","content":{"data":[{"keycode":"u"}]}})")},
		{"code as text that is no number", 200, TEXT(R"({"error":false,"code":"2xx","content":{"data":[{"keycode":"u"}]}})")},
		{"a code past the integers", 200, TEXT(R"({"error":false,"code":1e12,"message":null,"content":{"data":[]}})")},
		{"no envelope fields", 200, TEXT(R"({"content":{"data":[{"keycode":"u"}]}})")},
		{"content as text", 200, TEXT(R"x({"error":false,"code":200,"content":"(results=5)"})x")},
		{"content as an array", 200, TEXT(R"({"error":false,"code":200,"content":[1]})")},
		{"content null", 200, TEXT(R"({"error":false,"code":200,"content":null})")},
		{"a unit that does not fit", 200, TEXT(R"({"error":false,"code":200,"content":{"data":[{"keycode":"u1"},{"keycode":"u2","rooms":{"n":1},"price":3},{"keycode":"u3"}]}})")},
		{"a field given twice", 200, TEXT(R"({"error":false,"code":200,"content":{"data":[{"keycode":"u1","KEYCODE":"u2"}]}})")},
		{"an error reported", 200, TEXT(R"({"error":true,"code":404,"message":"Not found","content":{"data":[{"keycode":"u"}]}})")},
		{"an error flag of the wrong kind", 200, TEXT(R"({"error":[true],"code":200,"content":{"data":[{"keycode":"u"}]}})")},
		{"an HTTP failure", 500, TEXT(R"({"code":500,"message":"Boom","content":{"data":[{"keycode":"u"}]}})")},
		{"an HTTP failure with a success envelope", 503, TEXT(R"({"error":false,"code":200,"content":{"data":[{"keycode":"u"}]}})")},
		{"not JSON", 200, TEXT("<html>maintenance</html>")},
		{"an array", 200, TEXT("[]")},
	};
	// Created without a builder, since the scripted transport gives the same reply whatever is
	// sent. The number of cases is deduced from the array, so a new row needs no other change.
	ExpectReadWholeAsDecoded(
		Cases, [] { return URequestUnit::CallRequestUnit(nullptr); }, [](const UQuorvaneUnitResultHandler& Handler) { return AsJson(Handler.GetRawData()); });
}

TEST_F(FQuorvaneServiceRequestsTest, AConfiguratorListReadWholeReportsWhatItsDecodedReplyWould)
{
	// Repeats the comparison for a listing with a second list inside each entry. The faults sit at
	// different levels: an entry that is the number 7, a home whose rooms is an object, and a
	// results field given as an array. In the home case a name follows the bad list, so both ways
	// must also agree on what is read after the fault.
	const FReplyCase Cases[] = {
		{"two configurators", 200, TEXT(R"({"error":false,"code":200,"message":"Ok","content":{"results":2,"data":[{"keycode":"cfg-a","name":"Finishes","isPublic":true,"homes":[{"id":1,"keycode":"u1","availability":2,"price":1.5,"homeAddress":{"floor":3}},{"keycode":"u2"}]},{"keycode":"cfg-b","isLocked":"true","homes":[]}]}})")},
		{"an entry that is not an object", 200, TEXT(R"({"error":false,"code":200,"content":{"data":[{"keycode":"cfg-a"},7,{"keycode":"cfg-c"}]}})")},
		{"a home that does not fit", 200, TEXT(R"({"error":false,"code":200,"content":{"data":[{"keycode":"cfg-a","homes":[{"keycode":"u1","rooms":{"n":1}}],"name":"after"},{"keycode":"cfg-b"}]}})")},
		{"results that do not fit", 200, TEXT(R"({"error":false,"code":200,"content":{"results":[2],"data":[{"keycode":"cfg-a"}]}})")},
		{"content as text", 200, TEXT(R"({"error":false,"code":200,"content":"none"})")},
		{"an error reported", 200, TEXT(R"({"error":true,"code":404,"message":"Not found","content":{"data":[{"keycode":"cfg-a"}]}})")},
		{"not JSON", 200, TEXT("<html>maintenance</html>")},
	};
	// The record compared is the whole unit group data, so the homes nested in the configurators
	// are covered as well.
	ExpectReadWholeAsDecoded(
		Cases, [] { return UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(TEXT("ug-1"))); },
		[](const UQuorvaneConfiguratorHandler& Handler) { return AsJson(Handler.GetRawDataUnitGroup()); });
}
