#include "LocalServiceTestSupport.h"

namespace QuorvaneLocalTest
{
namespace
{

using Recording = LocalServiceFixture;
using FHeaders = std::vector<std::pair<std::string, std::string>>;

TEST_F(Recording, HeadersKeepArrivalOrderAndExactValues)
{
	// The client's own order, which is not alphabetical; the values are kept even where they are secrets.
	const FHeaders First = {
		{"Host", "127.0.0.1"},
		{"Content-Type", "application/json"},
		{"Apikey", SampleApiKey},
		{"Authorization", "Bearer abc DEF"},
		{"Accept-Language", "en-US"},
		{"Version", "1.0.0"},
		{"Referer", "ue://quorvane"},
		{"x-lower-case", "Mixed Case  inner  spaces"},
		{"Content-Length", "2"},
	};
	std::string Bytes = "POST /integrations/guest HTTP/1.1\r\n";
	for (const auto& [Name, Value] : First)
	{
		Bytes += Name + ":   " + Value + " \r\n"; // blanks around a value are not part of it
	}
	Bytes += "\r\n{}";
	// A second request in the same write, with a chunked body, must come out as its own record.
	Bytes += "POST /integrations/user/token?probe=1 HTTP/1.1\r\nReferer: ue://quorvane\r\nApikey: " + std::string(SampleApiKey)
		+ "\r\nTransfer-Encoding: chunked\r\nHost: 127.0.0.1\r\n\r\n5\r\n{\"tok\r\n8\r\nen\":\"x\"}\r\n0\r\n\r\n";

	RawConnection Connection(Service->Port());
	ASSERT_TRUE(Connection.Send(Bytes));
	EXPECT_EQ(Connection.Read(2000).Status(), 200);
	EXPECT_EQ(Connection.Read(2000).Status(), 401);

	const std::vector<QuorvaneLocal::RecordedRequest> Requests = Service->Requests();
	ASSERT_EQ(Requests.size(), 2u);
	EXPECT_EQ(Requests[0].Method, "POST");
	EXPECT_EQ(Requests[0].Path, "/integrations/guest");
	EXPECT_EQ(Requests[0].Query, "");
	EXPECT_EQ(Requests[0].Headers, First);
	EXPECT_EQ(Requests[0].Body, "{}");
	EXPECT_EQ(Requests[0].Header("AUTHORIZATION"), "Bearer abc DEF");

	const FHeaders Second = {
		{"Referer", "ue://quorvane"}, {"Apikey", SampleApiKey}, {"Transfer-Encoding", "chunked"}, {"Host", "127.0.0.1"}};
	EXPECT_EQ(Requests[1].Path, "/integrations/user/token");
	EXPECT_EQ(Requests[1].Query, "probe=1");
	EXPECT_EQ(Requests[1].Headers, Second);
	EXPECT_EQ(Requests[1].Body, R"({"token":"x"})");
	EXPECT_FALSE(Requests[1].Header("Authorization").has_value());

	Service->ClearRequests();
	EXPECT_TRUE(Service->Requests().empty());
}

TEST_F(Recording, RequestsWithoutABodyAreAnsweredAtOnce)
{
	// A POST without Content-Length has an empty body; waiting for more would stall the client.
	RawConnection Connection(Service->Port());
	ASSERT_TRUE(Connection.Send("POST /integrations/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nApikey: " + std::string(SampleApiKey) + "\r\n\r\n"));
	const RawReply Reply = Connection.Read(2000);
	EXPECT_EQ(Reply.Status(), 200);
	ASSERT_EQ(Service->Requests().size(), 1u);
	EXPECT_EQ(Service->Requests()[0].Body, "");
}

} // namespace
} // namespace QuorvaneLocalTest
