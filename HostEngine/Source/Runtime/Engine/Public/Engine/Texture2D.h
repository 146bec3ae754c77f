#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "Engine/TextureBulkData.h"
#include "PixelFormat.h"
#include "Templates/UniquePtr.h"
#include "Texture2D.generated.h"

/**
 * A 2D texture whose pixels live in its platform data's mips (mip 0 only in the headless engine). A texture loaded
 * from content takes its pixels from the image beside its package (Name.png next to Name.json), as cooked content
 * keeps a texture's mips in a bulk file beside the package; without that image it has none.
 */
UCLASS(BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	/** Largest width or height a texture may have. */
	static constexpr int32 MaxTextureDimension = 16384;

	/**
	 * A transient texture with zeroed pixels in mip 0; null (logged) for sizes <= 0, over MaxTextureDimension,
	 * or a format without pixel storage.
	 */
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8, const FName InName = NAME_None);

	int32 GetSizeX() const;
	int32 GetSizeY() const;
	EPixelFormat GetPixelFormat() const;

	FTexturePlatformData* GetPlatformData() { return PlatformData.Get(); }
	const FTexturePlatformData* GetPlatformData() const { return PlatformData.Get(); }

	virtual void PostLoad() override;

private:
	TUniquePtr<FTexturePlatformData> PlatformData;
};
