/*
 * Runs an HTTP or HTTPS server on its own sockets with one thread per connection, while httplib
 * parses requests and writes replies. Start loads the data, opens the listener and launches
 * AcceptLoop, which hands each socket to a thread running Serve; from there httplib calls Handle,
 * which records the request, looks up a fault and answers or misbehaves accordingly. Stop signals
 * StopEvent, joins the acceptor, shuts down the live sockets and joins the workers before it
 * closes the descriptors they use. Connection counts, faults, recorded requests and logging each
 * have their own mutex, since workers and callers reach them at the same time.
 */
#include "QuorvaneLocal/LocalService.h"

#include "CdnFiles.h"
#include "Connection.h"
#include "FaultReplies.h"
#include "RouteTable.h"
#include "TextUtil.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#ifndef QUORVANE_LOCAL_SERVICE_DATA_DIR
#error "QUORVANE_LOCAL_SERVICE_DATA_DIR must name the sample data folder"
#endif

namespace QuorvaneLocal
{

// Compares names without regard to case and returns the first match, so of repeated headers only
// the earliest in the list is seen.
std::optional<std::string> RecordedRequest::Header(const std::string& Name) const
{
	for (const auto& [Key, Value] : Headers)
	{
		if (Private::EqualsIgnoreCase(Key, Name))
		{
			return Value;
		}
	}
	return std::nullopt;
}

std::string DefaultDataDir()
{
	return QUORVANE_LOCAL_SERVICE_DATA_DIR;
}

const char* FaultName(EFault Fault)
{
	switch (Fault)
	{
	case EFault::None: return "None";
	case EFault::ErrorEnvelope: return "ErrorEnvelope";
	case EFault::HtmlBody: return "HtmlBody";
	case EFault::ServerErrorJson: return "ServerErrorJson";
	case EFault::TruncatedBody: return "TruncatedBody";
	case EFault::NoReply: return "NoReply";
	case EFault::CloseConnection: return "CloseConnection";
	case EFault::SlowReply: return "SlowReply";
	case EFault::TruncatedChunked: return "TruncatedChunked";
	}
	// Reached only by a value outside the enum; without a default label the compiler can warn when
	// a new fault has no name here.
	return "Unknown";
}

namespace
{

constexpr int IdleTimeoutMs = 5000;
constexpr int SocketTimeoutSeconds = 5;
constexpr int MaxRequestsPerConnection = 100;
constexpr size_t MaxConnections = 128;
constexpr size_t MaxRecordedRequests = 10000;
constexpr size_t MaxBodyBytes = 64 * 1024 * 1024;
// Has no trailing slash, so the bare prefix is an API path too; Handle checks the character that
// follows.
constexpr std::string_view ApiPrefix = "/integrations";
constexpr std::string_view CdnPrefix = "/cdn/";

} // namespace

// Parts of the service's state, and so with linkage like it: GCC warns of a field whose type is file-local wherever the
// file is not the one compiled, as in a unity build.
namespace Private
{

// The HTTP layer parses and writes; we own sockets and TLS so that we see raw bytes and can misbehave.
class HttpLayer final : public httplib::Server
{
public:
	using httplib::Server::process_request;
};

struct FaultSetting
{
	EFault Fault = EFault::None;
	int Param = 0;
	/** Requests of the route answered as usual before the fault starts, and how many have been. */
	int AfterRequests = 0;
	int Seen = 0;
};

// Done is shared by the worker list and the thread itself, so the flag stays valid whichever lets
// go of it first.
struct Worker
{
	std::thread Thread;
	std::shared_ptr<std::atomic<bool>> Done;
};

} // namespace Private

namespace
{

// Request paths come from outside: keep them from forging log lines.
std::string Printable(std::string_view Text)
{
	std::string Out(Text.substr(0, 200));
	for (char& C : Out)
	{
		// Without the cast, bytes from 0x80 up would be negative where char is signed and would be
		// replaced as control characters.
		if (static_cast<unsigned char>(C) < 0x20 || C == 0x7f)
		{
			C = '?';
		}
	}
	return Out;
}

std::string TlsErrorText()
{
	const unsigned long Code = ERR_peek_last_error();
	ERR_clear_error();
	if (Code == 0)
	{
		return "unknown TLS error";
	}
	char Text[256];
	ERR_error_string_n(Code, Text, sizeof(Text));
	return Text;
}

} // namespace

struct LocalService::Impl
{
	explicit Impl(ServiceOptions InOptions);

