#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneLoginInfo.h"
#include "UObject/Object.h"
#include "HostUserListener.generated.h"

/** Records what a user object announced, for the host's sign-in and sign-out steps. */
UCLASS()
class UHostUserListener : public UObject
{
	GENERATED_BODY()

public:
	bool bLoggedAnswered = false;
	bool bLoggedIn = false;
	bool bLoggedOut = false;
	FLoginInfo Profile;

	UFUNCTION()
	void OnUserLogged(bool bSuccessful, FLoginInfo UserLogInfo)
	{
		bLoggedAnswered = true;
		bLoggedIn = bSuccessful;
		Profile = UserLogInfo;
	}

	UFUNCTION()
	void OnUserLogout() { bLoggedOut = true; }
};
