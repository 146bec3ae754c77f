/*
 * Issues random session tokens and maps each to a user index, with a mutex around the map.
 */
#include "SessionStore.h"

#include <openssl/rand.h>

#include <array>

namespace QuorvaneLocal::Private
{

std::string SessionStore::Open(int UserIndex)
{
	// 32 random bytes become 64 hex digits, two per byte: 0xa7 gives "a7".
	std::array<unsigned char, 32> Bytes{};
	if (RAND_bytes(Bytes.data(), static_cast<int>(Bytes.size())) != 1)
	{
		return std::string();
	}
	static constexpr char Hex[] = "0123456789abcdef";
	std::string Token;
	Token.reserve(Bytes.size() * 2);
	for (const unsigned char Byte : Bytes)
	{
		Token.push_back(Hex[Byte >> 4]);
		Token.push_back(Hex[Byte & 0x0f]);
	}
	// Taken only now, so drawing and formatting the token does not hold up other callers.
	std::lock_guard Lock(Mutex);
	Sessions[Token] = Session{UserIndex};
	return Token;
}

std::optional<Session> SessionStore::Find(const std::string& Token) const
{
	std::lock_guard Lock(Mutex);
	const auto Found = Sessions.find(Token);
	if (Found == Sessions.end())
	{
		return std::nullopt;
	}
	// A copy, still usable after Clear.
	return Found->second;
}

void SessionStore::Clear()
{
	std::lock_guard Lock(Mutex);
	Sessions.clear();
}

} // namespace QuorvaneLocal::Private
