/*
 * Checks which credentials the routes of the local service demand and how it answers requests it
 * cannot route or parse. The first test runs a table of API key and bearer combinations through
 * the HTTP client. The second writes raw bytes to a socket, because a client library would not
 * send the malformed ones. In both, an error must show the same code in the HTTP status and in the
 * JSON envelope.
 */
#include "LocalServiceTestSupport.h"

namespace QuorvaneLocalTest
{
namespace
{

using Credentials = LocalServiceFixture;

enum class EBearer
{
	None,
	Guest,     // a token the guest route just issued
	Developer, // a developer account's session
	Unknown,   // well-formed, never issued
	WrongScheme,
};

struct FCredentialCase
{
	const char* Route;
	const char* ApiKey; // null: no Apikey header
	EBearer Bearer;
	const char* Body;
	int Status;         // 0: credentials accepted (whatever the route then answers)
};

TEST_F(Credentials, EachRouteDemandsTheCredentialsItsClientSends)
{
	// Table rows keep c_str() pointers into this string, so it has to outlive the loop below.
	const std::string VisitorLogin = std::string(R"({"email":")") + VisitorEmail + R"(","password":")" + VisitorPassword + R"("})";
	// A missing or empty key gives 401 and a wrong one 403. A missing, unknown or wrongly
	// introduced token gives 401.
	const FCredentialCase Cases[] = {
		{"/guest", nullptr, EBearer::None, "{}", 401},
		{"/guest", "", EBearer::None, "{}", 401},
		{"/guest", "local-dev-api-key-9", EBearer::None, "{}", 403},
		{"/guest", SampleApiKey, EBearer::None, "{}", 200},
		{"/user/token", nullptr, EBearer::None, R"({"token":"x"})", 401},
		{"/user/login", "not-a-key", EBearer::None, VisitorLogin.c_str(), 403},
		{"/user/login", SampleApiKey, EBearer::None, VisitorLogin.c_str(), 200},
		{"/user/login", nullptr, EBearer::None, VisitorLogin.c_str(), 200}, // the editor's developer login sends no key
		{"/object-features", nullptr, EBearer::Guest, "{}", 401},
		{"/object-features", SampleApiKey, EBearer::None, "{}", 0},
		{"/project", SampleApiKey, EBearer::None, "{}", 401},
		{"/project", SampleApiKey, EBearer::Unknown, "{}", 401},
		{"/project", SampleApiKey, EBearer::WrongScheme, "{}", 401},
		{"/project", nullptr, EBearer::Guest, "{}", 401},
		{"/project", SampleApiKey, EBearer::Guest, "{}", 0},
		{"/unit/", "wrong", EBearer::Guest, "{}", 403},
		{"/configurator/save", SampleApiKey, EBearer::Unknown, "{}", 401},
		{"/", nullptr, EBearer::None, "{}", 401},
		{"/", nullptr, EBearer::Developer, "{}", 200}, // user projects: the session alone
		{"/", "wrong", EBearer::Guest, "{}", 403},
	};
	const std::string Guest = GuestToken();
	// Taken straight from the service object, so no developer login request is needed.
	const std::string Developer = Service->IssueSessionToken(DeveloperEmail);
	for (const FCredentialCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Route) + " key=" + (Case.ApiKey ? Case.ApiKey : "(none)") + " bearer=" + std::to_string(static_cast<int>(Case.Bearer)));
		std::map<std::string, std::string> Headers;
		// An empty key still sends the header; only null leaves it out. The first two rows cover
		// both forms.
		if (Case.ApiKey != nullptr)
		{
			Headers["Apikey"] = Case.ApiKey;
		}
		switch (Case.Bearer)
		{
		case EBearer::None: break;
		case EBearer::Guest: Headers["Authorization"] = "Bearer " + Guest; break;
		case EBearer::Developer: Headers["Authorization"] = "Bearer " + Developer; break;
		// As long as an issued token, so it is refused for being unknown and not for its length.
		case EBearer::Unknown: Headers["Authorization"] = "Bearer " + std::string(64, 'a'); break;
		// The token itself is good; only the scheme word differs.
		case EBearer::WrongScheme: Headers["Authorization"] = "Token " + Guest; break;
		}
		const httplib::Result Reply = Post(Case.Route, Case.Body, Headers);
		ASSERT_TRUE(Reply) << httplib::to_string(Reply.error());
		// These routes may still reject "{}" as a body, so the check rules out just the two
		// credential errors.
		if (Case.Status == 0)
		{
			EXPECT_NE(Reply->status, 401);
			EXPECT_NE(Reply->status, 403);
			continue;
		}
		EXPECT_EQ(Reply->status, Case.Status);
		if (Case.Status != 200)
		{
			ExpectErrorEnvelope(Reply->body, Case.Status);
		}
	}
}

TEST_F(Credentials, UnknownRoutesMethodsAndUnreadableRequestsGetAnErrorEnvelope)
{
	struct FCase
	{
		std::string Request;
		int Status;
	};
	// Starts with the space after the path and ends with the two body bytes that Content-Length
	// announces. The key is valid, so a 404 or 405 is not hidden behind a credential error.
	const std::string Tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\nApikey: " + std::string(SampleApiKey) + "\r\nContent-Length: 2\r\n\r\n{}";
	const FCase Cases[] = {
		{"POST /integrations/nowhere" + Tail, 404},
		{"POST /integrations/guest/" + Tail, 404}, // routes match exactly as the client writes them
		{"POST /integrationsguest" + Tail, 404},
		{"POST /integrations/a%0Ab" + Tail, 404},
		{"POST /somewhere-else" + Tail, 404},
		{"GET /integrations/guest" + Tail, 405},
		{"NONSENSE\r\n\r\n", 400},
		{"POST /integrations/guest HTTP/7.2\r\nHost: a\r\n\r\n", 400},
	};
	for (const FCase& Case : Cases)
	{
		// The trace shows the request line alone, up to the first carriage return.
		SCOPED_TRACE(Case.Request.substr(0, Case.Request.find('\r')));
		// Each case has its own connection, so a hang-up after a malformed request cannot spoil
		// the next one.
		RawConnection Connection(Service->Port());
		ASSERT_TRUE(Connection.Send(Case.Request));
		const RawReply Reply = Connection.Read(2000);
		EXPECT_EQ(Reply.Status(), Case.Status);
		ExpectErrorEnvelope(Reply.Body(), Case.Status);
	}
}

} // namespace
} // namespace QuorvaneLocalTest
