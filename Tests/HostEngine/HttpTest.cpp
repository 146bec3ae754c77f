#include "Http.h"
#include "HttpTestServer.h"
#include "HttpTestSupport.h"
#include "Logging/HostEngineLog.h"
#include "RawHttpServer.h"
#include "ScriptedHttpTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
	/** Header lines of a raw request, in order, without the request line. */
	std::vector<std::string> HeaderLines(const std::string& RawRequest)
	{
		std::vector<std::string> Lines;
		std::istringstream Stream(RawRequest.substr(0, RawRequest.find("\r\n\r\n")));
		std::string Line;
		std::getline(Stream, Line);
		while (std::getline(Stream, Line))
		{
			if (!Line.empty() && Line.back() == '\r')
			{
				Line.pop_back();
			}
			Lines.push_back(Line);
		}
		return Lines;
	}

	std::string StringOf(const TArray<uint8>& Bytes)
	{
		return std::string(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<size_t>(Bytes.Num()));
	}

	/** An httplib server answering /echo with the request's body and verb, /status/N with N, /port with the client's port. */
	void AddEchoRoutes(httplib::Server& Server)
	{
		const auto Echo = [](const httplib::Request& Req, httplib::Response& Res)
		{
			Res.set_header("X-Method", Req.method);
			Res.set_content(Req.body, "application/octet-stream");
		};
		Server.Get("/echo", Echo);
		Server.Post("/echo", Echo);
		Server.Put("/echo", Echo);
		Server.Patch("/echo", Echo);
		Server.Delete("/echo", Echo);
		Server.Get(R"(/status/(\d+))", [](const httplib::Request& Req, httplib::Response& Res)
		{
			Res.status = std::stoi(Req.matches[1].str());
			if (Res.status == 301)
			{
				Res.set_header("Location", "/elsewhere");
			}
			Res.set_content("code " + Req.matches[1].str(), "text/plain");
		});
		Server.Get("/port", [](const httplib::Request& Req, httplib::Response& Res) { Res.set_content(std::to_string(Req.remote_port), "text/plain"); });
		Server.Get("/large", [](const httplib::Request&, httplib::Response& Res) { Res.set_content(std::string(256 * 1024, 'x'), "text/plain"); });
	}

	struct FListener : TSharedFromThis<FListener>
	{
		int32 Calls = 0;
		void OnComplete(FHttpRequestPtr, FHttpResponsePtr, bool) { ++Calls; }
	};
}

using HttpRequest = FHttpModuleTest;
using HttpScriptedTransport = FHttpModuleTest;

