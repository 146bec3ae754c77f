#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Interfaces/IHttpBase.h"

class UQuorvaneJsonObject;

/**
 * What one half of an exchange of the request base shows: the console trace, by "Quorvane.Request.RequestDebug" (level 1
 * the banners, URL and headers, level 2 the bodies too), and the lines of its request-log entry. Credentials are masked
 * and text from outside has its control characters escaped before anything is shown; what is sent is never changed.
 * The level and whether the request log is on are read once, when the trace is made.
 */
class FQuorvaneRequestTrace
{
public:
	FQuorvaneRequestTrace();

	/** A banner: a Warning line from level 1. */
	void Banner(const TCHAR* Text) const;
	/** The label followed by the escaped value: from level 1, on the console and in the entry. */
	void AddLine(const TCHAR* Label, const FString& Value);
	/** "|||> Request Content: \n " and the body pretty-printed and masked: from level 2, on the console and in the entry. */
	void AddRequestContent(const TSharedPtr<FJsonObject>& Body);
	/** The header block of the request or the reply, masked: in the entry, and on the console from level 1. */
	void AddHeaders(const TSharedPtr<IHttpBase, ESPMode::ThreadSafe>& HttpObject);
	/** The body as the request log keeps it, condensed and masked; empty while the request log is off or without a body. */
	FString GetRequestContentForLog(UQuorvaneJsonObject* Body) const;
	/**
	 * "||| Response : \n " and the reply pretty-printed and masked, the content of the response entry; written on the
	 * console from level 2. A reply too large for the request log file is only noted there, with its size. Empty when
	 * neither shows it. ReplyBytes: the size of the reply's body as received.
	 */
	FString TraceResponse(const TSharedPtr<FJsonObject>& Reply, int64 ReplyBytes) const;
	/** Whether TraceResponse shows a reply of that size: only then does the trace need its decoded form. */
	bool ShowsResponse(int64 ReplyBytes) const { return DebugLevel >= 2 || (bLogToFile && ReplyBytes <= MaxLogBytes); }

	const TArray<FString>& GetLines() const { return Lines; }

private:
	void Show(const FString& Line, bool bOnConsole);

	int32 DebugLevel = 0;
	bool bLogToFile = false;
	int64 MaxLogBytes = 0;
	TArray<FString> Lines;
};
