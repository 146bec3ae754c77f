#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Engine/Scene.h"
#include "PostProcessComponent.generated.h"

/** Post-process settings that apply to the view inside the component's bounds, or everywhere when unbound. */
UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent))
class ENGINE_API UPostProcessComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PostProcessVolume", meta = (ShowOnlyInnerProperties))
	FPostProcessSettings Settings;

	/** Order among overlapping post-process settings; higher wins. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PostProcessVolumeSettings")
	float Priority = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PostProcessVolumeSettings", meta = (UIMin = "0.0", UIMax = "1.0"))
	float BlendWeight = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PostProcessVolumeSettings")
	bool bEnabled = true;

	/** Applies everywhere, whatever the bounds. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PostProcessVolumeSettings")
	bool bUnbound = true;

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void AddOrUpdateBlendable(UObject* InBlendableObject, float InWeight = 1.f);
};