TEST_F(HttpRequest, HeadersGoOutInCallOrderWithEmptyValuesAndInPlaceReplacement)
{
	FRawHttpServer Server(FRawHttpServer::EMode::Reply);
	ASSERT_TRUE(Server.IsListening());

	const FHttpRequestRef Request = MakeRequest(TEXT("POST"), Server.GetURL("/order"));
	Request->SetHeader(TEXT("Zeta"), TEXT("1"));
	Request->SetHeader(TEXT("X-Empty"), TEXT(""));
	Request->SetHeader(TEXT("Alpha"), TEXT("2"));
	Request->SetHeader(TEXT("zeta"), TEXT("3"));
	Request->AppendToHeader(TEXT("Alpha"), TEXT("4"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json"));
	Request->SetContentAsString(TEXT("{}"));

	const TArray<FString> ExpectedAll = {TEXT("Zeta: 3"), TEXT("X-Empty: "), TEXT("Alpha: 2, 4"), TEXT("Content-Type: application/json")};
	EXPECT_EQ(Request->GetAllHeaders(), ExpectedAll);

	const FHttpOutcome Outcome = RunRequest(Request);
	ASSERT_TRUE(Outcome.bConnectedSuccessfully);
	ASSERT_EQ(Server.GetRequests().size(), 1u);
	std::vector<std::string> Sent;
	for (const std::string& Line : HeaderLines(Server.GetRequests()[0]))
	{
		if (!Line.starts_with("Host:") && !Line.starts_with("Content-Length:"))
		{
			Sent.push_back(Line);
		}
	}
	// Nothing of libcurl's own defaults (Accept, Expect, a form Content-Type) is added.
	const std::vector<std::string> Expected = {"Zeta: 3", "X-Empty:", "Alpha: 2, 4", "Content-Type: application/json", "User-Agent: HostEngine"};
	EXPECT_EQ(Sent, Expected);
}

TEST_F(HttpRequest, BodyGoesOutAndComesBackExactly)
{
	FHttpTestServer Server;
	AddEchoRoutes(Server.Routes());
	ASSERT_TRUE(Server.Start());

	std::string AllBytes;
	for (int32 Value = 0; Value < 256; ++Value)
	{
		AllBytes += static_cast<char>(Value);
	}
	std::string Large(1024 * 1024, '\0');
	std::mt19937 Random(7);
	for (char& C : Large)
	{
		C = static_cast<char>(Random());
	}

	struct FCase { const char* Verb; std::string Body; };
	const FCase Cases[] = {
		{"POST", AllBytes}, {"PUT", Large}, {"PATCH", "{\"a\":1}"}, {"DELETE", ""}, {"POST", ""}, {"GET", ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Verb) + " of " + std::to_string(Case.Body.size()) + " bytes");
		const FHttpRequestRef Request = MakeRequest(Case.Verb, Server.GetURL("/echo"));
		Request->SetContent(ToBytes(Case.Body));
		const FHttpOutcome Outcome = RunRequest(Request);
		ASSERT_TRUE(Outcome.bConnectedSuccessfully);
		ASSERT_TRUE(Outcome.Response);
		EXPECT_EQ(Outcome.Response->GetResponseCode(), 200);
		EXPECT_EQ(Outcome.Response->GetHeader(TEXT("x-method")), FString(Case.Verb));
		EXPECT_EQ(Outcome.Response->GetContentLength(), Case.Body.size());
		EXPECT_TRUE(StringOf(Outcome.Response->GetContent()) == Case.Body);
		EXPECT_EQ(Outcome.Response->GetContentType(), TEXT("application/octet-stream"));
	}
}

TEST_F(HttpRequest, CompletionIsDeliveredByTickNeverInsideProcessRequest)
{
	FHttpTestServer Server;
	AddEchoRoutes(Server.Routes());
	ASSERT_TRUE(Server.Start());
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	Scripted->EnqueueResponse(FScriptedHttpResponse::Make(200, TEXT("scripted")));

	struct FCase { const char* Name; FString URL; bool bScripted; bool bExpectStarted; };
	const FCase Cases[] = {
		{"loopback server", Server.GetURL("/echo"), false, true},
		{"unsupported scheme", TEXT("file:///etc/hostname"), false, false},
		{"transport that answers at once", TEXT("http://scripted.invalid/"), true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FHttpModule::Get().SetTransportForTesting(Case.bScripted ? Scripted.ToSharedPtr() : nullptr);
		const FHttpRequestRef Request = MakeRequest(TEXT("GET"), Case.URL);
		const TSharedRef<FHttpOutcome> Outcome = WatchCompletion(Request);

		EXPECT_EQ(Request->ProcessRequest(), Case.bExpectStarted);
		EXPECT_EQ(Outcome->Calls, 0);
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Processing);
		// The worker has long finished by now; only a tick may deliver.
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		EXPECT_EQ(Outcome->Calls, 0);

		EXPECT_TRUE(TickUntil([&Outcome] { return Outcome->Calls > 0; }));
		EXPECT_EQ(Outcome->Calls, 1);
		EXPECT_EQ(Outcome->CalledOn, std::this_thread::get_id());
		EXPECT_TRUE(EHttpRequestStatus::IsFinished(Request->GetStatus()));
	}
}

TEST_F(HttpRequest, ErrorStatusesAreResponsesNotConnectionFailures)
{
	FHttpTestServer Server;
	AddEchoRoutes(Server.Routes());
	ASSERT_TRUE(Server.Start());

	for (const int32 Code : {404, 500, 503, 301})
	{
		SCOPED_TRACE(Code);
		const FHttpRequestRef Request = MakeRequest(TEXT("GET"), Server.GetURL(("/status/" + std::to_string(Code)).c_str()));
		const FHttpOutcome Outcome = RunRequest(Request);
		EXPECT_TRUE(Outcome.bConnectedSuccessfully);
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);
		EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::None);
		ASSERT_TRUE(Outcome.Response);
		EXPECT_EQ(Outcome.Response, Request->GetResponse());
		EXPECT_EQ(Outcome.Response->GetResponseCode(), Code);
		EXPECT_EQ(Outcome.Response->GetContentAsString(), FString::Printf("code %d", Code));
		EXPECT_EQ(Outcome.Response->GetContentType(), TEXT("text/plain"));
		EXPECT_FALSE(EHttpResponseCodes::IsOk(Outcome.Response->GetResponseCode()));
	}
	// Redirects are reported, not followed.
	const FHttpOutcome Moved = RunRequest(MakeRequest(TEXT("GET"), Server.GetURL("/status/301")));
	ASSERT_TRUE(Moved.Response);
	EXPECT_EQ(Moved.Response->GetHeader(TEXT("Location")), TEXT("/elsewhere"));
}

