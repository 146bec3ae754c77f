#pragma once

#include "CoreTypes.h"

namespace HostEngine::Private
{
	/**
	 * Zeroed memory for texture pixels, or null when it cannot be had. Large blocks are mapped straight from the
	 * kernel, which hands out zeroed pages, so they are never cleared a second time before the pixels are written.
	 */
	uint8* AllocateZeroedTextureMemory(SIZE_T Bytes);

	/** Gives back memory from AllocateZeroedTextureMemory; Bytes must be the size it was allocated with. */
	void FreeTextureMemory(uint8* Memory, SIZE_T Bytes);
}
