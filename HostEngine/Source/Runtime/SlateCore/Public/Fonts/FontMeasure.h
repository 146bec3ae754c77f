#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"

/**
 * Measures text as it will be drawn. There is no font rasteriser behind layout in the headless engine: the
 * measure uses the proportions of the default sans face (an average advance of 0.6 em, a line of 1.2 em), close
 * enough for layout to follow the text and the snapshot painter to fit it.
 */
class SLATECORE_API FSlateFontMeasure
{
public:
	/** The size of Text in Font: the widest line, and one line height per line. */
	static FVector2D Measure(const FString& Text, const FSlateFontInfo& Font, float FontScale = 1.f);
	/** The height of one line of Font. */
	static float GetMaxCharacterHeight(const FSlateFontInfo& Font, float FontScale = 1.f);
};
