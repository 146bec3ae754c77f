/*
 * Checks how the local service answers requests under /cdn/: which files it serves, with what
 * content type, and what it refuses. The first group of tests builds a small data folder, starts a
 * service on it and sends hand-written requests over a raw connection. The second group runs on
 * the sample data through an HTTP client, and gathers the file URLs named in JSON replies to
 * request each of those files in turn.
 */
#include "LocalServiceTestSupport.h"

#include <set>

namespace QuorvaneLocalTest
{
namespace
{

class Cdn : public testing::Test
{
protected:
	void SetUp() override
	{
		Data.Write("service.json", R"({"apiKeys": ["cdn-test-key"], "users": []})");
		Data.Write("secret.txt", "outside the cdn folder");
		// The explicit length of 10 keeps the zero byte and the one after it; built from the
		// literal alone, the string would stop after 8 bytes.
		Data.Write("cdn/images/house plan.png", std::string("\x89PNG\r\n\x1a\n\0\x01", 10));
		Data.Write("cdn/docs/brochure.pdf", "%PDF-1.4 sample");
		// The link leads back to the data folder, so cdn/escape/secret.txt names a file that
		// really exists. It must come after the writes that create the cdn folder.
		std::filesystem::create_directory_symlink(Data.Path(), Data.Path() / "cdn" / "escape");
		QuorvaneLocal::ServiceOptions Options;
		Options.DataDir = Data.Path().string();
		Options.Log = Log.Sink();
		Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
		// A fatal failure here keeps the test body from running against a service that did not
		// start.
		ASSERT_TRUE(Service->Start());
	}

