/*
 * Prepares plugin state for one run of the game and restores the editor's afterwards.
 * Initialization applies the console variable preset from the settings, then sets aside the
 * editor's notifications and makes sure a user context exists. Deinitialization loads those
 * notifications back, so the two methods work as a pair around the engine-wide SDK subsystem.
 */
#include "QuorvaneProGameInstanceSubsystem.h"

#include "Engine/GameInstance.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "QuorvaneProLog.h"
#include "QuorvaneProSettings.h"

void UQuorvaneProGameInstanceSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	if (QuorvaneProLog::ShouldLog(1))
	{
		UE_LOG(LogQuorvanePro, Log, TEXT("QuorvaneProGameInstanceSubsystem INITIALIZED"));
	}
	GetDefault<UQuorvaneProSettings>()->ApplyOverrideConsoleVariables(GetWorld());

	UQuorvaneSDKEngineSubsystem* SDK = UQuorvaneSDKEngineSubsystem::Get();
	if (SDK == nullptr)
	{
		return;
	}
	// The visitor starts with an empty list; the editor's notifications come back when play ends.
	if (UQuorvaneNotificationManager* Notifications = SDK->GetNotificationManager())
	{
		// Saving must come before clearing, or Deinitialize would have only an empty list to bring
		// back.
		Notifications->SaveEditorNotifications();
		Notifications->ClearNotificationList();
	}
	// A user already current (the editor's developer during play in the editor) stays current.
	if (SDK->GetQuorvaneUser() == nullptr)
	{
		SDK->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
	}
}

void UQuorvaneProGameInstanceSubsystem::Deinitialize()
{
	// Looked up again and tested, because the SDK subsystem may be unavailable at this point.
	if (UQuorvaneSDKEngineSubsystem* SDK = UQuorvaneSDKEngineSubsystem::Get())
	{
		if (UQuorvaneNotificationManager* Notifications = SDK->GetNotificationManager())
		{
			Notifications->LoadEditorNotifications();
		}
	}
	if (QuorvaneProLog::ShouldLog(1))
	{
		UE_LOG(LogQuorvanePro, Log, TEXT("QuorvaneProGameInstanceSubsystem DESINITIALIZED"));
	}
}

UQuorvaneProGameInstanceSubsystem* UQuorvaneProGameInstanceSubsystem::GetSubsystem(UObject* WorldContext)
{
	// Gives null when the context leads to no game instance.
	return UGameInstance::GetSubsystem<UQuorvaneProGameInstanceSubsystem>(UGameplayStatics::GetGameInstance(WorldContext));
}
