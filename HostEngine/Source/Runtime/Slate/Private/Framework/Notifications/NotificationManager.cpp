/*
 * Turns notification requests into items, stamps them with the application clock and reports which
 * are still showing. AddNotification creates an item and fills it through Setup;
 * GetActiveNotifications then asks each stored item whether it is gone. No timer runs here: an
 * item's end is worked out from its times whenever someone asks. Buttons are shown and clicked
 * according to the item's current completion state.
 */
#include "Framework/Notifications/NotificationManager.h"

#include "Framework/Application/SlateApplication.h"

namespace
{
	// The clock reads 0 until Slate is initialized, so times can be asked for before the
	// application exists.
	double GetApplicationTime()
	{
		return FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetCurrentTime() : 0.0;
	}
}

void SNotificationItem::Setup(const FNotificationInfo& InInfo, double InAddedTime)
{
	Text = InInfo.Text;
	SubText = InInfo.SubText;
	Image = InInfo.Image;
	ExpireDuration = InInfo.ExpireDuration;
	FadeOutDuration = InInfo.FadeOutDuration;
	bFireAndForget = InInfo.bFireAndForget;
	bUseSuccessFailIcons = InInfo.bUseSuccessFailIcons;
	bUseThrobber = InInfo.bUseThrobber;
	WidthOverride = InInfo.WidthOverride;
	AddedTime = InAddedTime;
	for (const FNotificationButtonInfo& Info : InInfo.ButtonDetails)
	{
		Buttons.Add(FButton{Info.Text, Info.ToolTip, Info.Callback, Info.VisibleInState});
	}
}

void SNotificationItem::ExpireAndFadeout()
{
	// The first call fixes the start of the fade; later calls do not restart it.
	if (!FadeStartTime.IsSet())
	{
		FadeStartTime = GetApplicationTime();
	}
}

bool SNotificationItem::IsGone(double Now) const
{
	// A started fade replaces the automatic expiry. Started at 10 with a fade of 2, the item is
	// gone from 12 on.
	if (FadeStartTime.IsSet())
	{
		return Now >= FadeStartTime.GetValue() + FadeOutDuration;
	}
	// One that is not fire-and-forget stays until its owner fades it.
	return bFireAndForget && Now >= AddedTime + ExpireDuration + FadeOutDuration;
}

TArray<FText> SNotificationItem::GetVisibleButtonTexts() const
{
	TArray<FText> Texts;
	for (const FButton& Button : Buttons)
	{
		if (Button.VisibleInState == CompletionState)
		{
			Texts.Add(Button.Text);
		}
	}
	return Texts;
}

bool SNotificationItem::ClickButton(const FString& ButtonText) const
{
	for (const FButton& Button : Buttons)
	{
		// The first visible button with this exact text wins, and the click counts even if its
		// callback is unbound.
		if (Button.VisibleInState == CompletionState && Button.Text.ToString() == ButtonText)
		{
			Button.Callback.ExecuteIfBound();
			return true;
		}
	}
	return false;
}

FSlateNotificationManager& FSlateNotificationManager::Get()
{
	static FSlateNotificationManager Manager;
	return Manager;
}

TSharedPtr<SNotificationItem> FSlateNotificationManager::AddNotification(const FNotificationInfo& Info)
{
	// Callers must expect null while notifications are switched off.
	if (!bAllowNotifications)
	{
		return nullptr;
	}
	const TSharedRef<SNotificationItem> Item = SNew(SNotificationItem);
	Item->Setup(Info, GetApplicationTime());
	Notifications.Add(Item);
	return Item;
}

TArray<TSharedRef<SNotificationItem>> FSlateNotificationManager::GetActiveNotifications() const
{
	const double Now = GetApplicationTime();
	TArray<TSharedRef<SNotificationItem>> Active;
	for (const TSharedRef<SNotificationItem>& Item : Notifications)
	{
		if (!Item->IsGone(Now))
		{
			Active.Add(Item);
		}
	}
	return Active;
}

void FSlateNotificationManager::Reset()
{
	Notifications.Empty();
	bAllowNotifications = true;
}
