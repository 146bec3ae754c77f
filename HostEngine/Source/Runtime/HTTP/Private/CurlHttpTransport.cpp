/*
 * Runs HTTP requests through one libcurl multi handle on a worker thread that the first request
 * starts. Callers only queue requests, cancels and limit changes under Mutex and wake the worker;
 * Run picks them up, starts transfers, drives them and hands each finished one to OnComplete.
 * Active and IdleHandles are touched without the lock, by the worker while it runs and by Stop
 * after joining it. Cancelled requests, and those still open at Stop, end without OnComplete. A
 * stopped transport cannot be started again.
 */
#include "CurlHttpTransport.h"

#include "Http.h"
#include "HttpValidation.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace HostEngine::Private
{
	namespace
	{
		// Bodies live in TArray, whose int32 size and 1.5x growth must not overflow.
		constexpr size_t MaxResponseBytes = size_t(1) << 30;
		// Further easy handles are freed on release. Connections are cached by the multi handle,
		// so freeing an easy handle does not close them.
		constexpr size_t MaxIdleHandles = 8;
		constexpr long MaxCachedConnections = 32;
		// Servers commonly close a keep-alive connection after 5 idle seconds, and one that old may be closing as it is
		// reused. libcurl counts whole seconds and drops a connection idle for more than this: here, 4 s or more.
		constexpr long MaxIdleConnectionSeconds = 3;
		const char* const DefaultUserAgent = "HostEngine";

		long ToMilliseconds(double Seconds)
		{
			// The lower bound matters because libcurl does not read 0 as an immediate timeout:
			// 0.0004 s becomes 1 ms. The upper bound keeps the value within a 32-bit long.
			const double Milliseconds = std::clamp(Seconds * 1000.0, 1.0, static_cast<double>(std::numeric_limits<int32>::max()));
			return static_cast<long>(Milliseconds);
		}

		bool HasHeader(const TArray<TPair<FString, FString>>& Headers, const TCHAR* Name)
		{
			return Headers.ContainsByPredicate([Name](const TPair<FString, FString>& Header) { return Header.Key.Equals(Name, ESearchCase::IgnoreCase); });
		}

		std::string_view TrimHttpSpace(std::string_view Text)
		{
			while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t'))
			{
				Text.remove_prefix(1);
			}
			while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r' || Text.back() == '\n'))
			{
				Text.remove_suffix(1);
			}
			return Text;
		}
	}

	// State of one request in flight. libcurl holds its address for the callbacks, the error
	// buffer and the private pointer, so it must neither move nor be destroyed while its easy
	// handle is in the multi handle.
	struct FCurlHttpTransport::FTransfer
	{
		FHttpTransportRequest Request;
		CURL* Easy = nullptr;
		curl_slist* HeaderList = nullptr;
		bool bFinalStatusReceived = false;
		/** Some byte of the answer arrived: from then on the request is never sent again. */
		bool bAnswerStarted = false;
		/** Sent once more on a new connection already. */
		bool bRetried = false;
		// Taken once and not renewed for a retry, so both attempts share the request's one
		// timeout.
		std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
		int32 ResponseCode = 0;
		TArray<FString> ResponseHeaders;
		TArray<uint8> Body;
		bool bBodyTooLarge = false;
		char ErrorBuffer[CURL_ERROR_SIZE] = {};

		// Called by libcurl for each header line. Any return value other than the full length
		// would abort the transfer.
		static size_t OnHeader(char* Data, size_t Size, size_t Count, void* UserData)
		{
			FTransfer& Self = *static_cast<FTransfer*>(UserData);
			const size_t Length = Size * Count;
			Self.bAnswerStarted = true;
			const std::string_view Line = TrimHttpSpace(std::string_view(Data, Length));
			if (Line.starts_with("HTTP/"))
			{
				// A new status line (after 1xx or a proxy's CONNECT reply): only the last response's headers count.
				Self.ResponseHeaders.Reset();
				const size_t Space = Line.find(' ');
				int32 Code = 0;
				// For "HTTP/1.1 404 Not Found" the space is at 8 and the digits give 4, 40, 404.
				// The bound on Code keeps a long run of digits from overflowing; a line without a
				// space gives 0.
				for (size_t Index = Space == std::string_view::npos ? Line.size() : Space + 1; Index < Line.size() && Line[Index] >= '0' && Line[Index] <= '9' && Code < 1000; ++Index)
				{
					Code = Code * 10 + (Line[Index] - '0');
				}
				Self.ResponseCode = Code;
				// Interim 1xx replies do not count: a transfer that ends after only a 100 is
				// reported as having had no response.
				Self.bFinalStatusReceived = Code >= 200;
			}
			else if (!Line.empty())
			{
				const size_t Colon = Line.find(':');
				if (Colon != std::string_view::npos)
				{
					// Brings every header to the form "Name: value", so "Content-Type:text/html"
					// gains its space. Lines without a colon are dropped.
					std::string Normalized(TrimHttpSpace(Line.substr(0, Colon)));
					Normalized += ": ";
					Normalized += TrimHttpSpace(Line.substr(Colon + 1));
					Self.ResponseHeaders.Add(FString(std::move(Normalized)));
				}
			}
			return Length;
		}

		static size_t OnBody(char* Data, size_t Size, size_t Count, void* UserData)
		{
			FTransfer& Self = *static_cast<FTransfer*>(UserData);
			const size_t Length = Size * Count;
			Self.bAnswerStarted = true;
			// Tested before appending, so the total never passes the limit and the int32 casts
			// below cannot overflow.
			if (static_cast<size_t>(Self.Body.Num()) + Length > MaxResponseBytes)
			{
				Self.bBodyTooLarge = true;
				return 0; // aborts the transfer with CURLE_WRITE_ERROR
			}
			if (Self.Body.IsEmpty())
			{
				// On the first chunk, room for the announced length is reserved to avoid repeated
				// growth. A chunked reply reports -1 and simply grows; the announced length is
				// never taken as the real size.
				curl_off_t Expected = -1;
				if (curl_easy_getinfo(Self.Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &Expected) == CURLE_OK && Expected > 0
					&& static_cast<size_t>(Expected) <= MaxResponseBytes)
				{
					Self.Body.Reserve(static_cast<int32>(Expected));
				}
			}
			Self.Body.Append(reinterpret_cast<const uint8*>(Data), static_cast<int32>(Length));
			return Length;
		}

		static int OnProgress(void* UserData, curl_off_t DownloadTotal, curl_off_t DownloadNow, curl_off_t UploadTotal, curl_off_t UploadNow)
		{
			const FTransfer& Self = *static_cast<const FTransfer*>(UserData);
			Self.Request.OnProgress(static_cast<uint64>(UploadNow), static_cast<uint64>(DownloadNow));
			// Any other value would make libcurl abort the transfer.
			return 0;
		}

		~FTransfer()
		{
			// libcurl uses the header list without copying it, so it has to live as long as the
			// transfer. The easy handle is not freed here because ReleaseTransfer may keep it for
			// reuse.
			curl_slist_free_all(HeaderList);
		}
	};

	FCurlHttpTransport::FCurlHttpTransport(int32 InMaxHostConnections)
		: MaxHostConnections(std::max<long>(1, InMaxHostConnections))
	{
		// libcurl's global set-up has to happen once, before its other calls, however many
		// transports are created.
		static std::once_flag GlobalInit;
		std::call_once(GlobalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
		// May be null; StartRequest then refuses every request through OnComplete.
		Multi = curl_multi_init();
		if (Multi)
		{
			curl_multi_setopt(Multi, CURLMOPT_MAXCONNECTS, MaxCachedConnections);
			curl_multi_setopt(Multi, CURLMOPT_MAX_HOST_CONNECTIONS, MaxHostConnections);
		}
	}

	void FCurlHttpTransport::SetMaxHostConnections(int32 InMaxHostConnections)
	{
		{
			std::lock_guard Lock(Mutex);
			// Only noted here, as the worker may be using the multi handle at this moment; Run
			// applies it. At least 1, because libcurl takes 0 as no limit.
			MaxHostConnections = std::max<long>(1, InMaxHostConnections);
			bMaxHostConnectionsChanged = true;
		}
		if (Multi)
		{
			// The one multi call that libcurl allows from another thread while the worker is
			// polling.
			curl_multi_wakeup(Multi);
		}
	}

	FCurlHttpTransport::~FCurlHttpTransport()
	{
		Stop();
	}

	// The order matters: set the flag, wake and join the worker, and only then free what it was
	// using. It must not be called from a callback, since the worker would be joining itself.
	void FCurlHttpTransport::Stop()
	{
		{
			std::lock_guard Lock(Mutex);
			// A second call returns at once, so the destructor does nothing after an explicit
			// Stop.
			if (bStopping)
			{
				return;
			}
			bStopping = true;
			Pending.clear();
		}
		if (Multi)
		{
			curl_multi_wakeup(Multi);
		}
		if (Worker.joinable())
		{
			Worker.join();
		}
		while (!Active.empty())
		{
			// Each call erases the first entry, which is what ends the loop. It also fills
			// IdleHandles, so those are freed afterwards.
			ReleaseTransfer(Active.begin()->first);
		}
		for (CURL* Easy : IdleHandles)
		{
			curl_easy_cleanup(Easy);
		}
		IdleHandles.clear();
		if (Multi)
		{
			// Comes last, once no easy handle is attached to it.
			curl_multi_cleanup(Multi);
			Multi = nullptr;
		}
	}

	void FCurlHttpTransport::StartRequest(FHttpTransportRequest&& Request)
	{
		{
			std::unique_lock Lock(Mutex);
			if (!bStopping && Multi)
			{
				Pending.push_back(MoveTemp(Request));
				if (!Worker.joinable())
				{
					// Created under the lock, so two first callers cannot both start a thread. Run
					// waits for the same lock before it reads Pending.
					Worker = std::thread([this] { Run(); });
				}
				Lock.unlock();
				curl_multi_wakeup(Multi);
				return;
			}
		}
		// The refusal is reported at once on the caller's thread, with the lock released so that
		// the callback may call back into the transport.
		FHttpTransportResult Result;
		Result.FailureReason = EHttpFailureReason::ConnectionError;
		Result.ErrorMessage = Multi ? TEXT("HTTP transport stopped") : TEXT("libcurl could not start");
		if (Request.OnComplete)
		{
			Request.OnComplete(MoveTemp(Result));
		}
	}

	void FCurlHttpTransport::CancelRequest(uint64 RequestId)
	{
		{
			std::lock_guard Lock(Mutex);
			if (bStopping)
			{
				return;
			}
			// Only queued: a request that finishes before the worker gets here still calls
			// OnComplete. An id that matches nothing has no effect.
			PendingCancels.push_back(RequestId);
		}
		curl_multi_wakeup(Multi);
	}

	void FCurlHttpTransport::Run()
	{
		// A peer that closes mid-write must give EPIPE, not kill the process; the signal goes to the writing thread.
		sigset_t Blocked;
		sigemptyset(&Blocked);
		sigaddset(&Blocked, SIGPIPE);
		pthread_sigmask(SIG_BLOCK, &Blocked, nullptr);

		std::vector<FHttpTransportRequest> NewRequests;
		std::vector<uint64> Cancels;
		for (;;)
		{
			{
				std::lock_guard Lock(Mutex);
				if (bStopping)
				{
					return;
				}
				// Swapping keeps the lock short, and callbacks later in the round run without it,
				// so they can start or cancel requests themselves.
				NewRequests.swap(Pending);
				Cancels.swap(PendingCancels);
				if (bMaxHostConnectionsChanged)
				{
					// The multi handle belongs to this thread once it runs.
					curl_multi_setopt(Multi, CURLMOPT_MAX_HOST_CONNECTIONS, MaxHostConnections);
					bMaxHostConnectionsChanged = false;
				}
			}
			for (const uint64 RequestId : Cancels)
			{
				// Cancels come before new requests are begun, so one queued and cancelled in the
				// same round is never sent. ReleaseTransfer covers those already running.
				std::erase_if(NewRequests, [RequestId](const FHttpTransportRequest& Request) { return Request.RequestId == RequestId; });
				ReleaseTransfer(RequestId);
			}
			for (FHttpTransportRequest& Request : NewRequests)
			{
				BeginTransfer(MoveTemp(Request));
			}
			NewRequests.clear();
			Cancels.clear();

			int Running = 0;
			curl_multi_perform(Multi, &Running);
			int MessagesLeft = 0;
			while (CURLMsg* Message = curl_multi_info_read(Multi, &MessagesLeft))
			{
				if (Message->msg != CURLMSG_DONE)
				{
					continue;
				}
				FTransfer* Transfer = nullptr;
				curl_easy_getinfo(Message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&Transfer));
				// A retried transfer is back in the multi handle under the same id, so it must be
				// neither reported nor released yet.
				if (Transfer && !RetryOnNewConnection(*Transfer, Message->data.result))
				{
					const uint64 RequestId = Transfer->Request.RequestId;
					EndTransfer(*Transfer, Message->data.result);
					ReleaseTransfer(RequestId);
				}
			}
			// Woken early by curl_multi_wakeup when a request arrives or is cancelled.
			curl_multi_poll(Multi, nullptr, 0, 1000, nullptr);
		}
	}

	// Takes over the request and either puts it in Active or reports the failure through
	// OnComplete and lets it go.
	void FCurlHttpTransport::BeginTransfer(FHttpTransportRequest&& Request)
	{
		auto Transfer = std::make_unique<FTransfer>();
		Transfer->Request = MoveTemp(Request);
		const FHttpTransportRequest& Req = Transfer->Request;

		if (!IdleHandles.empty())
		{
			Transfer->Easy = IdleHandles.back();
			IdleHandles.pop_back();
			// Clears the options of the previous request, such as its verb, certificate bundle or
			// forced new connection, which would otherwise carry over.
			curl_easy_reset(Transfer->Easy);
		}
		else
		{
			Transfer->Easy = curl_easy_init();
		}
		if (!Transfer->Easy)
		{
			FHttpTransportResult Result;
			Result.FailureReason = EHttpFailureReason::Other;
			Result.ErrorMessage = TEXT("libcurl could not create a transfer");
			Transfer->Request.OnComplete(MoveTemp(Result));
			return;
		}
		CURL* Easy = Transfer->Easy;

		curl_easy_setopt(Easy, CURLOPT_PRIVATE, Transfer.get());
		curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, Transfer->ErrorBuffer);
		// libcurl copies string options, so a temporary will do here. The body and the header list
		// are not copied and stay owned by the transfer.
		curl_easy_setopt(Easy, CURLOPT_URL, Req.URL.ToStdString().c_str());
		curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
		curl_easy_setopt(Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
		// Redirects are the caller's to follow: a redirect to another host would carry the credential headers with it.
		curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
		// Keeps libcurl from using signals in a threaded process. It then leaves SIGPIPE to the
		// application, which is why Run blocks it.
		curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
		curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
		curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
		if (!Req.CaBundlePath.IsEmpty())
		{
			// The bundle replaces the system's trust rather than adding to it.
			curl_easy_setopt(Easy, CURLOPT_CAINFO, Req.CaBundlePath.ToStdString().c_str());
			curl_easy_setopt(Easy, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
		}
		curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(Req.TimeoutSeconds));
		// Connecting may not take longer than the whole request: limits of 30 s and 10 s give 10
		// s.
		curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(std::min(Req.ConnectTimeoutSeconds, Req.TimeoutSeconds)));
		curl_easy_setopt(Easy, CURLOPT_TCP_KEEPALIVE, 1L);
		curl_easy_setopt(Easy, CURLOPT_MAXAGE_CONN, MaxIdleConnectionSeconds);

		curl_easy_setopt(Easy, CURLOPT_HEADERFUNCTION, &FTransfer::OnHeader);
		curl_easy_setopt(Easy, CURLOPT_HEADERDATA, Transfer.get());
		curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &FTransfer::OnBody);
		curl_easy_setopt(Easy, CURLOPT_WRITEDATA, Transfer.get());
		if (Req.OnProgress)
		{
			curl_easy_setopt(Easy, CURLOPT_XFERINFOFUNCTION, &FTransfer::OnProgress);
			curl_easy_setopt(Easy, CURLOPT_XFERINFODATA, Transfer.get());
			curl_easy_setopt(Easy, CURLOPT_NOPROGRESS, 0L);
		}

		const std::string& Verb = Req.Verb.ToStdString();
		const bool bHasBody = !Req.Content.IsEmpty();
		if (Verb == "HEAD")
		{
			// Tells libcurl to expect no body. With only the verb renamed to HEAD it would wait
			// for the announced bytes.
			curl_easy_setopt(Easy, CURLOPT_NOBODY, 1L);
		}
		else if (Verb == "GET" && !bHasBody)
		{
			curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
		}
		else if (bHasBody || Verb == "POST" || Verb == "PUT" || Verb == "PATCH")
		{
			// The explicit size lets a body contain zero bytes, which would otherwise end it. For
			// an empty body the pointer is still non-null, since libcurl would turn to its read
			// callback for a null one.
			curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Req.Content.Num()));
			curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, bHasBody ? reinterpret_cast<const char*>(Req.Content.GetData()) : "");
			if (Verb != "POST")
			{
				// POSTFIELDS makes the request a POST; this changes only the verb sent, for PUT
				// and PATCH as well as a GET or DELETE with a body.
				curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, Verb.c_str());
			}
		}
		else
		{
			curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, Verb.c_str());
		}

		// The caller's headers in their order; "Name;" is libcurl's way to send an empty one.
		curl_slist* List = nullptr;
		auto AddLine = [&List](const std::string& Line)
		{
			// The append returns null on failure and leaves the list intact, so the old head is
			// kept and the earlier lines are not lost.
			if (curl_slist* Grown = curl_slist_append(List, Line.c_str()))
			{
				List = Grown;
			}
		};
		for (const TPair<FString, FString>& Header : Req.Headers)
		{
			AddLine(Header.Value.IsEmpty() ? Header.Key.ToStdString() + ";" : Header.Key.ToStdString() + ": " + Header.Value.ToStdString());
		}
		// Nothing of libcurl's own beyond what HTTP needs: "Name:" removes a header it would add.
		if (!HasHeader(Req.Headers, TEXT("Accept")))
		{
			AddLine("Accept:");
		}
		if (!HasHeader(Req.Headers, TEXT("Expect")))
		{
			// Without this libcurl may announce a larger body with "Expect: 100-continue" and wait
			// for the server before sending it.
			AddLine("Expect:");
		}
		if (!HasHeader(Req.Headers, TEXT("Content-Type")))
		{
			// libcurl would otherwise label a POST body as form data.
			AddLine("Content-Type:");
		}
		if (!HasHeader(Req.Headers, TEXT("User-Agent")))
		{
			AddLine(std::string("User-Agent: ") + DefaultUserAgent);
		}
		Transfer->HeaderList = List;
		curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, List);

		if (curl_multi_add_handle(Multi, Easy) != CURLM_OK)
		{
			curl_easy_cleanup(Easy);
			Transfer->Easy = nullptr;
			FHttpTransportResult Result;
			Result.FailureReason = EHttpFailureReason::Other;
			Result.ErrorMessage = TEXT("libcurl could not start the transfer");
			Transfer->Request.OnComplete(MoveTemp(Result));
			return;
		}
		// Moving the unique_ptr leaves the FTransfer where it is, so Req and the pointers given to
		// libcurl stay valid. The id is the key, so it must not equal that of a request still in
		// flight.
		Active.emplace(Req.RequestId, MoveTemp(Transfer));
	}

	bool FCurlHttpTransport::RetryOnNewConnection(FTransfer& Transfer, CURLcode Code)
	{
		// A server may close an idle connection just as it is reused; the request then never reached it, and a request
		// that got no byte of an answer on a reused connection is sent once more on a new one.
		if (Transfer.bRetried || Transfer.bAnswerStarted || (Code != CURLE_SEND_ERROR && Code != CURLE_RECV_ERROR && Code != CURLE_GOT_NOTHING))
		{
			return false;
		}
		long NewConnections = 0;
		// Zero new connections means that the request went out on a reused one. A failure on a
		// fresh connection is a real one and is not retried.
		if (curl_easy_getinfo(Transfer.Easy, CURLINFO_NUM_CONNECTS, &NewConnections) != CURLE_OK || NewConnections != 0)
		{
			return false;
		}
		const double Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Transfer.Started).count();
		// The second attempt gets only the time left: with a 30 s timeout and a failure after 4 s,
		// 26 s.
		const double Remaining = Transfer.Request.TimeoutSeconds - Elapsed;
		if (Remaining <= 0.001)
		{
			return false;
		}
		UE_LOG(LogHttp, Log, TEXT("%s %s: the reused connection failed before any reply (%s); sending it once more on a new connection"),
			*Transfer.Request.Verb, *RedactURLForLog(Transfer.Request.URL), Transfer.ErrorBuffer[0] != '\0' ? Transfer.ErrorBuffer : curl_easy_strerror(Code));
		// A finished handle has to be removed and added again to run once more. Its options,
		// header list and body are still in place, and the transfer stays in Active throughout.
		curl_multi_remove_handle(Multi, Transfer.Easy);
		Transfer.bRetried = true;
		Transfer.ErrorBuffer[0] = '\0';
		curl_easy_setopt(Transfer.Easy, CURLOPT_FRESH_CONNECT, 1L);
		curl_easy_setopt(Transfer.Easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(Remaining));
		curl_easy_setopt(Transfer.Easy, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(std::min(Transfer.Request.ConnectTimeoutSeconds, Remaining)));
		return curl_multi_add_handle(Multi, Transfer.Easy) == CURLM_OK;
	}

	void FCurlHttpTransport::EndTransfer(FTransfer& Transfer, CURLcode Code)
	{
		FHttpTransportResult Result;
		Result.ResponseCode = Transfer.ResponseCode;
		// A transfer that broke off after the status line (a body cut short, a chunked reply never finished) holds
		// only part of the response; handing it on as a response would let callers keep a broken file.
		Result.bConnectedSuccessfully = Transfer.bFinalStatusReceived && Code == CURLE_OK;
		Result.Headers = MoveTemp(Transfer.ResponseHeaders);
		Result.Content = MoveTemp(Transfer.Body);
		if (Code != CURLE_OK)
		{
			// The size limit comes first because libcurl would describe it only as a write error;
			// next its detailed text, then the general one for the code.
			Result.ErrorMessage = Transfer.bBodyTooLarge ? FString(TEXT("response body too large"))
				: Transfer.ErrorBuffer[0] != '\0' ? FString(Transfer.ErrorBuffer)
				: FString(curl_easy_strerror(Code));
		}
		if (!Result.bConnectedSuccessfully)
		{
			// Whatever arrived is discarded, so a failed result never carries a status or part of
			// a body.
			Result.ResponseCode = 0;
			Result.Headers.Reset();
			Result.Content.Reset();
			switch (Code)
			{
			case CURLE_OPERATION_TIMEDOUT: Result.FailureReason = EHttpFailureReason::TimedOut; break;
			case CURLE_OUT_OF_MEMORY:
			case CURLE_ABORTED_BY_CALLBACK:
			// This is also where a body over the size limit ends up, since OnBody stops it with a
			// write error.
			case CURLE_WRITE_ERROR: Result.FailureReason = EHttpFailureReason::Other; break;
			default: Result.FailureReason = EHttpFailureReason::ConnectionError; break;
			}
			// The transfer ended normally but without a final status line; the switch above has
			// already made it a ConnectionError.
			if (Code == CURLE_OK)
			{
				Result.ErrorMessage = TEXT("no response");
			}
		}
		if (Transfer.Request.OnComplete)
		{
			// Runs on the worker thread while the transfer is still in Active, so a callback that
			// blocks holds up every other transfer.
			Transfer.Request.OnComplete(MoveTemp(Result));
		}
	}

	void FCurlHttpTransport::ReleaseTransfer(uint64 RequestId)
	{
		const auto Found = Active.find(RequestId);
		// Finding nothing is normal: a cancel may arrive after the request has finished.
		if (Found == Active.end())
		{
			return;
		}
		CURL* Easy = Found->second->Easy;
		// Detached before the erase, because libcurl must not use the buffers and header list that
		// go with the FTransfer. The easy handle was copied out first and outlives it.
		curl_multi_remove_handle(Multi, Easy);
		Active.erase(Found);
		if (IdleHandles.size() < MaxIdleHandles)
		{
			IdleHandles.push_back(Easy);
		}
		else
		{
			curl_easy_cleanup(Easy);
		}
	}
}