	void Log(const std::string& Line);
	bool Fail(const std::string& Reason, std::string* Error);
	bool LoadTls(std::string& Error);
	bool Listen(std::string& Error);
	void CloseResources();
	void AcceptLoop();
	void ReapFinishedWorkers();
	void Serve(int Socket);
	void Handle(const httplib::Request& In, httplib::Response& Out);
	httplib::Server::HandlerResponse RefuseUnreadable(httplib::Response& Out);
	void Record(const RecordedRequest& Request);
	/** The fault for this request, counting it against its route's fault. */
	Private::FaultSetting FaultFor(const std::string& Key, bool bCdn);
	std::string Origin() const;

	ServiceOptions Options;
	Private::ServiceState State;
	Private::RouteTable Routes = Private::MakeServiceRoutes();
	Private::HttpLayer Http;
	SSL_CTX* Tls = nullptr;

	int ListenSocket = -1;
	// An eventfd that is written once and never read, so it wakes every thread that polls it.
	int StopEvent = -1;
	int BoundPort = 0;
	// Atomic because Serve reads bStopping on worker threads while Stop sets it from another.
	std::atomic<bool> bRunning{false};
	std::atomic<bool> bStopping{false};
	std::thread Acceptor;
	std::vector<Private::Worker> Workers; // the acceptor's while running, Stop's afterwards

	std::mutex LiveMutex;
	std::set<int> LiveSockets; // closed only under LiveMutex, so Stop never shuts a recycled descriptor
	size_t PeakLiveSockets = 0; // under LiveMutex
	size_t AcceptedSockets = 0; // under LiveMutex

	mutable std::mutex FaultMutex;
	// The transparent comparison lets FaultFor search with a string_view, without building a
	// string.
	std::map<std::string, Private::FaultSetting, std::less<>> Faults;

	mutable std::mutex RecordMutex;
	std::deque<RecordedRequest> Recorded;

