#include "EditorPanels/QrvEWLoginUser.h"

#include "Components/EditableText.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "Widgets/QrvButton.h"

void UQrvEWLoginUser::NativeConstruct()
{
	Super::NativeConstruct();
	if (UserPassword)
	{
		UserPassword->SetIsPassword(true);
	}
	if (SummitButton)
	{
		SummitButton->OnClickWithID.AddUniqueDynamic(this, &UQrvEWLoginUser::ReceivedClickSummit);
	}
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
	if (Developer && Developer->LoadUserData())
	{
		LoadUserDataSaved();
	}
}

void UQrvEWLoginUser::LoadUserDataSaved()
{
	const UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
	if (!Developer)
	{
		return;
	}
	const FQuorvaneUserInformation Remembered = Developer->GetUserInfo();
	if (UserName && !Remembered.UserEmail.IsEmpty())
	{
		UserName->SetText(FText::FromString(Remembered.UserEmail));
	}
	// Only into the masked box: the remembered password is never shown or logged.
	if (UserPassword && !Remembered.UserPassword.IsEmpty())
	{
		UserPassword->SetIsPassword(true);
		UserPassword->SetText(FText::FromString(Remembered.UserPassword));
	}
	OnRememberMeOption(Remembered.bRememberUser);
}

void UQrvEWLoginUser::SetRememberMeOption(bool InChecked)
{
	bRememberMe = InChecked;
}

void UQrvEWLoginUser::ReceivedClickSummit(FName ButtonID)
{
	const FString Email = UserName ? UserName->GetText().ToString() : FString();
	const FString Password = UserPassword ? UserPassword->GetText().ToString() : FString();

	UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	UQuorvaneUser* User = Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	if (!User)
	{
		return;
	}
	if (LoginResultSource.Get() != User)
	{
		UnbindLoginResult();
	}
	User->OnUserLogged.AddUniqueDynamic(this, &UQrvEWLoginUser::Received_LoginResult);
	LoginResultSource = User;
	bLoginInFlight = true;

	User->RequestUserLogin(FQuorvaneUserInformation(bRememberMe, Email, Password));
	if (bRememberMe)
	{
		if (UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false))
		{
			Developer->SaveUserData();
		}
	}
	// A result that came back within the request has already ended the sign-in.
	if (bLoginInFlight)
	{
		OnLoginInProcess(true);
	}
}

void UQrvEWLoginUser::Received_LoginResult(bool bSuccessful, FLoginInfo UserLogInfo)
{
	// Let go first: a listener that signs in again from the result gets its own binding, and the SDK's repeated
	// announcements of the same sign-in no longer reach the form.
	UnbindLoginResult();
	bLoginInFlight = false;
	OnLoginInProcess(false);
	OnLoginResultReceived(bSuccessful);
	if (OnLoginResult.IsBound())
	{
		OnLoginResult.Broadcast(bSuccessful, UserLogInfo);
	}
}

void UQrvEWLoginUser::UnbindLoginResult()
{
	if (UQuorvaneUser* Bound = LoginResultSource.Get())
	{
		Bound->OnUserLogged.RemoveDynamic(this, &UQrvEWLoginUser::Received_LoginResult);
	}
	LoginResultSource.Reset();
}
