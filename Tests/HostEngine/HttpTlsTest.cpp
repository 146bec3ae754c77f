/*
 * Sends one HTTPS GET per table row to a local TLS server and expects a response only when the CA
 * bundle vouches for the certificate and the certificate covers the host in the URL. The bundle
 * path goes to the shared HTTP module before the request is made. Builds without HTTP_TEST_CA_FILE
 * get a skipped test of the same name.
 */
#include "HttpModule.h"
#include "HttpTestServer.h"
#include "HttpTestSupport.h"

#include <gtest/gtest.h>

using HttpTls = FHttpModuleTest;

#if defined(HTTP_TEST_CA_FILE)

TEST_F(HttpTls, OnlyACertificateTheBundleTrustsForTheRightHostIsAccepted)
{
	struct FCase
	{
		const char* Name;
		const char* CertFile;
		const char* KeyFile;
		const char* ServerHost;
		const char* URLHost;
		const char* CaBundle;
		bool bExpectResponse;
	};
	const FCase Cases[] = {
		{"test CA, by address", HTTP_TEST_CERT_FILE, HTTP_TEST_KEY_FILE, "127.0.0.1", "127.0.0.1", HTTP_TEST_CA_FILE, true},
		{"test CA, by name", HTTP_TEST_CERT_FILE, HTTP_TEST_KEY_FILE, "127.0.0.1", "localhost", HTTP_TEST_CA_FILE, true},
		{"test CA, system bundle", HTTP_TEST_CERT_FILE, HTTP_TEST_KEY_FILE, "127.0.0.1", "127.0.0.1", "", false},
		{"test CA, address not in the certificate", HTTP_TEST_CERT_FILE, HTTP_TEST_KEY_FILE, "127.0.0.2", "127.0.0.2", HTTP_TEST_CA_FILE, false},
		{"test CA, bundle file missing", HTTP_TEST_CERT_FILE, HTTP_TEST_KEY_FILE, "127.0.0.1", "127.0.0.1", "/nonexistent/ca.pem", false},
		{"self-signed, test CA bundle", HTTP_UNTRUSTED_CERT_FILE, HTTP_UNTRUSTED_KEY_FILE, "127.0.0.1", "127.0.0.1", HTTP_TEST_CA_FILE, false},
		{"self-signed, system bundle", HTTP_UNTRUSTED_CERT_FILE, HTTP_UNTRUSTED_KEY_FILE, "127.0.0.1", "127.0.0.1", "", false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Each row gets its own server, because certificate, key and address are constructor
		// arguments; it is destroyed at the end of the iteration.
		FHttpTestServer Server(Case.CertFile, Case.KeyFile, Case.ServerHost);
		Server.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& Res) { Res.set_content("hello over TLS", "text/plain"); });
		ASSERT_TRUE(Server.Start());
		// The module outlives the loop, so every row sets its path again instead of inheriting the
		// previous one.
		FHttpModule::Get().SetCaBundlePath(Case.CaBundle);

		const FHttpRequestRef Request = MakeRequest(TEXT("GET"), FString::Printf("https://%s:%d/hello", Case.URLHost, Server.GetPort()));
		const FHttpOutcome Outcome = RunRequest(Request);
		EXPECT_EQ(Outcome.bConnectedSuccessfully, Case.bExpectResponse);
		if (Case.bExpectResponse)
		{
			// Stops here on a null response, which the next two lines would dereference.
			ASSERT_TRUE(Outcome.Response);
			EXPECT_EQ(Outcome.Response->GetResponseCode(), 200);
			EXPECT_EQ(Outcome.Response->GetContentAsString(), TEXT("hello over TLS"));
		}
		else
		{
			EXPECT_FALSE(Outcome.Response);
			// A refused certificate has to look like a failed connection, with no response object
			// at all.
			EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::ConnectionError);
		}
	}
}

#else

TEST_F(HttpTls, OnlyACertificateTheBundleTrustsForTheRightHostIsAccepted)
{
	GTEST_SKIP() << "no test certificates: the local service's build step that makes them is not part of this build";
}

#endif
