// A cpp-httplib server on 127.0.0.1 (or another loopback address), plain or TLS, on a thread of its own.
#pragma once

#include "CoreMinimal.h"

#include <httplib.h>

#include <memory>
#include <thread>

class FHttpTestServer
{
public:
	/** Plain HTTP. */
	FHttpTestServer();
	/** HTTPS with the given certificate chain and key. */
	FHttpTestServer(const char* CertFile, const char* KeyFile, const char* Host = "127.0.0.1");
	/** Shuts the HTTP module down first (it restarts on the next request), so pooled connections close. */
	~FHttpTestServer();
	FHttpTestServer(const FHttpTestServer&) = delete;
	FHttpTestServer& operator=(const FHttpTestServer&) = delete;

	/** Add routes before Start. */
	httplib::Server& Routes() { return *Server; }
	/** False if the port could not be bound (or the TLS material not loaded). */
	bool Start();
	FString GetURL(const char* Path = "/") const;
	int GetPort() const { return Port; }

private:
	std::unique_ptr<httplib::Server> Server;
	std::string Host = "127.0.0.1";
	bool bTls = false;
	int Port = 0;
	std::thread Thread;
};
