/*
 * Writes a manager's notifications as short texts into one list, so a test can compare the order
 * of Blueprint and native broadcasts. Attach binds a handler for each of the four events, and the
 * prefix "bp" or "native" tells which delegate delivered an entry.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "UObject/Object.h"
#include "NotificationRecorder.generated.h"

/** Logs every event of a notification list, Blueprint and native, in one ordered list. */
UCLASS()
class UNotificationRecorder : public UObject
{
	GENERATED_BODY()

public:
	TArray<FString> Events;

	/* Call it once per manager, which must not be null: a second native binding would log each
	   native event twice. */
	void Attach(UQuorvaneNotificationManager* Manager)
	{
		Manager->OnNotification.AddDynamic(this, &UNotificationRecorder::OnNotification);
		Manager->OnClearNotifications.AddDynamic(this, &UNotificationRecorder::OnClear);
		Manager->OnNotificationNative.AddUObject(this, &UNotificationRecorder::OnNotificationNative);
		Manager->OnClearNotificationsNative.AddUObject(this, &UNotificationRecorder::OnClearNative);
	}

	UFUNCTION()
	void OnNotification(const FNotificationItem& NotificationItem, ENotificationAction NotificationAction) { Record(TEXT("bp"), NotificationItem, NotificationAction); }

	UFUNCTION()
	void OnClear() { Events.Add(TEXT("bp clear")); }

	void OnNotificationNative(const FNotificationItem& NotificationItem, ENotificationAction NotificationAction) { Record(TEXT("native"), NotificationItem, NotificationAction); }

	void OnClearNative() { Events.Add(TEXT("native clear")); }

private:
	void Record(const TCHAR* Who, const FNotificationItem& Item, ENotificationAction Action)
	{
		/* Gives, for example, "bp add Saved" for a description "Saved". Any action other than
		   ENA_Add is written as "remove". */
		Events.Add(FString::Printf(TEXT("%s %s %s"), Who, Action == ENotificationAction::ENA_Add ? TEXT("add") : TEXT("remove"), *Item.Description.ToString()));
	}
};
