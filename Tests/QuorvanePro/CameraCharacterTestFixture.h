/*
 * Starts a play session whose controller carries the pawn switcher, and gives tests short ways to
 * spawn named pawns, reach the switcher and read what happened. SetUp empties the event recorder,
 * Play then starts the session, and the accessors look at its controller. Rotation input gathers
 * on that controller, so a test clears it between two readings.
 */
#pragma once

#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "HostEngineBlueprintEvents.h"
#include "Input/QuorvaneInputComponent.h"
#include "QuorvaneProTestFixture.h"
#include "QuorvaneProTestTypes.h"

/** Play with the switcher's controller; camera pawns spawned into the level register with it as they begin play. */
class FCameraCharacterFixture : public FQuorvaneProFixture
{
protected:
	void SetUp() override
	{
		/* The record is shared by all tests, so it is emptied before the base set-up; events of an
		   earlier test would otherwise be found by EventsNamed. */
		HostEngine::ClearRecordedBlueprintEvents();
		FQuorvaneProFixture::SetUp();
	}

	UWorld* Play(TFunction<void(UWorld&)> PlaceActors = nullptr)
	{
		HostEngine::FPlaySessionParams Session;
		Session.GameModeClass = ASwitchTestGameMode::StaticClass();
		Session.PlaceActors = MoveTemp(PlaceActors);
		return StartPlay(Session);
	}

	template <class T>
	static T* Spawn(UWorld& World, const TCHAR* Name, const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator)
	{
		FActorSpawnParameters SpawnParameters;
		SpawnParameters.Name = FName(Name);
		return World.SpawnActor<T>(Location, Rotation, SpawnParameters);
	}

	/* Null when there is no controller yet or when it has no switcher. */
	USwitcherPawnComponent* Switcher() const
	{
		const APlayerController* Controller = GetPlayerController();
		return Controller ? Controller->FindComponentByClass<USwitcherPawnComponent>() : nullptr;
	}

	/** The rotation input gathered this frame, with the legacy input scales taken out. */
	FRotator RotationInput() const
	{
		/* Needs a running session, since the controller is used without a null check. With legacy
		   scales on and a yaw scale of 2.5, a stored yaw of 5 reads as 2. Roll is always returned
		   as 0. */
		const APlayerController* Controller = GetPlayerController();
		const bool bLegacy = GetDefault<UInputSettings>()->bEnableLegacyInputScales;
		return FRotator(Controller->RotationInput.Pitch / (bLegacy ? Controller->InputPitchScale_DEPRECATED : 1.f),
			Controller->RotationInput.Yaw / (bLegacy ? Controller->InputYawScale_DEPRECATED : 1.f), 0.0);
	}
	void ClearRotationInput() const { GetPlayerController()->RotationInput = FRotator::ZeroRotator; }

	/** The implementable events of the name seen by the recorder. */
	static TArray<HostEngine::FRecordedBlueprintEvent> EventsNamed(const TCHAR* Name)
	{
		TArray<HostEngine::FRecordedBlueprintEvent> Found;
		for (const HostEngine::FRecordedBlueprintEvent& Event : HostEngine::GetRecordedBlueprintEvents())
		{
			if (Event.EventName == FName(Name))
			{
				Found.Add(Event);
			}
		}
		return Found;
	}
};
