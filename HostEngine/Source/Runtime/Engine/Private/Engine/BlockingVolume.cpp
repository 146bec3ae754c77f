#include "Engine/BlockingVolume.h"

#include "Components/BoxComponent.h"

ABlockingVolume::ABlockingVolume(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	BrushComponent = CreateDefaultSubobject<UBoxComponent>(TEXT("BrushComponent"));
	BrushComponent->SetBoxExtent(FVector(100.0, 100.0, 100.0));
	// The engine's BlockAll profile, set field by field: the collision settings may not be read yet.
	BrushComponent->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
	BrushComponent->SetCollisionObjectType(ECC_WorldStatic);
	BrushComponent->SetCollisionResponseToAllChannels(ECR_Block);
	RootComponent = BrushComponent;
}
