#pragma once

#include "CoreMinimal.h"
#include "SlateTypes.generated.h"

/** The state of a check box. */
UENUM(BlueprintType)
enum class ECheckBoxState : uint8
{
	Unchecked,
	Checked,
	/** Neither: some of what it stands for is checked. */
	Undetermined
};