	std::mutex LogMutex;
};

LocalService::Impl::Impl(ServiceOptions InOptions)
	: Options(std::move(InOptions))
{
	// The callback keeps this, so Impl must stay at one address; LocalService holds it by pointer.
	State.Log = [this](const std::string& Line) { Log(Line); };
	Http.set_payload_max_length(MaxBodyBytes);
	// What the reply headers advertise; the connection loop below enforces them.
	Http.set_keep_alive_max_count(MaxRequestsPerConnection);
	// httplib takes whole seconds: 5000 ms becomes 5.
	Http.set_keep_alive_timeout(IdleTimeoutMs / 1000);
	const auto Handler = [this](const httplib::Request& In, httplib::Response& Out) { Handle(In, Out); };
	const std::string AnyPath = R"([\s\S]*)"; // '.' would miss paths with an escaped line break
	// httplib sends HEAD requests to the GET handlers as well, which is why Handle can meet that
	// method.
	Http.Get(AnyPath, Handler);
	Http.Post(AnyPath, Handler);
	Http.Put(AnyPath, Handler);
	Http.Patch(AnyPath, Handler);
	Http.Delete(AnyPath, Handler);
	Http.Options(AnyPath, Handler);
	Http.set_error_handler(httplib::Server::HandlerWithResponse(
		[this](const httplib::Request&, httplib::Response& Out) { return RefuseUnreadable(Out); }));
}

httplib::Server::HandlerResponse LocalService::Impl::RefuseUnreadable(httplib::Response& Out)
{
	// Called for every error status; only requests the HTTP layer refused before routing are ours to dress.
	Private::Connection* Client = Private::Connection::Current();
	// Handle marks the connection as routed before anything else, so an error status it sets
	// itself passes through with its body untouched.
	if (Client == nullptr || Client->WasRouted())
	{
		return httplib::Server::HandlerResponse::Unhandled;
	}
	Client->CloseAfterReply(); // after an unreadable request the stream position cannot be trusted
	Log("refused an unreadable request with " + std::to_string(Out.status));
	const Private::Reply Reply = Private::ErrorReply(Out.status, Private::ReasonPhrase(Out.status), "The request could not be read");
	Out.set_content(Reply.Body, Reply.ContentType);
	Out.set_header("Connection", "close");
	return httplib::Server::HandlerResponse::Handled;
}

void LocalService::Impl::Log(const std::string& Line)
{
	// Held while the caller's callback runs, so lines never interleave. A callback that made the
	// service log again would block on this mutex.
	std::lock_guard Lock(LogMutex);
	if (Options.Log)
	{
		Options.Log(Line);
	}
	else
	{
		std::fprintf(stderr, "QuorvaneLocalService: %s\n", Line.c_str());
	}
}

// Undoes a partial start whatever step it reached and always returns false, so that Start can
// return the call directly.
bool LocalService::Impl::Fail(const std::string& Reason, std::string* Error)
{
	Log("cannot start: " + Reason);
	if (Error != nullptr)
	{
		*Error = Reason;
	}
	CloseResources();
	return false;
}

// On failure Tls may already be set; Start then goes through Fail, which frees it.
bool LocalService::Impl::LoadTls(std::string& Error)
{
	if (Options.CertFile.empty() || Options.KeyFile.empty())
	{
		Error = "HTTPS needs a certificate file and a key file";
		return false;
	}
	// Makes sure that TlsErrorText reports a failure from the calls below and not an older one.
	ERR_clear_error();
	Tls = SSL_CTX_new(TLS_server_method());
	if (Tls == nullptr)
	{
		Error = "cannot create a TLS context: " + TlsErrorText();
		return false;
	}
	SSL_CTX_set_min_proto_version(Tls, TLS1_2_VERSION);
	if (SSL_CTX_use_certificate_chain_file(Tls, Options.CertFile.c_str()) != 1)
	{
		Error = "cannot load the certificate " + Options.CertFile + ": " + TlsErrorText();
		return false;
	}
	if (SSL_CTX_use_PrivateKey_file(Tls, Options.KeyFile.c_str(), SSL_FILETYPE_PEM) != 1)
	{
		Error = "cannot load the private key " + Options.KeyFile + ": " + TlsErrorText();
		return false;
	}
	// Catches a certificate and key that each load well but do not belong together, before any
	// client has to find out.
	if (SSL_CTX_check_private_key(Tls) != 1)
	{
		Error = "the private key does not match the certificate: " + TlsErrorText();
		return false;
	}
	return true;
}

bool LocalService::Impl::Listen(std::string& Error)
{
	addrinfo Hints{};
	Hints.ai_family = AF_UNSPEC;
	Hints.ai_socktype = SOCK_STREAM;
	Hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
	addrinfo* Found = nullptr;
	const std::string Port = std::to_string(Options.Port);
	if (const int Result = ::getaddrinfo(Options.Host.c_str(), Port.c_str(), &Hints, &Found); Result != 0)
	{
		Error = "cannot resolve " + Options.Host + ": " + ::gai_strerror(Result);
		return false;
	}
	// Stands only if no address is tried; otherwise each failure replaces it and the last one is
	// reported.
	Error = "no address to listen on for " + Options.Host;
	// Stops at the first address that can be bound, so a host name with several addresses is
	// served on one of them.
	for (const addrinfo* Address = Found; Address != nullptr && ListenSocket < 0; Address = Address->ai_next)
	{
		// The listener is non-blocking because a client can vanish between poll and accept, and a
		// blocking accept would then hang without seeing the stop event.
		const int Socket = ::socket(Address->ai_family, Address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, Address->ai_protocol);
		if (Socket < 0)
		{
			Error = std::string("cannot create a socket: ") + std::strerror(errno);
			continue;
		}
		// SO_REUSEADDR lets a restarted service bind its port while old connections still linger
		// in TIME_WAIT.
		const int On = 1;
		::setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &On, sizeof(On));
		if (::bind(Socket, Address->ai_addr, Address->ai_addrlen) != 0 || ::listen(Socket, SOMAXCONN) != 0)
		{
			// Built before the close below, which may change errno.
			Error = "cannot listen on " + Options.Host + ":" + Port + ": " + std::strerror(errno);
			::close(Socket);
			continue;
		}
		ListenSocket = Socket;
	}
	::freeaddrinfo(Found);
	if (ListenSocket < 0)
	{
		return false;
	}
	// Asks the system for the port, because with a configured port of 0 the kernel picks one.
	sockaddr_storage Bound{};
	socklen_t Length = sizeof(Bound);
	::getsockname(ListenSocket, reinterpret_cast<sockaddr*>(&Bound), &Length);
	BoundPort = Bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(Bound).sin6_port)
											: ntohs(reinterpret_cast<const sockaddr_in&>(Bound).sin_port);
	return true;
}

