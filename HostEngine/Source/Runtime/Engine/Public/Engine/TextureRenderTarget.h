#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "TextureRenderTarget.generated.h"

/** A texture the engine renders into. */
UCLASS(Abstract)
class ENGINE_API UTextureRenderTarget : public UTexture
{
	GENERATED_BODY()

public:
	/** Gamma applied when the target is shown; 0 means the display's own. */
	UPROPERTY(EditAnywhere, Category = "RenderTarget")
	float TargetGamma = 0.f;
};
