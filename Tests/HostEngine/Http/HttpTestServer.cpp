#include "HttpTestServer.h"

#include "HttpModule.h"

#include <chrono>

FHttpTestServer::FHttpTestServer()
	: Server(std::make_unique<httplib::Server>())
{
}

FHttpTestServer::FHttpTestServer(const char* CertFile, const char* KeyFile, const char* InHost)
	: Server(std::make_unique<httplib::SSLServer>(CertFile, KeyFile))
	, Host(InHost)
	, bTls(true)
{
}

FHttpTestServer::~FHttpTestServer()
{
	if (Thread.joinable())
	{
		// The server's workers wait out keep-alive on open connections; closing the module's pool ends them now.
		FHttpModule::Get().ShutdownModule();
		Server->stop();
		Thread.join();
	}
}

bool FHttpTestServer::Start()
{
	if (!Server->is_valid())
	{
		return false;
	}
	// Without it, replies written in pieces wait on delayed acknowledgements (about 40 ms each).
	Server->set_tcp_nodelay(true);
	Port = Server->bind_to_any_port(Host);
	if (Port <= 0)
	{
		return false;
	}
	Thread = std::thread([this] { Server->listen_after_bind(); });
	// stop() is ignored until the accept loop runs, so the destructor could otherwise wait forever.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (!Server->is_running() && std::chrono::steady_clock::now() < Deadline)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return Server->is_running();
}

FString FHttpTestServer::GetURL(const char* Path) const
{
	return FString::Printf("%s://%s:%d%s", bTls ? "https" : "http", Host.c_str(), Port, Path);
}
