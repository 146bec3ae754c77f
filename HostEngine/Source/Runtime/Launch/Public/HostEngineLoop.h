#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class UWorld;

/** How FHostEngineLoop::Init starts the engine. */
struct FHostEngineParams
{
	/** The project folder (Config/, Content/, Saved/, Plugins/); empty keeps the current one. */
	FString ProjectDir;
	/** Folders searched for plug-ins besides <Project>/Plugins (e.g. the build's staged plug-ins). */
	TArray<FString> PluginSearchDirs;
	/**
	 * Modules to load, each in its plug-in's loading phase (those no plug-in lists, linked into the program, after
	 * PostDefault); empty loads every module of the enabled plug-ins.
	 */
	TArray<FName> Modules;
	/** Editor or game: decides GIsEditor, which module types load and the engine (the editor engine of UnrealEd, started before the plug-ins). */
	bool bIsEditor = false;
	/** Creates a Game world with its world context after engine init. */
	bool bCreateGameWorld = true;
	/** Seconds of game time between garbage collections. */
	float GCInterval = 60.f;
};

/**
 * The headless engine loop. Init loads the modules in the engine's order (phases up to PostDefault, then the
 * engine and its subsystems, then PostEngineInit); Tick runs one frame (see Tick); Exit ends a running play
 * session and undoes it all, so that the engine can be started again in the same process.
 */
class LAUNCH_API FHostEngineLoop
{
public:
	FHostEngineLoop() = default;
	FHostEngineLoop(const FHostEngineLoop&) = delete;
	FHostEngineLoop& operator=(const FHostEngineLoop&) = delete;
	/** Exits if still running. */
	~FHostEngineLoop();

	/** False (and a log line) if an engine is already running or a requested module failed to load; Exit still applies. */
	bool Init(const FHostEngineParams& Params);
	/**
	 * One frame, always in this order: HTTP completions, image write completions, the engine (pending level travels,
	 * then each world's frame: clocks, input delivered to the application, player input, actor and component ticks,
	 * timers; see UWorld::Tick), the on-screen messages, the application (its clock, then its input
	 * pre-processors), the core ticker, and last the collection, every GCInterval seconds of game time.
	 */
	void Tick(float DeltaSeconds);
	void Exit();

	/** Ticks for Seconds of game time in steps of Step (the last step shorter if needed). */
	void RunFor(float Seconds, float Step = 1.f / 60.f);
	/**
	 * Ticks until Condition holds or MaxSeconds of game time passed; true if it held. With RealSleepSeconds > 0,
	 * sleeps that long between ticks while HTTP requests or image writes are in progress (real sockets and the
	 * image write thread need real time).
	 */
	bool TickUntil(TFunction<bool()> Condition, float MaxSeconds, float Step = 1.f / 60.f, float RealSleepSeconds = 0.f);

	bool IsInitialized() const { return bInitialized; }
	/** The world created by bCreateGameWorld, if any. */
	UWorld* GetGameWorld() const { return GameWorld; }
	/** Game time ticked since Init. */
	double GetElapsedSeconds() const { return ElapsedSeconds; }
	float GetGCInterval() const { return GCInterval; }
	void SetGCInterval(float Seconds) { GCInterval = Seconds; }

	/** The loop that is running, if any. */
	static FHostEngineLoop* GetRunning();

private:
	bool LoadModulesForPhase(int32 Phase, const FHostEngineParams& Params);

	UWorld* GameWorld = nullptr;
	double ElapsedSeconds = 0.0;
	double SecondsSinceGC = 0.0;
	float GCInterval = 60.f;
	bool bInitialized = false;
};
