/*
 * Collects a user's events and the SDK's notifications as texts in one list, so tests can check
 * how they interleave. Listen stores the user and binds the handlers. User events go through
 * Record, which appends the token and guest state; notifications are added directly, with a prefix
 * by which UserEvents filters them out again.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "QuorvaneUserTestListener.generated.h"

/**
 * Hears a user's events and the SDK's notifications in one list, each event with the user's session state
 * at the moment it was heard: "OnUserLogged(true, Vera Lindqvist) token guest=false".
 */
UCLASS()
class UQuorvaneUserTestListener : public UObject
{
	GENERATED_BODY()

public:
	void Listen(UQuorvaneUser* InUser, UQuorvaneNotificationManager* Notifications)
	{
		/* Set before anything is bound, because Record reads the state from this user. */
		User = InUser;
		User->OnUserLogged.AddDynamic(this, &UQuorvaneUserTestListener::HandleUserLogged);
		User->OnUserTokenReceived.AddDynamic(this, &UQuorvaneUserTestListener::HandleTokenReceived);
		User->OnUserLogout.AddDynamic(this, &UQuorvaneUserTestListener::HandleLogout);
		/* Only a developer user has these two events; for a plain user the cast gives null and
		   they are skipped. */
		if (UQuorvaneDeveloperUser* Developer = Cast<UQuorvaneDeveloperUser>(InUser))
		{
			Developer->OnProjectRequestManagerChanged.AddDynamic(this, &UQuorvaneUserTestListener::HandleManagerChanged);
			Developer->OnUserProjectsReceived.AddUObject(this, &UQuorvaneUserTestListener::HandleProjectsReceived);
		}
		if (Notifications)
		{
			Notifications->OnNotificationNative.AddUObject(this, &UQuorvaneUserTestListener::HandleNotification);
		}
	}

	UFUNCTION()
	void HandleUserLogged(bool bSuccessful, FLoginInfo UserLogInfo)
	{
		Record(FString::Printf(TEXT("OnUserLogged(%s, %s)"), bSuccessful ? TEXT("true") : TEXT("false"), *UserLogInfo.displayname));
	}

	UFUNCTION()
	void HandleTokenReceived(bool bSuccessful)
	{
		Record(FString::Printf(TEXT("OnUserTokenReceived(%s)"), bSuccessful ? TEXT("true") : TEXT("false")));
	}

	UFUNCTION()
	void HandleLogout() { Record(TEXT("OnUserLogout")); }

	UFUNCTION()
	void HandleManagerChanged(UQuorvaneProjectRequestManager* Manager)
	{
		ChangedManagers.Add(Manager);
		Record(TEXT("OnProjectRequestManagerChanged"));
	}

	void HandleProjectsReceived(bool bSuccess, const TArray<FProject>& Projects)
	{
		/* Replaced on each call, also on a failed one, so it holds the latest list only. */
		ReceivedProjects = Projects;
		Record(FString::Printf(TEXT("OnUserProjectsReceived(%s, %d)"), bSuccess ? TEXT("true") : TEXT("false"), Projects.Num()));
	}

	void HandleNotification(const FNotificationItem& Item, ENotificationAction Action)
	{
		/* The action is not recorded, so adding and removing an item give the same text. The
		   prefix must match the one in UserEvents. */
		Events.Add(FString(TEXT("Notification: ")) + Item.Description.ToString());
	}

	/** Events that are not notifications, in order. */
	TArray<FString> UserEvents() const
	{
		return Events.FilterByPredicate([](const FString& Event) { return !Event.StartsWith(TEXT("Notification: ")); });
	}

	TArray<FString> Events;
	/* These raw pointers do not keep the managers alive. */
	TArray<UQuorvaneProjectRequestManager*> ChangedManagers;
	TArray<FProject> ReceivedProjects;

private:
	void Record(const FString& Event)
	{
		/* The state is read while the event is being broadcast, which shows whether the token was
		   already set or cleared by then. A logout heard after the token is gone reads
		   "OnUserLogout no-token guest=false" for a user who is not a guest. */
		Events.Add(FString::Printf(TEXT("%s %s guest=%s"), *Event, User->HasValidToken() ? TEXT("token") : TEXT("no-token"), User->IsGuestUser() ? TEXT("true") : TEXT("false")));
	}

	/* A reflected reference, so the user is not collected while the listener lives. */
	UPROPERTY()
	TObjectPtr<UQuorvaneUser> User = nullptr;
};
