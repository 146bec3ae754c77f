/*
 * Moves bytes between one client socket, plain or TLS, and the HTTP layer, waiting in WaitFor
 * before reads and writes so that the stop event can end them. Incoming bytes land in Buffer
 * through Fill, are handed out by read and pass through Capture, which keeps the request head for
 * RequestHeaders to parse later. BeginRequest has to run before the first read of a request,
 * because Capture ignores everything after a complete head. Outgoing bytes from write and WriteRaw
 * meet in Send, and both are refused once bAbandoned is set.
 */
#include "Connection.h"

#include "TextUtil.h"

#include <openssl/err.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

namespace QuorvaneLocal::Private
{

namespace
{
constexpr int ReadTimeoutMs = 5000;
constexpr int WriteTimeoutMs = 5000;
constexpr size_t MaxHeadBytes = 256 * 1024;

thread_local Connection* CurrentConnection = nullptr;

// Takes the newest error queued on this thread and empties the queue, so that it cannot be blamed
// on a later call. With nothing queued, a nonzero Fallback is read as an errno value.
std::string LastTlsError(int Fallback)
{
	const unsigned long Code = ERR_peek_last_error();
	ERR_clear_error();
	if (Code == 0)
	{
		return Fallback != 0 ? std::strerror(Fallback) : "connection closed";
	}
	char Text[256];
	ERR_error_string_n(Code, Text, sizeof(Text));
	return Text;
}

// For a family other than IPv4 or IPv6, Ip becomes empty and Port keeps the caller's value.
void AddressOf(const sockaddr_storage& Address, std::string& Ip, int& Port)
{
	char Text[INET6_ADDRSTRLEN] = {};
	if (Address.ss_family == AF_INET)
	{
		const auto& V4 = reinterpret_cast<const sockaddr_in&>(Address);
		inet_ntop(AF_INET, &V4.sin_addr, Text, sizeof(Text));
		Port = ntohs(V4.sin_port);
	}
	else if (Address.ss_family == AF_INET6)
	{
		const auto& V6 = reinterpret_cast<const sockaddr_in6&>(Address);
		inet_ntop(AF_INET6, &V6.sin6_addr, Text, sizeof(Text));
		Port = ntohs(V6.sin6_port);
	}
	Ip = Text;
}
} // namespace

Connection::Connection(int InSocket, SSL* InSsl, int InStopEvent)
	: Socket(InSocket)
	, Ssl(InSsl)
	, StopEvent(InStopEvent)
{
}

Connection::~Connection()
{
	if (Ssl != nullptr)
	{
		SSL_free(Ssl);
	}
}

// A negative timeout waits without limit and zero polls once. The deadline is fixed up front, so a
// wait restarted after a signal gets only the time that is left.
Connection::EWait Connection::WaitFor(short Events, int TimeoutMs) const
{
	using Clock = std::chrono::steady_clock;
	const Clock::time_point Deadline = Clock::now() + std::chrono::milliseconds(std::max(TimeoutMs, 0));
	for (;;)
	{
		int WaitMs = -1;
		if (TimeoutMs >= 0)
		{
			const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now()).count();
			WaitMs = static_cast<int>(std::max<long long>(Left, 0));
		}
		pollfd Fds[2] = {{Socket, Events, 0}, {StopEvent, POLLIN, 0}};
		const int Count = ::poll(Fds, 2, WaitMs);
		if (Count < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			// Any other poll failure counts as a stop, which callers treat like every result that
			// is not Ready.
			return EWait::Stopped;
		}
		// Tested before the socket, so a stop wins when both are ready.
		if (Fds[1].revents != 0)
		{
			return EWait::Stopped;
		}
		if (Fds[0].revents != 0)
		{
			return EWait::Ready; // hang-ups and errors too: the next read or write reports them
		}
		if (Count == 0)
		{
			return EWait::TimedOut;
		}
	}
}

bool Connection::HasBufferedInput() const
{
	// Bytes the TLS library has already decrypted are invisible to poll; without SSL_pending a
	// wait could time out while they sit there.
	return BufferBegin < BufferEnd || (Ssl != nullptr && SSL_pending(Ssl) > 0);
}

bool Connection::is_readable() const
{
	return !bAbandoned && (HasBufferedInput() || WaitFor(POLLIN, ReadTimeoutMs) == EWait::Ready);
}

bool Connection::is_writable() const
{
	return !bAbandoned && WaitFor(POLLOUT, WriteTimeoutMs) == EWait::Ready;
}

