#pragma once

#include "CoreMinimal.h"

namespace Scalability
{
	/** The quality level (0 low to 4 cinematic) of each scalability group. */
	struct ENGINE_API FQualityLevels
	{
		int32 ViewDistanceQuality = 3;
		int32 AntiAliasingQuality = 3;
		int32 ShadowQuality = 3;
		int32 GlobalIlluminationQuality = 3;
		int32 ReflectionQuality = 3;
		int32 PostProcessQuality = 3;
		int32 TextureQuality = 3;
		int32 EffectsQuality = 3;
		int32 FoliageQuality = 3;
		int32 ShadingQuality = 3;

		/** The level every group shares; -1 (custom) when they differ. */
		int32 GetSingleQualityLevel() const;
		/** Every group at that level. */
		void SetFromSingleQualityLevel(int32 Value);
		/** Every group's level with its "sg." console name, in a fixed order. */
		TArray<TPair<const TCHAR*, int32*>> GetGroups();
		TArray<TPair<const TCHAR*, const int32*>> GetGroups() const;

		bool operator==(const FQualityLevels& Other) const;
		bool operator!=(const FQualityLevels& Other) const { return !(*this == Other); }
	};

	/** The lowest and highest quality level a group takes. */
	constexpr int32 MinQualityLevel = 0;
	constexpr int32 MaxQualityLevel = 4;
}
