/*
 * Wraps one child and stores optional limits on its width, height and proportions as attributes,
 * so each limit can be a value or a binding. The setters only store what they are given; the
 * limits take effect when the layout overrides, ComputeDesiredSize and ArrangeChildren, read them.
 * Since the class derives from SWidget directly, it owns its child slot and does its own arranging
 * and child enumeration.
 */
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Types/SlateStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/**
 * One child in a box whose size can be fixed (width/height overrides), bounded (min/max desired sizes) and held to
 * an aspect ratio (width over height, between the min and max ratios) within the space it is given.
 */
class SLATE_API SBox : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SBox) : _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _Padding(0.f) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_ATTRIBUTE(FOptionalSize, WidthOverride)
		SLATE_ATTRIBUTE(FOptionalSize, HeightOverride)
		SLATE_ATTRIBUTE(FOptionalSize, MinDesiredWidth)
		SLATE_ATTRIBUTE(FOptionalSize, MinDesiredHeight)
		SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredWidth)
		SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredHeight)
		SLATE_ATTRIBUTE(FOptionalSize, MinAspectRatio)
		SLATE_ATTRIBUTE(FOptionalSize, MaxAspectRatio)
	SLATE_END_ARGS()

	SBox();
	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent);
	TSharedRef<SWidget> GetContent() const { return ChildSlot.GetWidget(); }
	void SetHAlign(EHorizontalAlignment HAlign) { ChildSlot.HAlignment = HAlign; }
	void SetVAlign(EVerticalAlignment VAlign) { ChildSlot.VAlignment = VAlign; }
	/* Takes a plain margin, so padding set here is a fixed value and not a binding. */
	void SetPadding(const FMargin& InPadding) { ChildSlot.SlotPadding = InPadding; }
	/* Passing an attribute that holds an empty FOptionalSize removes the override, which differs
	   from passing 0, a set size of zero. */
	void SetWidthOverride(TAttribute<FOptionalSize> InWidthOverride) { WidthOverride = InWidthOverride; }
	void SetHeightOverride(TAttribute<FOptionalSize> InHeightOverride) { HeightOverride = InHeightOverride; }
	void SetMinDesiredWidth(TAttribute<FOptionalSize> InMinDesiredWidth) { MinDesiredWidth = InMinDesiredWidth; }
	void SetMinDesiredHeight(TAttribute<FOptionalSize> InMinDesiredHeight) { MinDesiredHeight = InMinDesiredHeight; }
	void SetMaxDesiredWidth(TAttribute<FOptionalSize> InMaxDesiredWidth) { MaxDesiredWidth = InMaxDesiredWidth; }
	void SetMaxDesiredHeight(TAttribute<FOptionalSize> InMaxDesiredHeight) { MaxDesiredHeight = InMaxDesiredHeight; }
	void SetMinAspectRatio(TAttribute<FOptionalSize> InMinAspectRatio) { MinAspectRatio = InMinAspectRatio; }
	/* The ratio is width over height: a box of 200 by 100 has ratio 2, which is above a maximum of
	   1.5 and would satisfy a minimum of 1.5. */
	void SetMaxAspectRatio(TAttribute<FOptionalSize> InMaxAspectRatio) { MaxAspectRatio = InMaxAspectRatio; }

	/* An attribute that was never set gives an empty FOptionalSize, so callers must check whether
	   the result is set before using it as a number. */
	FOptionalSize GetWidthOverride() const { return WidthOverride.Get(FOptionalSize()); }
	FOptionalSize GetHeightOverride() const { return HeightOverride.Get(FOptionalSize()); }
	FOptionalSize GetMinAspectRatio() const { return MinAspectRatio.Get(FOptionalSize()); }
	FOptionalSize GetMaxAspectRatio() const { return MaxAspectRatio.Get(FOptionalSize()); }

	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

	/* Alignment and padding live in this slot and not in fields of the box, which is why their
	   setters write straight to it. */
	FSimpleSlot ChildSlot;
	TAttribute<FOptionalSize> WidthOverride;
	TAttribute<FOptionalSize> HeightOverride;
	TAttribute<FOptionalSize> MinDesiredWidth;
	TAttribute<FOptionalSize> MinDesiredHeight;
	TAttribute<FOptionalSize> MaxDesiredWidth;
	TAttribute<FOptionalSize> MaxDesiredHeight;
	TAttribute<FOptionalSize> MinAspectRatio;
	TAttribute<FOptionalSize> MaxAspectRatio;
};
