/*
 * Ties an actor to a single mesh component that other classes can fetch and alter through a
 * getter, with no setter to replace it.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "StaticMeshActor.generated.h"

class UStaticMeshComponent;

/** An actor placed in a level to show one mesh. */
UCLASS()
class ENGINE_API AStaticMeshActor : public AActor
{
	GENERATED_BODY()

public:
	AStaticMeshActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UStaticMeshComponent* GetStaticMeshComponent() const { return StaticMeshComponent; }

private:
	/* Being reflected keeps the component from garbage collection; AllowPrivateAccess is needed
	   because Blueprints read a private member. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "StaticMeshActor", meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UStaticMeshComponent> StaticMeshComponent;
};
