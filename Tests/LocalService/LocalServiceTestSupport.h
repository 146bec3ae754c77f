#pragma once

#include "QuorvaneLocal/LocalService.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace QuorvaneLocalTest
{

inline constexpr const char* SampleApiKey = "local-dev-api-key";
inline constexpr const char* SecondApiKey = "local-dev-api-key-2"; // the second sample project's
inline constexpr const char* VisitorEmail = "visitor@example.com";
inline constexpr const char* VisitorPassword = "visitor-password";
inline constexpr const char* DeveloperEmail = "developer@example.com";

/** Log lines of a service, collected for assertions. */
class LogCapture
{
public:
	std::function<void(const std::string&)> Sink();
	std::vector<std::string> Lines() const;

private:
	struct State
	{
		std::mutex Mutex;
		std::vector<std::string> Lines;
	};
	std::shared_ptr<State> Shared = std::make_shared<State>();
};

/** A folder under the system's temporary directory, removed with its content. */
class TempDir
{
public:
	TempDir();
	~TempDir();
	TempDir(const TempDir&) = delete;
	TempDir& operator=(const TempDir&) = delete;
	const std::filesystem::path& Path() const { return Dir; }
	void Write(const std::filesystem::path& Relative, const std::string& Bytes) const;

private:
	std::filesystem::path Dir;
};

/** A reply read off a plain socket, byte for byte. */
struct RawReply
{
	std::string Bytes;
	bool bClosed = false; // the service closed the connection

	int Status() const;   // 0 when no status line arrived
	std::string Header(const std::string& Name) const;
	std::string Body() const;
	long ContentLength() const; // -1 without the header
};

/** One client connection that sends exactly the bytes it is given. */
class RawConnection
{
public:
	explicit RawConnection(int Port);
	~RawConnection();
	RawConnection(const RawConnection&) = delete;
	RawConnection& operator=(const RawConnection&) = delete;

	bool IsOpen() const { return Socket >= 0; }
	bool Send(const std::string& Bytes);

	/** Reads until a whole reply (by Content-Length) arrived, the service closed, or WaitMs passed. */
	RawReply Read(int WaitMs);

private:
	int Socket = -1;
	std::string Pending;
};

/** A POST to an API route as raw bytes, with the headers given in this order. */
std::string RawPost(const std::string& Route, const std::vector<std::pair<std::string, std::string>>& Headers, const std::string& Body);

/** The parsed body, or null JSON when it is not JSON. */
nlohmann::json JsonOf(const std::string& Body);

/** The body is an error envelope with this code, a message and a content object. */
void ExpectErrorEnvelope(const std::string& Body, int Code);

/** HTTP status, or -1 when no reply came. */
int StatusOf(const httplib::Result& Reply);

/** The parsed body of a reply, or null JSON. */
nlohmann::json EnvelopeOf(const httplib::Result& Reply);

/** A running service on the sample data folder, quiet unless a test reads its log. */
class LocalServiceFixture : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	httplib::Result Post(const std::string& Route, const std::string& Body,
		const std::map<std::string, std::string>& Headers = {{"Apikey", SampleApiKey}});

	/** A session token through the service's own guest route. */
	std::string GuestToken();

	LogCapture Log;
	std::unique_ptr<QuorvaneLocal::LocalService> Service;
	std::unique_ptr<httplib::Client> Client;
};

/** The sample service with a guest session, for the data routes. */
class SampleDataFixture : public LocalServiceFixture
{
protected:
	void SetUp() override;

	/** The envelope of a call with the API key (none when null) and the guest's bearer token; null JSON when no
	 *  JSON came back. */
	nlohmann::json Call(const std::string& Route, const nlohmann::json& Body, const char* ApiKey = SampleApiKey);

	std::string Guest;
};

/** The "keycode" of every record, in order. */
std::vector<std::string> KeycodesOf(const nlohmann::json& Records);

} // namespace QuorvaneLocalTest
