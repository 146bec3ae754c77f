// A panel that implements the panel interface natively, as a widget Blueprint would.
#pragma once

#include "CoreMinimal.h"
#include "QrvPanelInterface.h"
#include "UObject/Object.h"
#include "QuorvaneProUITestTypes.generated.h"

UCLASS()
class UQrvTestPanel : public UObject, public IQrvPanelInterface
{
	GENERATED_BODY()
};
