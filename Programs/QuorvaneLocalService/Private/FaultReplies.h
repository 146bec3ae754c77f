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

} // namespace QuorvaneLocal::Private