// Closes only what is open and resets each handle, so it can follow a failure at any stage and be
// repeated. No acceptor or worker may still be running, since they use these handles.
void LocalService::Impl::CloseResources()
{
	if (ListenSocket >= 0)
	{
		::close(ListenSocket);
		ListenSocket = -1;
	}
	if (StopEvent >= 0)
	{
		::close(StopEvent);
		StopEvent = -1;
	}
	if (Tls != nullptr)
	{
		SSL_CTX_free(Tls);
		Tls = nullptr;
	}
	BoundPort = 0;
}

void LocalService::Impl::AcceptLoop()
{
	for (;;)
	{
		pollfd Fds[2] = {{ListenSocket, POLLIN, 0}, {StopEvent, POLLIN, 0}};
		if (::poll(Fds, 2, -1) < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			Log(std::string("stops accepting connections: ") + std::strerror(errno));
			return;
		}
		// Looked at before the listener, so connections still waiting are not accepted once a stop
		// is signalled.
		if (Fds[1].revents != 0)
		{
			return;
		}
		if ((Fds[0].revents & (POLLERR | POLLNVAL)) != 0)
		{
			Log("stops accepting connections: the listening socket failed");
			return;
		}
		// On Linux the accepted socket does not inherit the listener's non-blocking mode.
		// Connection relies on that, as it treats a TLS call that would block as a failure.
		const int Socket = ::accept4(ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
		if (Socket < 0)
		{
			// These errors only mean that there is nothing to accept right now. Others, such as
			// running out of descriptors, would repeat at once and turn the loop into a busy spin.
			if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
			{
				Log(std::string("cannot accept a connection: ") + std::strerror(errno));
				// Pauses on the stop event and not with a plain sleep, so that Stop can cut the
				// pause short.
				pollfd Stop = {StopEvent, POLLIN, 0};
				::poll(&Stop, 1, 50); // out of descriptors: give the workers a moment to release some
			}
			continue;
		}
		// The only place where finished threads are joined while the service runs. It has to come
		// before the limit check, or workers that are already done would count as open
		// connections.
		ReapFinishedWorkers();
		if (Workers.size() >= MaxConnections)
		{
			Log("too many open connections, one refused");
			::close(Socket);
			continue;
		}
		const int On = 1;
		// Bounds calls that block inside the TLS library, where poll cannot help: the handshake,
		// or a record of which only a part has arrived.
		const timeval Timeout = {SocketTimeoutSeconds, 0};
		::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
		::setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &Timeout, sizeof(Timeout));
		::setsockopt(Socket, SOL_SOCKET, SO_SNDTIMEO, &Timeout, sizeof(Timeout));
		{
			// Registered before the thread starts; otherwise a quick Serve could erase the socket
			// first and leave a stale descriptor in the set.
			std::lock_guard Lock(LiveMutex);
			LiveSockets.insert(Socket);
			PeakLiveSockets = std::max(PeakLiveSockets, LiveSockets.size());
			++AcceptedSockets;
		}
		auto Done = std::make_shared<std::atomic<bool>>(false);
		try
		{
			Workers.push_back(Private::Worker{std::thread([this, Socket, Done] {
				Serve(Socket);
				*Done = true;
			}), Done});
		}
		catch (const std::system_error& Error)
		{
			Log(std::string("cannot start a connection thread: ") + Error.what());
			// No thread took over the socket, so it is taken off the list and closed here.
			std::lock_guard Lock(LiveMutex);
			LiveSockets.erase(Socket);
			::close(Socket);
		}
	}
}

