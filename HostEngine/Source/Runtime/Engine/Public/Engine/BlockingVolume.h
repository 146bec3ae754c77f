#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "BlockingVolume.generated.h"

class UBoxComponent;

/** An invisible box placed in a level that blocks everything: a floor or a wall to trace against. */
UCLASS()
class ENGINE_API ABlockingVolume : public AActor
{
	GENERATED_BODY()

public:
	ABlockingVolume(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UBoxComponent* GetBrushComponent() const { return BrushComponent; }

private:
	UPROPERTY(VisibleAnywhere, Category = "Brush", meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UBoxComponent> BrushComponent;
};
