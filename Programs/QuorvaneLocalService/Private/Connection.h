#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QuorvaneLocal::Private
{

/**
 * One accepted client connection (plain or TLS) as the HTTP layer's byte stream.
 * It keeps the raw head of the request being served, since the HTTP layer hands headers over sorted by name,
 * and it lets a route bypass the HTTP layer to misbehave on purpose (partial replies, silence, hang-ups).
 * Every wait also ends when the service's stop event fires, so stopping never waits on a client.
 */
class Connection final : public httplib::Stream
{
public:
	/** Takes ownership of Ssl (may be null for plain HTTP), not of the sockets. */
	Connection(int Socket, SSL* Ssl, int StopEvent);
	~Connection() override;

	Connection(const Connection&) = delete;
	Connection& operator=(const Connection&) = delete;

	bool is_readable() const override;
	bool is_writable() const override;
	ssize_t read(char* Data, size_t Size) override;
	ssize_t write(const char* Data, size_t Size) override;
	void get_remote_ip_and_port(std::string& Ip, int& Port) const override;
	void get_local_ip_and_port(std::string& Ip, int& Port) const override;
	socket_t socket() const override;

	/** TLS only: the server side of the handshake. False with the library's reason. */
	bool Handshake(std::string& Error);

	/** True once the next request has begun to arrive; false when idle too long, closed or stopping. */
	bool WaitForRequest(int IdleMs) const;

	/** Starts keeping the bytes of a new request. */
	void BeginRequest();

	/** Header lines of the current request, in arrival order, values trimmed of surrounding blanks only. */
	std::vector<std::pair<std::string, std::string>> RequestHeaders() const;

	/** Writes bytes straight to the client, outside the HTTP layer. */
	bool WriteRaw(std::string_view Bytes);

	/** The request reached the service's routes (as opposed to being refused by the HTTP layer). */
	void MarkRouted() { bRouted = true; }
	bool WasRouted() const { return bRouted; }

	/** The connection closes after the reply being written. */
	void CloseAfterReply() { bCloseAfterReply = true; }
	bool ShouldClose() const { return bCloseAfterReply || bAbandoned; }

	/** Nothing more leaves; the connection closes once the current request returns. */
	void Abandon() { bAbandoned = true; }
	bool IsAbandoned() const { return bAbandoned; }

	/** False when the service stops first. */
	bool Sleep(int Ms) const;

	/** Returns when the client shuts its side or the service stops. */
	void WaitUntilClientLeavesOrStop() const;

	/** Sends the TLS close alert when the connection ends cleanly. The socket itself is closed by its owner. */
	void Finish();

	/** The connection being served on this thread, for route code that needs to bypass the HTTP layer. */
	static Connection* Current();

	class ScopedCurrent
	{
	public:
		explicit ScopedCurrent(Connection* C);
		~ScopedCurrent();
		ScopedCurrent(const ScopedCurrent&) = delete;
		ScopedCurrent& operator=(const ScopedCurrent&) = delete;
	};

private:
	enum class EWait
	{
		Ready,
		TimedOut,
		Stopped,
	};
	EWait WaitFor(short Events, int TimeoutMs) const;
	bool HasBufferedInput() const;
	ssize_t Fill();
	ssize_t Send(const char* Data, size_t Size);
	void Capture(const char* Data, size_t Size);

	int Socket;
	SSL* Ssl;
	int StopEvent;
	bool bAbandoned = false;
	bool bRouted = false;
	bool bCloseAfterReply = false;

	std::array<char, 16 * 1024> Buffer{};
	size_t BufferBegin = 0;
	size_t BufferEnd = 0;

	std::string Head;         // bytes of the current request up to its blank line
	bool bHeadComplete = false;
	bool bBodyless = false;   // complete head without Content-Length or Transfer-Encoding
};

} // namespace QuorvaneLocal::Private
