/*
 * Drives one visit to the sample level from inside a callback that the play session runs. The
 * callback works through configuration, pawn switches, switch back and map travel in that order,
 * and a shared success flag makes each step depend on the ones before it, so OutError keeps the
 * reason of the first failure. Blueprint event listeners surround the whole session and print
 * possession events between the stage's own lines. The notification count is read before, during
 * and after play to show what was set aside.
 */
#include "HostLevelStage.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PawnSwitchInterface.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "GameFramework/QuorvaneLevelConfiguration.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "HostConsole.h"
#include "HostEngineBlueprintEvents.h"
#include "HostPlaySession.h"
#include "HostSampleLevel.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;


	// Gives 0 when the subsystem or its notification manager is missing, so callers can print the
	// count at any point around play.
	int32 NotificationCount()
	{
		const UQuorvaneSDKEngineSubsystem* SDK = UQuorvaneSDKEngineSubsystem::Get();
		return SDK && SDK->GetNotificationManager() ? SDK->GetNotificationManager()->GetNotificationList().Num() : 0;
	}

	FString PawnName(const UWorld* World)
	{
		const APawn* Pawn = UGameplayStatics::GetPlayerPawn(World, 0);
		return Pawn ? Pawn->GetName() : FString(TEXT("none"));
	}

	// Used for the first map and again after travel. Entries are printed in the order
	// GetMapLinkerEntries returned them; nothing is sorted here, so the heading's promise about
	// importance rests on that function.
	bool PrintLevelConfiguration(UWorld* World, FString& OutError)
	{
		bool bValid = false;
		AQuorvaneLevelConfiguration* Configuration = AQuorvaneLevelConfiguration::GetQrvLevelConfiguration(World, bValid);
		if (!bValid)
		{
			OutError = TEXT("the level has no level configuration");
			return false;
		}
		PrintLine(FString::Printf(TEXT("Level configuration: unit group %s"), *Escaped(Configuration->UnitGroupKeycode)));
		TArray<FMapLinkerEntry> Entries;
		if (!Configuration->GetMapLinkerEntries(Entries))
		{
			OutError = TEXT("the level configuration has no maps linker config");
			return false;
		}
		PrintLine(TEXT("Linked maps, least important first:"));
		for (const FMapLinkerEntry& Entry : Entries)
		{
			PrintLine(FString::Printf(TEXT("  %-10s %-24s %-28s importance %d  %s"), *Entry.Id.ToString(), *Escaped(Entry.DisplayName.ToString()),
				*Entry.MapType.ToString(), Entry.ImportanceOrder, *Entry.MapReference.ToString()));
		}
		return true;
	}
}

