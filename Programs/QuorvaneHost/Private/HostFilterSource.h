#pragma once

#include "CoreMinimal.h"
#include "Features/UnitVolume/UnitFilterCollection.h"
#include "UObject/Object.h"
#include "HostFilterSource.generated.h"

/** The host's filter source, in the place of a filter panel: it owns one collection and clears it when asked. */
UCLASS()
class UHostFilterSource : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UUnitFilterCollection> Collection;

	UFUNCTION()
	void OnClearAllFilters()
	{
		if (Collection)
		{
			Collection->ClearFilter();
		}
	}
};
