#pragma once

#include "CoreMinimal.h"
#include "EngineFixture.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "HostEnginePlaySession.h"
#include "Kismet/GameplayStatics.h"

/**
 * A booted engine (FEngineFixture) in which a test starts play with StartPlay; the session ends with the test.
 * Frames advance on the deterministic clock through Engine.Tick / Engine.RunFor.
 */
class FPlaySessionFixture : public FEngineFixture
{
protected:
	void TearDown() override
	{
		HostEngine::EndPlaySession();
		FEngineFixture::TearDown();
	}

	/** The play world, or null when play could not start. */
	UWorld* StartPlay(const HostEngine::FPlaySessionParams& SessionParams = HostEngine::FPlaySessionParams())
	{
		GameInstance = HostEngine::StartPlaySession(SessionParams);
		return GetPlayWorld();
	}
	UWorld* GetPlayWorld() const { return GameInstance ? GameInstance->GetWorld() : nullptr; }
	APlayerController* GetPlayerController() const { return UGameplayStatics::GetPlayerController(GetPlayWorld(), 0); }

	UGameInstance* GameInstance = nullptr;
};
