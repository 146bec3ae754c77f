/*
 * Turns a colour choice into a final colour, either a custom value or an ID looked up through the
 * subsystem. All getters go through Resolve, so they share the same fallback and opacity rules.
 */
#include "Styling/QuorvaneColorHandler.h"

#include "QuorvaneUISubsystem.h"

FQuorvaneColorHandler::FQuorvaneColorHandler(const FName& InColorID, bool bInUseContrast)
	: bUseContrast(bInUseContrast), ColorID(InColorID)
{
}

FLinearColor FQuorvaneColorHandler::Resolve(bool bContrast) const
{
	FLinearColor Color;
	if (ColorMode == EColorHandlerMode::ECHM_ColorCustom)
	{
		Color = ColorCustom;
	}
	else if (const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get())
	{
		// The lookup order (colour styles, then simple colours) decides, not the mode: the mode only tells the
		// editor which names to offer.
		Color = Subsystem->GetQuorvaneColorByID(ColorID, bContrast);
	}
	else
	{
		Color = UQuorvaneUISubsystem::GetFallbackColor();
	}
	// Applies to custom, looked-up and fallback colours alike, and replaces the alpha rather than
	// scaling it.
	if (bOverrideOpacity)
	{
		Color.A = OpacityOverride;
	}
	return Color;
}

FLinearColor FQuorvaneColorHandler::GetColor() const
{
	return Resolve(bUseContrast);
}

FSlateColor FQuorvaneColorHandler::GetColorSlate() const
{
	return FSlateColor(GetColor());
}

FLinearColor FQuorvaneColorHandler::GetContrastColor() const
{
	// Contrast is relative to the handler's own flag: one that already uses the contrast colour,
	// such as TextColorHandler's, gives the regular colour here.
	return Resolve(!bUseContrast);
}

FSlateColor FQuorvaneColorHandler::GetContrastColorSlate() const
{
	return FSlateColor(GetContrastColor());
}

FQuorvaneColorHandler FQuorvaneColorHandler::TextColorHandler()
{
	return FQuorvaneColorHandler(TEXT("Secondary"), true);
}
