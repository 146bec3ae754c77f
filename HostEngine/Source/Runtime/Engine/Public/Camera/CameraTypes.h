#pragma once

#include "CoreMinimal.h"
#include "CameraTypes.generated.h"

UENUM()
namespace ECameraProjectionMode
{
	enum Type : int
	{
		Perspective,
		Orthographic
	};
}

/** A camera's view: where it is, where it looks, and its horizontal field of view in degrees. */
USTRUCT(BlueprintType)
struct ENGINE_API FMinimalViewInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector Location = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FRotator Rotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float FOV = 90.f;
};
