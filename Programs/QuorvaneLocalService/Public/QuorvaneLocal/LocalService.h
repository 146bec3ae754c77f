#pragma once

#include "QuorvaneLocal/ServiceTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace QuorvaneLocal
{

/** Sample users and API keys of a data folder (its service.json). */
struct SampleUser
{
	std::string Email;
	std::string Password;
	bool bDeveloper = false;
};

/**
 * The web service and CDN on loopback, serving the sample data of a folder.
 * Checks credentials as the real service does, records every request and can be told to misbehave per route.
 * Thread-safe: tests drive it from their own thread while it serves on its own.
 */
class LocalService
{
public:
	explicit LocalService(ServiceOptions Options);
	~LocalService();

	LocalService(const LocalService&) = delete;
	LocalService& operator=(const LocalService&) = delete;

	/** Loads the data folder, binds and serves on background threads. False with a reason when any step fails. */
	bool Start(std::string* Error = nullptr);

	/** Closes every connection, pending replies included, and waits for the serving threads. */
	void Stop();

	bool IsRunning() const;
	int Port() const;

	/** "<scheme>://<host>:<port>/integrations", without a trailing slash. */
	std::string ApiRoot() const;

	/** "<scheme>://<host>:<port>/cdn/", with a trailing slash. */
	std::string CdnRoot() const;

	/** Route as the client appends it to the API root ("/guest", "/unit/"), a CDN path ("/cdn/images/a.png",
	 *  or "/cdn/" for every file), or "*" for every request. EFault::None removes the route's fault. The fault starts
	 *  after AfterRequests requests of the route have been answered as usual (counted from this call). */
	void SetFault(const std::string& Route, EFault Fault, int Param = 0, int AfterRequests = 0);
	void ClearFaults();

	std::vector<RecordedRequest> Requests() const;
	void ClearRequests();

	/** Connections accepted, open now, and the most open at once, since the start or the last clear. */
	ConnectionCounts Connections() const;
	/** Counts from zero again; the connections open now are the new peak. */
	void ClearConnectionCounts();

	/** Valid only after a successful Start. */
	const std::vector<std::string>& ApiKeys() const;
	const std::vector<SampleUser>& Users() const;

	/** A session as a login or guest call would open it; empty Email opens a guest session. Empty on an unknown user. */
	std::string IssueSessionToken(const std::string& Email = std::string());
	bool IsSessionTokenValid(const std::string& Token) const;
	void RevokeSessionTokens();

private:
	struct Impl;
	std::unique_ptr<Impl> P;
};

/** The sample data folder of the source tree. */
std::string DefaultDataDir();

const char* FaultName(EFault Fault);

} // namespace QuorvaneLocal
