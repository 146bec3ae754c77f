/*
 * Picks the email and password for a sign-in: an email set by the user wins over the sample
 * accounts, whichever kind is asked for, and a missing password then fails rather than falling
 * back to them.
 */
#include "HostCredentials.h"

#include <cstdlib>

bool FHostCredentials::Find(bool bDeveloper, FString& OutEmail, FString& OutPassword, FString& OutError) const
{
	if (!UserEmail.IsEmpty())
	{
		const char* Password = std::getenv("QUORVANE_PASSWORD");
		// An unset variable and one set to nothing both count as missing.
		if (!Password || !*Password)
		{
			OutError = TEXT("--email needs the password in the QUORVANE_PASSWORD environment variable");
			return false;
		}
		OutEmail = UserEmail;
		OutPassword = FString(Password);
		return true;
	}
	for (const FAccount& Account : SampleAccounts)
	{
		if (Account.bDeveloper == bDeveloper)
		{
			OutEmail = Account.Email;
			OutPassword = Account.Password;
			return true;
		}
	}
	OutError = FString::Printf(TEXT("no %s credentials: give --email and QUORVANE_PASSWORD"), bDeveloper ? TEXT("developer") : TEXT("visitor"));
	return false;
}
