#pragma once

#include "CoreMinimal.h"

namespace HostEngine::Private
{
	/**
	 * Writes the bytes to a hidden temporary file in the target's folder (creating the folder) and renames it
	 * to the target, so readers see either no file or the whole of it. Without bOverwrite an existing target
	 * stays and the write fails. False (logged) on failure, leaving no temporary file behind.
	 */
	bool WriteFileAtomically(const FString& Filename, const uint8* Data, int64 Size, bool bOverwrite);
}