void LocalService::Impl::ReapFinishedWorkers()
{
	for (auto It = Workers.begin(); It != Workers.end();)
	{
		// Set after Serve has returned, so the join waits only for the thread to exit and does not
		// hold up the acceptor.
		if (*It->Done)
		{
			It->Thread.join();
			It = Workers.erase(It);
		}
		else
		{
			++It;
		}
	}
}

void LocalService::Impl::Serve(int Socket)
{
	// A client that hangs up mid-reply must cost an error code, not the process.
	sigset_t Pipe;
	sigemptyset(&Pipe);
	sigaddset(&Pipe, SIGPIPE);
	// Blocked for this thread only. It matters for TLS, whose library writes to the socket without
	// the MSG_NOSIGNAL that plain sends use.
	pthread_sigmask(SIG_BLOCK, &Pipe, nullptr);

	SSL* Ssl = nullptr;
	if (Tls != nullptr)
	{
		Ssl = SSL_new(Tls);
		if (Ssl == nullptr || SSL_set_fd(Ssl, Socket) != 1)
		{
			Log("cannot create a TLS session: " + TlsErrorText());
		}
	}
	// With TLS configured but no session, the connection is closed without a reply and does not
	// fall back to plain HTTP.
	if (Tls == nullptr || Ssl != nullptr)
	{
		// Client owns Ssl and is destroyed at the end of this block, so the session is freed while
		// its socket is still open.
		Private::Connection Client(Socket, Ssl, StopEvent);
		std::string Error;
		if (!Client.Handshake(Error))
		{
			// Stop shuts sockets down and so makes pending handshakes fail; those failures are
			// expected and not logged.
			if (!bStopping)
			{
				Log("TLS handshake failed: " + Error);
			}
		}
		else
		{
			Private::Connection::ScopedCurrent Scope(&Client);
			// bStopping is read between requests, so a request in progress is finished or fails by
			// itself before the loop ends.
			for (int Served = 0; Served < MaxRequestsPerConnection && !bStopping; ++Served)
			{
				if (!Client.WaitForRequest(IdleTimeoutMs))
				{
					break;
				}
				Client.BeginRequest();
				bool bClientClosed = false;
				// Lets httplib announce the close in its reply: at Served = 99 the hundredth
				// request is marked as the last.
				const bool bLast = Served + 1 == MaxRequestsPerConnection;
				if (!Http.process_request(Client, bLast, bClientClosed, nullptr) || bClientClosed || Client.ShouldClose())
				{
					break;
				}
			}
			Client.Finish();
		}
	}
	// Erasing and closing happen under one lock, so Stop never finds a number in the set that the
	// system has already given to another descriptor.
	std::lock_guard Lock(LiveMutex);
	LiveSockets.erase(Socket);
	::close(Socket);
}

void LocalService::Impl::Record(const RecordedRequest& Request)
{
	std::lock_guard Lock(RecordMutex);
	Recorded.push_back(Request);
	// Drops the oldest entry, so the list always holds the latest requests.
	if (Recorded.size() > MaxRecordedRequests)
	{
		Recorded.pop_front();
	}
}

