/*
 * Looks up plugin versions by plugin name and shows editor notifications with a completion state
 * and a lifetime.
 */
#include "QuorvaneEditorUtilitiesLibrary.h"

#include "Framework/Notifications/NotificationManager.h"
#include "Interfaces/IPluginManager.h"
#include "PluginDescriptor.h"

namespace
{
	FString GetPluginVersionName(const TCHAR* PluginName)
	{
		const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(PluginName);
		// A plugin that is not found gives an empty string, so callers have to be ready for a
		// blank version.
		return Plugin.IsValid() ? Plugin->GetDescriptor().VersionName : FString();
	}
}

FString UQuorvaneEditorUtilitiesLibrary::GetQuorvaneProVersion()
{
	return GetPluginVersionName(TEXT("QuorvanePro"));
}

FString UQuorvaneEditorUtilitiesLibrary::GetQuorvaneSDKVersion()
{
	return GetPluginVersionName(TEXT("QuorvaneSDK"));
}

void UQuorvaneEditorUtilitiesLibrary::NotifyPopup(const FString& Title, const FString& SubText, SNotificationItem::ECompletionState State, float ExpireTime)
{
	FNotificationInfo Info(FText::FromString(Title));
	Info.SubText = FText::FromString(SubText);
	Info.ExpireDuration = ExpireTime;
	const TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	// The state belongs to the item and not to Info, so it can only be set once the item exists.
	if (Item.IsValid())
	{
		Item->SetCompletionState(State);
	}
}
