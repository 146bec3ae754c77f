#include "HostUserStage.h"

#include "HostConsole.h"
#include "HostUserListener.h"
#include "HostEngineLoop.h"
#include "QuorvaneAPI/DataModels/QuorvaneUserRecords.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "UObject/Package.h"

#include <cstdio>

namespace
{
	const TCHAR* TypeWord(ENotificationType Type)
	{
		switch (Type)
		{
		case ENotificationType::ENT_Error: return TEXT("error");
		case ENotificationType::ENT_Warning: return TEXT("warning");
		default: return TEXT("info");
		}
	}
}

bool RunUserLogin(UQuorvaneUser* User, const FString& Email, const FString& Password, FString& OutError)
{
	if (!User)
	{
		OutError = TEXT("no SDK user to log in with");
		return false;
	}
	UHostUserListener* Listener = NewObject<UHostUserListener>(GetTransientPackage());
	Listener->AddToRoot();
	User->OnUserLogged.AddDynamic(Listener, &UHostUserListener::OnUserLogged);

	std::printf("Logging in as %s\n", *Email);
	User->RequestUserLogin(FQuorvaneUserInformation(false, Email, Password));
	const bool bAnswered = HostConsole::WaitFor([Listener]() { return Listener->bLoggedAnswered; });

	User->OnUserLogged.RemoveDynamic(Listener, &UHostUserListener::OnUserLogged);
	Listener->RemoveFromRoot();
	if (!bAnswered || !Listener->bLoggedIn)
	{
		OutError = bAnswered ? FString::Printf(TEXT("the service refused the login of %s"), *Email) : FString(TEXT("the login got no answer"));
		return false;
	}
	std::printf("Signed in: %s (%s), guest: %s, session token: %s\n", *Listener->Profile.displayname, *Listener->Profile.public_id,
		User->IsGuestUser() ? "yes" : "no", User->HasValidToken() ? "held (hidden)" : "missing");
	if (!User->HasValidToken())
	{
		OutError = TEXT("the login answered without a session token");
		return false;
	}
	return true;
}

bool RunUserLogout(UQuorvaneUser* User, FString& OutError)
{
	UHostUserListener* Listener = NewObject<UHostUserListener>(GetTransientPackage());
	User->OnUserLogout.AddDynamic(Listener, &UHostUserListener::OnUserLogout);
	User->RequestUserLogout();
	User->OnUserLogout.RemoveDynamic(Listener, &UHostUserListener::OnUserLogout);
	if (!Listener->bLoggedOut || User->HasValidToken())
	{
		OutError = TEXT("the logout left a session token behind");
		return false;
	}
	std::printf("Signed out; the session token is gone.\n");
	return true;
}

void PrintNotifications()
{
	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	UQuorvaneNotificationManager* Notifications = Subsystem ? Subsystem->GetNotificationManager() : nullptr;
	if (!Notifications)
	{
		std::printf("(no notification list)\n");
		return;
	}
	const TArray<FNotificationItem> Items = Notifications->GetNotificationList();
	std::printf("%d notifications, newest first:\n", Items.Num());
	for (const FNotificationItem& Item : Items)
	{
		std::printf("  [%-7s] %s: %s\n", TypeWord(Item.Type), *Item.Main.ToString(), *Item.Description.ToString());
	}
}