TEST_F(HttpRequest, FailuresWithoutAResponseAreReportedAsSuch)
{
	FRawHttpServer Silent(FRawHttpServer::EMode::NeverAnswer);
	FRawHttpServer Closing(FRawHttpServer::EMode::CloseBeforeStatus);
	ASSERT_TRUE(Silent.IsListening() && Closing.IsListening());
	const FString ClosedPort = FString::Printf("http://127.0.0.1:%d/", FindClosedLoopbackPort());

	struct FCase { const char* Name; FString URL; bool bExpectStarted; EHttpFailureReason Reason; };
	const FCase Cases[] = {
		{"closed port", ClosedPort, true, EHttpFailureReason::ConnectionError},
		{"server never answers", Silent.GetURL(), true, EHttpFailureReason::TimedOut},
		{"server closes before the status line", Closing.GetURL(), true, EHttpFailureReason::ConnectionError},
		{"file URL", TEXT("file:///etc/hostname"), false, EHttpFailureReason::ConnectionError},
		{"ftp URL", TEXT("ftp://127.0.0.1/file"), false, EHttpFailureReason::ConnectionError},
		{"no scheme", TEXT("127.0.0.1/path"), false, EHttpFailureReason::ConnectionError},
		{"no host", TEXT("http://"), false, EHttpFailureReason::ConnectionError},
		{"space in URL", TEXT("http://127.0.0.1/a b"), false, EHttpFailureReason::ConnectionError},
		{"empty URL", TEXT(""), false, EHttpFailureReason::ConnectionError},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FHttpRequestRef Request = MakeRequest(TEXT("GET"), Case.URL);
		Request->SetTimeout(0.5f);
		const TSharedRef<FHttpOutcome> Outcome = WatchCompletion(Request);
		EXPECT_EQ(Request->ProcessRequest(), Case.bExpectStarted);
		ASSERT_TRUE(TickUntil([&Outcome] { return Outcome->Calls > 0; }));
		EXPECT_EQ(Outcome->Calls, 1);
		EXPECT_FALSE(Outcome->bConnectedSuccessfully);
		EXPECT_FALSE(Outcome->Response);
		EXPECT_FALSE(Request->GetResponse());
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
		EXPECT_EQ(Request->GetFailureReason(), Case.Reason) << LexToString(Request->GetFailureReason());
		EXPECT_LT(Request->GetElapsedTime(), 5.0f);
	}
}

TEST_F(HttpRequest, ABodyCutShortAfterTheStatusLineIsAFailureWithoutAResponse)
{
	struct FCase { const char* Name; FRawHttpServer::EMode Mode; };
	const FCase Cases[] = {
		{"shorter than its Content-Length", FRawHttpServer::EMode::TruncatedBody},
		{"chunked, closed inside a chunk", FRawHttpServer::EMode::TruncatedChunkedBody},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FRawHttpServer Server(Case.Mode);
		ASSERT_TRUE(Server.IsListening());
		const FHttpRequestRef Request = MakeRequest(TEXT("GET"), Server.GetURL());
		const FHttpOutcome Outcome = RunRequest(Request);
		EXPECT_FALSE(Outcome.bConnectedSuccessfully);
		EXPECT_FALSE(Outcome.Response);
		EXPECT_FALSE(Request->GetResponse());
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
		EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::ConnectionError) << LexToString(Request->GetFailureReason());
	}
}

TEST_F(HttpRequest, ConnectionIsKeptAliveBetweenRequests)
{
	FHttpTestServer Server;
	AddEchoRoutes(Server.Routes());
	ASSERT_TRUE(Server.Start());
	const FHttpOutcome First = RunRequest(MakeRequest(TEXT("GET"), Server.GetURL("/port")));
	const FHttpOutcome Second = RunRequest(MakeRequest(TEXT("GET"), Server.GetURL("/port")));
	ASSERT_TRUE(First.Response && Second.Response);
	EXPECT_EQ(First.Response->GetContentAsString(), Second.Response->GetContentAsString()) << "same client port, so the same connection";
}

