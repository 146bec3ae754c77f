#pragma once

#include "CoreTypes.h"

/** The content browser's asset categories, as bits; advanced categories take the free bits. */
namespace EAssetTypeCategories
{
	enum Type : uint32
	{
		None = 0,
		Basic = 1 << 0,
		Animation = 1 << 1,
		Materials = 1 << 2,
		Sounds = 1 << 3,
		Physics = 1 << 4,
		UI = 1 << 5,
		Misc = 1 << 6,
		Gameplay = 1 << 7,
		Blueprint = 1 << 8,
		Media = 1 << 9,
		Textures = 1 << 10,
		// The bits from here are handed out by RegisterAdvancedAssetCategory.
		FirstUser = 1 << 11,
		LastUser = 1u << 31,
	};
}
