/*
 * Holds the text, font, colour and layout settings of a text block and mirrors them to an
 * STextBlock. Setters store the value and then update the Slate widget if there is one;
 * SynchronizeProperties sends the whole set after a build, so earlier settings are not lost.
 */
#include "Components/TextBlock.h"

#include "Widgets/Text/STextBlock.h"

void UTextLayoutWidget::SetJustification(ETextJustify::Type InJustification)
{
	Justification = InJustification;
}

UTextBlock::UTextBlock()
{
	Font = FSlateFontInfo(nullptr, 24.f);
	Text = FText::FromString(TEXT("Text Block"));
}

TSharedRef<SWidget> UTextBlock::RebuildWidget()
{
	MyTextBlock = SNew(STextBlock);
	return MyTextBlock.ToSharedRef();
}

void UTextBlock::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (!MyTextBlock)
	{
		return;
	}
	MyTextBlock->SetText(Text);
	MyTextBlock->SetFont(Font);
	MyTextBlock->SetColorAndOpacity(ColorAndOpacity);
	MyTextBlock->SetJustification(Justification.GetValue());
	MyTextBlock->SetMinDesiredWidth(MinDesiredWidth);
	MyTextBlock->SetAutoWrapText(AutoWrapText);
}

void UTextBlock::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// The stored fields remain, so a later TakeWidget builds the same text again.
	MyTextBlock.Reset();
}

void UTextBlock::SetText(FText InText)
{
	Text = InText;
	if (MyTextBlock)
	{
		MyTextBlock->SetText(Text);
	}
}

FText UTextBlock::GetText() const
{
	// The live widget answers first; before a build or after a release, the stored text does.
	return MyTextBlock ? MyTextBlock->GetText() : Text;
}

void UTextBlock::SetColorAndOpacity(FSlateColor InColorAndOpacity)
{
	ColorAndOpacity = InColorAndOpacity;
	if (MyTextBlock)
	{
		MyTextBlock->SetColorAndOpacity(ColorAndOpacity);
	}
}

void UTextBlock::SetOpacity(float InOpacity)
{
	// Replaces only the alpha: (1, 0.5, 0, 1) with an opacity of 0.25 becomes (1, 0.5, 0, 0.25).
	FLinearColor Color = ColorAndOpacity.GetSpecifiedColor();
	Color.A = InOpacity;
	SetColorAndOpacity(FSlateColor(Color));
}

void UTextBlock::SetFont(FSlateFontInfo InFontInfo)
{
	Font = InFontInfo;
	if (MyTextBlock)
	{
		MyTextBlock->SetFont(Font);
	}
}

void UTextBlock::SetMinDesiredWidth(float InMinDesiredWidth)
{
	MinDesiredWidth = InMinDesiredWidth;
	if (MyTextBlock)
	{
		MyTextBlock->SetMinDesiredWidth(MinDesiredWidth);
	}
}

void UTextBlock::SetAutoWrapText(bool InAutoTextWrap)
{
	AutoWrapText = InAutoTextWrap;
	if (MyTextBlock)
	{
		MyTextBlock->SetAutoWrapText(AutoWrapText);
	}
}

void UTextBlock::SetJustification(ETextJustify::Type InJustification)
{
	Super::SetJustification(InJustification);
	if (MyTextBlock)
	{
		MyTextBlock->SetJustification(InJustification);
	}
}