TEST_F(HttpRequest, ARequestWhosePooledConnectionTheServerDroppedIsSentOnceMoreOnANewOne)
{
	FRawHttpServer Server(FRawHttpServer::EMode::ResetTheSecondRequest);
	ASSERT_TRUE(Server.IsListening());
	ASSERT_TRUE(RunRequest(MakeRequest(TEXT("GET"), Server.GetURL("/first"))).Response);

	// Large enough that the reset meets it while its body is still being written.
	const FHttpRequestRef Second = MakeRequest(TEXT("POST"), Server.GetURL("/second"));
	TArray<uint8> Body;
	Body.Init('b', 16 * 1024 * 1024);
	Second->SetContent(MoveTemp(Body));
	const FHttpOutcome Outcome = RunRequest(Second);
	ASSERT_TRUE(Outcome.Response) << LexToString(Second->GetFailureReason());
	EXPECT_EQ(Outcome.Response->GetContentAsString(), TEXT("ok"));
	const std::vector<std::string> Requests = Server.GetRequests();
	ASSERT_EQ(Requests.size(), 3u) << "the first, the second's head on the dropped connection, the second again";
	EXPECT_EQ(Requests[1].rfind("POST /second ", 0), 0u);
	EXPECT_EQ(Requests[2].rfind("POST /second ", 0), 0u);

	// A request that fails on a connection of its own is not sent twice.
	FRawHttpServer Closing(FRawHttpServer::EMode::CloseBeforeStatus);
	EXPECT_FALSE(RunRequest(MakeRequest(TEXT("POST"), Closing.GetURL("/once"))).Response);
	EXPECT_EQ(Closing.GetRequests().size(), 1u);
}

TEST_F(HttpRequest, AConnectionIdleForLongerThanServersKeepThemIsNotReused)
{
	FHttpTestServer Server;
	AddEchoRoutes(Server.Routes());
	ASSERT_TRUE(Server.Start());
	const FHttpOutcome First = RunRequest(MakeRequest(TEXT("GET"), Server.GetURL("/port")));
	// Servers commonly close a keep-alive connection after 5 idle seconds, possibly just as it would be reused.
	std::this_thread::sleep_for(std::chrono::milliseconds(4500));
	const FHttpOutcome Second = RunRequest(MakeRequest(TEXT("GET"), Server.GetURL("/port")));
	ASSERT_TRUE(First.Response && Second.Response);
	EXPECT_NE(First.Response->GetContentAsString(), Second.Response->GetContentAsString()) << "another client port, so a new connection";
}

TEST_F(HttpRequest, CancelEndsTheRequestAsCancelledOnTheNextTick)
{
	FRawHttpServer Silent(FRawHttpServer::EMode::NeverAnswer);
	ASSERT_TRUE(Silent.IsListening());
	const FHttpRequestRef Request = MakeRequest(TEXT("GET"), Silent.GetURL());
	const TSharedRef<FHttpOutcome> Outcome = WatchCompletion(Request);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(TickUntil([&Silent] { return !Silent.GetRequests().empty(); }));

	Request->CancelRequest();
	EXPECT_EQ(Outcome->Calls, 0);
	FHttpModule::Get().GetHttpManager().Tick(0.0f);
	EXPECT_EQ(Outcome->Calls, 1);
	EXPECT_FALSE(Outcome->bConnectedSuccessfully);
	EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::Cancelled);
	EXPECT_FALSE(FHttpModule::Get().GetHttpManager().IsValidRequest(&Request.Get()));
}

TEST_F(HttpRequest, BadVerbsAndHeadersAreReportedNotSent)
{
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	Scripted->SetDefaultResponse(FScriptedHttpResponse::Make(200, TEXT("")));
	FHttpModule::Get().SetTransportForTesting(Scripted.ToSharedPtr());

	struct FCase { const char* Name; const char* Verb; FString HeaderName; FString HeaderValue; };
	const FCase Cases[] = {
		{"CR LF in value", "GET", TEXT("X-Value"), TEXT("a\r\nInjected: 1")},
		{"LF in value", "GET", TEXT("X-Value"), TEXT("a\nb")},
		{"space in name", "GET", TEXT("Bad Name"), TEXT("v")},
		{"colon in name", "GET", TEXT("Bad:Name"), TEXT("v")},
		{"empty name", "GET", TEXT(""), TEXT("v")},
		{"space in verb", "GE T", TEXT("X-Fine"), TEXT("v")},
		{"CR LF in verb", "GET\r\nX: 1", TEXT("X-Fine"), TEXT("v")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FHttpRequestRef Request = MakeRequest(Case.Verb, TEXT("http://127.0.0.1/"));
		Request->SetHeader(Case.HeaderName, Case.HeaderValue);
		const TSharedRef<FHttpOutcome> Outcome = WatchCompletion(Request);
		EXPECT_FALSE(Request->ProcessRequest());
		ASSERT_TRUE(TickUntil([&Outcome] { return Outcome->Calls > 0; }));
		EXPECT_FALSE(Outcome->bConnectedSuccessfully);
		EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::Other);
	}
	EXPECT_EQ(Scripted->NumRecordedRequests(), 0);
}

