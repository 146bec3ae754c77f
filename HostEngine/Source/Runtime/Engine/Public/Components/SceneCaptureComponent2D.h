#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "Components/SceneCaptureComponent.h"
#include "SceneCaptureComponent2D.generated.h"

class UTextureRenderTarget2D;

/**
 * A capture through a 2D view into a render target. The headless renderer draws orthographic views: each visible
 * primitive as its simple shape (a box, a mesh's bounds box, a sphere's or capsule's outline), flat-shaded in its
 * material's colour without lighting, nearer surfaces over farther ones. What lies wholly behind the view is left
 * out; a shape the view is inside of is drawn cut at the view's plane. Where nothing stands the target is
 * transparent black. Perspective views are not rendered (logged).
 */
UCLASS(ClassGroup = Rendering, editinlinenew, meta = (BlueprintSpawnableComponent))
class ENGINE_API USceneCaptureComponent2D : public USceneCaptureComponent
{
	GENERATED_BODY()

public:
	USceneCaptureComponent2D(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projection")
	TEnumAsByte<ECameraProjectionMode::Type> ProjectionType = ECameraProjectionMode::Perspective;

	/** Horizontal field of view of a perspective view, in degrees. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projection", meta = (UIMin = "5.0", UIMax = "170", ClampMin = "0.001", ClampMax = "360.0"))
	float FOVAngle = 90.f;

	/** Width in world units of an orthographic view; its height follows the target's aspect. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projection")
	float OrthoWidth = 512.f;

	/** The texture the capture renders into; nothing is rendered without one. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	TObjectPtr<UTextureRenderTarget2D> TextureTarget;

	/** Renders the view into the target at once. */
	UFUNCTION(BlueprintCallable, Category = "Rendering|SceneCapture")
	void CaptureScene();

protected:
	virtual void UpdateSceneCaptureContents() override;
};
