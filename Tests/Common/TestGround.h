#pragma once

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace HostTest
{
	/**
	 * Ground for characters to stand on: an actor named Name whose root is a box of the half extents, its top face
	 * centred on TopCentre, blocking every channel to queries.
	 */
	inline AActor* SpawnGround(UWorld& World, const TCHAR* Name, const FVector& HalfExtent, const FVector& TopCentre)
	{
		FActorSpawnParameters Parameters;
		Parameters.Name = FName(Name);
		AActor* Ground = World.SpawnActor<AActor>(Parameters);
		UBoxComponent* Box = NewObject<UBoxComponent>(Ground, TEXT("Box"));
		Box->SetBoxExtent(HalfExtent);
		Ground->SetRootComponent(Box);
		Ground->AddInstanceComponent(Box);
		Box->RegisterComponent();
		Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
		Box->SetCollisionResponseToAllChannels(ECR_Block);
		Box->SetWorldLocation(TopCentre - FVector(0.0, 0.0, HalfExtent.Z));
		return Ground;
	}
}
