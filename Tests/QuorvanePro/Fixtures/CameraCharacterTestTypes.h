// A concrete camera pawn for the base character's tests.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "GameFramework/Character/QuorvaneWalkCharacter.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "CameraCharacterTestTypes.generated.h"

UCLASS()
class ATestCameraCharacter : public AQuorvaneBaseCharacter
{
	GENERATED_BODY()

public:
	ATestCameraCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {}

	void SetUsingTouch(bool bInUsingTouch) { bUsingTouch = bInUsingTouch; }
};

/** The walk pawn with its protected steps reachable from tests. */
UCLASS()
class ATestWalkCharacter : public AQuorvaneWalkCharacter
{
	GENERATED_BODY()

public:
	ATestWalkCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {}

	void WalkTowards(const FVector& Point) const { MoveToProjectedNavigationPoint(Point); }
};

/** Hears how panoramic set-ups end. */
UCLASS()
class UPanoramicSetUpRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnSetUp(bool bSetUpSuccessful) { Results.Add(bSetUpSuccessful); }

	TArray<bool> Results;
};

/** Play with the twin's own controller, which carries the switcher. */
UCLASS()
class AOrbitalTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AOrbitalTestGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		PlayerControllerClass = AQuorvaneBasePlayerController::StaticClass();
	}
};
