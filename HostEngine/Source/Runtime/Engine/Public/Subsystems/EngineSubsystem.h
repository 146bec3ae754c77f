#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "EngineSubsystem.generated.h"

/** One instance per engine, alive from engine start to engine shut-down. */
UCLASS(Abstract)
class ENGINE_API UEngineSubsystem : public UDynamicSubsystem
{
	GENERATED_BODY()
};
