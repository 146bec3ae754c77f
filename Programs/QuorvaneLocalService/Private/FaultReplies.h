#pragma once

#include "QuorvaneLocal/ServiceTypes.h"
#include "Reply.h"

#include <string>

namespace QuorvaneLocal::Private
{

/** The reply of a fault that still answers over HTTP: ErrorEnvelope, HtmlBody or ServerErrorJson. */
Reply CannedFaultReply(EFault Fault, int Param);

/** Status line, headers announcing the whole body, and only the first half of it. */
std::string TruncatedReplyBytes(const Reply& Whole);

/** Status line, chunked headers, and one chunk announcing the whole body of which only the first half follows. */
std::string TruncatedChunkedReplyBytes(const Reply& Whole);

} // namespace QuorvaneLocal::Private
