/*
 * Lays out one child at its own desired size and fits it to the allotted area with a render scale,
 * not by resizing it. Sizing reports the child's size upwards; arranging then picks a scale from
 * the stretch mode, limits it by direction, and places the scaled result by alignment. Fill is the
 * exception: the child gets the whole area, unscaled.
 */
#include "Widgets/Layout/SScaleBox.h"

#include "Layout/LayoutUtils.h"

SScaleBox::SScaleBox()
{
	ChildSlot.SetOwner(this);
}

void SScaleBox::Construct(const FArguments& InArgs)
{
	Stretch = InArgs._Stretch;
	StretchDirection = InArgs._StretchDirection;
	UserSpecifiedScale = InArgs._UserSpecifiedScale;
	ChildSlot.HAlignment = InArgs._HAlign;
	ChildSlot.VAlignment = InArgs._VAlign;
	ChildSlot.AttachWidget(InArgs._Content.Widget);
}

FVector2D SScaleBox::ComputeDesiredSize(float) const
{
	const FVector2D Child = ChildSlot.GetDesiredSize();
	if (Stretch.Get(EStretch::ScaleToFit) == EStretch::UserSpecified)
	{
		return Child * UserSpecifiedScale.Get(1.f);
	}
	return Child;
}

void SScaleBox::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	if (Child->GetVisibility() == EVisibility::Collapsed)
	{
		return;
	}
	const FVector2D Area = AllottedGeometry.GetLocalSize();
	const FVector2D Desired = Child->GetDesiredSize();
	const EStretch::Type Mode = Stretch.Get(EStretch::ScaleToFit);
	if (Mode == EStretch::Fill)
	{
		ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(FVector2D::ZeroVector, Area)));
		return;
	}
	double Scale = 1.0;
	// A zero desired width or height would divide by zero, so such a child keeps scale 1, even in
	// UserSpecified mode.
	if (Desired.X > 0.0 && Desired.Y > 0.0)
	{
		const double ScaleX = Area.X / Desired.X;
		const double ScaleY = Area.Y / Desired.Y;
		switch (Mode)
		{
		// For a 50x50 child in a 200x100 area the ratios are 4 and 2: ScaleToFit takes 2 and stays
		// inside, ScaleToFill takes 4 and overflows vertically.
		case EStretch::ScaleToFit: Scale = FMath::Min(ScaleX, ScaleY); break;
		case EStretch::ScaleToFitX: Scale = ScaleX; break;
		case EStretch::ScaleToFitY: Scale = ScaleY; break;
		case EStretch::ScaleToFill: Scale = FMath::Max(ScaleX, ScaleY); break;
		case EStretch::UserSpecified: Scale = UserSpecifiedScale.Get(1.f); break;
		default: break;
		}
	}
	switch (StretchDirection.Get(EStretchDirection::Both))
	{
	case EStretchDirection::DownOnly: Scale = FMath::Min(Scale, 1.0); break;
	case EStretchDirection::UpOnly: Scale = FMath::Max(Scale, 1.0); break;
	default: break;
	}
	const FVector2D Scaled = Desired * Scale;
	// Fill alignment is treated as centred, because the scaled size is already settled here.
	const int32 HAlign = ChildSlot.HAlignment == HAlign_Fill ? 2 : static_cast<int32>(ChildSlot.HAlignment);
	const int32 VAlign = ChildSlot.VAlignment == VAlign_Fill ? 2 : static_cast<int32>(ChildSlot.VAlignment);
	auto Place = [](double AreaSize, double Size, int32 Align)
	{
		return Align == 1 ? 0.0 : Align == 3 ? AreaSize - Size : (AreaSize - Size) / 2.0;
	};
	// Offsets use the scaled size: 100x100 centred in 200x100 starts at (50, 0), while an
	// overflowing child gets a negative offset.
	const FVector2D Offset(Place(Area.X, Scaled.X, HAlign), Place(Area.Y, Scaled.Y, VAlign));
	ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(Offset, Desired, static_cast<float>(Scale))));
}
