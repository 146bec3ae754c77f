/*
 * Gives the tests a raw socket client, JSON helpers, temporary folders and two fixtures.
 * RawConnection sends prepared bytes and collects the answer into a RawReply, which parses status,
 * headers and body from those bytes on demand. The base fixture starts the service first, because
 * the HTTP client needs its port, and tears them down in reverse. The derived fixture then fetches
 * a guest token that Call sends with its requests.
 */
#include "LocalServiceTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <strings.h>

namespace QuorvaneLocalTest
{

std::function<void(const std::string&)> LogCapture::Sink()
{
	// Captures its own copy of the Shared pointer and not the LogCapture object. The lock is
	// needed because lines may arrive from service threads while a test reads them.
	return [Shared = Shared](const std::string& Line) {
		std::lock_guard Lock(Shared->Mutex);
		Shared->Lines.push_back(Line);
	};
}

std::vector<std::string> LogCapture::Lines() const
{
	std::lock_guard Lock(Shared->Mutex);
	// The copy is made under the lock, so the caller can walk it while logging goes on.
	return Shared->Lines;
}

TempDir::TempDir()
{
	std::string Pattern = (std::filesystem::temp_directory_path() / "quorvane-local-XXXXXX").string();
	// mkdtemp replaces the X characters inside the buffer, so Pattern holds the real path
	// afterwards. On failure Dir stays empty.
	if (::mkdtemp(Pattern.data()) != nullptr)
	{
		Dir = Pattern;
	}
}

TempDir::~TempDir()
{
	std::error_code Ignored;
	if (!Dir.empty())
	{
		// The error_code overload keeps a failed removal from throwing out of the destructor.
		std::filesystem::remove_all(Dir, Ignored);
	}
}

void TempDir::Write(const std::filesystem::path& Relative, const std::string& Bytes) const
{
	const std::filesystem::path File = Dir / Relative;
	// Relative may name subfolders, as in "p/project.json".
	std::filesystem::create_directories(File.parent_path());
	std::ofstream(File, std::ios::binary) << Bytes;
}

int RawReply::Status() const
{
	// "HTTP/1.1 200" is 12 characters long and its digits begin at index 9. Shorter or foreign
	// input, including no bytes at all, gives 0.
	if (Bytes.rfind("HTTP/1.", 0) != 0 || Bytes.size() < 12)
	{
		return 0;
	}
	return std::atoi(Bytes.c_str() + 9);
}

std::string RawReply::Header(const std::string& Name) const
{
	const size_t HeadEnd = Bytes.find("\r\n\r\n");
	size_t Line = Bytes.find("\r\n");
	// Starts at the end of the status line. The last header ends exactly at HeadEnd, so the loop
	// stops before the body.
	while (Line != std::string::npos && Line < HeadEnd)
	{
		Line += 2;
		const size_t End = Bytes.find("\r\n", Line);
		const std::string Text = Bytes.substr(Line, End - Line);
		const size_t Colon = Text.find(':');
		// Requiring the colon right at the name's length rejects headers that merely begin with
		// Name. Letter case is ignored, as HTTP demands.
		if (Colon == Name.size() && ::strncasecmp(Text.c_str(), Name.c_str(), Name.size()) == 0)
		{
			return Text.substr(Text.find_first_not_of(' ', Colon + 1));
		}
		Line = End;
	}
	return std::string();
}

std::string RawReply::Body() const
{
	const size_t HeadEnd = Bytes.find("\r\n\r\n");
	return HeadEnd == std::string::npos ? std::string() : Bytes.substr(HeadEnd + 4);
}

long RawReply::ContentLength() const
{
	const std::string Value = Header("Content-Length");
	// -1 keeps a missing header apart from a length of 0.
	return Value.empty() ? -1 : std::atol(Value.c_str());
}

RawConnection::RawConnection(int Port)
{
	Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_port = htons(static_cast<uint16_t>(Port));
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// A failed connect leaves Socket at -1, after which Send returns false and Read returns
	// without bytes.
	if (Socket >= 0 && ::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0)
	{
		::close(Socket);
		Socket = -1;
	}
}

RawConnection::~RawConnection()
{
	if (Socket >= 0)
	{
		::close(Socket);
	}
}

bool RawConnection::Send(const std::string& Bytes)
{
	size_t Sent = 0;
	while (Socket >= 0 && Sent < Bytes.size())
	{
		// send may take only part of the data, hence the loop. MSG_NOSIGNAL turns writing to a
		// closed peer into an error return instead of a signal that would end the test process.
		const ssize_t Count = ::send(Socket, Bytes.data() + Sent, Bytes.size() - Sent, MSG_NOSIGNAL);
		if (Count <= 0)
		{
			return false;
		}
		Sent += static_cast<size_t>(Count);
	}
	return Socket >= 0;
}

// Stops at the first of three events: a complete reply, the deadline or a closed connection. Only
// the last sets bClosed, which is how tests tell silence from a hang-up.
RawReply RawConnection::Read(int WaitMs)
{
	using Clock = std::chrono::steady_clock;
	const auto Deadline = Clock::now() + std::chrono::milliseconds(WaitMs);
	RawReply Reply;
	// Begins with bytes the previous call read beyond its own reply. The clear that follows is
	// needed because a moved-from string has no guaranteed content.
	Reply.Bytes = std::move(Pending);
	Pending.clear();
	// Gives the full size of the first reply, or 0 while it is unfinished. With the blank line
	// found at 40 and a length of 2, 46 bytes are needed. Without Content-Length, as in a chunked
	// reply, it stays 0 and Read runs on to the close or the deadline.
	const auto Complete = [&Reply]() -> size_t {
		const size_t HeadEnd = Reply.Bytes.find("\r\n\r\n");
		const long Length = Reply.ContentLength();
		if (HeadEnd == std::string::npos || Length < 0 || Reply.Bytes.size() < HeadEnd + 4 + static_cast<size_t>(Length))
		{
			return 0;
		}
		return HeadEnd + 4 + static_cast<size_t>(Length);
	};
	while (Socket >= 0 && Complete() == 0)
	{
		const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now()).count();
		if (Left <= 0)
		{
			break;
		}
		pollfd Wait = {Socket, POLLIN, 0};
		if (::poll(&Wait, 1, static_cast<int>(Left)) <= 0)
		{
			// A timeout or an interrupted poll goes back to the deadline check, which decides
			// whether to stop.
			continue;
		}
		char Buffer[16384];
		const ssize_t Count = ::recv(Socket, Buffer, sizeof(Buffer), 0);
		// 0 is an orderly close and a negative count an error such as a reset; both are treated as
		// closed.
		if (Count <= 0)
		{
			Reply.bClosed = true;
			break;
		}
		Reply.Bytes.append(Buffer, static_cast<size_t>(Count));
	}
	// Bytes of a following reply stay for the next read.
	if (const size_t End = Complete(); End != 0 && End < Reply.Bytes.size())
	{
		Pending = Reply.Bytes.substr(End);
		Reply.Bytes.resize(End);
	}
	return Reply;
}

