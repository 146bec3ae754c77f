/*
 * Sets up triggers that are hidden in game, and a box-shaped one that overlaps what it meets but
 * ignores the visibility channel.
 */
#include "Engine/TriggerBox.h"

#include "Components/BoxComponent.h"
#include "Engine/TriggerBase.h"

ATriggerBase::ATriggerBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	SetActorHiddenInGame(true);
}

ATriggerBox::ATriggerBox(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	UBoxComponent* Box = CreateDefaultSubobject<UBoxComponent>(TEXT("CollisionComp"));
	// Extents are half sizes, so the box is 80 units along each side.
	Box->SetBoxExtent(FVector(40.0, 40.0, 40.0));
	// The engine's Trigger profile, set field by field: the collision settings may not be read yet.
	Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Box->SetCollisionObjectType(ECC_WorldDynamic);
	// Overwrites every channel, so it has to come before the exception for Visibility.
	Box->SetCollisionResponseToAllChannels(ECR_Overlap);
	Box->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
	CollisionComponent = Box;
	RootComponent = Box;
}

UBoxComponent* ATriggerBox::GetBoxComponent() const
{
	return Cast<UBoxComponent>(CollisionComponent);
}
