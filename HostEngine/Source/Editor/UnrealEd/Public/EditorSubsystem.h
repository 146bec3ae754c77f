#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "EditorSubsystem.generated.h"

/** A subsystem of the editor engine, for as long as the editor runs. */
UCLASS(Abstract)
class UNREALED_API UEditorSubsystem : public UDynamicSubsystem
{
	GENERATED_BODY()
};