TEST_F(HttpRequest, SecretsNeverReachTheLog)
{
	const ELogVerbosity::Type Saved = LogHttp.GetVerbosity();
	LogHttp.SetVerbosity(ELogVerbosity::VeryVerbose);
	FLogCapture Capture;

	const FHttpRequestRef Failing = MakeRequest(TEXT("GET"), FString::Printf("http://user:SECRET0@127.0.0.1:%d/path?apikey=SECRET1", FindClosedLoopbackPort()));
	Failing->SetHeader(TEXT("Authorization"), TEXT("Bearer SECRET2"));
	Failing->SetHeader(TEXT("Apikey"), TEXT("SECRET3"));
	RunRequest(Failing);
	const FHttpRequestRef Refused = MakeRequest(TEXT("GET"), TEXT("http://127.0.0.1/"));
	Refused->SetHeader(TEXT("Apikey"), TEXT("SECRET4\r\n"));
	RunRequest(Refused);

	LogHttp.SetVerbosity(Saved);
	EXPECT_GE(Capture.Num(ELogVerbosity::Warning), 2) << "the failures are logged";
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("127.0.0.1")));
	for (const FString& Line : Capture.GetFormattedLines())
	{
		EXPECT_FALSE(Line.Contains(TEXT("SECRET"), ESearchCase::CaseSensitive)) << *Line;
	}
}

TEST_F(HttpRequest, ProgressReportsTheWholeBodyBeforeCompletion)
{
	FHttpTestServer Server;
	AddEchoRoutes(Server.Routes());
	ASSERT_TRUE(Server.Start());
	const FHttpRequestRef Request = MakeRequest(TEXT("GET"), Server.GetURL("/large"));
	uint64 LastReceived = 0;
	uint64 ReceivedAtCompletion = 0;
	Request->OnRequestProgress64().BindLambda([&LastReceived](FHttpRequestPtr, uint64, uint64 BytesReceived)
	{
		EXPECT_GE(BytesReceived, LastReceived);
		LastReceived = BytesReceived;
	});
	bool bDone = false;
	Request->OnProcessRequestComplete().BindLambda([&](FHttpRequestPtr, FHttpResponsePtr, bool)
	{
		ReceivedAtCompletion = LastReceived;
		bDone = true;
	});
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(TickUntil([&bDone] { return bDone; }));
	EXPECT_EQ(ReceivedAtCompletion, 256u * 1024u);
}

TEST_F(HttpRequest, FlushWaitsForRequestsOrCancelsThemOnShutdown)
{
	FHttpTestServer Server;
	AddEchoRoutes(Server.Routes());
	ASSERT_TRUE(Server.Start());
	FRawHttpServer Silent(FRawHttpServer::EMode::NeverAnswer);
	ASSERT_TRUE(Silent.IsListening());
	FHttpManager& Manager = FHttpModule::Get().GetHttpManager();

	const FHttpRequestRef Answered = MakeRequest(TEXT("GET"), Server.GetURL("/echo"));
	const TSharedRef<FHttpOutcome> AnsweredOutcome = WatchCompletion(Answered);
	ASSERT_TRUE(Answered->ProcessRequest());
	Manager.Flush(EHttpFlushReason::Default);
	EXPECT_EQ(AnsweredOutcome->Calls, 1);
	EXPECT_TRUE(AnsweredOutcome->bConnectedSuccessfully);

	const FHttpRequestRef Hanging = MakeRequest(TEXT("GET"), Silent.GetURL());
	const TSharedRef<FHttpOutcome> HangingOutcome = WatchCompletion(Hanging);
	ASSERT_TRUE(Hanging->ProcessRequest());
	Manager.Flush(EHttpFlushReason::Shutdown);
	EXPECT_EQ(HangingOutcome->Calls, 1);
	EXPECT_EQ(Hanging->GetFailureReason(), EHttpFailureReason::Cancelled);
	EXPECT_EQ(Manager.GetNumRequestsInProgress(), 0);
}

