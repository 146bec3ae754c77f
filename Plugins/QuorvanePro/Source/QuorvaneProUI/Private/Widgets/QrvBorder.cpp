/*
 * Builds a themed border inside a sizing box: UpdateStyle applies the palette colour, rounds the
 * corners of the Background brush and sets the size override on the box.
 */
#include "Widgets/QrvBorder.h"

#include "QrvWidgetPalette.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"

TSharedRef<SWidget> UQrvBorder::RebuildWidget()
{
	const TSharedRef<SWidget> Border = Super::RebuildWidget();
	WrapBox = SNew(SBox).HAlign(HAlign_Fill).VAlign(VAlign_Fill).Padding(FMargin(0.f))
	[
		Border
	];
	return WrapBox.ToSharedRef();
}

void UQrvBorder::SynchronizeProperties()
{
	// Restyled first, so that the base's push of the background brush carries the corners in the same pass.
	UpdateStyle();
	Super::SynchronizeProperties();
}

void UQrvBorder::UpdateStyle()
{
	SetBrushColor(ColorID.GetColor());
	CornerStyle.SetCornerBrush(Background);
	SizeOverride.SetBoxOverride(WrapBox);
}

void UQrvBorder::SetColorByHandler(const FQuorvaneColorHandler& InColor)
{
	ColorID = InColor;
	UpdateStyle();
}

void UQrvBorder::ReleaseSlateResources(bool bReleaseChildren)
{
	// The box holds the Slate border, so its reference is dropped along with the base's;
	// RebuildWidget makes a new one.
	WrapBox.Reset();
	Super::ReleaseSlateResources(bReleaseChildren);
}

const FText UQrvBorder::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}
