/*
 * Cuts the host out of a URL and logs a warning when plain http would carry credentials beyond
 * this machine, once for each origin.
 */
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneClearTextWarning.h"

#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"

namespace
{
	/** "localhost", a name under ".localhost", "[::1]" or a 127.x.x.x address: traffic that never leaves the machine. */
	bool IsLoopbackHost(const FString& Host)
	{
		if (Host.Equals(TEXT("localhost"), ESearchCase::IgnoreCase) || Host.EndsWith(TEXT(".localhost"), ESearchCase::IgnoreCase) || Host == TEXT("[::1]"))
		{
			return true;
		}
		if (!Host.StartsWith(TEXT("127."), ESearchCase::CaseSensitive))
		{
			return false;
		}
		// A name that merely starts with 127., such as 127.foo, must not pass for an address.
		for (const TCHAR Char : Host)
		{
			if (Char != TEXT('.') && !FChar::IsDigit(Char))
			{
				return false;
			}
		}
		return true;
	}
}

void QuorvaneClearText::WarnIfCredentialsTravelInClear(const FString& URL)
{
	const int32 SchemeEnd = URL.Find(TEXT("://"), ESearchCase::CaseSensitive);
	if (SchemeEnd == INDEX_NONE || !URL.Left(SchemeEnd).Equals(TEXT("http"), ESearchCase::IgnoreCase))
	{
		return;
	}
	const int32 AuthorityStart = SchemeEnd + 3;
	int32 AuthorityEnd = AuthorityStart;
	// The authority ends at the first slash, question mark or hash: Host:8080/x gives Host:8080,
	// from which the host is Host.
	while (AuthorityEnd < URL.Len() && URL[AuthorityEnd] != TEXT('/') && URL[AuthorityEnd] != TEXT('?') && URL[AuthorityEnd] != TEXT('#'))
	{
		++AuthorityEnd;
	}
	FString Authority = URL.Mid(AuthorityStart, AuthorityEnd - AuthorityStart);
	int32 At = INDEX_NONE;
	// The last @ is used, so one inside the user information does not split it early.
	if (Authority.FindLastChar(TEXT('@'), At))
	{
		Authority.RightChopInline(At + 1); // user information is itself a credential: never in the warning
	}
	int32 PortStart = INDEX_NONE;
	// An IPv6 host holds colons itself, so it ends at its bracket: [::1]:80 gives [::1]. With no
	// closing bracket the host is empty and counts as remote.
	const int32 HostEnd = Authority.StartsWith(TEXT("["), ESearchCase::CaseSensitive)
		? Authority.Find(TEXT("]"), ESearchCase::CaseSensitive) + 1
		: (Authority.FindChar(TEXT(':'), PortStart) ? PortStart : Authority.Len());
	if (IsLoopbackHost(Authority.Left(HostEnd)))
	{
		return;
	}

	// Once per origin and run: the warning is about a setting, not about each request.
	static TSet<FString> WarnedOrigins;
	// Keeps the port, so two ports of one host are warned about separately.
	const FString Origin = URL.Left(AuthorityStart) + Authority;
	if (WarnedOrigins.Contains(Origin))
	{
		return;
	}
	WarnedOrigins.Add(Origin);
	UE_LOG(LogQuorvaneSDK, Warning, TEXT("%s is not reached over https: the API key, passwords and session tokens sent to it travel in clear text and can be read on the network"),
		*QuorvaneSDKLog::EscapeControlCharacters(Origin));
}
