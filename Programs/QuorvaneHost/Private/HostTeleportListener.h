/*
 * Reports the steps of a fading teleport on the console. Its three handlers share Print(), which
 * reads the world clock, the target's place and the first player's camera fade; the last one also
 * sets bCompleted for whoever waits.
 */
#pragma once

#include "CoreMinimal.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "HostConsole.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Object.h"
#include "HostTeleportListener.generated.h"

/** Prints each step of a teleport with fade: when it came, where the actor stands and how covered the view is. */
UCLASS()
class UHostTeleportListener : public UObject
{
	GENERATED_BODY()

public:
	/* Dynamic delegates find their handlers by reflected name, so each handler needs the UFUNCTION
	   mark. */
	UFUNCTION()
	void PreTeleported() { Print(TEXT("about to move")); }
	UFUNCTION()
	void Teleported() { Print(TEXT("moved")); }
	UFUNCTION()
	void Completed()
	{
		Print(TEXT("fading back"));
		bCompleted = true;
	}

	TWeakObjectPtr<UWorld> World;
	TWeakObjectPtr<AActor> Target;
	/* World time, like the clock Print() subtracts it from. */
	double StartSeconds = 0.0;
	bool bCompleted = false;

	void Print(const TCHAR* Step) const
	{
		const APlayerController* Controller = UGameplayStatics::GetPlayerController(World.Get(), 0);
		/* Without a controller or camera manager the view counts as uncovered. */
		const float Fade = Controller && Controller->PlayerCameraManager ? Controller->PlayerCameraManager->FadeAmount : 0.f;
		const FVector Location = Target.IsValid() ? Target->GetActorLocation() : FVector::ZeroVector;
		HostConsole::PrintLine(FString::Printf(TEXT("  %.2f s %-14s at (%.1f, %.1f, %.1f), view %3.0f%% covered"),
			World.IsValid() ? World->GetTimeSeconds() - StartSeconds : 0.0, Step, Location.X, Location.Y, Location.Z, Fade * 100.f));
	}
};