std::string RawPost(const std::string& Route, const std::vector<std::pair<std::string, std::string>>& Headers, const std::string& Body)
{
	std::string Request = "POST /integrations" + Route + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
	for (const auto& [Name, Value] : Headers)
	{
		Request += Name + ": " + Value + "\r\n";
	}
	// Content-Length is added here from the body size, so callers should not pass it among the
	// headers.
	return Request + "Content-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body;
}

nlohmann::json JsonOf(const std::string& Body)
{
	// The false argument turns off parse exceptions; bad input comes back as a discarded value and
	// is then changed to null.
	nlohmann::json Parsed = nlohmann::json::parse(Body, nullptr, false);
	return Parsed.is_discarded() ? nlohmann::json() : Parsed;
}

void ExpectErrorEnvelope(const std::string& Body, int Code)
{
	const nlohmann::json Envelope = JsonOf(Body);
	// value() below throws on anything but an object. A failed ASSERT leaves only this helper, and
	// the calling test goes on.
	ASSERT_TRUE(Envelope.is_object()) << Body;
	EXPECT_EQ(Envelope.value("error", false), true);
	EXPECT_EQ(Envelope.value("code", 0), Code);
	EXPECT_FALSE(Envelope.value("message", "").empty());
	EXPECT_TRUE(Envelope.value("content", nlohmann::json()).is_object());
}

int StatusOf(const httplib::Result& Reply)
{
	// -1 stands for no reply and cannot be mistaken for an HTTP status.
	return Reply ? Reply->status : -1;
}

nlohmann::json EnvelopeOf(const httplib::Result& Reply)
{
	return Reply ? JsonOf(Reply->body) : nlohmann::json();
}

void LocalServiceFixture::SetUp()
{
	QuorvaneLocal::ServiceOptions Options;
	Options.Log = Log.Sink();
	Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
	std::string Error;
	ASSERT_TRUE(Service->Start(&Error)) << Error;
	Client = std::make_unique<httplib::Client>("127.0.0.1", Service->Port());
	Client->set_connection_timeout(std::chrono::seconds(2));
	Client->set_read_timeout(std::chrono::seconds(2));
	Client->set_write_timeout(std::chrono::seconds(2));
}

void LocalServiceFixture::TearDown()
{
	Client.reset();
	// Service may be null if SetUp did not get as far as creating it.
	if (Service)
	{
		Service->Stop();
	}
}

httplib::Result LocalServiceFixture::Post(const std::string& Route, const std::string& Body, const std::map<std::string, std::string>& Headers)
{
	httplib::Headers Sent(Headers.begin(), Headers.end());
	return Client->Post(("/integrations" + Route).c_str(), Sent, Body, "application/json");
}

std::string LocalServiceFixture::GuestToken()
{
	const httplib::Result Reply = Post("/guest", "{}");
	if (!Reply || Reply->status != 200)
	{
		// ADD_FAILURE records the failure without returning, since ASSERT is not usable in a
		// function that returns a string.
		ADD_FAILURE() << "the guest route gave no token";
		return std::string();
	}
	return JsonOf(Reply->body)["content"]["data"]["token"].get<std::string>();
}

void SampleDataFixture::SetUp()
{
	LocalServiceFixture::SetUp();
	// A fatal failure in the base SetUp returns only from that call. Without this check GuestToken
	// would go through a client that was never created.
	if (!HasFatalFailure())
	{
		Guest = GuestToken();
	}
}

nlohmann::json SampleDataFixture::Call(const std::string& Route, const nlohmann::json& Body, const char* ApiKey)
{
	std::map<std::string, std::string> Headers = {{"Authorization", "Bearer " + Guest}};
	if (ApiKey != nullptr)
	{
		Headers["Apikey"] = ApiKey;
	}
	// Only the parsed body is returned, so callers judge the envelope's code and not the HTTP
	// status. No reply gives null.
	return EnvelopeOf(Post(Route, Body.dump(), Headers));
}

std::vector<std::string> KeycodesOf(const nlohmann::json& Records)
{
	std::vector<std::string> Keycodes;
	for (const nlohmann::json& Record : Records)
	{
		// A record without a keycode adds an empty string, so positions still match the input.
		Keycodes.push_back(Record.value("keycode", ""));
	}
	return Keycodes;
}

} // namespace QuorvaneLocalTest
