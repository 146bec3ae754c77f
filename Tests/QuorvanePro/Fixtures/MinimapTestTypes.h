// A minimap widget whose configuration a test hands over, as its level controller would, and a listener of the
// element's events.
#pragma once

#include "CoreMinimal.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "ExtraFeatures/Minimap/MinimapWidget.h"
#include "Features/InteractSpotPlacement/QrvISPTeleportPoint.h"
#include "MinimapTestTypes.generated.h"

UCLASS()
class UTestMinimapWidget : public UMinimapWidget
{
	GENERATED_BODY()

public:
	void UseConfiguration(UMinimapConfigAsset* Config) { SetMinimapConfiguration(Config); }
};

UCLASS()
class UMinimapEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void DynamicChanged(UMinimapElementComponent* Component) { Events.Add(FString::Printf(TEXT("dynamic %d"), Component->bDynamicMinimapIcon ? 1 : 0)); }
	UFUNCTION()
	void Interacted() { Events.Add(TEXT("interact")); }

	TArray<FString> Events;
};

UCLASS()
class UMinimapFloorRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void LevelChanged(int32 NewLevelIndex) { Floors.Add(NewLevelIndex); }

	TArray<int32> Floors;
};

/** A teleport point that counts its ticks and keeps the last delta time. */
UCLASS()
class ATestCountingTeleportPoint : public AQrvISPTeleportPoint
{
	GENERATED_BODY()

public:
	virtual void Tick(float DeltaSeconds) override
	{
		++Ticks;
		LastDeltaSeconds = DeltaSeconds;
		Super::Tick(DeltaSeconds);
	}

	int32 Ticks = 0;
	float LastDeltaSeconds = 0.f;
};