// Looks for the exact route, then the CDN prefix for CDN requests, then "*". The first entry found
// decides alone: while it is still counting down, the request is answered as usual and "*" is not
// consulted.
Private::FaultSetting LocalService::Impl::FaultFor(const std::string& Key, bool bCdn)
{
	std::lock_guard Lock(FaultMutex);
	for (const std::string_view Candidate : {std::string_view(Key), bCdn ? CdnPrefix : std::string_view(), std::string_view("*")})
	{
		if (const auto Found = Faults.find(Candidate); !Candidate.empty() && Found != Faults.end())
		{
			Private::FaultSetting& Setting = Found->second;
			// With AfterRequests = 2, the first two requests make Seen 1 and 2 and pass; the third
			// makes it 3 and gets the fault, as do all later ones. A copy is returned because
			// SetFault may change the entry once the lock is released.
			return ++Setting.Seen > Setting.AfterRequests ? Setting : Private::FaultSetting();
		}
	}
	return Private::FaultSetting();
}

void LocalService::Impl::Handle(const httplib::Request& In, httplib::Response& Out)
{
	Private::Connection* Client = Private::Connection::Current();
	if (Client != nullptr)
	{
		Client->MarkRouted();
	}

	RecordedRequest Request;
	Request.Method = In.method;
	const size_t QueryAt = In.target.find('?');
	// Taken from the raw target, so escapes stay as the client sent them. Without a query, QueryAt
	// is npos and the whole target is the path.
	Request.Path = In.target.substr(0, QueryAt);
	Request.Query = QueryAt == std::string::npos ? std::string() : In.target.substr(QueryAt + 1);
	if (Client != nullptr)
	{
		// Taken from the connection because it keeps the order of arrival, which httplib's header
		// map does not.
		Request.Headers = Client->RequestHeaders();
	}
	Request.Body = In.body;
	// Recorded before the fault is chosen, so requests that never get an answer show up in the
	// list too.
	Record(Request);

	const std::string_view Path = Request.Path;
	// The character after the prefix must be a slash, so "/integrationsX" is not taken for an API
	// path.
	const bool bApi = Path.starts_with(ApiPrefix) && (Path.size() == ApiPrefix.size() || Path[ApiPrefix.size()] == '/');
	const bool bCdn = !bApi && Path.starts_with(CdnPrefix);
	// "/integrations/unit/" becomes "/unit/", and faults for API routes are looked up in this
	// short form. Other paths keep their full text.
	const std::string Route = bApi ? std::string(Path.substr(ApiPrefix.size())) : Request.Path;

	// Called only where a real reply is needed. The canned faults skip it, so the route does not
	// run, while the truncating ones run it in full, including any change it makes to State.
	const auto Produce = [&]() -> Private::Reply {
		if (bApi)
		{
			return Private::DispatchApiRequest(Routes, State, Request, Route);
		}
		if (bCdn)
		{
			if (In.method != "GET" && In.method != "HEAD")
			{
				return Private::ErrorReply(405, "Method not allowed", "The CDN serves GET");
			}
			// The decoded path, so names with escaped characters find their files.
			return Private::ServeCdnFile(State.Data.CdnDir(), std::string_view(In.path).substr(std::min(In.path.size(), CdnPrefix.size())));
		}
		return Private::ErrorReply(404, "Not found", "Nothing is served at this path");
	};

	// Without a connection no fault applies, so the cases below can use Client without testing it.
	const Private::FaultSetting Fault = Client != nullptr ? FaultFor(Route, bCdn) : Private::FaultSetting();
	const auto LogOutcome = [&](const std::string& Outcome) {
		if (Options.bLogRequests)
		{
			Log(Request.Method + " " + Printable(Request.Path) + " " + Outcome);
		}
	};
	// After this the connection refuses writes, so the reply httplib tries to send once Handle
	// returns goes nowhere, and Serve closes the socket.
	const auto Abandon = [&](const char* What) {
		Client->Abandon();
		LogOutcome(std::string(What) + " (" + FaultName(Fault.Fault) + ")");
	};

	Private::Reply Reply;
	switch (Fault.Fault)
	{
	case EFault::None:
		Reply = Produce();
		break;
	case EFault::ErrorEnvelope:
	case EFault::HtmlBody:
	case EFault::ServerErrorJson:
		Reply = Private::CannedFaultReply(Fault.Fault, Fault.Param);
		break;
	case EFault::TruncatedBody:
		// Must come before Abandon, because WriteRaw refuses to send on an abandoned connection.
		Client->WriteRaw(Private::TruncatedReplyBytes(Produce()));
		Abandon("cut short");
		return;
	case EFault::TruncatedChunked:
		Client->WriteRaw(Private::TruncatedChunkedReplyBytes(Produce()));
		Abandon("cut short inside a chunk");
		return;
	case EFault::NoReply:
		// Holds this worker thread until the client leaves or the service stops, so it counts
		// towards MaxConnections all that time.
		Client->WaitUntilClientLeavesOrStop();
		Abandon("never answered");
		return;
	case EFault::CloseConnection:
		Abandon("closed unanswered");
		return;
	case EFault::SlowReply:
		// Param is the delay in milliseconds. The route runs only after it, so its effects are
		// delayed as well.
		if (!Client->Sleep(Fault.Param))
		{
			Abandon("stopped while delayed");
			return;
		}
		Reply = Produce();
		break;
	}

	Out.status = Reply.Status;
	Out.set_content(Reply.Body, Reply.ContentType);
	LogOutcome(std::to_string(Reply.Status) + (Fault.Fault != EFault::None ? std::string(" (") + FaultName(Fault.Fault) + ")" : ""));
}

