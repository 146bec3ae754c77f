/*
 * Checks that the UnitVolume collision profile is both in the project's config file and loaded by
 * the engine, and offers to add it when either is missing. An actual addition leads on to a second
 * question about restarting. UCheckCollisionNotification carries this exchange: it roots itself
 * before the first question and stays rooted into the second, releasing itself when a question is
 * declined or when nothing was added. AddUnitVolumeCollisionProfile does the same write without
 * asking.
 */
#include "Engine/CollisionProfile.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Misc/ConfigCacheIni.h"
#include "QuorvaneEditorStyle.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneProEditorLog.h"
#include "Styling/SlateStyle.h"
#include "UnitVolumeCollisionProfileFile.h"
#include "UnrealEdMisc.h"

namespace
{
	constexpr float NotificationWidth = 450.f;

	const FSlateBrush* GetLogoBrush()
	{
		// Get dereferences the style instance, so it may be called only while the style is
		// initialized; otherwise the notification goes without a logo.
		return FQuorvaneEditorStyle::IsInitialized() ? FQuorvaneEditorStyle::Get().GetBrush(TEXT("Quorvane.Editor.LogoGrey")) : nullptr;
	}

	/** The engine loads its collision profiles at start-up: one written since counts only after a restart. */
	bool EngineHasProfile()
	{
		FCollisionResponseTemplate Template;
		const UCollisionProfile* Profiles = UCollisionProfile::Get();
		// Only the return value matters; Template is there because the lookup needs somewhere to
		// put what it finds.
		return Profiles && Profiles->GetProfileTemplate(FName(FUnitVolumeCollisionProfileFile::ProfileName), Template);
	}

	/** Adds what the project's file lacks and says how it went: in the log, and in a notification unless lines were added. */
	FUnitVolumeCollisionProfileFile::EResult AddToProjectConfig()
	{
		using EResult = FUnitVolumeCollisionProfileFile::EResult;
		const FString Filename = FUnitVolumeCollisionProfileFile::GetConfigFilename();
		FString Reason;
		const EResult Result = FUnitVolumeCollisionProfileFile::AddToFile(Filename, Reason);
		switch (Result)
		{
		case EResult::Added:
			// The cached copy would hide the new lines from the engine's next read.
			if (GConfig)
			{
				GConfig->UnloadFile(Filename);
			}
			break;
		case EResult::AlreadyPresent:
		{
			FString Message = FString::Printf(TEXT("%s already has the UnitVolume channel and profile; nothing was written."), *Filename);
			// The file can hold the entries while the running engine does not, for example when
			// they were written after start-up.
			if (!EngineHasProfile())
			{
				Message += TEXT(" The editor loads the profile when it next starts.");
			}
			UE_LOG(LogQuorvaneProEditor, Log, TEXT("%s"), *Message);
			UQuorvaneEditorUtilitiesLibrary::NotifyPopup(TEXT("UnitVolume Collision Profiles Already Present"), Message, SNotificationItem::CS_Success, 5.f);
			break;
		}
		// Every result other than the two above counts as a failure, with Reason as its
		// explanation.
		default:
			UE_LOG(LogQuorvaneProEditor, Error, TEXT("The UnitVolume collision profile was not added: %s."), *Reason);
			UQuorvaneEditorUtilitiesLibrary::NotifyPopup(TEXT("Failed to Add UnitVolume Collision Profile"), Reason, SNotificationItem::CS_Fail, 10.f);
			break;
		}
		return Result;
	}
}

void UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile()
{
	const bool bEngineHasProfile = EngineHasProfile();
	// The file is read as the writer reads it, so that what the check finds missing, "Add to Project Config" adds.
	const bool bInProjectConfig = FUnitVolumeCollisionProfileFile::HasEntries(FUnitVolumeCollisionProfileFile::GetConfigFilename());
	// Both must hold. With the entries in the file but no loaded profile, the question still
	// appears, and accepting it ends in AlreadyPresent with the hint about the next start.
	if (bInProjectConfig && bEngineHasProfile)
	{
		UE_LOG(LogQuorvaneProEditor, Log, TEXT("Checked UnitVolume DefaultChannelResponses and profile exist."));
		return;
	}
	NewObject<UCheckCollisionNotification>(GetTransientPackage())->ShowMissingProfileNotification();
}

