#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TriggerBase.generated.h"

class UShapeComponent;

/** An invisible volume placed in a level whose overlaps (OnActorBeginOverlap, OnActorEndOverlap) drive gameplay. */
UCLASS(Abstract, ClassGroup = "Common")
class ENGINE_API ATriggerBase : public AActor
{
	GENERATED_BODY()

public:
	ATriggerBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UShapeComponent* GetCollisionComponent() const { return CollisionComponent; }

protected:
	/** The shape that overlaps; the root of the actor. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "TriggerBase", meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UShapeComponent> CollisionComponent;
};
