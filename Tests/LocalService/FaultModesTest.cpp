/*
 * Puts faults on routes of the local service and checks what a client then sees. Raw sockets are
 * used where the exact bytes or a hang-up matter, and the HTTP client where a status or an
 * envelope is enough. A fault belongs to one route or to the "*" wildcard and stays until it is
 * replaced or cleared. The fixture starts a new service for each test, so faults and recorded
 * requests do not carry over.
 */
#include "LocalServiceTestSupport.h"

#include <functional>

namespace QuorvaneLocalTest
{
namespace
{

using QuorvaneLocal::EFault;
using FaultModes = LocalServiceFixture;

// A complete request with a valid key, which gets a 200 when no fault is set. Any other outcome in
// these tests therefore comes from the fault.
std::string GuestRequest()
{
	return RawPost("/guest", {{"Content-Type", "application/json"}, {"Apikey", SampleApiKey}}, "{}");
}

struct FFaultCase
{
	EFault Fault;
	// For the error replies this is the code to send, with 0 giving 500. For SlowReply it is the
	// delay in milliseconds.
	int Param;
	// An upper limit: Read returns sooner when the reply is complete or the connection closes.
	int WaitMs; // how long the client listens
	std::function<void(const RawReply&)> Check;
};

TEST_F(FaultModes, EachFaultShowsOnTheWireAsDescribed)
{
	const FFaultCase Cases[] = {
		{EFault::ErrorEnvelope, 418, 2000, [](const RawReply& Reply) {
			 // The HTTP status stays 200; the failure shows only inside the envelope.
			 EXPECT_EQ(Reply.Status(), 200);
			 const nlohmann::json Envelope = JsonOf(Reply.Body());
			 EXPECT_EQ(Envelope["error"], true);
			 EXPECT_EQ(Envelope["code"], 418);
			 EXPECT_TRUE(Envelope["message"].is_string());
			 EXPECT_TRUE(Envelope["content"].is_object());
		 }},
		{EFault::ErrorEnvelope, 0, 2000, [](const RawReply& Reply) { EXPECT_EQ(JsonOf(Reply.Body())["code"], 500); }},
		{EFault::HtmlBody, 0, 2000, [](const RawReply& Reply) {
			 EXPECT_EQ(Reply.Status(), 200);
			 // rfind with position 0 is a prefix test, so a charset may follow the media type.
			 EXPECT_EQ(Reply.Header("Content-Type").rfind("text/html", 0), 0u);
			 // JsonOf turns text that does not parse into null.
			 EXPECT_TRUE(JsonOf(Reply.Body()).is_null());
		 }},
		{EFault::ServerErrorJson, 0, 2000, [](const RawReply& Reply) {
			 EXPECT_EQ(Reply.Status(), 500);
			 const nlohmann::json Body = JsonOf(Reply.Body());
			 EXPECT_TRUE(Body.is_object());
			 // Valid JSON but not an envelope, which sets this fault apart from ErrorEnvelope.
			 EXPECT_FALSE(Body.contains("error"));
		 }},
		{EFault::ServerErrorJson, 503, 2000, [](const RawReply& Reply) { EXPECT_EQ(Reply.Status(), 503); }},
		{EFault::TruncatedBody, 0, 2000, [](const RawReply& Reply) {
			 EXPECT_EQ(Reply.Status(), 200);
			 // The announced length is never reached, so Read keeps waiting until the hang-up sets
			 // bClosed.
			 EXPECT_TRUE(Reply.bClosed);
			 EXPECT_GT(Reply.Body().size(), 0u);
			 EXPECT_LT(static_cast<long>(Reply.Body().size()), Reply.ContentLength());
		 }},
		{EFault::TruncatedChunked, 0, 2000, [](const RawReply& Reply) {
			 EXPECT_EQ(Reply.Status(), 200);
			 EXPECT_TRUE(Reply.bClosed);
			 EXPECT_EQ(Reply.Header("Transfer-Encoding"), "chunked");
			 EXPECT_EQ(Reply.ContentLength(), -1);
			 // One chunk-size line announcing more than follows it, and no final empty chunk.
			 const std::string Body = Reply.Body();
			 const size_t LineEnd = Body.find("\r\n");
			 ASSERT_NE(LineEnd, std::string::npos);
			 const unsigned long Announced = std::stoul(Body.substr(0, LineEnd), nullptr, 16);
			 EXPECT_GT(Announced, 0u);
			 // Subtracts the size line and its two-byte line end. If the body were "1a", a line
			 // end and 10 bytes, LineEnd would be 2, Announced 26, and 14 - 2 - 2 = 10 bytes would
			 // follow, fewer than 26.
			 EXPECT_LT(Body.size() - LineEnd - 2, Announced);
		 }},
		{EFault::CloseConnection, 0, 2000, [](const RawReply& Reply) {
			 EXPECT_TRUE(Reply.bClosed);
			 EXPECT_EQ(Reply.Bytes, "");
		 }},
		{EFault::NoReply, 0, 300, [](const RawReply& Reply) {
			 // The open connection is what tells NoReply from CloseConnection, as both deliver no
			 // bytes.
			 EXPECT_FALSE(Reply.bClosed);
			 EXPECT_EQ(Reply.Bytes, "");
		 }},
		// Nothing may come before the delay; the whole reply comes after it.
		{EFault::SlowReply, 400, 100, [](const RawReply& Reply) { EXPECT_EQ(Reply.Bytes, ""); }},
	};
	for (const FFaultCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(QuorvaneLocal::FaultName(Case.Fault)) + " " + std::to_string(Case.Param));
		Service->SetFault("/guest", Case.Fault, Case.Param);
		// A new connection for each case, since the previous fault may have closed its own or left
		// it without an answer.
		RawConnection Connection(Service->Port());
		ASSERT_TRUE(Connection.Send(GuestRequest()));
		Case.Check(Connection.Read(Case.WaitMs));
		if (Case.Fault == EFault::SlowReply)
		{
			// Reads on over the same connection. About 300 of the 400 ms are left by now, and Read
			// returns once the reply is whole.
			EXPECT_EQ(Connection.Read(5000).Status(), 200);
		}
	}
}

TEST_F(FaultModes, FaultStaysOnItsRouteUntilCleared)
{
	Service->SetFault("/guest", EFault::ServerErrorJson);
	const std::string Login = nlohmann::json{{"email", VisitorEmail}, {"password", VisitorPassword}}.dump();
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 500);
	EXPECT_EQ(StatusOf(Post("/user/login", Login)), 200);

