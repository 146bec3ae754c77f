#include "Misc/DelayedAutoRegister.h"

#include "Containers/Array.h"

namespace
{
	constexpr int32 NumPhases = static_cast<int32>(EDelayedRegisterRunPhase::NumPhases);

	struct FDelayedRegistrations
	{
		TArray<TFunction<void()>> Waiting[NumPhases];
		bool bPhaseRan[NumPhases] = {};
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
	Registrations.Waiting[Phase].Add(MoveTemp(RegistrationFunction));
}

void FDelayedAutoRegisterHelper::RunAndClearDelayedAutoRegisterDelegates(EDelayedRegisterRunPhase RunPhase)
{
	FDelayedRegistrations& Registrations = GetRegistrations();
	const int32 Phase = static_cast<int32>(RunPhase);
	Registrations.bPhaseRan[Phase] = true;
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
	for (bool& bRan : Registrations.bPhaseRan)
	{
		bRan = false;
	}
}
