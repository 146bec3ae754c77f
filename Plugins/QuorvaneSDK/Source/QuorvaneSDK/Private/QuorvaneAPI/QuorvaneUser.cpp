/*
 * Runs one user's session from login or guest request to logout and keeps the remembered
 * preferences in a save slot. Login and guest requests finish later: each binds one handler to
 * both its success and its failure delegate, and the handler tells them apart by the error it
 * receives, then reports through the broadcasts. The session token takes its own path, through
 * SaveUserToken. Preferences pass through a save data object that copies fields to and from
 * UserInformation.
 */
#include "QuorvaneAPI/QuorvaneUser.h"

#include "GameFramework/SaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneAPI/QuorvaneDataHandlers.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUserSaveData.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "UObject/Package.h"

namespace
{
	const TCHAR* const UserNotificationMain = TEXT("UQuorvaneUser");

	void PushUserNotification(const TCHAR* Description, ENotificationType Type)
	{
		UQuorvaneSDKEngineSubsystem::PushNotificationSDK(FNotificationItem(UserNotificationMain, Description, Type, FGameplayTagContainer(), nullptr));
	}
}

UQuorvaneUser::UQuorvaneUser()
{
	ProjectManager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
}

// ---- Session ---------------------------------------------------------------------------------------------

void UQuorvaneUser::RequestUserLogin(const FQuorvaneUserInformation& InUserInfo)
{
	UQuorvaneRequestUser* Builder = UQuorvaneRequestUser::LoginUser(InUserInfo.UserEmail, InUserInfo.UserPassword);
	if (Builder && IsEditorUser())
	{
		Builder->SetDeveloperUser(true);
	}
	if (URequestLogin* Request = URequestLogin::CallRequestLoginUser(Builder))
	{
		// Bound before Activate so that no result can arrive unheard.
		Request->OnLogin.AddDynamic(this, &UQuorvaneUser::Received_LoginResult);
		Request->OnFail.AddDynamic(this, &UQuorvaneUser::Received_LoginResult);
		Request->Activate();
	}
	bGuestUser = false;
	// A login that is not to be remembered also forgets whatever was remembered before.
	SaveUserInfo(InUserInfo.bRememberUser ? InUserInfo : FQuorvaneUserInformation());
}

void UQuorvaneUser::Received_LoginResult(UQuorvaneUserHandler* ResultData, UQuorvaneErrorHandler* Error)
{
	// Missing data counts as a failed login even without an error. LoginInformation is then sent
	// as it stood, so listeners must go by the flag.
	if ((Error && Error->HasError()) || ResultData == nullptr)
	{
		OnUserLogged.Broadcast(false, LoginInformation);
		return;
	}
	LoginInformation = ResultData->GetRawData().data.user;
	UserInformation.UserDisplayName = LoginInformation.displayname;
	if (UserInformation.bRememberUser)
	{
		SaveUserData();
	}
	bGuestUser = false;
	OnSuccessfulLoginUser();
}

void UQuorvaneUser::RequestGuestUser()
{
	if (URequestGuestToken* Request = URequestGuestToken::CallRequestGuestUser())
	{
		Request->OnLogin.AddDynamic(this, &UQuorvaneUser::Received_GuestUser);
		Request->OnFail.AddDynamic(this, &UQuorvaneUser::Received_GuestUser);
		Request->Activate();
	}
}

void UQuorvaneUser::Received_GuestUser(UQuorvaneErrorHandler* Error)
{
	if (Error && Error->HasError())
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("Quorvane User RequestGuestUser Failed on get the Guest Token"));
		OnUserTokenReceived.Broadcast(false);
		return;
	}
	// Cleared so that the broadcasts below do not carry the details of an account logged in
	// earlier.
	LoginInformation = FLoginInfo();
	OnUserTokenReceived.Broadcast(true);
	bGuestUser = true;
	OnSuccessfulLoginUser();
}

void UQuorvaneUser::OnSuccessfulLoginUser()
{
	OnUserLogged.Broadcast(true, LoginInformation);
	if (ProjectManager && ProjectManager->UpdateRequestType == EProjectUpdateRequestType::ERU_Cached)
	{
		// Cached data arrives after the login; listeners hear of the login again once it is there.
		ProjectManager->GetOnUpdateRequest().AddWeakLambda(this, [this](EUpdateRequestDataType, EUpdateRequestType)
		{
			// The weak binding on this user keeps the callback from running once the user is
			// destroyed.
			OnUserLogged.Broadcast(true, LoginInformation);
		});
	}
}

void UQuorvaneUser::SaveUserToken(FString Token, bool bGuest)
{
	// An empty token leaves both the previous token and the guest flag in place.
	if (Token.IsEmpty())
	{
		return;
	}
	SessionToken = MoveTemp(Token);
	bGuestUser = bGuest;
}