	// Puts the target into the request line exactly as written, so "../" and "%2e" are not
	// normalised on the client side.
	RawReply Get(const std::string& Target)
	{
		RawConnection Connection(Service->Port());
		Connection.Send("GET " + Target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
		return Connection.Read(2000);
	}

	// Members are destroyed in reverse order, so the service goes before the log and the folder it
	// was given.
	TempDir Data;
	LogCapture Log;
	std::unique_ptr<QuorvaneLocal::LocalService> Service;
};

TEST_F(Cdn, ServesFilesOfItsFolderWithTheirType)
{
	struct FCase
	{
		const char* Target;
		const char* ContentType;
		std::string Body;
	};
	const FCase Cases[] = {
		{"/cdn/images/house%20plan.png?fullhd", "image/png", std::string("\x89PNG\r\n\x1a\n\0\x01", 10)},
		{"/cdn/docs/brochure.pdf", "application/pdf", "%PDF-1.4 sample"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Target);
		const RawReply Reply = Get(Case.Target);
		EXPECT_EQ(Reply.Status(), 200);
		EXPECT_EQ(Reply.Header("Content-Type"), Case.ContentType);
		EXPECT_EQ(Reply.Body(), Case.Body);
	}
	const auto Requests = Service->Requests();
	ASSERT_EQ(Requests.size(), 2u);
	// The recorded path keeps its percent-encoding, and the query is stored without the question
	// mark.
	EXPECT_EQ(Requests[0].Path, "/cdn/images/house%20plan.png");
	EXPECT_EQ(Requests[0].Query, "fullhd");
}

TEST_F(Cdn, NothingOutsideItsFolderIsReachable)
{
	const char* Targets[] = {
		"/cdn/../secret.txt",
		"/cdn/%2e%2e/secret.txt",
		"/cdn/images/../../secret.txt",
		"/cdn/images%2f..%2f..%2fsecret.txt",
		"/cdn//etc/passwd",
		"/cdn/escape/secret.txt", // a link inside the folder that points out of it
		"/cdn/images/missing.png",
		"/cdn/images",
		"/cdn/",
	};
	for (const char* Target : Targets)
	{
		SCOPED_TRACE(Target);
		const RawReply Reply = Get(Target);
		EXPECT_EQ(Reply.Status(), 404);
		ExpectErrorEnvelope(Reply.Body(), 404);
		// "outside" occurs in the text of secret.txt, so finding it would mean the file leaked
		// into the error reply.
		EXPECT_EQ(Reply.Body().find("outside"), std::string::npos);
	}
}

TEST_F(Cdn, FaultsApplyToFilesToo)
{
	Service->SetFault("/cdn/", QuorvaneLocal::EFault::ServerErrorJson, 502);
	EXPECT_EQ(Get("/cdn/docs/brochure.pdf").Status(), 502);
	// The brochure now matches both faults and follows this one, while the image still gets the
	// 502 set for the whole folder.
	Service->SetFault("/cdn/docs/brochure.pdf", QuorvaneLocal::EFault::CloseConnection);
	EXPECT_TRUE(Get("/cdn/docs/brochure.pdf").bClosed);
	EXPECT_EQ(Get("/cdn/images/house%20plan.png").Status(), 502);
}

using SampleCdn = SampleDataFixture;

// Walks the JSON recursively and stores what follows CdnRoot in each matching string, so the root
// plus "docs/a.pdf" yields "docs/a.pdf". The set drops repeats, and object keys are not examined.
void CollectCdnUrls(const nlohmann::json& Value, const std::string& CdnRoot, std::set<std::string>& Out)
{
	if (Value.is_string() && Value.get_ref<const std::string&>().starts_with(CdnRoot))
	{
		Out.insert(Value.get<std::string>().substr(CdnRoot.size()));
	}
	if (Value.is_structured())
	{
		for (const nlohmann::json& Child : Value)
		{
			CollectCdnUrls(Child, CdnRoot, Out);
		}
	}
}

TEST_F(SampleCdn, ServesImagesInEverySizeAndTheBrochure)
{
	// One file serves every size word: a real CDN would scale, the sample images are already small.
	std::string Original;
	for (const char* Size : {"", "extrasmall", "small", "medium", "large", "extralarge", "fullhd"})
	{
		SCOPED_TRACE(Size);
		const httplib::Result Reply = Client->Get(std::string("/cdn/images/tilos-living-360.jpg?") + Size);
		ASSERT_TRUE(Reply);
		EXPECT_EQ(Reply->status, 200);
		EXPECT_EQ(Reply->get_header_value("Content-Type"), "image/jpeg");
		EXPECT_TRUE(Reply->body.starts_with("\xff\xd8\xff")) << "not a JPEG";
		// The first pass stores its body, and later passes compare against it.
		Original = Original.empty() ? Reply->body : Original;
		EXPECT_EQ(Reply->body, Original);
	}
	const httplib::Result Png = Client->Get("/cdn/images/product-floor-oak.png?small");
	ASSERT_TRUE(Png);
	EXPECT_EQ(Png->get_header_value("Content-Type"), "image/png");
	EXPECT_TRUE(Png->body.starts_with("\x89PNG\r\n\x1a\n"));

	const httplib::Result Pdf = Client->Get("/cdn/files/brochure-los-tilos.pdf");
	ASSERT_TRUE(Pdf);
	EXPECT_EQ(Pdf->get_header_value("Content-Type"), "application/pdf");
	EXPECT_TRUE(Pdf->body.starts_with("%PDF-1."));
	EXPECT_NE(Pdf->body.find("/Count 3"), std::string::npos);
	EXPECT_TRUE(Pdf->body.ends_with("%%EOF\n"));
}

TEST_F(SampleCdn, EveryFileTheSampleDataNamesIsServedAndSmall)
{
	const std::string Root = Service->CdnRoot();
	const nlohmann::json Tree = {{"configuratorKeycodes", {"cfg-tilos-a-interiors", "cfg-tilos-a-penthouse"}}};
	std::set<std::string> Files;
	for (const char* Key : {SampleApiKey, SecondApiKey})
	{
		for (const char* Route : {"/project", "/unit/", "/company/", "/configurator/u"})
		{
			// Only the configurator route is sent the keycodes; the others get an empty object.
			CollectCdnUrls(Call(Route, std::string(Route) == "/configurator/u" ? Tree : nlohmann::json::object(), Key), Root, Files);
		}
	}
	const httplib::Result Login = Post("/user/login", R"({"email":"developer@example.com","password":"developer-password"})");
	ASSERT_TRUE(Login);
	CollectCdnUrls(JsonOf(Login->body), Root, Files);
	// Without a minimum count, an empty set would let the loop below pass without checking
	// anything.
	EXPECT_GE(Files.size(), 35u);
	for (const std::string& File : Files)
	{
		SCOPED_TRACE(File);
		const httplib::Result Reply = Client->Get("/cdn/" + File);
		ASSERT_TRUE(Reply);
		EXPECT_EQ(Reply->status, 200);
		// The limit is strict: 30 * 1024 is 30720, so the largest body accepted is 30719 bytes.
		EXPECT_LT(Reply->body.size(), 30u * 1024);
	}
}

} // namespace
} // namespace QuorvaneLocalTest
