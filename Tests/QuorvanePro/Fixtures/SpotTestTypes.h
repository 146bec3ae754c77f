// Listeners of the spot features' events: each call is written down with the world's time when it came.
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "Features/InteractSpotPlacement/QrvISPActionsBase.h"
#include "Features/InteractSpotPlacement/QrvISPTeleportPoint.h"
#include "GameFramework/Pawn.h"
#include "UObject/Object.h"
#include "SpotTestTypes.generated.h"

/** What the spots and their actions objects told, in order, across every spot of a test. */
inline TArray<FString>& SpotEventLog()
{
	static TArray<FString> Log;
	return Log;
}

inline FString SpotName(const AActor* Actor)
{
	return Actor ? Actor->GetName() : FString(TEXT("none"));
}

/** Actions that write each event down with the spot's name. */
UCLASS()
class USpotActionsRecorder : public UQrvISPActionsBase
{
	GENERATED_BODY()

public:
	virtual void OnSelection_Implementation(AQrvInteractiveSpot* Spot, bool bSelected) override
	{
		SpotEventLog().Add(FString::Printf(TEXT("actions %s selection %d"), *SpotName(Spot), bSelected ? 1 : 0));
	}
	virtual void OnPawnEnter_Implementation(AQrvInteractiveSpot* Spot, APawn* InPawn) override
	{
		SpotEventLog().Add(FString::Printf(TEXT("actions %s enter %s"), *SpotName(Spot), *SpotName(InPawn)));
	}
	virtual void OnPawnExit_Implementation(AQrvInteractiveSpot* Spot, APawn* InPawn) override
	{
		SpotEventLog().Add(FString::Printf(TEXT("actions %s exit %s"), *SpotName(Spot), *SpotName(InPawn)));
	}
};

/** A spot that writes down its selection changes and payload loads. */
UCLASS()
class ARecordingSpot : public AQrvInteractiveSpot
{
	GENERATED_BODY()

public:
	virtual void OnChangeISPSelection_Implementation(bool bSelected) override
	{
		SpotEventLog().Add(FString::Printf(TEXT("%s selected %d"), *GetName(), bSelected ? 1 : 0));
	}
};

/** Listens to the spot subsystem's events. */
UCLASS()
class USpotSubsystemRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void SelectionChanged(const TArray<AQrvInteractiveSpot*>& ISPSelection)
	{
		TArray<FString> Names;
		for (const AQrvInteractiveSpot* Spot : ISPSelection)
		{
			Names.Add(SpotName(Spot));
		}
		SpotEventLog().Add(FString::Printf(TEXT("selection [%s]"), *FString::Join(Names, TEXT(","))));
	}
	UFUNCTION()
	void PlayerLocationChanged(AQrvInteractiveSpot* ISPActor) { SpotEventLog().Add(FString::Printf(TEXT("location %s"), *SpotName(ISPActor))); }
	UFUNCTION()
	void FocusFinished() { SpotEventLog().Add(TEXT("focus finished")); }
};

UCLASS()
class UTeleportEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void PreTeleported() { Add(TEXT("pre")); }
	UFUNCTION()
	void Teleported() { Add(TEXT("teleported")); }
	UFUNCTION()
	void Completed() { Add(TEXT("completed")); }

	TWeakObjectPtr<UWorld> Clock;
	TArray<FString> Events;

private:
	void Add(const TCHAR* Event)
	{
		Events.Add(Clock.IsValid() ? FString::Printf(TEXT("%s@%.2f"), Event, Clock->GetTimeSeconds()) : FString(Event));
	}
};

/** A teleport point that writes down its teleport events with the world's time. */
UCLASS()
class ARecordingTeleportPoint : public AQrvISPTeleportPoint
{
	GENERATED_BODY()

public:
	virtual void OnPreTeleported_Implementation() override { Add(TEXT("pre")); }
	virtual void OnTeleported_Implementation() override { Add(TEXT("teleported")); }
	virtual void OnTeleportCompleted_Implementation() override { Add(TEXT("completed")); }

private:
	void Add(const TCHAR* Event) const { SpotEventLog().Add(FString::Printf(TEXT("%s@%.2f"), Event, GetWorld()->GetTimeSeconds())); }
};
