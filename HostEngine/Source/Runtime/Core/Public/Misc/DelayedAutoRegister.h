#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

/** When during start-up a delayed registration runs. */
enum class EDelayedRegisterRunPhase : uint8
{
	StartOfEnginePreInit,
	FileSystemReady,
	TaskGraphSystemReady,
	StatSystemReady,
	IniSystemReady,
	EarliestPossiblePluginsLoaded,
	ShaderTypesReady,
	PreObjectSystemReady,
	ObjectSystemReady,
	DeviceProfileManagerReady,
	EndOfEngineInit,
	NumPhases,
};

/**
 * A registration that waits for a phase of the engine's start-up; one made after its phase ran runs at once. Static
 * instances in a module register when its library loads.
 */
struct CORE_API FDelayedAutoRegisterHelper
{
	FDelayedAutoRegisterHelper(EDelayedRegisterRunPhase RunPhase, TFunction<void()> RegistrationFunction, bool bRerunOnLiveCodingReload = false);

	/** Runs and forgets the registrations waiting for Phase; the engine loop calls this. */
	static void RunAndClearDelayedAutoRegisterDelegates(EDelayedRegisterRunPhase RunPhase);
	/**
	 * Forgets which phases ran (the engine loop calls it at exit, so that a restart runs them again); the registrations
	 * made before any engine started (static objects of the process's libraries) wait for the next run again.
	 */
	static void ResetPhases();
};
