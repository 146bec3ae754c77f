#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Visual.generated.h"

/** The base of widgets and their slots. */
UCLASS(Abstract)
class UMG_API UVisual : public UObject
{
	GENERATED_BODY()

public:
	/** Lets go of the Slate widgets it built (and those of its children). */
	virtual void ReleaseSlateResources(bool bReleaseChildren) {}
	virtual void BeginDestroy() override;
};