ssize_t Connection::Fill()
{
	if (Ssl != nullptr)
	{
		// SSL_get_error also looks at the thread's error queue, so a stale entry would distort the
		// reason for this call.
		ERR_clear_error();
		const int Count = SSL_read(Ssl, Buffer.data(), static_cast<int>(Buffer.size()));
		if (Count > 0)
		{
			return Count;
		}
		const int Reason = SSL_get_error(Ssl, Count);
		ERR_clear_error();
		// Only the peer's TLS close alert is a regular end of stream; a bare hang-up or a timeout
		// is an error.
		return Reason == SSL_ERROR_ZERO_RETURN ? 0 : -1;
	}
	for (;;)
	{
		const ssize_t Count = ::recv(Socket, Buffer.data(), Buffer.size(), 0);
		if (Count < 0 && errno == EINTR)
		{
			continue;
		}
		return Count;
	}
}

// Makes at most one Fill and may return less than asked: with 10 bytes buffered and Size 4, three
// calls give 4, 4 and 2. Capture sees bytes only as they are handed out, so those still in Buffer
// are left for a later call.
ssize_t Connection::read(char* Data, size_t Size)
{
	if (bAbandoned)
	{
		return -1;
	}
	if (bBodyless)
	{
		// Such a request has an empty body (RFC 9112 6.3); the HTTP layer would otherwise read on until the
		// client hangs up.
		return 0;
	}
	if (BufferBegin == BufferEnd)
	{
		if (!HasBufferedInput() && WaitFor(POLLIN, ReadTimeoutMs) != EWait::Ready)
		{
			return -1;
		}
		const ssize_t Count = Fill();
		if (Count <= 0)
		{
			return Count;
		}
		BufferBegin = 0;
		BufferEnd = static_cast<size_t>(Count);
	}
	const size_t Count = std::min(Size, BufferEnd - BufferBegin);
	std::memcpy(Data, Buffer.data() + BufferBegin, Count);
	BufferBegin += Count;
	Capture(Data, Count);
	return static_cast<ssize_t>(Count);
}

// Returns the full Size or -1, even if part of the data has already left. The timeout applies to
// each round, so a slow client that keeps taking bytes is not cut off.
ssize_t Connection::Send(const char* Data, size_t Size)
{
	size_t Sent = 0;
	while (Sent < Size)
	{
		if (WaitFor(POLLOUT, WriteTimeoutMs) != EWait::Ready)
		{
			return -1;
		}
		if (Ssl != nullptr)
		{
			ERR_clear_error();
			// SSL_write takes an int length, so larger data goes out in several rounds.
			const int Count = SSL_write(Ssl, Data + Sent, static_cast<int>(std::min<size_t>(Size - Sent, INT_MAX)));
			if (Count <= 0)
			{
				ERR_clear_error();
				return -1;
			}
			Sent += static_cast<size_t>(Count);
			continue;
		}
		// MSG_NOSIGNAL makes a vanished client an EPIPE error instead of a SIGPIPE.
		const ssize_t Count = ::send(Socket, Data + Sent, Size - Sent, MSG_NOSIGNAL);
		if (Count < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			return -1;
		}
		Sent += static_cast<size_t>(Count);
	}
	return static_cast<ssize_t>(Sent);
}

ssize_t Connection::write(const char* Data, size_t Size)
{
	return bAbandoned ? -1 : Send(Data, Size);
}

bool Connection::WriteRaw(std::string_view Bytes)
{
	return !bAbandoned && Send(Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size());
}

void Connection::get_remote_ip_and_port(std::string& Ip, int& Port) const
{
	sockaddr_storage Address{};
	socklen_t Length = sizeof(Address);
	// On failure Ip and Port stay as the caller passed them.
	if (::getpeername(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) == 0)
	{
		AddressOf(Address, Ip, Port);
	}
}

void Connection::get_local_ip_and_port(std::string& Ip, int& Port) const
{
	sockaddr_storage Address{};
	socklen_t Length = sizeof(Address);
	if (::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) == 0)
	{
		AddressOf(Address, Ip, Port);
	}
}

socket_t Connection::socket() const
{
	return Socket;
}

bool Connection::Handshake(std::string& Error)
{
	if (Ssl == nullptr)
	{
		return true;
	}
	ERR_clear_error();
	// Cleared so that LastTlsError cannot report an errno left by an earlier call.
	errno = 0;
	const int Result = SSL_accept(Ssl);
	if (Result == 1)
	{
		return true;
	}
	Error = LastTlsError(errno);
	return false;
}

bool Connection::WaitForRequest(int IdleMs) const
{
	return HasBufferedInput() || WaitFor(POLLIN, IdleMs) == EWait::Ready;
}

