/*
 * Records each resource update of a texture by raising a counter.
 */
#include "Engine/Texture.h"
#include "Texture/TextureLog.h"

DEFINE_LOG_CATEGORY(LogTexture);

void UTexture::UpdateResource()
{
	++ResourceUpdateCount;
}
