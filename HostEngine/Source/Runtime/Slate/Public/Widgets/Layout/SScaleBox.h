/*
 * Holds one child together with a stretch mode, a direction limit and a custom scale, kept as
 * attributes for the layout overrides to use. Content can be swapped through SetContent, while the
 * alignments have no setter here and come in through the construction arguments.
 */
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "SScaleBox.generated.h"

/** How a scale box scales its content into its area. */
UENUM(BlueprintType)
namespace EStretch
{
	/* The values number from None = 0 to UserSpecified = 6 by position, so inserting or reordering
	   entries changes the number behind the later ones. */
	enum Type : int
	{
		None,
		Fill,
		ScaleToFit,
		ScaleToFitX,
		ScaleToFitY,
		ScaleToFill,
		UserSpecified,
	};
}

/** Whether the content may be scaled down, up, or both. */
UENUM(BlueprintType)
namespace EStretchDirection
{
	enum Type : int
	{
		Both,
		DownOnly,
		UpOnly,
	};
}

/** One child scaled into the box's area, keeping its proportions unless it fills. */
class SLATE_API SScaleBox : public SWidget
{
public:
	/* Unlike SBox, which defaults to fill alignment, the content is centred by default. */
	SLATE_BEGIN_ARGS(SScaleBox) : _HAlign(HAlign_Center), _VAlign(VAlign_Center), _Stretch(EStretch::ScaleToFit), _StretchDirection(EStretchDirection::Both), _UserSpecifiedScale(1.f) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(EStretch::Type, Stretch)
		SLATE_ATTRIBUTE(EStretchDirection::Type, StretchDirection)
		SLATE_ATTRIBUTE(float, UserSpecifiedScale)
	SLATE_END_ARGS()

	SScaleBox();
	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot.AttachWidget(InContent); }
	/* Takes a plain value, so a binding given earlier for the stretch is replaced by a constant. */
	void SetStretch(EStretch::Type InStretch) { Stretch = InStretch; }
	void SetStretchDirection(EStretchDirection::Type InDirection) { StretchDirection = InDirection; }
	/* The scale is stored unclamped, zero and negative values included. */
	void SetUserSpecifiedScale(float InScale) { UserSpecifiedScale = InScale; }

	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	/* Appends to OutChildren without clearing it. */
	void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const override { OutChildren.Add(ChildSlot.GetWidget()); }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	FSimpleSlot ChildSlot;
	TAttribute<EStretch::Type> Stretch;
	TAttribute<EStretchDirection::Type> StretchDirection;
	TAttribute<float> UserSpecifiedScale;
};
