#include "GameFramework/QuorvaneSwitchPawn.h"

#include "Components/SceneComponent.h"

AQuorvaneSwitchPawn::AQuorvaneSwitchPawn(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	// A viewpoint waits for the visitor's controller; no AI controller takes it when the level starts.
	AutoPossessAI = EAutoPossessAI::Disabled;
}
