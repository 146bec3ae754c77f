/*
 * Follows the local service through start, stop and restart, and through starts that must fail.
 * Broken data folders are written to temporary directories, and a second running service holds a
 * port to force a listen failure. Further tests read the request log for leaked credentials and
 * compare the sample data files with the constants the tests use. Services are built directly,
 * without the fixture, because these tests control their options and lifetime.
 */
#include "LocalServiceTestSupport.h"

#include <fstream>
#include <sstream>

namespace QuorvaneLocalTest
{
namespace
{

// A file that cannot be opened gives an empty string and no error of its own.
std::string SampleDataFile(const std::string& Name)
{
	std::ifstream In(std::filesystem::path(QuorvaneLocal::DefaultDataDir()) / Name);
	std::ostringstream Text;
	Text << In.rdbuf();
	return Text.str();
}

TEST(Lifecycle, RootsNameTheBoundPort)
{
	QuorvaneLocal::LocalService Service({});
	// The port is 0 until Start has bound one, so the roots below can only be compared after
	// starting.
	EXPECT_EQ(Service.Port(), 0);
	ASSERT_TRUE(Service.Start());
	const std::string Origin = "http://127.0.0.1:" + std::to_string(Service.Port());
	EXPECT_GT(Service.Port(), 0);
	EXPECT_EQ(Service.ApiRoot(), Origin + "/integrations");
	EXPECT_EQ(Service.CdnRoot(), Origin + "/cdn/");
	EXPECT_EQ(Service.ApiKeys(), (std::vector<std::string>{SampleApiKey, SecondApiKey}));
	ASSERT_FALSE(Service.Users().empty());
	EXPECT_EQ(Service.Users()[0].Email, VisitorEmail);
	Service.Stop();
	EXPECT_FALSE(Service.IsRunning());
	Service.Stop(); // a second stop is harmless

	ASSERT_TRUE(Service.Start()); // and the service can serve again
	// Port() is read again because a restart need not bind the same port as before.
	httplib::Client Client("127.0.0.1", Service.Port());
	Client.set_read_timeout(std::chrono::seconds(2));
	EXPECT_EQ(StatusOf(Client.Post("/integrations/guest", {{"Apikey", SampleApiKey}}, "{}", "application/json")), 200);
}

TEST(Lifecycle, StartReportsWhyItCannotServe)
{
	// The folders are deleted by their destructors, so they are declared at test level to last
	// until the loop is done.
	TempDir Empty;
	TempDir BadJson;
	BadJson.Write("service.json", "{\"apiKeys\": [");
	TempDir NoKeys;
	NoKeys.Write("service.json", R"({"apiKeys": [], "users": []})");
	TempDir BadUser;
	BadUser.Write("service.json", R"({"apiKeys": ["k"], "users": [{"email": "a@example.com"}]})");
	TempDir BadProject;
	// The project is listed by folder name, and its file below leaves out the key, which must be
	// reported.
	BadProject.Write("service.json", R"({"projects": ["p"], "users": []})");
	BadProject.Write("p/project.json", R"({"project": {"keycode": "p"}, "companies": [], "unitGroups": []})");
	TempDir TwiceUser;
	// The two addresses differ only in case and still count as the same user.
	TwiceUser.Write("service.json", R"({"apiKeys": ["k"], "users": [{"email": "a@example.com", "password": "p"}, {"email": "A@example.com", "password": "q"}]})");

	// Holds a real port for the last row, where a second service tries to listen on it.
	QuorvaneLocal::LocalService Occupier({});
	ASSERT_TRUE(Occupier.Start());

	struct FCase
	{
		std::string DataDir;
		int Port;
		const char* Expected; // part of the reason
	};
	const FCase Cases[] = {
		{Empty.Path().string(), 0, "service.json"},
		{BadJson.Path().string(), 0, "not valid JSON"},
		{NoKeys.Path().string(), 0, "apiKeys"},
		{BadUser.Path().string(), 0, "password"},
		{BadProject.Path().string(), 0, "apiKey"},
		{TwiceUser.Path().string(), 0, "twice"},
		{"", Occupier.Port(), "cannot listen"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.DataDir + " port " + std::to_string(Case.Port));
		LogCapture Log;
		QuorvaneLocal::ServiceOptions Options;
		Options.DataDir = Case.DataDir;
		Options.Port = Case.Port;
		Options.Log = Log.Sink();
		QuorvaneLocal::LocalService Service(Options);
		std::string Error;
		EXPECT_FALSE(Service.Start(&Error));
		// Only a part of the reason is compared, so its wording may change around that part.
		EXPECT_NE(Error.find(Case.Expected), std::string::npos) << Error;
		EXPECT_EQ(Log.Lines().size(), 1u);
		// A failed start must leave the port at 0, as it was before the call.
		EXPECT_EQ(Service.Port(), 0);
	}

	std::string Error;
	EXPECT_FALSE(Occupier.Start(&Error)); // already running
	EXPECT_TRUE(Occupier.IsRunning());
}

TEST(Lifecycle, RequestLogNeverShowsCredentials)
{
	LogCapture Log;
	QuorvaneLocal::ServiceOptions Options;
	Options.bLogRequests = true;
	Options.Log = Log.Sink();
	QuorvaneLocal::LocalService Service(Options);
	ASSERT_TRUE(Service.Start());
	httplib::Client Client("127.0.0.1", Service.Port());
	Client.set_read_timeout(std::chrono::seconds(2));
	const httplib::Headers Key = {{"Apikey", SampleApiKey}};

	const httplib::Result Login = Client.Post("/integrations/user/login", Key,
		nlohmann::json{{"email", VisitorEmail}, {"password", VisitorPassword}}.dump(), "application/json");
	// This token is sent back twice, in a body and in a bearer header, so both ways into the log
	// are tried.
	const std::string Token = EnvelopeOf(Login)["content"]["data"]["token"];
	Client.Post("/integrations/user/token", Key, nlohmann::json{{"token", Token}}.dump(), "application/json");
	Client.Post("/integrations/project", {{"Apikey", SampleApiKey}, {"Authorization", "Bearer " + Token}}, "{}", "application/json");
	// A request that ends in a hang-up is put through the log as well.
	Service.SetFault("/guest", QuorvaneLocal::EFault::CloseConnection);
	Client.Post("/integrations/guest", Key, "{}", "application/json");
	// A path is the one part of a request that reaches the log; control characters must not forge lines.
	RawConnection Raw(Service.Port());
	// Carries an encoded line feed and a raw escape character in the path. The escape must not
	// appear in any logged line.
	Raw.Send("POST /integrations/x%0A\x1b[2Ky HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n");
	Raw.Read(2000);
	// The log is read after stopping, when no further request can add to it.
	Service.Stop();

	const std::vector<std::string> Lines = Log.Lines();
	// Five requests were sent: four by the client and one over the raw socket. Without this lower
	// bound an empty log would pass the loop.
	EXPECT_GE(Lines.size(), 5u);
	for (const std::string& Line : Lines)
	{
		SCOPED_TRACE(Line);
		EXPECT_EQ(Line.find(SampleApiKey), std::string::npos);
		EXPECT_EQ(Line.find(VisitorPassword), std::string::npos);
		EXPECT_EQ(Line.find(Token), std::string::npos);
		EXPECT_EQ(Line.find('\x1b'), std::string::npos);
	}
}

TEST(Lifecycle, SampleDataFolderHoldsTheDocumentedCredentials)
{
	// Reads the files themselves, not a running service, so the test constants and the sample data
	// cannot drift apart. The key comes from the project's file and the user from service.json.
	const nlohmann::json Data = JsonOf(SampleDataFile("service.json"));
	EXPECT_EQ(JsonOf(SampleDataFile("projects/los-tilos/project.json"))["project"]["apiKey"]["apiKey"], SampleApiKey);
	EXPECT_EQ(Data["users"][0]["email"], VisitorEmail);
	EXPECT_EQ(Data["users"][0]["password"], VisitorPassword);
}

} // namespace
} // namespace QuorvaneLocalTest
