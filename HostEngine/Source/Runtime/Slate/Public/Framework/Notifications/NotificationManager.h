#pragma once

#include "CoreMinimal.h"
#include "Widgets/Notifications/SNotificationList.h"

/** Shows notifications; each stays until its expiry and fade-out have passed on the application's clock. */
class SLATE_API FSlateNotificationManager
{
public:
	static FSlateNotificationManager& Get();

	/** The new notification, or null when notifications are switched off (SetAllowNotifications). */
	TSharedPtr<SNotificationItem> AddNotification(const FNotificationInfo& Info);
	void SetAllowNotifications(bool bInAllowNotifications) { bAllowNotifications = bInAllowNotifications; }
	bool AreNotificationsAllowed() const { return bAllowNotifications; }

	/** The notifications still on screen, oldest first. */
	TArray<TSharedRef<SNotificationItem>> GetActiveNotifications() const;
	/** Every notification added since the last reset, oldest first. */
	const TArray<TSharedRef<SNotificationItem>>& GetAllNotifications() const { return Notifications; }
	void Reset();

private:
	TArray<TSharedRef<SNotificationItem>> Notifications;
	bool bAllowNotifications = true;
};