// Buffer is left alone because it may already hold the start of this request. The abandon and
// close flags also stay, as they apply to the whole connection.
void Connection::BeginRequest()
{
	Head.clear();
	bHeadComplete = false;
	bBodyless = false;
	bRouted = false;
}

void Connection::Capture(const char* Data, size_t Size)
{
	if (bHeadComplete)
	{
		return;
	}
	const size_t Before = Head.size();
	// Head never grows past MaxHeadBytes, so the subtraction cannot wrap.
	Head.append(Data, std::min(Size, MaxHeadBytes - Before));
	// Steps back three bytes to find a blank line split across reads: with 100 bytes kept and
	// ending in CR LF CR, the search starts at 97 and a following LF completes it.
	const size_t From = Before >= 3 ? Before - 3 : 0;
	size_t End = Head.find("\r\n\r\n", From);
	if (End != std::string::npos)
	{
		End += 4;
	}
	else if (End = Head.find("\n\n", From); End != std::string::npos)
	{
		End += 2;
	}
	if (End != std::string::npos)
	{
		// Drops body bytes that came in the same piece as the end of the head.
		Head.resize(End);
		bHeadComplete = true;
		bool bHasBody = false;
		for (const auto& [Name, Value] : RequestHeaders())
		{
			bHasBody = bHasBody || EqualsIgnoreCase(Name, "Content-Length") || EqualsIgnoreCase(Name, "Transfer-Encoding");
		}
		bBodyless = !bHasBody;
	}
	else if (Head.size() >= MaxHeadBytes)
	{
		// An oversized head is kept cut off and capturing stops. bBodyless stays false, so read
		// goes on delivering.
		bHeadComplete = true;
	}
}

std::vector<std::pair<std::string, std::string>> Connection::RequestHeaders() const
{
	std::vector<std::pair<std::string, std::string>> Headers;
	size_t LineBegin = Head.find('\n'); // past the request line
	// The npos test comes first, since incrementing npos would wrap to 0 and start over at the
	// request line.
	while (LineBegin != std::string::npos && ++LineBegin < Head.size())
	{
		const size_t LineEnd = Head.find('\n', LineBegin);
		std::string_view Line(Head.data() + LineBegin, (LineEnd == std::string::npos ? Head.size() : LineEnd) - LineBegin);
		if (!Line.empty() && Line.back() == '\r')
		{
			Line.remove_suffix(1);
		}
		if (Line.empty())
		{
			break;
		}
		if ((Line.front() == ' ' || Line.front() == '\t') && !Headers.empty())
		{
			Headers.back().second += ' ' + TrimHttpWhitespace(Line); // folded continuation
		}
		else if (const size_t Colon = Line.find(':'); Colon != std::string_view::npos)
		{
			// Splits at the first colon, so "Host: localhost:80" keeps its port in the value. A
			// line without a colon is dropped.
			Headers.emplace_back(std::string(Line.substr(0, Colon)), TrimHttpWhitespace(Line.substr(Colon + 1)));
		}
		LineBegin = LineEnd;
	}
	return Headers;
}

bool Connection::Sleep(int Ms) const
{
	using Clock = std::chrono::steady_clock;
	const Clock::time_point Deadline = Clock::now() + std::chrono::milliseconds(std::max(Ms, 0));
	for (;;)
	{
		const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now()).count();
		pollfd Stop = {StopEvent, POLLIN, 0};
		const int Count = ::poll(&Stop, 1, static_cast<int>(std::max<long long>(Left, 0)));
		if (Count < 0 && errno == EINTR)
		{
			continue;
		}
		// Zero means the time ran out undisturbed; a stop or a poll failure gives false.
		return Count == 0;
	}
}

void Connection::WaitUntilClientLeavesOrStop() const
{
	// POLLRDHUP alone: a client that keeps sending does not wake us, one that shuts its side does.
	WaitFor(POLLRDHUP, -1);
}

void Connection::Finish()
{
	// An abandoned connection gets no close alert, so to a TLS client it does not look properly
	// ended.
	if (Ssl != nullptr && !bAbandoned)
	{
		ERR_clear_error();
		SSL_shutdown(Ssl);
		ERR_clear_error();
	}
}

Connection* Connection::Current()
{
	return CurrentConnection;
}

Connection::ScopedCurrent::ScopedCurrent(Connection* C)
{
	// No earlier value is saved and the destructor resets to null, so scopes must not be nested on
	// one thread.
	CurrentConnection = C;
}

Connection::ScopedCurrent::~ScopedCurrent()
{
	CurrentConnection = nullptr;
}

} // namespace QuorvaneLocal::Private
