/*
 * Runs the local service over TLS and connects with clients that verify its certificate. A
 * certificate from the test CA must be accepted under both loopback names, and another one refused
 * before any request gets through. Plain HTTP must be hung up on without blocking later clients,
 * and Start must fail with a reason when the certificate and key files do not form a usable pair.
 */
#include "LocalServiceTestSupport.h"

namespace QuorvaneLocalTest
{
namespace
{

// Uses EXPECT because ASSERT cannot appear in a function that returns a value. The service is
// returned even when it failed to start, so the tests go on after that failure.
std::unique_ptr<QuorvaneLocal::LocalService> StartHttps(const char* Cert, const char* Key, LogCapture& Log)
{
	QuorvaneLocal::ServiceOptions Options;
	Options.bHttps = true;
	Options.CertFile = Cert;
	Options.KeyFile = Key;
	Options.Log = Log.Sink();
	auto Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
	std::string Error;
	EXPECT_TRUE(Service->Start(&Error)) << Error;
	return Service;
}

// Host is both the address to connect to and the name the certificate has to cover.
std::unique_ptr<httplib::SSLClient> VerifyingClient(int Port, const std::string& Host = "127.0.0.1")
{
	auto Client = std::make_unique<httplib::SSLClient>(Host, Port);
	Client->set_ca_cert_path(QUORVANE_TEST_CA_FILE);
	Client->enable_server_certificate_verification(true);
	Client->set_connection_timeout(std::chrono::seconds(2));
	Client->set_read_timeout(std::chrono::seconds(2));
	return Client;
}

TEST(Https, TestCaVouchesForTheServiceOnLoopbackNames)
{
	LogCapture Log;
	const auto Service = StartHttps(QUORVANE_TEST_CERT_FILE, QUORVANE_TEST_KEY_FILE, Log);
	EXPECT_EQ(Service->ApiRoot(), "https://127.0.0.1:" + std::to_string(Service->Port()) + "/integrations");
	for (const char* Host : {"127.0.0.1", "localhost"})
	{
		SCOPED_TRACE(Host);
		const auto Client = VerifyingClient(Service->Port(), Host);
		const httplib::Result Reply = Client->Post("/integrations/guest", {{"Apikey", SampleApiKey}}, "{}", "application/json");
		ASSERT_TRUE(Reply) << httplib::to_string(Reply.error());
		EXPECT_EQ(Reply->status, 200);
		// Looks past the status to see that the body also came through TLS whole.
		EXPECT_EQ(EnvelopeOf(Reply)["content"]["data"]["token"].get<std::string>().size(), 64u);
	}
	ASSERT_EQ(Service->Requests().size(), 2u);
	// Index 1 is the request made through "localhost".
	EXPECT_EQ(Service->Requests()[1].Header("Apikey"), SampleApiKey);
}

TEST(Https, VerifyingClientRefusesTheUntrustedCertificate)
{
	LogCapture Log;
	const auto Service = StartHttps(QUORVANE_UNTRUSTED_CERT_FILE, QUORVANE_UNTRUSTED_KEY_FILE, Log);
	// The client is a temporary that ends with this statement; the reply is a value of its own and
	// stays usable.
	const httplib::Result Reply = VerifyingClient(Service->Port())->Post("/integrations/guest", {{"Apikey", SampleApiKey}}, "{}", "application/json");
	EXPECT_FALSE(Reply);
	EXPECT_EQ(Reply.error(), httplib::Error::SSLServerVerification);
	// The client gives up during the handshake, before it sends the HTTP request, so nothing is
	// recorded.
	EXPECT_TRUE(Service->Requests().empty());
}

TEST(Https, PlainHttpToAnHttpsServiceFailsWithoutHarm)
{
	LogCapture Log;
	const auto Service = StartHttps(QUORVANE_TEST_CERT_FILE, QUORVANE_TEST_KEY_FILE, Log);
	RawConnection Plain(Service->Port());
	ASSERT_TRUE(Plain.Send(RawPost("/guest", {{"Apikey", SampleApiKey}}, "{}")));
	EXPECT_TRUE(Plain.Read(3000).bClosed);
	EXPECT_TRUE(Service->Requests().empty());
	// A proper TLS client is still served after the failed attempt.
	EXPECT_EQ(StatusOf(VerifyingClient(Service->Port())->Post("/integrations/guest", {{"Apikey", SampleApiKey}}, "{}", "application/json")), 200);
}

TEST(Https, StartFailsWithoutAUsableCertificate)
{
	struct FCase
	{
		const char* Cert;
		const char* Key;
	};
	// Covers absent names, absent files, a key that does not match, and a key file given as the
	// certificate.
	const FCase Cases[] = {
		{"", ""},
		{"/nonexistent/server.pem", QUORVANE_TEST_KEY_FILE},
		{QUORVANE_TEST_CERT_FILE, "/nonexistent/server.key"},
		{QUORVANE_TEST_CERT_FILE, QUORVANE_UNTRUSTED_KEY_FILE}, // key of another certificate
		{QUORVANE_TEST_KEY_FILE, QUORVANE_TEST_KEY_FILE},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Cert) + " / " + Case.Key);
		LogCapture Log;
		QuorvaneLocal::ServiceOptions Options;
		Options.bHttps = true;
		Options.CertFile = Case.Cert;
		Options.KeyFile = Case.Key;
		Options.Log = Log.Sink();
		QuorvaneLocal::LocalService Service(Options);
		std::string Error;
		EXPECT_FALSE(Service.Start(&Error));
		EXPECT_FALSE(Error.empty());
		EXPECT_FALSE(Service.IsRunning());
		// Exactly one line is logged for a failed start. This must hold before Lines()[0] is read,
		// and the line must contain the reason that Start also gives its caller.
		ASSERT_EQ(Log.Lines().size(), 1u);
		EXPECT_NE(Log.Lines()[0].find(Error), std::string::npos);
	}
}

} // namespace
} // namespace QuorvaneLocalTest
