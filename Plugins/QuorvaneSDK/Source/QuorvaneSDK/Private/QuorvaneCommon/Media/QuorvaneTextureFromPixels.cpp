/*
 * Copies a tightly packed BGRA buffer into the first mip of a new transient texture and updates
 * its resource, returning null after a logged error at the first step that fails.
 */
#include "QuorvaneCommon/Media/QuorvaneTextureFromPixels.h"

#include "Engine/Texture2D.h"

#include <cstring>

namespace QuorvaneMedia
{
	UTexture2D* CreateTextureFromBGRA(const TArray64<uint8>& Pixels, int32 Width, int32 Height)
	{
		// The product is taken in 64 bits so large sizes cannot overflow; a 2 by 3 image must
		// bring exactly 24 bytes, which keeps the copy below inside Pixels.
		if (Width <= 0 || Height <= 0 || static_cast<int64>(Pixels.Num()) != static_cast<int64>(Width) * Height * 4)
		{
			UE_LOG(LogTemp, Error, TEXT("Failed to create texture."));
			return nullptr;
		}
		UTexture2D* Texture = UTexture2D::CreateTransient(Width, Height, PF_B8G8R8A8);
		if (Texture == nullptr || Texture->GetPlatformData() == nullptr || Texture->GetPlatformData()->Mips.Num() == 0)
		{
			UE_LOG(LogTemp, Error, TEXT("Failed to create texture."));
			return nullptr;
		}
		FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;
		void* Destination = BulkData.Lock(LOCK_READ_WRITE);
		if (Destination == nullptr)
		{
			UE_LOG(LogTemp, Error, TEXT("Failed to create texture."));
			return nullptr;
		}
		std::memcpy(Destination, Pixels.GetData(), static_cast<size_t>(Pixels.Num()));
		BulkData.Unlock();
		Texture->UpdateResource();
		return Texture;
	}
}
