// A loopback server that speaks just enough HTTP to misbehave on purpose and to show the request's exact bytes.
#pragma once

#include "CoreMinimal.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FRawHttpServer
{
public:
	enum class EMode
	{
		/** Sends the reply, then closes. */
		Reply,
		/** Reads the request and never answers. */
		NeverAnswer,
		/** Reads the request and closes without a status line. */
		CloseBeforeStatus,
		/** Promises 100 bytes, sends 10, closes. */
		TruncatedBody,
		/** Sends a chunked body whose first chunk promises 100 bytes, sends 10 of them, closes. */
		TruncatedChunkedBody,
		/**
		 * Answers a connection's first request and keeps the connection open; at the head of its second request the
		 * connection is reset, as when a server drops an idle connection just as the client reuses it.
		 */
		ResetTheSecondRequest,
	};

	explicit FRawHttpServer(EMode InMode, std::string InReply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
	~FRawHttpServer();
	FRawHttpServer(const FRawHttpServer&) = delete;
	FRawHttpServer& operator=(const FRawHttpServer&) = delete;

	bool IsListening() const { return Port > 0; }
	FString GetURL(const char* Path = "/") const;
	/** Raw bytes of each request received, head and body. */
	std::vector<std::string> GetRequests() const;

private:
	void Run();
	std::string ReadRequest(int Socket);
	/** Reads up to the end of a request's head; empty when the peer closed first. */
	std::string ReadHead(int Socket);

	EMode Mode;
	std::string Reply;
	int ListenSocket = -1;
	int StopPipe[2] = {-1, -1};
	int Port = 0;
	std::thread Thread;
	mutable std::mutex Mutex;
	std::vector<std::string> Requests;
	std::vector<int> HeldSockets;
};

/** A loopback port with nothing listening on it. */
int FindClosedLoopbackPort();
