// A concrete camera pawn for the base character's tests.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "CameraCharacterTestTypes.generated.h"

UCLASS()
class ATestCameraCharacter : public AQuorvaneBaseCharacter
{
	GENERATED_BODY()

public:
	ATestCameraCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {}

	void SetUsingTouch(bool bInUsingTouch) { bUsingTouch = bInUsingTouch; }
};
