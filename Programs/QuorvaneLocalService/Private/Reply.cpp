#include "Reply.h"

namespace QuorvaneLocal::Private
{

std::string EnvelopeText(bool bError, int Code, std::string_view Message, nlohmann::ordered_json Content)
{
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
	nlohmann::ordered_json Content = nlohmann::ordered_json::object();
	if (!Detail.empty())
	{
		Content["data"] = Detail;
	}
	return Reply{Code, "application/json", EnvelopeText(true, Code, Message, std::move(Content))};
}

} // namespace QuorvaneLocal::Private
