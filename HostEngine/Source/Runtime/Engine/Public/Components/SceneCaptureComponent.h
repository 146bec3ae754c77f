#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Containers/EnumAsByte.h"
#include "SceneCaptureComponent.generated.h"

/** What a scene capture writes into its target. */
UENUM(BlueprintType)
enum ESceneCaptureSource : int
{
	SCS_SceneColorHDR,
	SCS_SceneColorHDRNoAlpha,
	SCS_FinalColorLDR,
	SCS_SceneColorSceneDepth,
	SCS_SceneDepth,
	SCS_DeviceDepth,
	SCS_Normal,
	SCS_BaseColor,
	SCS_FinalColorHDR,
	SCS_FinalToneCurveHDR,
};

/**
 * A view of the scene rendered into a texture: every frame, when it moves, or on request. Requests made during a
 * frame are rendered with that frame, after the world's tick.
 */
UCLASS(Abstract, hidecategories = (Collision, Object, Physics, SceneComponent, Mobility))
class ENGINE_API USceneCaptureComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	USceneCaptureComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Renders with every frame. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	bool bCaptureEveryFrame = true;

	/** Renders with the frame after each move of the component (its own or its parent's). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	bool bCaptureOnMovement = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	TEnumAsByte<ESceneCaptureSource> CaptureSource = SCS_SceneColorHDR;

	/** Renders the capture with the next frame; several requests before it render once. */
	UFUNCTION(BlueprintCallable, Category = "Rendering|SceneCapture")
	void CaptureSceneDeferred();

	/** Renders what the world's captures asked for this frame: the deferred requests and every-frame captures. */
	static void UpdateDeferredCaptures(UWorld* World);

	// HostEngine: whether a request waits for the next frame.
	bool HasPendingCapture() const;

protected:
	/** Renders the view now into the target, when the component has one. */
	virtual void UpdateSceneCaptureContents() {}

	virtual void OnRegister() override;
	virtual void OnUnregister() override;
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;
};