std::string LocalService::Impl::Origin() const
{
	// An IPv6 address needs brackets to keep its colons apart from the port: "::1" with port 8080
	// gives "[::1]:8080".
	const std::string Host = Options.Host.find(':') != std::string::npos ? "[" + Options.Host + "]" : Options.Host;
	return std::string(Options.bHttps ? "https" : "http") + "://" + Host + ":" + std::to_string(BoundPort);
}

LocalService::LocalService(ServiceOptions Options)
	: P(std::make_unique<Impl>(std::move(Options)))
{
}

LocalService::~LocalService()
{
	Stop();
}

// Each step needs the ones before it, and each failure goes through Fail, which releases what was
// opened so far. The service can be started again after Stop or after a failed start.
bool LocalService::Start(std::string* Error)
{
	if (P->bRunning)
	{
		P->Log("cannot start: the service is already running");
		if (Error != nullptr)
		{
			*Error = "the service is already running";
		}
		return false;
	}
	P->bStopping = false;
	// Tokens and selections do not survive a restart, and those made before the first start are
	// dropped too. Faults and recorded requests are kept.
	P->State.Sessions.Clear();
	P->State.Selections.Clear();
	std::string Reason;
	const std::string DataDir = P->Options.DataDir.empty() ? DefaultDataDir() : P->Options.DataDir;
	if (!P->State.Data.Load(DataDir, Reason))
	{
		return P->Fail("cannot load the data folder: " + Reason, Error);
	}
	if (P->Options.bHttps && !P->LoadTls(Reason))
	{
		return P->Fail(Reason, Error);
	}
	// Created before the acceptor starts, since its loop and every connection wait on this
	// descriptor.
	P->StopEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	if (P->StopEvent < 0)
	{
		return P->Fail(std::string("cannot create the stop event: ") + std::strerror(errno), Error);
	}
	if (!P->Listen(Reason))
	{
		return P->Fail(Reason, Error);
	}
	// Has to follow Listen, which determines the port in the origin, and precede the acceptor, so
	// that no worker reads the data while it is being changed.
	P->State.Data.ResolveCdnUrls(P->Origin() + std::string(CdnPrefix));
	try
	{
		P->Acceptor = std::thread([Self = P.get()] { Self->AcceptLoop(); });
	}
	catch (const std::system_error& Failure)
	{
		return P->Fail(std::string("cannot start the service thread: ") + Failure.what(), Error);
	}
	P->bRunning = true;
	return true;
}

