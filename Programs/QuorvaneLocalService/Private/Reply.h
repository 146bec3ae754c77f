#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace QuorvaneLocal::Private
{

/** What goes back on the wire for one request. */
struct Reply
{
	int Status = 200;
	std::string ContentType = "application/json";
	std::string Body;
};

/** {"error": false, "code": 200, "message": "Ok", "content": Content} */
Reply OkReply(nlohmann::ordered_json Content);

/** An error envelope sent with the HTTP status equal to its code. Detail, when given, goes under content.data,
 *  where clients append it to the message. */
Reply ErrorReply(int Code, std::string_view Message, std::string_view Detail = {});

/** The standard reason phrase of an HTTP status, "Unknown" for those the service never sends. */
const char* ReasonPhrase(int Status);

std::string EnvelopeText(bool bError, int Code, std::string_view Message, nlohmann::ordered_json Content);

} // namespace QuorvaneLocal::Private
