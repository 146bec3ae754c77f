#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"
#include "UObject/Object.h"
#include "QuorvaneNotificationManager.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnNotification, const FNotificationItem&, NotificationItem, ENotificationAction, NotificationAction);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnClearNotifications);
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnNotificationNative, const FNotificationItem&, ENotificationAction);
DECLARE_MULTICAST_DELEGATE(FOnClearNotificationsNative);

/** The SDK's notifications, newest first. It only stores and announces; widgets decide how to show them. */
UCLASS()
class QUORVANESDK_API UQuorvaneNotificationManager : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable)
	FOnNotification OnNotification;

	FOnNotificationNative OnNotificationNative;

	UPROPERTY(BlueprintAssignable)
	FOnClearNotifications OnClearNotifications;

	FOnClearNotificationsNative OnClearNotificationsNative;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneNotificationManager")
	void AddNotification(const FNotificationItem& NotificationItem);

	/** Removes every item equal to the given one; announces only when something was removed. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneNotificationManager")
	void RemoveNotification(const FNotificationItem& NotificationItem);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneNotificationManager")
	void ClearNotificationList();

	UFUNCTION(BlueprintPure, Category = "QuorvaneNotificationManager")
	TArray<FNotificationItem> GetNotificationList() const { return Notifications; }

	/** Sets the list aside while a play session runs, and brings it back silently afterwards. */
	void SaveEditorNotifications() { EditorNotifications = Notifications; }
	void LoadEditorNotifications() { Notifications = EditorNotifications; }

private:
	TArray<FNotificationItem> Notifications;
	TArray<FNotificationItem> EditorNotifications;
};
