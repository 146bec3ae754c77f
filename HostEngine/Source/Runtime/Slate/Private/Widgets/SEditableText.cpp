/*
 * Holds a line of text and paints it, its mask or its hint. TypeText replaces the whole text and
 * reports the change; CommitText reports the current text without altering it. Measuring and
 * painting both use GetDisplayedString, so the size matches what is drawn.
 */
#include "Widgets/Input/SEditableText.h"

#include "Fonts/FontMeasure.h"

void SEditableText::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? *InArgs._Style : FEditableTextStyle::GetDefault();
	// The text is read from its argument once, while the hint and the flags stay attributes and
	// are read when needed.
	Text = InArgs._Text.Get(FText::GetEmpty());
	HintText = InArgs._HintText;
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	IsReadOnly = InArgs._IsReadOnly;
	IsPassword = InArgs._IsPassword;
	OnTextChanged = InArgs._OnTextChanged;
	OnTextCommitted = InArgs._OnTextCommitted;
}

void SEditableText::TypeText(const FText& InText)
{
	// Read-only text refuses the input, and no change is reported.
	if (IsReadOnly.Get(false))
	{
		return;
	}
	Text = InText;
	OnTextChanged.ExecuteIfBound(Text);
}

void SEditableText::CommitText(ETextCommit::Type CommitType)
{
	OnTextCommitted.ExecuteIfBound(Text, CommitType);
}

FString SEditableText::GetDisplayedString() const
{
	// The hint is chosen before the password check, so it is never masked.
	if (Text.IsEmpty())
	{
		return HintText.Get(FText::GetEmpty()).ToString();
	}
	if (IsPassword.Get(false))
	{
		// One bullet per character (code points, not bytes).
		FString Masked;
		const FString Plain = Text.ToString();
		for (int32 Index = 0; Index < Plain.Len(); ++Index)
		{
			// UTF-8 continuation bytes have the top bits 10 and are skipped. A character stored as
			// C3 A9 therefore gives one mark, not two.
			if ((static_cast<unsigned char>(Plain[Index]) & 0xC0) != 0x80)
			{
				Masked += TEXT("*");
			}
		}
		return Masked;
	}
	return Text.ToString();
}

FVector2D SEditableText::ComputeDesiredSize(float) const
{
	return FSlateFontMeasure::Measure(GetDisplayedString(), GetFont());
}

int32 SEditableText::OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool) const
{
	const FSlateColor Color = ColorAndOpacity.IsSet() ? ColorAndOpacity.Get() : Style.ColorAndOpacity;
	FLinearColor Tint = Color.GetColor(InWidgetStyle.GetForegroundColor()) * InWidgetStyle.GetColorAndOpacityTint();
	if (Text.IsEmpty())
	{
		// Empty text means the hint is on show, drawn at half the opacity.
		Tint.A *= 0.5f;
	}
	FSlateDrawElement::MakeText(OutDrawElements, LayerId, AllottedGeometry, GetDisplayedString(), GetFont(), Tint);
	return LayerId;
}
