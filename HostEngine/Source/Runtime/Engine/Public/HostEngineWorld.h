#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class UWorld;

namespace HostEngine
{
	/** A new world with its world context in GEngine (PIE worlds set GIsPlayInEditorWorld); null without an engine. */
	ENGINE_API UWorld* CreateWorldWithContext(EWorldType::Type WorldType, FName WorldName = NAME_None);
	/** Removes the world's context and lets the world be collected. */
	ENGINE_API void DestroyWorldWithContext(UWorld* World);
}
