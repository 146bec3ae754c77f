#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "Components/SceneComponent.h"
#include "CameraComponent.generated.h"

/** A viewpoint on an actor: the actor's view is the first active camera's when it is the view target. */
UCLASS(HideCategories = (Mobility, Rendering, LOD), ClassGroup = Camera, meta = (BlueprintSpawnableComponent))
class ENGINE_API UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UCameraComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The horizontal field of view, in degrees. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "CameraSettings", meta = (UIMin = "5.0", UIMax = "170", ClampMin = "0.001", ClampMax = "360.0", Units = deg))
	float FieldOfView = 90.f;

	/** The camera takes the pawn's control rotation instead of its own. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraOptions")
	bool bUsePawnControlRotation = false;

	UFUNCTION(BlueprintCallable, Category = "Camera")
	void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }

	/** The camera's world location and rotation, and its field of view. */
	UFUNCTION(BlueprintCallable, Category = "Camera")
	virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);
};