bool RunSampleLevelStage(FHostStageContext&, FString& OutError)
{
	PrintSection(FString::Printf(TEXT("Sample level %s"), HostSampleLevel::Level));
	const int32 NotificationsBefore = NotificationCount();

	// The camera pawns' pre-possession events, as a Blueprint would see them.
	const FString PawnClass = TEXT("/Script/QuorvanePro.QuorvaneSwitchPawn");
	const FString CharacterClass = TEXT("/Script/QuorvanePro.QuorvaneBaseCharacter");
	auto PrintEvent = [](const HostEngine::FBlueprintEventCall& Call)
	{ PrintLine(FString::Printf(TEXT("  %s: %s"), *Call.GetObject()->GetName(), *Call.GetFunction()->GetName())); };
	// The four listeners are locals of the stage, declared ahead of the play session, so they
	// still exist while play ends and are destroyed only when the stage returns.
	HostEngine::FScopedBlueprintEventListener OnPrePossess(PawnClass, TEXT("OnPrePossessSwitchPawn"), PrintEvent);
	HostEngine::FScopedBlueprintEventListener OnPreUnPossess(PawnClass, TEXT("OnPreUnPossessSwitchPawn"), PrintEvent);
	HostEngine::FScopedBlueprintEventListener OnCharacterPrePossess(CharacterClass, TEXT("OnPrePossessSwitchPawn"), PrintEvent);
	HostEngine::FScopedBlueprintEventListener OnCharacterPreUnPossess(CharacterClass, TEXT("OnPreUnPossessSwitchPawn"), PrintEvent);

	// Ending play restores the notifications it set aside, which the stage's last line tells.
	bool bPlayed = false;
	const auto Visit = [NotificationsBefore, &bPlayed, &OutError](UWorld& PlayWorld)
	{
		// Set before anything can fail, so the closing line about restored notifications is
		// printed after a failed visit too, but not when play never started.
		bPlayed = true;
		UWorld* World = &PlayWorld;
		UGameInstance* GameInstance = PlayWorld.GetGameInstance();
		PrintLine(FString::Printf(TEXT("Play started; notifications set aside: %d before play, %d now"), NotificationsBefore, NotificationCount()));

		bool bOk = PrintLevelConfiguration(World, OutError);
		AQuorvaneBasePlayerController* Controller = Cast<AQuorvaneBasePlayerController>(UGameplayStatics::GetPlayerController(World, 0));
		USwitcherPawnComponent* Switcher = Controller ? Controller->SwitcherComponent.Get() : nullptr;
		if (bOk && Switcher == nullptr)
		{
			OutError = TEXT("the visitor's controller has no pawn switcher");
			bOk = false;
		}
		if (bOk)
		{
			TArray<AActor*> Pawns;
			UGameplayStatics::GetAllActorsWithInterface(World, UPawnSwitchInterface::StaticClass(), Pawns);
			TArray<FString> Registered;
			for (const FName& Name : Switcher->GetRegisterListNames())
			{
				Registered.Add(Name.ToString());
			}
			PrintLine(FString::Printf(TEXT("Registered pawns: %s"), *FString::Join(Registered, TEXT(", "))));
			for (AActor* Pawn : Pawns)
			{
				PrintLine(FString::Printf(TEXT("  %-28s %s at %s"), *IPawnSwitchInterface::Execute_GetSwitchPawnTag(Pawn).ToString(), *Pawn->GetName(),
					*Pawn->GetActorLocation().ToString()));
			}

			// Orbital comes before Walk so that the switch back below has a previous pawn to
			// return to.
			for (const TCHAR* Tag : {TEXT("Quorvane.Pawn.Orbital"), TEXT("Quorvane.Pawn.Walk")})
			{
				PrintLine(FString::Printf(TEXT("Switch to %s:"), Tag));
				if (!Switcher->PossesPawnWithTag(FGameplayTag::RequestGameplayTag(FName(Tag))))
				{
					OutError = FString::Printf(TEXT("no pawn could be possessed by the tag %s"), Tag);
					bOk = false;
					break;
				}
				PrintLine(FString::Printf(TEXT("  possessed: %s"), *PawnName(World)));
			}
		}
		if (bOk)
		{
			PrintLine(TEXT("Switch back:"));
			bOk = Switcher->SwitchWithPreviousPawn();
			// Printed before the result is judged, so a failed switch still shows which pawn is
			// possessed.
			PrintLine(FString::Printf(TEXT("  possessed: %s"), *PawnName(World)));
			if (!bOk)
			{
				OutError = TEXT("the switcher could not switch back to the previous pawn");
			}
		}
		if (bOk)
		{
			bool bValid = false;
			AQuorvaneLevelConfiguration* Configuration = AQuorvaneLevelConfiguration::GetQrvLevelConfiguration(World, bValid);
			PrintLine(TEXT("Travel to the linked map Showroom:"));
			bOk = Configuration && Configuration->SwitchToMapLinkerbyId(TEXT("Showroom"));
			if (bOk)
			{
				// The new map is looked for only after one frame has run. The world is then read
				// again from the game instance, which outlives map travel, because the old world
				// and its controller and switcher may be gone; use none of the earlier pointers
				// from here on.
				FHostEngineLoop::GetRunning()->Tick(1.f / 60.f);
				World = GameInstance->GetWorld();
				// Only the start of the name is compared, so a suffix after SampleShowroom is
				// accepted.
				bOk = World && World->GetName().StartsWith(TEXT("SampleShowroom"));
			}
			if (bOk)
			{
				PrintLine(FString::Printf(TEXT("  now playing %s"), *World->GetName()));
				bOk = PrintLevelConfiguration(World, OutError);
			}
			else if (OutError.IsEmpty())
			{
				// Reached when the switch was refused or the wrong world is playing; a failure to
				// print the new map's configuration brings its own message.
				OutError = TEXT("travel to the linked map Showroom failed (see the log above)");
			}
		}
		return bOk;
	};
	const bool bOk = HostPlaySession::PlaySampleLevel(Visit, OutError, nullptr);
	if (bPlayed)
	{
		PrintLine(FString::Printf(TEXT("Play ended; notifications restored: %d"), NotificationCount()));
	}
	return bOk;
}
