/*
 * Drives a login form: remembered details fill it on construction, then a user or guest request
 * goes to the SDK's user and its outcome comes back through Received_LoginResult. OnLoginInProcess
 * brackets the wait, with true after the request is made and false when a result arrives.
 */
#include "User/QrvUserLogin.h"

#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "User/QrvCurrentUser.h"

using QrvUserScreens::GetCurrentUser;

UQrvUserLogin::UQrvUserLogin(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UQrvUserLogin::NativeConstruct()
{
	Super::NativeConstruct();
	UQuorvaneUser* User = GetCurrentUser();
	if (User && User->LoadUserData())
	{
		LoadUserDataSaved();
	}
}

void UQrvUserLogin::LoadUserDataSaved()
{
	const UQuorvaneUser* User = GetCurrentUser();
	if (User == nullptr)
	{
		return;
	}
	FQuorvaneUserInformation Info = User->GetUserInfo();
	// The user holds the remembered password for its own sign-in; a form never gets it back.
	Info.UserPassword.Empty();
	OnLoadRememberOptions(Info);
}

void UQrvUserLogin::RequestUserLogin(FString InUserName, FString InUserPassword)
{
	UQuorvaneUser* User = GetCurrentUser();
	if (User == nullptr)
	{
		return;
	}
	// Bound before the request goes out so that its result finds a listener. A failed attempt can
	// leave the binding in place, and AddUniqueDynamic keeps a retry from being reported twice.
	User->OnUserLogged.AddUniqueDynamic(this, &UQrvUserLogin::Received_LoginResult);
	User->RequestUserLogin(FQuorvaneUserInformation(bRememberMe, InUserName, InUserPassword));
	OnLoginInProcess(true);
}

void UQrvUserLogin::RequestGuestLogin()
{
	UQuorvaneUser* User = GetCurrentUser();
	if (User == nullptr)
	{
		return;
	}
	User->OnUserLogged.AddUniqueDynamic(this, &UQrvUserLogin::Received_LoginResult);
	User->RequestGuestUser();
	OnLoginInProcess(true);
}

void UQrvUserLogin::SetRememberMeOption(bool InChecked)
{
	bRememberMe = InChecked;
}

void UQrvUserLogin::Received_LoginResult(bool bSuccessful, FLoginInfo UserLogInfo)
{
	OnLoginInProcess(false);
	OnReceivedLoginResult(bSuccessful, UserLogInfo);
	if (!bSuccessful && OnLoginResult.IsBound())
	{
		// The listener may retry; the binding stays for that retry's result.
		OnLoginResult.Broadcast(false, UserLogInfo);
		return;
	}
	if (bSuccessful && OnLoginResult.IsBound())
	{
		OnLoginResult.Broadcast(true, UserLogInfo);
	}
	// Reached after a success, or after a failure that has no OnLoginResult listener; the next
	// request binds again.
	if (UQuorvaneUser* User = GetCurrentUser())
	{
		User->OnUserLogged.RemoveDynamic(this, &UQrvUserLogin::Received_LoginResult);
	}
}
