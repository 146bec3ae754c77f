#pragma once

#include "CoreMinimal.h"
#include "Subsystems/EngineSubsystem.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"
#include "QuorvaneSDKEngineSubsystem.generated.h"

class UQuorvaneDeveloperUser;
class UQuorvaneNotificationManager;
class UQuorvaneProjectRequestManager;
class UQuorvaneUser;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUserChangedContext, const FName&, NewContext);

/** Holds the users by context, the current user with its session token, and the notification list. */
UCLASS()
class QUORVANESDK_API UQuorvaneSDKEngineSubsystem : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	UQuorvaneSDKEngineSubsystem();

	static const FName QuorvaneUserDefaultContext;
	static const FName QuorvaneUserEditorContext;

	UPROPERTY(BlueprintAssignable)
	FOnUserChangedContext OnUserChangedContext;

	virtual bool ShouldCreateSubsystem(UObject* Outer) const override { return true; }
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override {}

	UFUNCTION(BlueprintCallable, Category = "QuorvaneSDKEngineSubsystem")
	static UQuorvaneDeveloperUser* GetQuorvaneEditorUser(bool bEnsureContextUse = false);

	UFUNCTION(BlueprintPure, Category = "QuorvaneSDKEngineSubsystem")
	UQuorvaneUser* GetQuorvaneUser() const { return CurrentUserObject; }

	UFUNCTION(BlueprintPure, Category = "QuorvaneSDKEngineSubsystem", meta = (ToolTip = "NOTIFICATIONS SECTION"))
	UQuorvaneNotificationManager* GetNotificationManager() const { return NotificationManager; }

	UFUNCTION(BlueprintPure, Category = "QuorvaneEngineSubsystem")
	FString GetSessionToken() const;

	/** The current user's project request manager; null without a current user. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneSDKEngineSubsystem")
	UQuorvaneProjectRequestManager* GetUserRequestManager();

	UFUNCTION(BlueprintPure, Category = "QuorvaneSDKEngineSubsystem")
	bool IsUserValid() const;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneSDKEngineSubsystem")
	static void PushNotificationSDK(const FNotificationItem& InNotification);

	static UQuorvaneSDKEngineSubsystem* Get();
	/** The current user's manager; null without an engine or a current user. */
	static UQuorvaneProjectRequestManager* GetCurrentRequestManager();
	/** The world of the first Game or PIE world context; null in an editor without play. */
	static UWorld* GetWorldEngine();
	static void EnsureUserEditorContext();

	bool EnsureUserContext(const FName& Context) { return SetCurrentUserObjectContext(Context); }
	bool SetCurrentUserObjectContext(const FName& Context);
	void RegisterUserObjectByContext(const FName& Context, bool bDeveloperUser, UQuorvaneUser* UserObject, bool bReplaceExisting);
	/** Stores the token on the current user and announces it. */
	void SaveSessionToken(const FString& Token, bool bGuest) const;
	bool HasSessionToken() const { return IsUserValid(); }
	bool HasValidUser() const { return CurrentUserObject != nullptr; }
	void PushNotification(const FNotificationItem& Item) const;

private:
	UPROPERTY()
	TObjectPtr<UQuorvaneUser> CurrentUserObject = nullptr;

	UPROPERTY()
	TMap<FName, TObjectPtr<UQuorvaneUser>> UserObjectContexts;

	UPROPERTY()
	TObjectPtr<UQuorvaneNotificationManager> NotificationManager = nullptr;
};
