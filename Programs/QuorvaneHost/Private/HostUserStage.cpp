/*
 * Signs a visitor in and out through the SDK's user object and prints the notification list. Login
 * and logout follow one pattern: bind a listener to the user's delegate, send the request, unbind,
 * then judge by the listener's flags together with the user's token. Login waits a limited time
 * for its answer, while logout expects it before the call returns.
 */
#include "HostUserStage.h"

#include "HostConsole.h"
#include "HostFailureLog.h"
#include "HostUserListener.h"
#include "HostEngineLoop.h"
#include "QuorvaneAPI/DataModels/QuorvaneUserRecords.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "UObject/Package.h"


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

bool RunUserLogin(UQuorvaneUser* User, const FString& Email, const FString& Password, const FHostFailureLog& Failures, FString& OutError)
{
	if (!User)
	{
		OutError = TEXT("no SDK user to log in with");
		return false;
	}
	UHostUserListener* Listener = NewObject<UHostUserListener>(GetTransientPackage());
	// The transient package does not keep its objects alive; the root does, in case garbage is
	// collected during the wait below.
	Listener->AddToRoot();
	User->OnUserLogged.AddDynamic(Listener, &UHostUserListener::OnUserLogged);

	HostConsole::PrintLine(FString::Printf(TEXT("Logging in as %s"), *HostConsole::Escaped(Email)));
	// Taken before the request, so that the cause looked up after a refusal starts here and leaves
	// out failures of earlier steps.
	const int32 Mark = Failures.Mark();
	User->RequestUserLogin(FQuorvaneUserInformation(false, Email, Password));
	const double Seconds = HostConsole::ServiceWaitSeconds();
	const bool bAnswered = HostConsole::WaitFor([Listener]() { return Listener->bLoggedAnswered; }, Seconds);

	// Unbinding and unrooting come before the first return that follows the wait, so a timeout, a
	// refusal and a success all pass through them.
	User->OnUserLogged.RemoveDynamic(Listener, &UHostUserListener::OnUserLogged);
	Listener->RemoveFromRoot();
	if (!bAnswered)
	{
		OutError = FString::Printf(TEXT("the login of %s %s"), *HostConsole::Escaped(Email), *HostConsole::TimedOut(Seconds));
		return false;
	}
	if (!Listener->bLoggedIn)
	{
		const FString Cause = Failures.DescribeSince(Mark);
		OutError = FString::Printf(TEXT("the login of %s failed%s%s"), *HostConsole::Escaped(Email), Cause.IsEmpty() ? TEXT("") : TEXT(": "), *Cause);
		return false;
	}
	// The line tells whether a token is held and never prints its value.
	HostConsole::PrintLine(FString::Printf(TEXT("Signed in: %s (%s), guest: %s, session token: %s"), *HostConsole::Escaped(Listener->Profile.displayname),
		*HostConsole::Escaped(Listener->Profile.public_id), User->IsGuestUser() ? TEXT("yes") : TEXT("no"), User->HasValidToken() ? TEXT("held (hidden)") : TEXT("missing")));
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
	// There is no wait here: the listener is already unbound, so the announcement must have come
	// inside RequestUserLogout. Both the announcement and the missing token are needed for
	// success.
	if (!Listener->bLoggedOut || User->HasValidToken())
	{
		OutError = TEXT("the logout left a session token behind");
		return false;
	}
	HostConsole::PrintLine(TEXT("Signed out; the session token is gone."));
	return true;
}

void PrintNotifications()
{
	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	UQuorvaneNotificationManager* Notifications = Subsystem ? Subsystem->GetNotificationManager() : nullptr;
	if (!Notifications)
	{
		HostConsole::PrintLine(TEXT("(no notification list)"));
		return;
	}
	const TArray<FNotificationItem> Items = Notifications->GetNotificationList();
	HostConsole::PrintLine(FString::Printf(TEXT("%d notifications, newest first:"), Items.Num()));
	for (const FNotificationItem& Item : Items)
	{
		// The width 7 is the length of "warning", so "info" and "error" are padded and the texts
		// line up.
		HostConsole::PrintLine(FString::Printf(TEXT("  [%-7s] %s: %s"), TypeWord(Item.Type), *HostConsole::Escaped(Item.Main.ToString()), *HostConsole::Escaped(Item.Description.ToString())));
	}
}
