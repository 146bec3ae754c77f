/*
 * Holds one child and controls its size through overrides, limits and an aspect ratio.
 * ComputeDesiredSize reports the size the box would like, and ArrangeChildren later fits the child
 * into the area it really got. Both read the size attributes afresh on each call, so bound values
 * may change between passes.
 */
#include "Widgets/Layout/SBox.h"

#include "Layout/LayoutUtils.h"

SBox::SBox()
{
	ChildSlot.SetOwner(this);
}

void SBox::Construct(const FArguments& InArgs)
{
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	MinDesiredHeight = InArgs._MinDesiredHeight;
	MaxDesiredWidth = InArgs._MaxDesiredWidth;
	MaxDesiredHeight = InArgs._MaxDesiredHeight;
	MinAspectRatio = InArgs._MinAspectRatio;
	MaxAspectRatio = InArgs._MaxAspectRatio;
	ChildSlot.HAlignment = InArgs._HAlign;
	ChildSlot.VAlignment = InArgs._VAlign;
	ChildSlot.SlotPadding = InArgs._Padding.Get(FMargin());
	ChildSlot.AttachWidget(InArgs._Content.Widget);
}

void SBox::SetContent(const TSharedRef<SWidget>& InContent)
{
	ChildSlot.AttachWidget(InContent);
}

void SBox::GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const
{
	OutChildren.Add(ChildSlot.GetWidget());
}

// An override settles its side outright, so the minimum and maximum apply to a side without one. A
// child 50 wide with a minimum of 80 asks for 80, or for 60 if the width is overridden to 60.
FVector2D SBox::ComputeDesiredSize(float) const
{
	const FOptionalSize Width = WidthOverride.Get(FOptionalSize());
	const FOptionalSize Height = HeightOverride.Get(FOptionalSize());
	const FVector2D Child = ChildSlot.GetDesiredSize();

	auto Clamp = [](double Value, const FOptionalSize& Min, const FOptionalSize& Max)
	{
		if (Min.IsSet())
		{
			Value = FMath::Max(Value, static_cast<double>(Min.Get()));
		}
		// The maximum is applied after the minimum and so wins if they conflict: a minimum of 100
		// with a maximum of 60 gives 60.
		if (Max.IsSet())
		{
			Value = FMath::Min(Value, static_cast<double>(Max.Get()));
		}
		return Value;
	};
	double DesiredWidth = Width.IsSet() ? Width.Get() : Clamp(Child.X, MinDesiredWidth.Get(FOptionalSize()), MaxDesiredWidth.Get(FOptionalSize()));
	double DesiredHeight = Height.IsSet() ? Height.Get() : Clamp(Child.Y, MinDesiredHeight.Get(FOptionalSize()), MaxDesiredHeight.Get(FOptionalSize()));

	// With one side fixed and a ratio to keep, the other side follows from the ratio.
	const FOptionalSize MinRatio = MinAspectRatio.Get(FOptionalSize());
	const FOptionalSize MaxRatio = MaxAspectRatio.Get(FOptionalSize());
	// The ratio is width over height, and it fixes a size only when both limits are the same
	// positive number. With a ratio of 2, a width of 160 gives a height of 80, and a height of 50
	// gives a width of 100. The derived side replaces the clamped value, so its own minimum and
	// maximum no longer count.
	if (MinRatio.IsSet() && MaxRatio.IsSet() && MinRatio.Get() == MaxRatio.Get() && MinRatio.Get() > 0.f)
	{
		if (Width.IsSet() && !Height.IsSet())
		{
			DesiredHeight = DesiredWidth / MinRatio.Get();
		}
		else if (Height.IsSet() && !Width.IsSet())
		{
			DesiredWidth = DesiredHeight * MinRatio.Get();
		}
	}
	return FVector2D(DesiredWidth, DesiredHeight);
}

void SBox::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	// A collapsed child gets no entry in the arranged list.
	if (Child->GetVisibility() == EVisibility::Collapsed)
	{
		return;
	}
	const FMargin& Padding = ChildSlot.SlotPadding;
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	const FVector2D Desired = Child->GetDesiredSize();
	FAlignmentArrangeResult X = HostEngine::Slate::AlignChildHorizontal(Allotted.X, Desired.X, Padding, ChildSlot.HAlignment);
	FAlignmentArrangeResult Y = HostEngine::Slate::AlignChildVertical(Allotted.Y, Desired.Y, Padding, ChildSlot.VAlignment);

	const FOptionalSize MinRatio = MinAspectRatio.Get(FOptionalSize());
	const FOptionalSize MaxRatio = MaxAspectRatio.Get(FOptionalSize());
	// The positive sizes keep the division below valid. The ratio is taken from the child's
	// aligned size, not from the whole allotted area.
	if ((MinRatio.IsSet() || MaxRatio.IsSet()) && X.Size > 0.0 && Y.Size > 0.0)
	{
		// The child keeps the area's centre (or its alignment's edge) and gives up width or height to fit the ratio.
		const double Ratio = X.Size / Y.Size;
		double NewWidth = X.Size;
		double NewHeight = Y.Size;
		// Only one side ever shrinks. At 300 by 100, a maximum of 2 cuts the width to 200; at 100
		// by 100, a minimum of 2 cuts the height to 50.
		if (MaxRatio.IsSet() && MaxRatio.Get() > 0.f && Ratio > MaxRatio.Get())
		{
			NewWidth = Y.Size * MaxRatio.Get();
		}
		else if (MinRatio.IsSet() && MinRatio.Get() > 0.f && Ratio < MinRatio.Get())
		{
			NewHeight = X.Size / MinRatio.Get();
		}
		// Fill is exchanged for centring, because a filling child would be stretched back over the
		// side that was just cut.
		const int32 HAlign = ChildSlot.HAlignment == HAlign_Fill ? 2 : static_cast<int32>(ChildSlot.HAlignment);
		const int32 VAlign = ChildSlot.VAlignment == VAlign_Fill ? 2 : static_cast<int32>(ChildSlot.VAlignment);
		X = HostEngine::Slate::AlignChild(Allotted.X, NewWidth, Padding.Left, Padding.Right, HAlign);
		Y = HostEngine::Slate::AlignChild(Allotted.Y, NewHeight, Padding.Top, Padding.Bottom, VAlign);
		// Holds the child to the reduced size, whatever size the alignment step returned.
		X.Size = FMath::Min(X.Size, NewWidth);
		Y.Size = FMath::Min(Y.Size, NewHeight);
	}
	ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(FVector2D(X.Offset, Y.Offset), FVector2D(X.Size, Y.Size))));
}
