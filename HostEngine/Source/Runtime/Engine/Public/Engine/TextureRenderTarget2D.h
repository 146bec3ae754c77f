#pragma once

#include "CoreMinimal.h"
#include "Engine/TextureRenderTarget.h"
#include "Containers/EnumAsByte.h"
#include "PixelFormat.h"
#include "TextureRenderTarget2D.generated.h"

UENUM(BlueprintType)
enum ETextureRenderTargetFormat : int
{
	RTF_R8,
	RTF_RG8,
	RTF_RGBA8,
	RTF_RGBA8_SRGB,
	RTF_R16f,
	RTF_RGBA16f,
	RTF_RGBA32f,
};

/**
 * A 2D texture the engine renders into, scene captures among others. The headless engine keeps its pixels as 8-bit
 * colours whatever its format, one per texel, row by row from the top; a freshly sized target is transparent black.
 */
UCLASS(BlueprintType, hidecategories = (Object))
class ENGINE_API UTextureRenderTarget2D : public UTextureRenderTarget
{
	GENERATED_BODY()

public:
	/** Largest width or height a render target may have. */
	static constexpr int32 MaxRenderTargetDimension = 16384;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TextureRenderTarget2D", AssetRegistrySearchable)
	int32 SizeX = 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TextureRenderTarget2D", AssetRegistrySearchable)
	int32 SizeY = 1;

	/** The colour the target is cleared to. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TextureRenderTarget2D")
	FLinearColor ClearColor = FLinearColor(0.f, 1.f, 0.f, 1.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TextureRenderTarget2D", AssetRegistrySearchable)
	TEnumAsByte<ETextureRenderTargetFormat> RenderTargetFormat = RTF_RGBA16f;

	/** Sizes the target in its current format; sizes outside 1 .. MaxRenderTargetDimension are refused (logged). */
	void InitAutoFormat(uint32 InSizeX, uint32 InSizeY);
	void InitCustomFormat(uint32 InSizeX, uint32 InSizeY, EPixelFormat InOverrideFormat, bool bInForceLinearGamma);
	/** Resizes the target, keeping its format; its pixels start over. The same refusal as InitAutoFormat. */
	void ResizeTarget(uint32 InSizeX, uint32 InSizeY);
	/** Fills the target with its clear colour. */
	void ClearToColor(const FLinearColor& Color);

	virtual void UpdateResource() override;
	virtual void PostLoad() override;

	// HostEngine: what a renderer wrote, for readers and tests.

	/** The pixels, SizeX * SizeY of them, row by row from the top. */
	const TArray<FColor>& GetPixels() const { return Pixels; }
	TArray<FColor>& GetMutablePixels() { return Pixels; }
	/** The pixel at (X, Y); transparent black outside the target. */
	FColor GetPixel(int32 X, int32 Y) const;
	/** How many times a scene was rendered into the target. */
	int32 GetRenderCount() const { return RenderCount; }
	void NotifyRendered() { ++RenderCount; }

private:
	/** Storage for SizeX * SizeY transparent pixels; false (logged) for a size out of range. */
	bool AllocatePixels();

	TArray<FColor> Pixels;
	int32 RenderCount = 0;
};
