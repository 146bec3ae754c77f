/*
 * Serves canned or deliberately broken HTTP replies from a raw loopback socket. The constructor
 * binds, listens and starts one thread, which takes one client at a time, stores its request and
 * then acts on the mode. Callers read the stored requests under a mutex. A byte written to the
 * stop pipe wakes the thread, so the destructor can join it before closing the descriptors.
 */
#include "RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>

namespace
{
	int BindLoopback(int& OutPort)
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (Socket < 0)
		{
			return -1;
		}
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		// Port 0 lets the system pick a free port; getsockname below reads back which one it was.
		Address.sin_port = 0;
		socklen_t Length = sizeof(Address);
		if (::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0
			|| ::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
		{
			::close(Socket);
			return -1;
		}
		OutPort = ntohs(Address.sin_port);
		return Socket;
	}

	void SendAll(int Socket, const std::string& Bytes)
	{
		size_t Sent = 0;
		while (Sent < Bytes.size())
		{
			// One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a peer
			// that has gone into an error return instead of a SIGPIPE that would end the process.
			const ssize_t Count = ::send(Socket, Bytes.data() + Sent, Bytes.size() - Sent, MSG_NOSIGNAL);
			if (Count <= 0)
			{
				return;
			}
			Sent += static_cast<size_t>(Count);
		}
	}
}

int FindClosedLoopbackPort()
{
	int Port = 0;
	const int Socket = BindLoopback(Port);
	if (Socket >= 0)
	{
		::close(Socket); // bound but never listening: connecting is refused until the port is reused
	}
	return Port;
}

FRawHttpServer::FRawHttpServer(EMode InMode, std::string InReply)
	: Mode(InMode)
	, Reply(std::move(InReply))
{
	ListenSocket = BindLoopback(Port);
	if (ListenSocket < 0 || ::listen(ListenSocket, 16) != 0 || ::pipe(StopPipe) != 0)
	{
		// Port 0 marks the failure. No thread was started, so the destructor skips the join.
		Port = 0;
		return;
	}
	Thread = std::thread([this] { Run(); });
}

FRawHttpServer::~FRawHttpServer()
{
	if (Thread.joinable())
	{
		const char Byte = 0;
		[[maybe_unused]] const ssize_t Ignored = ::write(StopPipe[1], &Byte, 1);
		Thread.join();
	}
	// Needs no lock: the thread that fills this list has been joined or never ran.
	for (const int Socket : HeldSockets)
	{
		::close(Socket);
	}
	for (const int Fd : {ListenSocket, StopPipe[0], StopPipe[1]})
	{
		if (Fd >= 0)
		{
			::close(Fd);
		}
	}
}

FString FRawHttpServer::GetURL(const char* Path) const
{
	return FString::Printf("http://127.0.0.1:%d%s", Port, Path);
}

std::vector<std::string> FRawHttpServer::GetRequests() const
{
	std::lock_guard Lock(Mutex);
	return Requests;
}

void FRawHttpServer::Run()
{
	for (;;)
	{
		pollfd Fds[2] = {{ListenSocket, POLLIN, 0}, {StopPipe[0], POLLIN, 0}};
		// Waits without a timeout. A stop request wins over a client that is waiting at the same
		// moment.
		if (::poll(Fds, 2, -1) < 0 || (Fds[1].revents & POLLIN))
		{
			return;
		}
		const int Client = ::accept4(ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
		if (Client < 0)
		{
			continue;
		}
		std::string Request = ReadRequest(Client);
		{
			std::lock_guard Lock(Mutex);
			Requests.push_back(std::move(Request));
		}
		switch (Mode)
		{
		case EMode::Reply:
			SendAll(Client, Reply);
			::close(Client);
			break;
		case EMode::NeverAnswer:
			// Kept open until destruction, so the client meets silence and not a closed
			// connection.
			HeldSockets.push_back(Client);
			break;
		case EMode::CloseBeforeStatus:
			::close(Client);
			break;
		case EMode::TruncatedBody:
			// Promises 100 bytes but closes after 10.
			SendAll(Client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n\r\n0123456789");
			::close(Client);
			break;
		case EMode::TruncatedChunkedBody:
			// The chunk size is hexadecimal: 64 announces 100 bytes, of which 10 follow, with no
			// closing chunk.
			SendAll(Client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n64\r\n0123456789");
			::close(Client);
			break;
		case EMode::ResetTheSecondRequest:
		{
			// A complete reply that leaves the connection open, so the client can send its second
			// request on it.
			SendAll(Client, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
			std::string Head = ReadHead(Client);
			if (!Head.empty())
			{
				std::lock_guard Lock(Mutex);
				Requests.push_back(std::move(Head));
			}
			// An RST rather than an orderly close: the client learns of it only when it writes or reads.
			const linger Abort{1, 0};
			::setsockopt(Client, SOL_SOCKET, SO_LINGER, &Abort, sizeof(Abort));
			::close(Client);
			break;
		}
		}
	}
}

std::string FRawHttpServer::ReadRequest(int Socket)
{
	// Bounded: a client that stops sending mid-request only costs this much.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	std::string Bytes;
	// npos means the end of the headers has not been seen yet.
	size_t Expected = std::string::npos;
	while (std::chrono::steady_clock::now() < Deadline)
	{
		if (Expected == std::string::npos)
		{
			const size_t HeadEnd = Bytes.find("\r\n\r\n");
			if (HeadEnd != std::string::npos)
			{
				size_t BodyLength = 0;
				std::string Head = Bytes.substr(0, HeadEnd);
				// Header names ignore case, so the search runs on a lower-cased copy.
				for (char& C : Head)
				{
					C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
				}
				const size_t LengthAt = Head.find("\r\ncontent-length:");
				if (LengthAt != std::string::npos)
				{
					// 17 is the length of the searched text, line break included; strtoul skips
					// the blank after the colon.
					BodyLength = std::strtoul(Head.c_str() + LengthAt + 17, nullptr, 10);
				}
				// With the blank line found at 40 and a content length of 5, the request is whole
				// at 40 + 4 + 5 = 49 bytes.
				Expected = HeadEnd + 4 + BodyLength;
			}
		}
		if (Expected != std::string::npos && Bytes.size() >= Expected)
		{
			break;
		}
		pollfd Fd{Socket, POLLIN, 0};
		if (::poll(&Fd, 1, 100) <= 0)
		{
			continue;
		}
		char Buffer[16384];
		const ssize_t Count = ::recv(Socket, Buffer, sizeof(Buffer), 0);
		if (Count <= 0)
		{
			break;
		}
		Bytes.append(Buffer, static_cast<size_t>(Count));
	}
	return Bytes;
}

// Also watches the stop pipe, since a client may hold the idle connection without sending more.
// Stop, close or error gives an empty string; at the deadline, whatever has arrived is returned.
std::string FRawHttpServer::ReadHead(int Socket)
{
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	std::string Bytes;
	while (std::chrono::steady_clock::now() < Deadline && Bytes.find("\r\n\r\n") == std::string::npos)
	{
		pollfd Fds[2] = {{Socket, POLLIN, 0}, {StopPipe[0], POLLIN, 0}};
		if (::poll(Fds, 2, 100) <= 0)
		{
			continue;
		}
		if (Fds[1].revents & POLLIN)
		{
			return std::string();
		}
		char Buffer[4096];
		const ssize_t Count = ::recv(Socket, Buffer, sizeof(Buffer), 0);
		if (Count <= 0)
		{
			return std::string();
		}
		Bytes.append(Buffer, static_cast<size_t>(Count));
	}
	return Bytes;
}