void LocalService::Stop()
{
	// Makes a repeated call harmless; the destructor depends on this after an explicit Stop.
	if (!P->bRunning)
	{
		return;
	}
	P->bStopping = true;
	// The event stays readable, so every wait on it, present or future, ends at once.
	const uint64_t One = 1;
	[[maybe_unused]] const ssize_t Written = ::write(P->StopEvent, &One, sizeof(One));
	// Joined first: after this no thread adds to LiveSockets or Workers, so the loops below see
	// the final lists.
	P->Acceptor.join();
	{
		// Released before the workers are joined, because each of them takes this mutex at the end
		// of Serve and would otherwise wait forever.
		std::lock_guard Lock(P->LiveMutex);
		for (const int Socket : P->LiveSockets)
		{
			::shutdown(Socket, SHUT_RDWR); // wakes reads and writes blocked inside the TLS library
		}
	}
	for (Private::Worker& Each : P->Workers)
	{
		Each.Thread.join();
	}
	P->Workers.clear();
	// Only after the last join, since workers poll StopEvent and use Tls until they end.
	P->CloseResources();
	P->bRunning = false;
}

ConnectionCounts LocalService::Connections() const
{
	std::lock_guard Lock(P->LiveMutex);
	// Connections refused at the limit are in none of the three numbers, as they are closed before
	// being counted.
	return ConnectionCounts{static_cast<int>(P->AcceptedSockets), static_cast<int>(P->LiveSockets.size()), static_cast<int>(P->PeakLiveSockets)};
}

void LocalService::ClearConnectionCounts()
{
	std::lock_guard Lock(P->LiveMutex);
	P->AcceptedSockets = 0;
	// Open connections still count, so the peak restarts from their present number and not from
	// zero.
	P->PeakLiveSockets = P->LiveSockets.size();
}

bool LocalService::IsRunning() const
{
	return P->bRunning;
}

int LocalService::Port() const
{
	// Zero while the service is not running, as CloseResources resets it.
	return P->BoundPort;
}

std::string LocalService::ApiRoot() const
{
	return P->Origin() + std::string(ApiPrefix);
}

std::string LocalService::CdnRoot() const
{
	return P->Origin() + std::string(CdnPrefix);
}

void LocalService::SetFault(const std::string& Route, EFault Fault, int Param, int AfterRequests)
{
	std::lock_guard Lock(P->FaultMutex);
	if (Fault == EFault::None)
	{
		P->Faults.erase(Route);
	}
	else
	{
		// Setting a route again replaces its entry and restarts the count at 0, so AfterRequests
		// applies afresh.
		P->Faults[Route] = Private::FaultSetting{Fault, Param, AfterRequests, 0};
	}
}

void LocalService::ClearFaults()
{
	std::lock_guard Lock(P->FaultMutex);
	P->Faults.clear();
}

std::vector<RecordedRequest> LocalService::Requests() const
{
	std::lock_guard Lock(P->RecordMutex);
	// Copied under the lock, so the caller can read the list while workers go on recording.
	return std::vector<RecordedRequest>(P->Recorded.begin(), P->Recorded.end());
}

void LocalService::ClearRequests()
{
	std::lock_guard Lock(P->RecordMutex);
	P->Recorded.clear();
}

const std::vector<std::string>& LocalService::ApiKeys() const
{
	return P->State.Data.ApiKeys;
}

const std::vector<SampleUser>& LocalService::Users() const
{
	return P->State.Data.Users;
}

std::string LocalService::IssueSessionToken(const std::string& Email)
{
	// An empty Email keeps -1 and opens a session tied to no sample user. An unknown address
	// yields an empty string and no session.
	int UserIndex = -1;
	if (!Email.empty())
	{
		UserIndex = P->State.Data.FindUser(Email);
		if (UserIndex < 0)
		{
			P->Log("no session issued: unknown sample user");
			return std::string();
		}
	}
	return P->State.Sessions.Open(UserIndex);
}

bool LocalService::IsSessionTokenValid(const std::string& Token) const
{
	return P->State.Sessions.Find(Token).has_value();
}

void LocalService::RevokeSessionTokens()
{
	P->State.Sessions.Clear();
	// Stored selections go together with the sessions, as they do in Start.
	P->State.Selections.Clear();
}

} // namespace QuorvaneLocal
