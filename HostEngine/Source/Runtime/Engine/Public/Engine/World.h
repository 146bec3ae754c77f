#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "TimerManager.h"
#include "UObject/Object.h"
#include "World.generated.h"

class APlayerController;
class UGameInstance;

enum ENetMode
{
	NM_Standalone,
	NM_DedicatedServer,
	NM_ListenServer,
	NM_Client,
	NM_MAX
};

enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3
};

/** A world: its own game clock and timers. Actors and levels come later. */
UCLASS(Transient)
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();
	virtual ~UWorld();

	/** A new world of the type; with bInformEngineOfWorld it also gets a world context in GEngine. */
	static UWorld* CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName = NAME_None);
	/** Clears its timers and, with bInformEngineOfWorld, removes its world context; the object goes at the next collection. */
	void DestroyWorld(bool bInformEngineOfWorld);

	/** Advances the clocks (game time unless paused) and fires due timers. */
	void Tick(ELevelTick TickType, float DeltaSeconds);

	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	FTimerManager& GetTimerManager() const { return *TimerManager; }
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	APlayerController* GetFirstPlayerController() const { return nullptr; }

	/** Game time: stops while paused. */
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	double GetAudioTimeSeconds() const { return AudioTimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	double TimeSince(double Time) const { return GetTimeSeconds() - Time; }

	bool IsGameWorld() const;
	bool IsEditorWorld() const;
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }
	bool IsPreviewWorld() const { return WorldType == EWorldType::EditorPreview || WorldType == EWorldType::GamePreview; }
	bool HasBegunPlay() const { return bBegunPlay; }
	void BeginPlay() { bBegunPlay = true; }
	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }
	ENetMode GetNetMode() const { return NM_Standalone; }
	FString GetMapName() const { return GetName(); }

	TEnumAsByte<EWorldType::Type> WorldType = EWorldType::None;
	UGameInstance* OwningGameInstance = nullptr;

private:
	TUniquePtr<FTimerManager> TimerManager;
	double TimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	double AudioTimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.f;
	bool bPaused = false;
	bool bBegunPlay = false;
};
