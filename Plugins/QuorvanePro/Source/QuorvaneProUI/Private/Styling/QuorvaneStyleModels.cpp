/*
 * Turns style records into Slate brushes and fonts and puts them on UMG widgets. Borders and
 * buttons share MakeBorderBrush, while text takes its colour from the handler and its font from
 * the schema in the subsystem's current style. The values are resolved at the time of the call, so
 * a widget has to be styled again to follow a later style change.
 */
#include "Styling/QuorvaneStyleModels.h"

#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "QuorvaneUISubsystem.h"
#include "Styling/SlateTypes.h"

namespace
{
	/** The rounded brush a border style describes; its opacity replaces the colour's alpha. */
	FSlateBrush MakeBorderBrush(const FQuorvaneBorderStyle& Schema)
	{
		// The style's own opacity stands in for the handler's override.
		FQuorvaneColorHandler Handler = Schema.ColorStyle;
		// Handler is a copy, so the caller's record keeps its flag.
		Handler.bOverrideOpacity = false;
		FLinearColor Color = Handler.GetColor();
		// Replaces the alpha of the looked-up colour: an opacity of 0.5 gives 0.5 whatever the
		// style stored.
		Color.A = Schema.Opacity;

		FSlateBrush Brush;
		Brush.TintColor = FSlateColor(Color);
		Brush.DrawAs = ESlateBrushDrawType::RoundedBox;
		const float Uniform = Schema.UniformBorder;
		Brush.OutlineSettings.CornerRadii = Schema.bUniformCorner ? FVector4(Uniform, Uniform, Uniform, Uniform) : Schema.CornerBorder;
		Brush.OutlineSettings.RoundingType = Schema.RoundType;
		return Brush;
	}
}

FSlateFontInfo UQuorvaneStyleModels::GetFontInfoFromFontSchema(FName FontSchemaName)
{
	const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	// Without a subsystem a default style is used, so the schema lookup below needs no special
	// case.
	const FQuorvaneFontStyle Style = Subsystem ? Subsystem->GetQuorvaneFontStyle() : FQuorvaneFontStyle();
	if (const FQuorvaneFontSize* Schema = Style.FontSizing.Find(FontSchemaName))
	{
		return FSlateFontInfo(Style.Font, static_cast<float>(Schema->FontSize), Schema->Typeface, FFontOutlineSettings());
	}
	// Still the style's family, so that a mistyped schema stays readable.
	return FSlateFontInfo(Style.Font, 18.f, NAME_None, FFontOutlineSettings());
}

void UQuorvaneStyleModels::SetQuorvaneBorderStyle(UBorder* Widget, FQuorvaneBorderStyle Schema)
{
	if (Widget)
	{
		Widget->SetBrush(MakeBorderBrush(Schema));
	}
}

void UQuorvaneStyleModels::SetQuorvaneButtonStyle(UButton* Button, FQuorvaneBorderStyle Schema)
{
	if (!Button)
	{
		return;
	}
	const FSlateBrush Brush = MakeBorderBrush(Schema);
	// Starts from a default style, so the button's earlier padding and sounds are replaced as
	// well.
	FButtonStyle Style;
	// One brush serves all four states, so hovering or pressing does not change the button's
	// background.
	Style.SetNormal(Brush).SetHovered(Brush).SetPressed(Brush).SetDisabled(Brush);
	Style.SetNormalForeground(Brush.TintColor).SetHoveredForeground(Brush.TintColor).SetPressedForeground(Brush.TintColor).SetDisabledForeground(Brush.TintColor);
	Button->SetStyle(Style);
}

void UQuorvaneStyleModels::SetQuorvaneTextStyle(UTextBlock* Widget, FQuorvaneTextStyle Schema)
{
	if (!Widget)
	{
		return;
	}
	// The colour is set whether or not a usable font is found.
	Widget->SetColorAndOpacity(Schema.ColorStyle.GetColorSlate());
	const FSlateFontInfo Font = GetFontInfoFromFontSchema(Schema.FontSchema);
	// An invalid font would replace the one the widget already has, so that one is kept.
	if (Font.HasValidFont())
	{
		Widget->SetFont(Font);
	}
}
