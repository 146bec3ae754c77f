#pragma once

#include "CoreMinimal.h"

/** The accounts the session signs in with: the --email user, or the local service's sample users. */
class FHostCredentials
{
public:
	struct FAccount
	{
		FString Email;
		FString Password;
		bool bDeveloper = false;
	};

	/** The --email user (empty: none), with the password read from the environment when it is asked for. */
	void SetUserEmail(const FString& Email) { UserEmail = Email; }
	/** The local service's sample users, used when no --email user is given. */
	void SetSampleAccounts(TArray<FAccount> Accounts) { SampleAccounts = MoveTemp(Accounts); }

	/** The --email user with the password from the environment, or the sample user of that kind; false with the cause. */
	bool Find(bool bDeveloper, FString& OutEmail, FString& OutPassword, FString& OutError) const;

private:
	FString UserEmail;
	TArray<FAccount> SampleAccounts;
};
