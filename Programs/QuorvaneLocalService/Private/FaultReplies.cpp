#include "FaultReplies.h"

#include <cstdio>

namespace QuorvaneLocal::Private
{

namespace
{
constexpr const char* MaintenancePage =
	"<!DOCTYPE html>\n<html><head><title>Service Temporarily Unavailable</title></head>\n"
	"<body><h1>Service Temporarily Unavailable</h1><p>The server is down for maintenance.</p></body></html>\n";
} // namespace

Reply CannedFaultReply(EFault Fault, int Param)
{
	switch (Fault)
	{
	case EFault::ErrorEnvelope:
	{
		// Services report their own failures inside a successful HTTP exchange.
		const int Code = Param != 0 ? Param : 500;
		nlohmann::ordered_json Content;
		Content["data"] = "The service could not process the request";
		return Reply{200, "application/json", EnvelopeText(true, Code, "Internal service error", std::move(Content))};
	}
	case EFault::HtmlBody:
		// What a proxy or maintenance page in front of the service sends.
		return Reply{200, "text/html; charset=utf-8", MaintenancePage};
	case EFault::ServerErrorJson:
	{
		// A framework's own error document, without the service's envelope.
		const int Status = (Param >= 500 && Param <= 599) ? Param : 500;
		nlohmann::ordered_json Problem;
		Problem["status"] = Status;
		Problem["title"] = ReasonPhrase(Status);
		Problem["detail"] = "Unhandled exception in the request pipeline";
		return Reply{Status, "application/json", Problem.dump()};
	}
	default:
		return ErrorReply(500, "Internal server error", "No canned reply for this fault");
	}
}

std::string TruncatedReplyBytes(const Reply& Whole)
{
	return "HTTP/1.1 " + std::to_string(Whole.Status) + " " + ReasonPhrase(Whole.Status)
		+ "\r\nContent-Type: " + Whole.ContentType
		+ "\r\nContent-Length: " + std::to_string(Whole.Body.size())
		+ "\r\nConnection: close\r\n\r\n"
		+ Whole.Body.substr(0, Whole.Body.size() / 2);
}

std::string TruncatedChunkedReplyBytes(const Reply& Whole)
{
	// No length up front: only the missing end of the chunk and the final empty chunk tell the client it was cut short.
	char ChunkSize[32];
	std::snprintf(ChunkSize, sizeof(ChunkSize), "%zx", Whole.Body.size());
	return "HTTP/1.1 " + std::to_string(Whole.Status) + " " + ReasonPhrase(Whole.Status)
		+ "\r\nContent-Type: " + Whole.ContentType
		+ "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
		+ ChunkSize + "\r\n"
		+ Whole.Body.substr(0, Whole.Body.size() / 2);
}

} // namespace QuorvaneLocal::Private
