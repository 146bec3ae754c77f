/*
 * Builds the default looks of buttons, texts, editable texts and check boxes. Each GetDefault
 * makes its style on the first call and returns that same instance afterwards. Button and check
 * box values are set in the constructors, so a newly constructed style already has them, while the
 * two text styles get their font in GetDefault.
 */
#include "Styling/SlateTypes.h"

#include "Fonts/SlateFontInfo.h"

const FFontOutlineSettings FFontOutlineSettings::NoOutline;

namespace
{
	FSlateBrush MakeButtonBrush(const FLinearColor& Color)
	{
		FSlateBrush Brush;
		Brush.DrawAs = ESlateBrushDrawType::RoundedBox;
		Brush.TintColor = FSlateColor(Color);
		// This assignment replaces the whole outline settings, so the rounding type has to be set
		// after it.
		Brush.OutlineSettings = FSlateBrushOutlineSettings(4.f);
		Brush.OutlineSettings.RoundingType = ESlateBrushRoundingType::FixedRadius;
		return Brush;
	}
}

// The pressed padding moves one unit from the bottom to the top: 5 + 3 equals the normal 4 + 4, so
// the content drops by one while the button keeps its height.
FButtonStyle::FButtonStyle()
	: Normal(MakeButtonBrush(FLinearColor(0.2f, 0.2f, 0.2f, 1.f)))
	, Hovered(MakeButtonBrush(FLinearColor(0.3f, 0.3f, 0.3f, 1.f)))
	, Pressed(MakeButtonBrush(FLinearColor(0.1f, 0.1f, 0.1f, 1.f)))
	, Disabled(MakeButtonBrush(FLinearColor(0.2f, 0.2f, 0.2f, 0.5f)))
	, NormalForeground(FLinearColor::White)
	, HoveredForeground(FLinearColor::White)
	, PressedForeground(FLinearColor::White)
	, DisabledForeground(FLinearColor(1.f, 1.f, 1.f, 0.5f))
	, NormalPadding(12.f, 4.f)
	, PressedPadding(12.f, 5.f, 12.f, 3.f)
{
}

const FButtonStyle& FButtonStyle::GetDefault()
{
	static const FButtonStyle Default;
	return Default;
}

const FTextBlockStyle& FTextBlockStyle::GetDefault()
{
	static const FTextBlockStyle Default = FTextBlockStyle().SetFont(FSlateFontInfo(nullptr, 24.f));
	return Default;
}

const FEditableTextStyle& FEditableTextStyle::GetDefault()
{
	static const FEditableTextStyle Default = FEditableTextStyle().SetFont(FSlateFontInfo(nullptr, 12.f));
	return Default;
}

FCheckBoxStyle::FCheckBoxStyle()
{
	UncheckedImage = FSlateRoundedBoxBrush(FLinearColor(0.05f, 0.05f, 0.05f, 1.f), 2.f);
	// The size is set after the brush is assigned, as the assignment overwrites every field.
	UncheckedImage.ImageSize = FVector2D(18.0, 18.0);
	CheckedImage = FSlateRoundedBoxBrush(FLinearColor(0.1f, 0.4f, 0.9f, 1.f), 2.f);
	CheckedImage.ImageSize = FVector2D(18.0, 18.0);
	UndeterminedImage = FSlateRoundedBoxBrush(FLinearColor(0.4f, 0.4f, 0.4f, 1.f), 2.f);
	UndeterminedImage.ImageSize = FVector2D(18.0, 18.0);
}

const FCheckBoxStyle& FCheckBoxStyle::GetDefault()
{
	static const FCheckBoxStyle Default;
	return Default;
}