TEST_F(HttpRequest, ListenerGoneBeforeCompletionIsNotCalled)
{
	FHttpTestServer Server;
	AddEchoRoutes(Server.Routes());
	ASSERT_TRUE(Server.Start());
	const FHttpRequestRef Request = MakeRequest(TEXT("GET"), Server.GetURL("/echo"));
	TSharedPtr<FListener> Listener = MakeShared<FListener>().ToSharedPtr();
	Request->OnProcessRequestComplete().BindSP(Listener.ToSharedRef(), &FListener::OnComplete);
	const TWeakPtr<FListener> Weak = Listener;
	ASSERT_TRUE(Request->ProcessRequest());
	Listener.Reset();
	ASSERT_TRUE(TickUntil([&Request] { return EHttpRequestStatus::IsFinished(Request->GetStatus()); }));
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);
}

TEST_F(HttpScriptedTransport, RecordsRequestsAsTheyWouldBeSent)
{
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	Scripted->EnqueueResponse(FScriptedHttpResponse::Make(201, TEXT("{\"id\":7}")));
	FHttpModule::Get().SetTransportForTesting(Scripted.ToSharedPtr());

	const FHttpRequestRef Request = MakeRequest(TEXT("put"), TEXT("https://service.invalid/items?page=2"));
	Request->SetHeader(TEXT("B"), TEXT("1"));
	Request->SetHeader(TEXT("A"), TEXT(""));
	Request->SetContentAsString(TEXT("body"));
	Request->SetTimeout(2.5f);
	const FHttpOutcome Outcome = RunRequest(Request);

	ASSERT_EQ(Scripted->NumRecordedRequests(), 1);
	const FRecordedHttpRequest Recorded = Scripted->GetRecordedRequests()[0];
	EXPECT_EQ(Recorded.Verb, TEXT("PUT"));
	EXPECT_EQ(Recorded.URL, TEXT("https://service.invalid/items?page=2"));
	ASSERT_EQ(Recorded.Headers.Num(), 2);
	EXPECT_EQ(Recorded.Headers[0].Key, TEXT("B"));
	EXPECT_EQ(Recorded.Headers[1].Key, TEXT("A"));
	EXPECT_TRUE(Recorded.HasHeader(TEXT("a")));
	EXPECT_EQ(Recorded.GetContentAsString(), TEXT("body"));
	EXPECT_DOUBLE_EQ(Recorded.TimeoutSeconds, 2.5);

	ASSERT_TRUE(Outcome.Response);
	EXPECT_EQ(Outcome.Response->GetResponseCode(), 201);
	EXPECT_EQ(Outcome.Response->GetContentType(), TEXT("application/json"));
	EXPECT_EQ(Outcome.Response->GetURLParameter(TEXT("page")), TEXT("2"));
}

TEST_F(HttpScriptedTransport, HeldRepliesArriveInTheOrderReleased)
{
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	FHttpModule::Get().SetTransportForTesting(Scripted.ToSharedPtr());
	Scripted->SetHoldReplies(true);
	std::vector<std::string> Arrivals;
	for (const char* Name : {"a", "b", "c"})
	{
		const FString URL = FString(TEXT("http://service.invalid/")) + Name;
		Scripted->EnqueueResponseForURL(URL, FScriptedHttpResponse::Make(200, FString(Name)));
		// Not kept by the test: the manager keeps requests in progress alive.
		const FHttpRequestRef Request = MakeRequest(TEXT("GET"), URL);
		Request->OnProcessRequestComplete().BindLambda([&Arrivals](FHttpRequestPtr Req, FHttpResponsePtr Response, bool bOk)
		{
			ASSERT_TRUE(Req && Response && bOk);
			EXPECT_TRUE(Req->GetURL().EndsWith(Response->GetContentAsString()));
			Arrivals.push_back(Response->GetContentAsString().ToStdString());
		});
		ASSERT_TRUE(Request->ProcessRequest());
	}

	const TArray<uint64> Held = Scripted->GetHeldRequestIds();
	ASSERT_EQ(Held.Num(), 3);
	FHttpModule::Get().GetHttpManager().Tick(0.0f);
	EXPECT_TRUE(Arrivals.empty());
	for (const int32 Index : {2, 0, 1})
	{
		EXPECT_TRUE(Scripted->Release(Held[Index]));
		FHttpModule::Get().GetHttpManager().Tick(0.0f);
	}
	EXPECT_EQ(Arrivals, (std::vector<std::string>{"c", "a", "b"}));
	EXPECT_FALSE(Scripted->Release(Held[0]));
}