bool UQuorvaneEditorUtilitiesLibrary::AddUnitVolumeCollisionProfile()
{
	// An existing entry counts as success, so calling this repeatedly keeps returning true.
	const FUnitVolumeCollisionProfileFile::EResult Result = AddToProjectConfig();
	return Result == FUnitVolumeCollisionProfileFile::EResult::Added || Result == FUnitVolumeCollisionProfileFile::EResult::AlreadyPresent;
}

// Builds a two-button notification that waits for an answer. OnAccept is a member function
// pointer, so both questions share this code, and declining leads to OnDismiss in either case.
TSharedPtr<SNotificationItem> UCheckCollisionNotification::ShowPendingNotification(const FString& Title, const FString& SubText,
	const FString& AcceptText, void (UCheckCollisionNotification::*OnAccept)(), const FString& DeclineText)
{
	FNotificationInfo Info(FText::FromString(Title));
	Info.SubText = FText::FromString(SubText);
	Info.Image = GetLogoBrush();
	// Without this the notification would expire by itself and leave the question unanswered.
	Info.bFireAndForget = false;
	Info.bUseThrobber = false;
	Info.WidthOverride = NotificationWidth;
	// No fade, so an answered question is gone at once when the next notification appears.
	Info.FadeOutDuration = 0.f;
	// CreateUObject binds weakly: if this object were collected, the button would no longer reach
	// it.
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(AcceptText), FText::GetEmpty(), FSimpleDelegate::CreateUObject(this, OnAccept),
		SNotificationItem::CS_Pending));
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(DeclineText), FText::GetEmpty(),
		FSimpleDelegate::CreateUObject(this, &UCheckCollisionNotification::OnDismiss), SNotificationItem::CS_Pending));
	TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	if (Item.IsValid())
	{
		// The buttons are tied to the pending state and show only while the item is in it.
		Item->SetCompletionState(SNotificationItem::CS_Pending);
	}
	return Item;
}

void UCheckCollisionNotification::FadeOutCurrentNotification()
{
	if (CurrentNotification.IsValid())
	{
		CurrentNotification->ExpireAndFadeout();
	}
}

void UCheckCollisionNotification::ShowMissingProfileNotification()
{
	// Kept until answered: nothing else references it while its notification waits.
	AddToRoot();
	CurrentNotification = ShowPendingNotification(TEXT("Quorvane: Missing UnitVolume Profile"),
		TEXT("The UnitVolume profile was not found. This profile is required for UnitVolumes. Make sure to add it to your project to avoid issues. \n\n Do you want to add this configuration to the project?"),
		TEXT("Add to Project Config"), &UCheckCollisionNotification::OnAddToProjectConfig, TEXT("Skip"));
}

void UCheckCollisionNotification::OnAddToProjectConfig()
{
	// AlreadyPresent is false here as well, because only freshly written lines call for the
	// restart question.
	const bool bAdded = AddToProjectConfig() == FUnitVolumeCollisionProfileFile::EResult::Added;
	// Closes the first question before CurrentNotification is reset or overwritten below;
	// afterwards there would be no handle left to close it by.
	FadeOutCurrentNotification();
	if (!bAdded)
	{
		// The outcome has its own notification; nothing changed that a restart would apply.
		CurrentNotification.Reset();
		RemoveFromRoot();
		return;
	}

	FNotificationInfo Confirmation(FText::FromString(TEXT("UnitVolume Collision Profiles Added")));
	Confirmation.ExpireDuration = 2.f;
	Confirmation.WidthOverride = NotificationWidth;
	Confirmation.bUseSuccessFailIcons = true;
	Confirmation.bFireAndForget = true;
	if (const TSharedPtr<SNotificationItem> Confirmed = FSlateNotificationManager::Get().AddNotification(Confirmation))
	{
		Confirmed->SetCompletionState(SNotificationItem::CS_Success);
	}

	// The object stays rooted for this second question, and OnDismiss now closes this item rather
	// than the first.
	CurrentNotification = ShowPendingNotification(TEXT("Restart Editor Required"),
		TEXT("A restart is required to apply the changes properly. Save your work and restart the project. \n\n Do you want to restart the editor now?"),
		TEXT("Restart Editor"), &UCheckCollisionNotification::OnRestartEditor, TEXT("Later"));
}

void UCheckCollisionNotification::OnRestartEditor()
{
	// False skips the engine's own restart warning, as the user has just answered that question.
	FUnrealEdMisc::Get().RestartEditor(false);
}

void UCheckCollisionNotification::OnDismiss()
{
	FadeOutCurrentNotification();
	// Unrooting comes last, since from here on garbage collection may take this object.
	RemoveFromRoot();
}
