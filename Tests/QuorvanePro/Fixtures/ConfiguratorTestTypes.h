// A listener of the configurator's events: each call is written down in the order it came.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ConfiguratorTestTypes.generated.h"

UCLASS()
class UConfiguratorEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnVariantChange() { Events.Add(TEXT("variant switched")); }

	UFUNCTION()
	void OnChangesListUpdated() { Events.Add(TEXT("list updated")); }

	UFUNCTION()
	void OnAssetUpdated() { Events.Add(TEXT("asset updated")); }

	TArray<FString> Events;
};
