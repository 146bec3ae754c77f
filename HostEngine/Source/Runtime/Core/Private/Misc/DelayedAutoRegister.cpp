#include "Misc/DelayedAutoRegister.h"

#include "Containers/Array.h"

namespace
{
	constexpr int32 NumPhases = static_cast<int32>(EDelayedRegisterRunPhase::NumPhases);

	struct FDelayedRegistrations
	{
		TArray<TFunction<void()>> Waiting[NumPhases];
		/**
		 * The registrations of static objects, made as the process loaded its libraries, before any engine started:
		 * each engine run of the process gets them again, as the engine's own single run in a fresh process would.
		 */
		TArray<TFunction<void()>> Static[NumPhases];
		bool bPhaseRan[NumPhases] = {};
		bool bAnyPhaseRan = false;
	};

	FDelayedRegistrations& GetRegistrations()
	{
		static FDelayedRegistrations Registrations;
		return Registrations;
	}
}

FDelayedAutoRegisterHelper::FDelayedAutoRegisterHelper(EDelayedRegisterRunPhase RunPhase, TFunction<void()> RegistrationFunction, bool bRerunOnLiveCodingReload)
{
	FDelayedRegistrations& Registrations = GetRegistrations();
	const int32 Phase = static_cast<int32>(RunPhase);
	if (Registrations.bPhaseRan[Phase])
	{
		RegistrationFunction();
		return;
	}
	if (!Registrations.bAnyPhaseRan)
	{
		Registrations.Static[Phase].Add(RegistrationFunction);
	}
	Registrations.Waiting[Phase].Add(MoveTemp(RegistrationFunction));
}

void FDelayedAutoRegisterHelper::RunAndClearDelayedAutoRegisterDelegates(EDelayedRegisterRunPhase RunPhase)
{
	FDelayedRegistrations& Registrations = GetRegistrations();
	const int32 Phase = static_cast<int32>(RunPhase);
	Registrations.bPhaseRan[Phase] = true;
	Registrations.bAnyPhaseRan = true;
	// A registration may add another one for the same phase; it runs at once, as the phase has begun.
	TArray<TFunction<void()>> Waiting = MoveTemp(Registrations.Waiting[Phase]);
	Registrations.Waiting[Phase].Empty();
	for (TFunction<void()>& Registration : Waiting)
	{
		Registration();
	}
}

void FDelayedAutoRegisterHelper::ResetPhases()
{
	FDelayedRegistrations& Registrations = GetRegistrations();
	for (int32 Phase = 0; Phase < NumPhases; ++Phase)
	{
		// A phase that did not run still holds its static registrations, unrun.
		if (Registrations.bPhaseRan[Phase])
		{
			Registrations.Waiting[Phase] = Registrations.Static[Phase];
		}
		Registrations.bPhaseRan[Phase] = false;
	}
}
