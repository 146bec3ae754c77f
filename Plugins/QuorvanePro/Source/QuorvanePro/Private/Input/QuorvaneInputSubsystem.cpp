/*
 * Connects each local player to an idle detector that listens to Slate's input. On initialization
 * it creates the processor, registers it with Slate and starts it if the project settings ask for
 * that. Later calls change the timeout or switch detection on and off through the same processor,
 * which reports back through SwitchUserActivity when the user goes idle or returns.
 */
#include "Input/QuorvaneInputSubsystem.h"

#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Input/QuorvaneUIProcessor.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneProSettings.h"

UQuorvaneInputSubsystem* UQuorvaneInputSubsystem::Get(const UObject* WorldContext)
{
	const APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContext, 0);
	const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
	// Null without a player controller or when the first one has no local player, so callers must
	// test the result.
	return LocalPlayer ? LocalPlayer->GetSubsystem<UQuorvaneInputSubsystem>() : nullptr;
}

void UQuorvaneInputSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	UIProcessor = MakeShared<FQuorvaneUIProcessor, ESPMode::ThreadSafe>(this);
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().RegisterInputPreProcessor(UIProcessor, 0);
	}
	const UQuorvaneProSettings* Settings = GetDefault<UQuorvaneProSettings>();
	// Stored even when detection does not start here, because SetUserInputActivityDetection later
	// starts it with this value.
	InactiveDetectionTime = Settings->SecondsInactivityDetectionTime;
	if (Settings->bAutoStartUserInputDetection)
	{
		UIProcessor->StartUserActivityDetection(InactiveDetectionTime);
	}
}

void UQuorvaneInputSubsystem::Deinitialize()
{
	// Slate shares ownership of the processor, so resetting our pointer alone would leave it
	// registered and ticking. At exit Slate may already be gone.
	if (UIProcessor && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().UnregisterInputPreProcessor(UIProcessor);
	}
	UIProcessor.Reset();
}

void UQuorvaneInputSubsystem::PlayerControllerChanged(APlayerController* NewPlayerController)
{
	Super::PlayerControllerChanged(NewPlayerController);
}

bool UQuorvaneInputSubsystem::IsUserInactive() const
{
	return UIProcessor ? UIProcessor->IsUserInactive() : false;
}

void UQuorvaneInputSubsystem::SetInactiveDetectionTime(float DetectionsSeconds, bool bResetTimer)
{
	InactiveDetectionTime = DetectionsSeconds;
	if (UIProcessor)
	{
		UIProcessor->StartUserActivityDetection(InactiveDetectionTime);
	}
}

void UQuorvaneInputSubsystem::SetUserInputActivityDetection(bool bActivateDetection)
{
	if (!UIProcessor)
	{
		return;
	}
	if (bActivateDetection)
	{
		UIProcessor->StartUserActivityDetection(InactiveDetectionTime);
	}
	else
	{
		UIProcessor->StopUserActivityDetection();
	}
}

void UQuorvaneInputSubsystem::SwitchUserActivity(bool bValue) const
{
	if (OnUserIsActivatedChange.IsBound())
	{
		OnUserIsActivatedChange.Broadcast(bValue);
	}
}
