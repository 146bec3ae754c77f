#pragma once

#include "CoreMinimal.h"

class UWorld;

/** Playing the plug-in's sample level for the body of a stage. */
namespace HostPlaySession
{
	/**
	 * Plays the sample level with its game mode, runs Body on the play world, ends play and prints EndLine (none when
	 * it is null: the stage then tells the end itself, with what ending play changed). False with the reason when the
	 * game mode cannot be loaded or play does not start (then Body does not run and nothing is printed), or Body's
	 * result.
	 */
	bool PlaySampleLevel(TFunctionRef<bool(UWorld& World)> Body, FString& OutError, const TCHAR* EndLine = TEXT("Play ended."));
}
