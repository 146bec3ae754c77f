/*
 * Keeps notifications newest first and reports each change through a pair of delegates, after the
 * list itself has changed, so a listener that reads the list sees the new state.
 */
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"

void UQuorvaneNotificationManager::AddNotification(const FNotificationItem& NotificationItem)
{
	Notifications.Insert(NotificationItem, 0);
	OnNotification.Broadcast(NotificationItem, ENotificationAction::ENA_Add);
	OnNotificationNative.Broadcast(NotificationItem, ENotificationAction::ENA_Add);
}

void UQuorvaneNotificationManager::RemoveNotification(const FNotificationItem& NotificationItem)
{
	// Keep a copy: the argument may be one of the items being removed.
	const FNotificationItem Removed = NotificationItem;
	// Takes out every equal item, yet listeners hear of one removal.
	if (Notifications.Remove(Removed) == 0)
	{
		return;
	}
	OnNotification.Broadcast(Removed, ENotificationAction::ENA_Remove);
	OnNotificationNative.Broadcast(Removed, ENotificationAction::ENA_Remove);
}

void UQuorvaneNotificationManager::ClearNotificationList()
{
	// Listeners get one clear event, even for an empty list, and no removal per item.
	Notifications.Empty();
	OnClearNotifications.Broadcast();
	OnClearNotificationsNative.Broadcast();
}
