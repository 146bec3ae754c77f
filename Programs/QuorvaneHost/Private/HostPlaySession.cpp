/*
 * Wraps a stage's work in a play session: the game mode is loaded first, then play starts, the
 * body runs on its world, and play ends.
 */
#include "HostPlaySession.h"

#include "HostConsole.h"
#include "HostEnginePlaySession.h"
#include "HostSampleLevel.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"

bool HostPlaySession::PlaySampleLevel(TFunctionRef<bool(UWorld& World)> Body, FString& OutError, const TCHAR* EndLine)
{
	HostEngine::FPlaySessionParams Session;
	Session.LevelPackage = HostSampleLevel::Level;
	Session.GameModeClass = HostSampleLevel::LoadGameMode(OutError);
	if (Session.GameModeClass == nullptr)
	{
		return false;
	}
	UGameInstance* GameInstance = HostEngine::StartPlaySession(Session);
	UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
	if (World == nullptr)
	{
		OutError = FString::Printf(TEXT("play did not start on %s (see the log above)"), HostSampleLevel::Level);
		return false;
	}
	const bool bOk = Body(*World);
	// The body's result is held until play has ended, so a failed body ends the session too.
	HostEngine::EndPlaySession();
	if (EndLine)
	{
		HostConsole::PrintLine(EndLine);
	}
	return bOk;
}
