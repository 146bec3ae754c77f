#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "QrvExteriorUnitListObject.generated.h"

class AUnitVolumeActor;

/** One row of the exterior unit list: the unit volume it stands for, read by the row widget. */
UCLASS(BlueprintType)
class QUORVANEPROUI_API UQrvExteriorUnitListObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvExteriorUnitListObject")
	TObjectPtr<AUnitVolumeActor> UnitVolumeActorRef;
};
