#pragma once

#include "CoreMinimal.h"

class UTexture2D;

namespace QuorvaneMedia
{
	/** A transient 8-bit BGRA texture holding Pixels (Width × Height × 4 bytes); null, logged, when it cannot be made. */
	UTexture2D* CreateTextureFromBGRA(const TArray64<uint8>& Pixels, int32 Width, int32 Height);
}