	Service->SetFault("*", EFault::ErrorEnvelope, 503);
	EXPECT_EQ(EnvelopeOf(Post("/user/login", Login))["code"], 503);
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 500); // the route's own fault wins over the wildcard

	// Removes the route's own fault only, so the wildcard applies to it again and the code becomes
	// 503 instead of 200.
	Service->SetFault("/guest", EFault::None);
	EXPECT_EQ(EnvelopeOf(Post("/guest", "{}"))["code"], 503);

	Service->ClearFaults();
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 200);
	EXPECT_EQ(StatusOf(Post("/user/login", Login)), 200);
}

TEST_F(FaultModes, AFaultCanStartAfterSomeRequestsOfItsRoute)
{
	// The route's third request fails, and every one after it; other routes are not counted.
	Service->SetFault("/guest", EFault::ServerErrorJson, 0, 2);
	const std::string Login = nlohmann::json{{"email", VisitorEmail}, {"password", VisitorPassword}}.dump();
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 200);
	EXPECT_EQ(StatusOf(Post("/user/login", Login)), 200);
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 200);
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 500);
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 500);

	// Setting the fault again counts from there.
	Service->SetFault("/guest", EFault::ServerErrorJson, 0, 1);
	// Four guest requests have been made by now, yet one more succeeds, because the count
	// restarted with the last SetFault.
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 200);
	EXPECT_EQ(StatusOf(Post("/guest", "{}")), 500);
}

TEST_F(FaultModes, FaultedRequestsAreStillRecorded)
{
	Service->SetFault("/guest", EFault::CloseConnection);
	RawConnection Connection(Service->Port());
	ASSERT_TRUE(Connection.Send(GuestRequest()));
	EXPECT_TRUE(Connection.Read(2000).bClosed);
	const auto Requests = Service->Requests();
	ASSERT_EQ(Requests.size(), 1u);
	// The recorded path includes the "/integrations" prefix, which the route given to SetFault
	// leaves out.
	EXPECT_EQ(Requests[0].Path, "/integrations/guest");
}

TEST_F(FaultModes, ServiceRecoversForTheNextConnectionAfterAHangUp)
{
	Service->SetFault("/guest", EFault::TruncatedBody);
	{
		RawConnection Connection(Service->Port());
		ASSERT_TRUE(Connection.Send(GuestRequest()));
		EXPECT_TRUE(Connection.Read(2000).bClosed);
	}
	Service->ClearFaults();
	const httplib::Result Reply = Post("/guest", "{}");
	ASSERT_TRUE(Reply);
	EXPECT_EQ(Reply->status, 200);
}

TEST_F(FaultModes, StopEndsRequestsThatAreNeverAnswered)
{
	Service->SetFault("/guest", EFault::NoReply);
	// Ten minutes, far beyond the five seconds the client listens below, so a reply cannot arrive
	// by itself.
	Service->SetFault("/user/token", EFault::SlowReply, 600000);
	RawConnection Silent(Service->Port());
	RawConnection Slow(Service->Port());
	ASSERT_TRUE(Silent.Send(GuestRequest()));
	ASSERT_TRUE(Slow.Send(RawPost("/user/token", {{"Apikey", SampleApiKey}}, R"({"token":"x"})")));
	// Shows that the request is really left hanging before Stop is called.
	EXPECT_FALSE(Silent.Read(200).bClosed);

	// Both clients stay connected: if stopping waited for them, this would never return.
	Service->Stop();
	const RawReply SilentEnd = Silent.Read(5000);
	const RawReply SlowEnd = Slow.Read(5000);
	EXPECT_TRUE(SilentEnd.bClosed);
	EXPECT_EQ(SilentEnd.Bytes, "");
	EXPECT_TRUE(SlowEnd.bClosed);
	// The delayed reply is dropped, not sent early.
	EXPECT_EQ(SlowEnd.Bytes, "");
}

} // namespace
} // namespace QuorvaneLocalTest
