#pragma once

#include "CoreMinimal.h"
#include "CuttingSectionTypes.generated.h"

/** One of the seven cut volumes that section-cut materials read; slot N is the value + 1. */
UENUM(BlueprintType)
enum class ECuttingSectionID : uint8
{
	ESCI_Section1 = 0 UMETA(DisplayName = "Cutting Section 1"),
	ESCI_Section2 = 1 UMETA(DisplayName = "Cutting Section 2"),
	ESCI_Section3 = 2 UMETA(DisplayName = "Cutting Section 3"),
	ESCI_Section4 = 3 UMETA(DisplayName = "Cutting Section 4"),
	ESCI_Section5 = 4 UMETA(DisplayName = "Cutting Section 5"),
	ESCI_Section6 = 5 UMETA(DisplayName = "Cutting Section 6"),
	ESCI_Section7 = 6 UMETA(DisplayName = "Cutting Section 7"),
};