TEST_F(HttpScriptedTransport, RepliesAreChosenByURLThenInOrderThenDefault)
{
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	FHttpModule::Get().SetTransportForTesting(Scripted.ToSharedPtr());
	Scripted->EnqueueResponseForURL(TEXT("http://s.invalid/a?x=1"), FScriptedHttpResponse::Make(200, TEXT("exact")));
	Scripted->EnqueueResponseForURL(TEXT("http://s.invalid/a"), FScriptedHttpResponse::Make(200, TEXT("path")));
	Scripted->EnqueueResponse(FScriptedHttpResponse::Make(200, TEXT("first")));
	Scripted->EnqueueResponse(FScriptedHttpResponse::Failure(EHttpFailureReason::TimedOut));

	struct FCase { const char* URL; const char* Body; EHttpFailureReason Reason; };
	const FCase Cases[] = {
		{"http://s.invalid/a?x=2", "path", EHttpFailureReason::None},
		{"http://s.invalid/a?x=1", "exact", EHttpFailureReason::None},
		{"http://s.invalid/a", "first", EHttpFailureReason::None},
		{"http://s.invalid/b", "", EHttpFailureReason::TimedOut},
		{"http://s.invalid/c", "", EHttpFailureReason::ConnectionError},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.URL);
		const FHttpRequestRef Request = MakeRequest(TEXT("GET"), Case.URL);
		const FHttpOutcome Outcome = RunRequest(Request);
		EXPECT_EQ(Request->GetFailureReason(), Case.Reason);
		EXPECT_EQ(Outcome.bConnectedSuccessfully, Case.Reason == EHttpFailureReason::None);
		EXPECT_EQ(Outcome.Response ? Outcome.Response->GetContentAsString() : FString(), FString(Case.Body));
	}

	Scripted->SetDefaultResponse(FScriptedHttpResponse::Make(204, TEXT("")));
	const FHttpOutcome Defaulted = RunRequest(MakeRequest(TEXT("GET"), TEXT("http://s.invalid/d")));
	ASSERT_TRUE(Defaulted.Response);
	EXPECT_EQ(Defaulted.Response->GetResponseCode(), 204);
}

TEST_F(HttpScriptedTransport, RequestStartedByACompletionCompletesOnALaterTick)
{
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	Scripted->SetDefaultResponse(FScriptedHttpResponse::Make(200, TEXT("")));
	FHttpModule::Get().SetTransportForTesting(Scripted.ToSharedPtr());

	const FHttpRequestRef First = MakeRequest(TEXT("GET"), TEXT("http://s.invalid/first"));
	const FHttpRequestRef Second = MakeRequest(TEXT("GET"), TEXT("http://s.invalid/second"));
	const TSharedRef<FHttpOutcome> SecondOutcome = WatchCompletion(Second);
	First->OnProcessRequestComplete().BindLambda([Second](FHttpRequestPtr, FHttpResponsePtr, bool) { Second->ProcessRequest(); });
	ASSERT_TRUE(First->ProcessRequest());

	FHttpModule::Get().GetHttpManager().Tick(0.0f);
	EXPECT_EQ(First->GetStatus(), EHttpRequestStatus::Succeeded);
	EXPECT_EQ(SecondOutcome->Calls, 0);
	FHttpModule::Get().GetHttpManager().Tick(0.0f);
	EXPECT_EQ(SecondOutcome->Calls, 1);
}

