/*
 * Estimates text size from the font's size and letter spacing alone, giving each code point the
 * same advance and each line the same height.
 */
#include "Fonts/FontMeasure.h"

namespace
{
	constexpr float AverageAdvanceEm = 0.6f;
	constexpr float LineHeightEm = 1.2f;

	/** Code points of a UTF-8 string (continuation bytes do not count). */
	int32 CountCodePoints(const FString& Line)
	{
		int32 Count = 0;
		for (int32 Index = 0; Index < Line.Len(); ++Index)
		{
			if ((static_cast<unsigned char>(Line[Index]) & 0xC0) != 0x80)
			{
				++Count;
			}
		}
		return Count;
	}
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, const FSlateFontInfo& Font, float FontScale)
{
	if (Text.IsEmpty())
	{
		// An empty text still takes one line's height.
		return FVector2D(0.0, GetMaxCharacterHeight(Font, FontScale));
	}
	TArray<FString> Lines;
	// Passing false keeps empty lines, so "a\n\nb" measures three lines high.
	Text.ParseIntoArray(Lines, TEXT("\n"), false);
	double Widest = 0.0;
	for (const FString& Line : Lines)
	{
		// Letter spacing counts in thousandths of the font size: five characters at size 10,
		// spacing 100, scale 1 give 5 * (6 + 1) = 35.
		const double Width = CountCodePoints(Line) * (Font.Size * AverageAdvanceEm + Font.LetterSpacing / 1000.f * Font.Size) * FontScale;
		Widest = FMath::Max(Widest, Width);
	}
	return FVector2D(Widest, Lines.Num() * GetMaxCharacterHeight(Font, FontScale));
}

float FSlateFontMeasure::GetMaxCharacterHeight(const FSlateFontInfo& Font, float FontScale)
{
	return Font.Size * LineHeightEm * FontScale;
}
