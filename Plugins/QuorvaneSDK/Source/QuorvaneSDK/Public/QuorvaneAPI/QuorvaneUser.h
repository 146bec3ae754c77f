#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneLoginInfo.h"
#include "QuorvaneAPI/DataModels/QuorvaneUserRecords.h"
#include "UObject/Object.h"
#include "QuorvaneUser.generated.h"

class UQuorvaneErrorHandler;
class UQuorvaneProjectRequestManager;
class UQuorvaneUserHandler;
class UQuorvaneUserSaveData;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUserTokenReceived, bool, bSuccessful);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnUserLogged, bool, bSuccessful, FLoginInfo, UserLogInfo);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnUserLogout);

/**
 * The system's user: logs in or opens a guest session, keeps the session token that every data request
 * sends and the profile of the logged-in user, remembers the login form when asked to, and owns the
 * project request manager through which this user's project data is loaded.
 */
UCLASS(BlueprintType, NotBlueprintable)
class QUORVANESDK_API UQuorvaneUser : public UObject
{
	GENERATED_BODY()

	friend class UQuorvaneUserSaveData;

public:
	UQuorvaneUser();

	/** The outcome of a guest-token request. */
	UPROPERTY(BlueprintAssignable)
	FOnUserTokenReceived OnUserTokenReceived;

	/** The outcome of a login, and of a guest session (with an empty profile). */
	UPROPERTY(BlueprintAssignable)
	FOnUserLogged OnUserLogged;

	UPROPERTY(BlueprintAssignable)
	FOnUserLogout OnUserLogout;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneUser")
	void RequestUserLogin(const FQuorvaneUserInformation& InUserInfo);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneUser")
	void RequestGuestUser();

	/** Ends the session: the token goes, the profile and the remembered form stay. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUser")
	void RequestUserLogout();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneUser")
	void RequestUserInfo() {}

	UFUNCTION(BlueprintPure, Category = "QuorvaneUser")
	FLoginInfo GetUserLoginInfo() { return LoginInformation; }

	UFUNCTION(BlueprintPure, Category = "QuorvaneUser")
	bool HasValidToken() const { return !SessionToken.IsEmpty(); }

	UFUNCTION(BlueprintPure, Category = "QuorvaneUser", meta = (ToolTip = "GUEST USER"))
	bool IsGuestUser() const { return bGuestUser; }

	/** Null, with an error notification, when the user has no manager. */
	UFUNCTION(BlueprintPure, Category = "QuorvaneUser")
	UQuorvaneProjectRequestManager* GetProjectRequestManager() const;

	/** True also when the keycode was already there. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUser|Favorites", meta = (ToolTip = "FAVORITE ZONE"))
	bool AddUnitToFavorite(FString InUnitFavorite);

	/** True when at least one entry was removed. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUser|Favorites")
	bool RemoveUnitFromFavorite(FString InUnitFavorite);

	UFUNCTION(BlueprintPure, Category = "QuorvaneUser|Favorites")
	bool IsUnitInFavorite(FString InUnitFavorite) const;

	FQuorvaneUserInformation GetUserInfo() const { return UserInformation; }
	FString GetUserToken() const { return SessionToken; }

	/** A non-empty token replaces the stored one and the flag becomes the guest flag; an empty one changes nothing. */
	void SaveUserToken(FString Token, bool bGuest);

	/** Takes the whole record as the user information, then saves the preferences. */
	void SaveUserInfo(const FQuorvaneUserInformation& InUserInfo);

	/** The save in this user's slot, or a new unsaved one when asked to create it; null (and a warning) otherwise. */
	UQuorvaneUserSaveData* GetUserSaveData(bool bCreateIfMissing, bool bEditorData);

	virtual FString GetSlotName() const;
	virtual bool SaveUserData();
	virtual bool LoadUserData();
	virtual void RequestSelectedProject();

protected:
	UFUNCTION()
	virtual void Received_GuestUser(UQuorvaneErrorHandler* Error);

	UFUNCTION()
	virtual void Received_LoginResult(UQuorvaneUserHandler* ResultData, UQuorvaneErrorHandler* Error);

public:
	virtual bool IsEditorUser() const { return false; }

	/** Announces the login; in cached mode also again on every update of the manager. */
	virtual void OnSuccessfulLoginUser();

protected:
	void UpdateFavorites() {}

	/** Manager to get all the info of the project */
	UPROPERTY()
	TObjectPtr<UQuorvaneProjectRequestManager> ProjectManager = nullptr;

private:
	bool bGuestUser = false;
	FString SessionToken;
	FLoginInfo LoginInformation;
	FQuorvaneUserInformation UserInformation;
	/** In memory only: never saved or sent. */
	TArray<FString> UnitFavorites;
};
