#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace QuorvaneLocal::Private
{

struct Session
{
	int UserIndex = -1; // -1: a guest
	bool IsGuest() const { return UserIndex < 0; }
};

/** Session tokens handed out by login and guest calls; they live until the service stops or they are revoked. */
class SessionStore
{
public:
	/** A fresh random token, or empty when the system's random source fails. */
	std::string Open(int UserIndex);
	std::optional<Session> Find(const std::string& Token) const;
	void Clear();

private:
	mutable std::mutex Mutex;
	std::unordered_map<std::string, Session> Sessions;
};

} // namespace QuorvaneLocal::Private
