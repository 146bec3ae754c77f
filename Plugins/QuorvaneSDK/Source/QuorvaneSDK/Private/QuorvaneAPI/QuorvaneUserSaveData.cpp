#include "QuorvaneAPI/QuorvaneUserSaveData.h"

#include "HAL/PlatformCredentialStore.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"

FString UQuorvaneUserSaveData::GetCredentialEntryName(const FString& SlotName)
{
	return FString(TEXT("QuorvaneSDK.")) + SlotName;
}

void UQuorvaneUserSaveData::SaveUserData(UQuorvaneUser* User)
{
	if (User == nullptr)
	{
		return;
	}
	const FQuorvaneUserInformation& Info = User->UserInformation;
	UserEmail = Info.UserEmail;
	bRememberMe = Info.bRememberUser;
	bAutoLogin = Info.bAutoLogin;
	UserPass.Empty();

	const FString Entry = GetCredentialEntryName(User->GetSlotName());
	if (!Info.bRememberUser)
	{
		FPlatformCredentialStore::DeleteSecret(Entry);
	}
	else if (!Info.UserPassword.IsEmpty())
	{
		// Without a store answering the password is simply not remembered; the store has said so.
		FPlatformCredentialStore::SetSecret(Entry, Info.UserPassword);
	}
}

void UQuorvaneUserSaveData::LoadUserData(UQuorvaneUser* User)
{
	if (User == nullptr)
	{
		return;
	}
	FQuorvaneUserInformation& Info = User->UserInformation;
	Info.UserEmail = UserEmail;
	Info.bRememberUser = bRememberMe;
	Info.bAutoLogin = bAutoLogin;

	const FString SlotName = User->GetSlotName();
	const FString Entry = GetCredentialEntryName(SlotName);
	if (UserPass.IsEmpty())
	{
		FPlatformCredentialStore::GetSecret(Entry, Info.UserPassword);
		return;
	}

	// A file from before passwords were protected: use its password once, move it into the protected
	// storage, and rewrite the file without it so the clear text does not outlive this load.
	Info.UserPassword = UserPass;
	if (bRememberMe)
	{
		FPlatformCredentialStore::SetSecret(Entry, UserPass);
	}
	UserPass.Empty();
	if (!UGameplayStatics::SaveGameToSlot(this, SlotName, 0))
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("UQuorvaneUser: the save in slot %s still holds a password in clear; rewriting it failed"), *SlotName);
	}
}

void UQuorvaneEditorSaveData::SaveUserData(UQuorvaneUser* User)
{
	Super::SaveUserData(User);
	if (const UQuorvaneDeveloperUser* Developer = Cast<UQuorvaneDeveloperUser>(User))
	{
		bDevRuntime = Developer->ShouldUseAtRuntime();
	}
}

void UQuorvaneEditorSaveData::LoadUserData(UQuorvaneUser* User)
{
	Super::LoadUserData(User);
	if (UQuorvaneDeveloperUser* Developer = Cast<UQuorvaneDeveloperUser>(User))
	{
		Developer->SetDevAsRuntimeUser(bDevRuntime);
	}
}
