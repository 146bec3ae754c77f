#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBase.h"
#include "TriggerBox.generated.h"

class UBoxComponent;

/** A trigger volume shaped as a box (by default 40 units on each side). */
UCLASS()
class ENGINE_API ATriggerBox : public ATriggerBase
{
	GENERATED_BODY()

public:
	ATriggerBox(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UBoxComponent* GetBoxComponent() const;
};
