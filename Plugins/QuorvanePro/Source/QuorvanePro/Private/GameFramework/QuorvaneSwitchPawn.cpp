#include "GameFramework/QuorvaneSwitchPawn.h"

#include "Components/SceneComponent.h"

AQuorvaneSwitchPawn::AQuorvaneSwitchPawn(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
}
