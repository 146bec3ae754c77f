/*
 * Runs the guest, login and token-check routes of a local service and follows a session token from
 * its issue to its revocation. Tokens come from a route or straight from the service and are
 * handed back to the token check, which has to return the data of the session they belong to.
 * Refusals are checked by HTTP status and error envelope together.
 */
#include "LocalServiceTestSupport.h"

namespace QuorvaneLocalTest
{
namespace
{

using SessionRoutes = LocalServiceFixture;

// Gives null JSON when no reply arrived. The result is a copy, so it outlives the parsed body it
// is taken from.
nlohmann::json LoginData(const httplib::Result& Reply)
{
	return Reply ? JsonOf(Reply->body)["content"]["data"] : nlohmann::json();
}

TEST_F(SessionRoutes, GuestTokenIsFreshAndAcceptedByTheTokenCheck)
{
	const httplib::Result First = Post("/guest", "{}");
	const httplib::Result Second = Post("/guest", "{}");
	ASSERT_TRUE(First && Second);
	const nlohmann::json Envelope = JsonOf(First->body);
	EXPECT_EQ(Envelope["error"], false);
	EXPECT_EQ(Envelope["code"], 200);
	EXPECT_EQ(Envelope["message"], "Ok");

	const std::string Token = LoginData(First)["token"];
	EXPECT_EQ(Token.size(), 64u);
	EXPECT_NE(Token, LoginData(Second)["token"].get<std::string>());
	EXPECT_TRUE(Service->IsSessionTokenValid(Token));

	const httplib::Result Check = Post("/user/token", nlohmann::json{{"token", Token}}.dump());
	ASSERT_TRUE(Check);
	EXPECT_EQ(Check->status, 200);
	EXPECT_EQ(LoginData(Check)["token"], Token);
	EXPECT_EQ(LoginData(Check)["user"], nlohmann::json::object()); // a guest has no profile
}

TEST_F(SessionRoutes, LoginOpensASessionWithTheUsersProfile)
{
	// Addresses are case-insensitive, as mail addresses are in practice.
	const httplib::Result Login = Post("/user/login", nlohmann::json{{"email", "Visitor@Example.COM"}, {"password", VisitorPassword}}.dump());
	ASSERT_TRUE(Login);
	ASSERT_EQ(Login->status, 200) << Login->body;
	const std::string Token = LoginData(Login)["token"];
	EXPECT_EQ(LoginData(Login)["user"]["displayname"], "Vera Lindqvist");
	EXPECT_EQ(LoginData(Login)["user"]["thumbnail"]["keycode"], "img-usr-5b81c0");
	EXPECT_EQ(LoginData(Login)["user"]["token"], Token) << "the profile holds the session's token";

	const httplib::Result Check = Post("/user/token", nlohmann::json{{"token", Token}}.dump());
	ASSERT_TRUE(Check);
	// The comparison includes the profile's own token field, so the check has to return exactly
	// what the login returned.
	EXPECT_EQ(LoginData(Check)["user"], LoginData(Login)["user"]);
}

TEST_F(SessionRoutes, BadCredentialsAndBodiesAreRefusedWithAnEnvelope)
{
	struct FCase
	{
		const char* Route;
		std::string Body;
		int Status;
	};
	// The first two rows are used again by index after the loop, so they have to stay a wrong
	// password and an unknown address. Well-formed values that are not accepted give 401, an empty
	// password included. Missing, mistyped or unparsable input gives 400, and so does an empty
	// token.
	const FCase Cases[] = {
		{"/user/login", R"({"email":"visitor@example.com","password":"wrong"})", 401},
		{"/user/login", R"({"email":"nobody@example.com","password":"visitor-password"})", 401},
		{"/user/login", R"({"email":"visitor@example.com","password":""})", 401},
		{"/user/login", R"({"email":"visitor@example.com"})", 400},
		{"/user/login", R"({"email":"visitor@example.com","password":42})", 400},
		{"/user/token", R"({"token":"0000"})", 401},
		{"/user/token", R"({})", 400},
		{"/user/token", R"({"token":""})", 400},
		{"/guest", R"({"unclosed":)", 400},
		{"/guest", R"(["not","an","object"])", 400},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Route) + " " + Case.Body);
		const httplib::Result Reply = Post(Case.Route, Case.Body);
		ASSERT_TRUE(Reply);
		EXPECT_EQ(Reply->status, Case.Status);
		ExpectErrorEnvelope(Reply->body, Case.Status);
		EXPECT_FALSE(JsonOf(Reply->body)["content"].value("data", nlohmann::json()).is_object()); // no session data
	}
	// An unknown address and a wrong password must read the same, so addresses cannot be probed.
	EXPECT_EQ(EnvelopeOf(Post("/user/login", Cases[0].Body))["message"], EnvelopeOf(Post("/user/login", Cases[1].Body))["message"]);
}

TEST_F(SessionRoutes, RevokedAndForeignTokensNoLongerOpenTheDataRoutes)
{
	const std::string Issued = Service->IssueSessionToken(VisitorEmail);
	ASSERT_FALSE(Issued.empty());
	EXPECT_TRUE(Service->IssueSessionToken("nobody@example.com").empty());
	// Shows that the token works before the revocation, which ties the 401 below to that step.
	const httplib::Result Before = Post("/user/token", nlohmann::json{{"token", Issued}}.dump());
	ASSERT_TRUE(Before);
	EXPECT_EQ(LoginData(Before)["user"]["public_id"], "usr-5b81c0");

	Service->RevokeSessionTokens();
	// The API key sent along is a valid one, which leaves the token as the reason for the refusal.
	const httplib::Result After = Post("/project", "{}", {{"Apikey", SampleApiKey}, {"Authorization", "Bearer " + Issued}});
	ASSERT_TRUE(After);
	EXPECT_EQ(After->status, 401);
}

} // namespace
} // namespace QuorvaneLocalTest
