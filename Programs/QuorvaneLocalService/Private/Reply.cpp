/*
 * Builds the JSON replies of the service. OkReply and ErrorReply both pass their content through
 * EnvelopeText, so success and failure share one shape, and an error's code is both the HTTP
 * status and the envelope's code.
 */
#include "Reply.h"

namespace QuorvaneLocal::Private
{

const char* ReasonPhrase(int Status)
{
	// A status newly passed to ErrorReply needs its own case here, or its phrase becomes
	// "Unknown".
	switch (Status)
	{
	case 200: return "OK";
	case 400: return "Bad Request";
	case 401: return "Unauthorized";
	case 403: return "Forbidden";
	case 404: return "Not Found";
	case 405: return "Method Not Allowed";
	case 413: return "Payload Too Large";
	case 414: return "URI Too Long";
	case 416: return "Range Not Satisfiable";
	case 500: return "Internal Server Error";
	case 501: return "Not Implemented";
	case 502: return "Bad Gateway";
	case 503: return "Service Unavailable";
	case 504: return "Gateway Timeout";
	default: return "Unknown";
	}
}

std::string EnvelopeText(bool bError, int Code, std::string_view Message, nlohmann::ordered_json Content)
{
	// ordered_json keeps insertion order, so these assignments fix the order of the fields in the
	// text.
	nlohmann::ordered_json Envelope;
	Envelope["error"] = bError;
	Envelope["code"] = Code;
	Envelope["message"] = Message;
	Envelope["content"] = std::move(Content);
	// Replacement keeps odd bytes from ever turning a reply into an exception.
	return Envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Reply OkReply(nlohmann::ordered_json Content)
{
	return Reply{200, "application/json", EnvelopeText(false, 200, "Ok", std::move(Content))};
}

Reply ErrorReply(int Code, std::string_view Message, std::string_view Detail)
{
	// Starts as an object so that an error without detail carries {} as content, not null.
	nlohmann::ordered_json Content = nlohmann::ordered_json::object();
	if (!Detail.empty())
	{
		Content["data"] = Detail;
	}
	return Reply{Code, "application/json", EnvelopeText(true, Code, Message, std::move(Content))};
}

} // namespace QuorvaneLocal::Private
