// Forward declarations and pointer aliases of the HTTP module.
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

// Declarations are enough for the pointer aliases below; code that calls through a pointer must
// include the interface's own header.
class IHttpBase;
class IHttpRequest;
class IHttpResponse;
class FHttpManager;
class FHttpModule;
class IHttpTransport;

using FHttpRequestPtr = TSharedPtr<IHttpRequest, ESPMode::ThreadSafe>;
using FHttpRequestRef = TSharedRef<IHttpRequest, ESPMode::ThreadSafe>;
using FHttpResponsePtr = TSharedPtr<IHttpResponse, ESPMode::ThreadSafe>;
using FHttpResponseRef = TSharedRef<IHttpResponse, ESPMode::ThreadSafe>;
