#pragma once

#include "CoreTypes.h"

/** Layout of one texel. The headless engine stores pixels for the formats the image facilities produce. */
enum EPixelFormat : uint8
{
	PF_Unknown = 0,
	PF_B8G8R8A8 = 2,
	PF_G8 = 5,
	PF_R8G8B8A8 = 31,
	PF_MAX = 32,
};

/** Bytes of one texel of Format; 0 for a format without pixel storage here. */
inline int32 GetPixelFormatBytes(EPixelFormat Format)
{
	switch (Format)
	{
	case PF_B8G8R8A8: return 4;
	case PF_R8G8B8A8: return 4;
	case PF_G8: return 1;
	default: return 0;
	}
}