TEST_F(HttpScriptedTransport, TheManagerTellsOfEachRequestAddedAndOfItsEndAfterItsOwnCompletion)
{
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	Scripted->EnqueueResponseForURL(TEXT("http://s.invalid/first"), FScriptedHttpResponse::Make(500, TEXT("")));
	Scripted->EnqueueResponseForURL(TEXT("http://s.invalid/second"), FScriptedHttpResponse::Failure());
	FHttpModule::Get().SetTransportForTesting(Scripted.ToSharedPtr());
	FHttpManager& Manager = FHttpModule::Get().GetHttpManager();
	TArray<FString> Events;
	Manager.SetRequestAddedDelegate(FHttpManagerRequestAddedDelegate::CreateLambda([&Events](const FHttpRequestRef& Request) { Events.Add(TEXT("added ") + Request->GetURL()); }));
	Manager.SetRequestCompletedDelegate(FHttpManagerRequestCompletedDelegate::CreateLambda([&Events](const FHttpRequestRef& Request) {
		const FHttpResponsePtr Response = Request->GetResponse();
		Events.Add(FString::Printf(TEXT("ended %s %d %s"), *Request->GetURL(), Response ? Response->GetResponseCode() : 0, LexToString(Request->GetFailureReason())));
	}));

	const FHttpRequestRef First = MakeRequest(TEXT("GET"), TEXT("http://s.invalid/first"));
	const FHttpRequestRef Second = MakeRequest(TEXT("GET"), TEXT("http://s.invalid/second"));
	First->OnProcessRequestComplete().BindLambda([Second, &Events](FHttpRequestPtr, FHttpResponsePtr, bool) {
		Events.Add(TEXT("first's own completion"));
		Second->ProcessRequest();
	});
	const bool bStarted = First->ProcessRequest();
	const bool bEnded = TickUntil([&Second] { return EHttpRequestStatus::IsFinished(Second->GetStatus()); });
	Manager.SetRequestAddedDelegate(FHttpManagerRequestAddedDelegate());
	Manager.SetRequestCompletedDelegate(FHttpManagerRequestCompletedDelegate());
	ASSERT_TRUE(bStarted && bEnded);

	EXPECT_EQ(Events, TArray<FString>({
		TEXT("added http://s.invalid/first"),
		TEXT("first's own completion"),
		TEXT("added http://s.invalid/second"),
		TEXT("ended http://s.invalid/first 500 None"),
		TEXT("ended http://s.invalid/second 0 ConnectionError"),
	}));
}

TEST_F(HttpScriptedTransport, CancellingAHeldRequestDropsItsReply)
{
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	FHttpModule::Get().SetTransportForTesting(Scripted.ToSharedPtr());
	Scripted->SetHoldReplies(true);
	Scripted->EnqueueResponse(FScriptedHttpResponse::Make(200, TEXT("late")));

	const FHttpRequestRef Request = MakeRequest(TEXT("GET"), TEXT("http://s.invalid/"));
	const TSharedRef<FHttpOutcome> Outcome = WatchCompletion(Request);
	ASSERT_TRUE(Request->ProcessRequest());
	EXPECT_FALSE(Request->ProcessRequest()) << "already in progress";
	const uint64 Id = Scripted->GetHeldRequestIds()[0];
	Request->CancelRequest();
	EXPECT_FALSE(Scripted->Release(Id));
	EXPECT_EQ(Scripted->GetCancelledRequestIds(), TArray<uint64>{Id});
	FHttpModule::Get().GetHttpManager().Tick(0.0f);
	FHttpModule::Get().GetHttpManager().Tick(0.0f);
	EXPECT_EQ(Outcome->Calls, 1);
	EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::Cancelled);
}

#if __has_include("EngineTestTypes.h")
#include "EngineTestTypes.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtrTemplates.h"

TEST_F(HttpRequest, ListenerObjectCollectedBeforeCompletionIsNotCalled)
{
	const TSharedRef<FScriptedHttpTransport> Scripted = MakeShared<FScriptedHttpTransport>();
	Scripted->SetDefaultResponse(FScriptedHttpResponse::Make(200, TEXT("ok")));
	FHttpModule::Get().SetTransportForTesting(Scripted.ToSharedPtr());

	UTimerTestTarget* Listener = NewObject<UTimerTestTarget>();
	const TWeakObjectPtr<UTimerTestTarget> Weak(Listener);
	int32 Calls = 0;
	const FHttpRequestRef Request = MakeRequest(TEXT("GET"), TEXT("http://s.invalid/"));
	Request->OnProcessRequestComplete().BindWeakLambda(Listener, [&Calls](FHttpRequestPtr, FHttpResponsePtr, bool) { ++Calls; });
	ASSERT_TRUE(Request->ProcessRequest());
	Listener = nullptr;
	CollectGarbage();
	ASSERT_FALSE(Weak.IsValid()) << "nothing referenced the listener";

	FHttpModule::Get().GetHttpManager().Tick(0.0f);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);
	EXPECT_EQ(Calls, 0);
}
#endif