// Project data and token are gone before the broadcast, so a listener sees the logged-out state.
// LoginInformation and the saved preferences are left alone.
void UQuorvaneUser::RequestUserLogout()
{
	if (ProjectManager)
	{
		ProjectManager->ClearData();
	}
	SessionToken.Empty();
	OnUserLogout.Broadcast();
	UE_LOG(LogQuorvaneSDK, Log, TEXT("QuorvaneUser Logout User"));
}

UQuorvaneProjectRequestManager* UQuorvaneUser::GetProjectRequestManager() const
{
	if (ProjectManager == nullptr)
	{
		PushUserNotification(TEXT("Project Request Manager is null. It must be initialized before request de info"), ENotificationType::ENT_Error);
	}
	return ProjectManager;
}

void UQuorvaneUser::RequestSelectedProject()
{
	if (ProjectManager)
	{
		ProjectManager->RequestAllProjectInformation();
	}
}

// ---- Saved preferences -----------------------------------------------------------------------------------

FString UQuorvaneUser::GetSlotName() const
{
	// Names the save slot and, through GetCredentialEntryName, the stored password, here under
	// QuorvaneSDK.QrvUserPreferences. Changing it leaves both behind.
	return TEXT("QrvUserPreferences");
}

void UQuorvaneUser::SaveUserInfo(const FQuorvaneUserInformation& InUserInfo)
{
	UserInformation = InUserInfo;
	SaveUserData();
}

// An existing save is returned whatever bEditorData asks for; the flag only picks the class of a
// new one. A slot that cannot be read as save data counts as missing. A new object lives in memory
// until SaveGameToSlot writes it.
UQuorvaneUserSaveData* UQuorvaneUser::GetUserSaveData(bool bCreateIfMissing, bool bEditorData)
{
	const FString SlotName = GetSlotName();
	if (UGameplayStatics::DoesSaveGameExist(SlotName, 0))
	{
		if (UQuorvaneUserSaveData* Loaded = Cast<UQuorvaneUserSaveData>(UGameplayStatics::LoadGameFromSlot(SlotName, 0)))
		{
			return Loaded;
		}
	}
	if (bCreateIfMissing)
	{
		UClass* SaveClass = bEditorData ? UQuorvaneEditorSaveData::StaticClass() : UQuorvaneUserSaveData::StaticClass();
		if (UQuorvaneUserSaveData* Created = Cast<UQuorvaneUserSaveData>(UGameplayStatics::CreateSaveGameObject(SaveClass)))
		{
			return Created;
		}
	}
	UE_LOG(LogQuorvaneSDK, Warning, TEXT("UQuorvaneUser::SaveUserData Faild to load or create a new UQuorvaneEditorUserPreferences. This require a action \n Aborted save acction"));
	return nullptr;
}

// Starts from the existing save if there is one. The copy step empties the file's password field
// and hands a remembered, non-empty password to the platform credential store. The result tells
// whether the slot was written.
bool UQuorvaneUser::SaveUserData()
{
	UQuorvaneUserSaveData* SaveData = GetUserSaveData(true, false);
	if (SaveData == nullptr)
	{
		return false;
	}
	SaveData->SaveUserData(this);
	PushUserNotification(TEXT("Save User data to USaveGame"), ENotificationType::ENT_Notification);
	return UGameplayStatics::SaveGameToSlot(SaveData, GetSlotName(), 0);
}

bool UQuorvaneUser::LoadUserData()
{
	// Nothing is created here: without a save the call returns false and UserInformation keeps its
	// values.
	UQuorvaneUserSaveData* SaveData = GetUserSaveData(false, false);
	if (SaveData == nullptr)
	{
		return false;
	}
	SaveData->LoadUserData(this);
	PushUserNotification(TEXT("Loaded User data from USaveGame"), ENotificationType::ENT_Notification);
	return true;
}

// ---- Favourites ------------------------------------------------------------------------------------------

bool UQuorvaneUser::AddUnitToFavorite(FString InUnitFavorite)
{
	// FString equality ignores case, as keycodes do.
	UnitFavorites.AddUnique(InUnitFavorite);
	// True for a duplicate too; AddUnique then leaves the list as it was.
	return true;
}

bool UQuorvaneUser::RemoveUnitFromFavorite(FString InUnitFavorite)
{
	// False when the keycode was not listed; case is ignored here as well.
	return UnitFavorites.Remove(InUnitFavorite) > 0;
}

bool UQuorvaneUser::IsUnitInFavorite(FString InUnitFavorite) const
{
	return UnitFavorites.Contains(InUnitFavorite);
}
