#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QuorvaneLocal
{

/** One request as it reached the service: headers in arrival order, values and body exactly as sent. */
struct RecordedRequest
{
	std::string Method;
	std::string Path;   // as sent, without the query
	std::string Query;  // what followed '?', empty when there was none
	std::vector<std::pair<std::string, std::string>> Headers;
	std::string Body;   // after transfer decoding

	/** Value of the first header of that name (names compared ignoring ASCII case). */
	std::optional<std::string> Header(const std::string& Name) const;
};

/** The service's client connections, as LocalService::Connections reports them. */
struct ConnectionCounts
{
	int Accepted = 0;
	int Open = 0;
	int PeakOpen = 0;
};

/** Ways a route can misbehave on purpose, so clients can be tested against them. */
enum class EFault
{
	None,
	ErrorEnvelope,    // HTTP 200 with "error": true; Param is the code (500 when 0)
	HtmlBody,         // HTTP 200 with an HTML page instead of JSON
	ServerErrorJson,  // HTTP 500 (or Param) with a JSON body that has no envelope
	TruncatedBody,    // the real reply, cut short of its Content-Length, then the connection closes
	NoReply,          // the request is read and never answered until the client leaves or the service stops
	CloseConnection,  // the connection closes without a byte of reply
	SlowReply,        // the real reply after Param milliseconds
	TruncatedChunked, // the real reply sent chunked, the connection closed halfway through its only chunk
};

struct ServiceOptions
{
	std::string DataDir;       // empty: the sample data folder of the source tree
	int Port = 0;              // 0: any free port
	bool bHttps = false;
	std::string CertFile;      // PEM certificate chain, for HTTPS
	std::string KeyFile;       // PEM private key, for HTTPS
	std::string Host = "127.0.0.1";
	bool bLogRequests = false; // one line per request: method, path, status; never headers or bodies
	std::function<void(const std::string&)> Log; // empty: standard error
};

} // namespace QuorvaneLocal
