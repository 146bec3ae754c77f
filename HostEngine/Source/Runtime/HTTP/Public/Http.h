// The HTTP module's public surface in one include, as modules expect it.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"
#include "HttpFwd.h"
#include "HttpManager.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"

HTTP_API DECLARE_LOG_CATEGORY_EXTERN(LogHttp, Log, All);
