/*
 * Takes a widget tree through its passes. SlatePrepass computes desired sizes from the leaves up,
 * ArrangeTree then hands geometry from the root down and caches it, and TickTree reads that cache.
 * Slots align children by their stored desired size, so the prepass has to run before arranging.
 * Paint works from the geometry passed to it and arranges the children again instead of reading
 * the cache. Widgets shape these passes by overriding the virtual methods; SCompoundWidget does so
 * by delegating to its single FSimpleSlot.
 */
#include "Widgets/SWidget.h"

#include "Layout/Children.h"
#include "Layout/LayoutUtils.h"

namespace
{
	/** The empty widget behind SNullWidget: always collapsed. */
	class SNullWidgetContent : public SLeafWidget
	{
	public:
		SNullWidgetContent()
		{
			SetTypeName(FName(TEXT("SNullWidget")));
			SetVisibility(EVisibility::Collapsed);
		}
	};
}

TSharedRef<SWidget> SNullWidget::NullWidget = MakeShared<SNullWidgetContent>();

SWidget::SWidget() : Visibility(EVisibility::Visible), EnabledState(true), TypeName(TEXT("SWidget")) {}

SWidget::~SWidget() = default;

void SWidget::SlatePrepass(float InLayoutScaleMultiplier)
{
	// The whole subtree is skipped, so widgets below a collapsed one keep the desired sizes of
	// their last prepass.
	if (GetVisibility() == EVisibility::Collapsed)
	{
		DesiredSize = FVector2D::ZeroVector;
		return;
	}
	TArray<TSharedRef<SWidget>> Children;
	GetAllChildren(Children);
	for (const TSharedRef<SWidget>& Child : Children)
	{
		Child->SlatePrepass(InLayoutScaleMultiplier);
	}
	// This comes after the loop because a parent's size is computed from the desired sizes its
	// children have just stored.
	DesiredSize = ComputeDesiredSize(InLayoutScaleMultiplier);
}

void SWidget::ArrangeTree(const FGeometry& AllottedGeometry)
{
	// The children are arranged within the transformed geometry, so they move and scale with this
	// widget. Desired sizes are not touched, so a render transform leaves the layout of siblings
	// alone.
	CachedGeometry = WithRenderTransform(AllottedGeometry);
	bHasBeenArranged = true;
	FArrangedChildren Arranged;
	ArrangeChildren(CachedGeometry, Arranged);
	for (const FArrangedWidget& Child : Arranged)
	{
		Child.Widget->ArrangeTree(Child.Geometry);
	}
}

FGeometry SWidget::WithRenderTransform(const FGeometry& LayoutGeometry) const
{
	if (RenderTranslation == FVector2D::ZeroVector && RenderScale == FVector2D(1.0, 1.0))
	{
		return LayoutGeometry;
	}
	// Scaling about the pivot moves the top-left corner by the pivot's share of the size change.
	const FVector2D Size = LayoutGeometry.GetLocalSize();
	const float Scale = static_cast<float>(RenderScale.X);
	// For a width of 100, a pivot of 0.5 and a scale of 0.5 the offset is 100 * 0.5 * 0.5 = 25, so
	// the widget covers 25 to 75 and stays centred.
	const FVector2D PivotOffset = Size * RenderTransformPivot * (1.0 - Scale);
	const FVector2D LocalShift = PivotOffset + RenderTranslation;
	FGeometry Result = LayoutGeometry;
	// The shift is in units from before the render scale, so it is multiplied by the layout's
	// scale alone: a shift of 25 at a layout scale of 2 moves the widget 50 on the window. Size
	// stays as it was; the drawn size changes through Scale.
	Result.AbsolutePosition = LayoutGeometry.GetAbsolutePosition() + LocalShift * LayoutGeometry.GetAccumulatedScale();
	Result.Position = LayoutGeometry.GetLocalPositionInParent() + LocalShift;
	Result.Scale = LayoutGeometry.GetAccumulatedScale() * Scale;
	return Result;
}

void SWidget::SetRenderTransform(const FVector2D& InTranslation, const FVector2D& InScale)
{
	RenderTranslation = InTranslation;
	RenderScale = InScale;
}

void SWidget::ArrangeChildren(const FGeometry&, FArrangedChildren&) const {}

void SWidget::GetAllChildren(TArray<TSharedRef<SWidget>>&) const {}

FVector2D SWidget::ComputeDesiredSize(float) const
{
	return FVector2D::ZeroVector;
}

int32 SWidget::Paint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
	bool bParentEnabled) const
{
	if (!GetVisibility().IsVisible())
	{
		return LayerId;
	}
	FWidgetStyle Style = InWidgetStyle;
	// Opacity multiplies down the tree: a widget at 0.5 inside a parent at 0.5 draws at 0.25.
	Style.BlendColorAndOpacityTint(FLinearColor(1.f, 1.f, 1.f, RenderOpacity));
	const bool bClips = Clipping != EWidgetClipping::Inherit;
	if (bClips)
	{
		OutDrawElements.PushClip(AllottedGeometry.GetAbsolutePosition(), AllottedGeometry.GetAbsoluteSize());
	}
	// The clip has to be pushed before this call and popped after it, so that it covers the
	// children's elements too but not those of later siblings.
	const int32 MaxLayer = OnPaint(AllottedGeometry, OutDrawElements, LayerId, Style, bParentEnabled && IsEnabled());
	if (bClips)
	{
		OutDrawElements.PopClip();
	}
	return MaxLayer;
}

int32 SWidget::OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
	bool bParentEnabled) const
{
	return PaintArrangedChildren(AllottedGeometry, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}

int32 SWidget::PaintArrangedChildren(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren Arranged;
	ArrangeChildren(AllottedGeometry, Arranged);
	int32 MaxLayer = LayerId;
	for (const FArrangedWidget& Child : Arranged)
	{
		// Each child's render transform applies as it is painted, as it did in the layout pass.
		const FGeometry ChildGeometry = Child.Widget->WithRenderTransform(Child.Geometry);
		// Each child starts one layer above the highest used so far, so later siblings draw over
		// earlier ones. With LayerId 3 the first child paints at 4; if it returns 6, the next
		// starts at 7.
		MaxLayer = FMath::Max(MaxLayer, Child.Widget->Paint(ChildGeometry, OutDrawElements, MaxLayer + 1, InWidgetStyle, bParentEnabled));
	}
	return MaxLayer;
}

void SWidget::TickTree(const double InCurrentTime, const float InDeltaTime)
{
	if (!GetVisibility().IsVisible())
	{
		return;
	}
	// The cached geometry already includes the render transform, so it is not applied again here.
	// Each child ticks with the geometry it cached itself in ArrangeTree.
	Tick(CachedGeometry, InCurrentTime, InDeltaTime);
	FArrangedChildren Arranged;
	ArrangeChildren(CachedGeometry, Arranged);
	for (const FArrangedWidget& Child : Arranged)
	{
		Child.Widget->TickTree(InCurrentTime, InDeltaTime);
	}
}

FReply SWidget::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// An unbound handler counts as unhandled, which lets the event go on to the parent.
	return MouseButtonDownHandler.IsBound() ? MouseButtonDownHandler.Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SWidget::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return MouseButtonUpHandler.IsBound() ? MouseButtonUpHandler.Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SWidget::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return MouseDoubleClickHandler.IsBound() ? MouseDoubleClickHandler.Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SWidget::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return MouseMoveHandler.IsBound() ? MouseMoveHandler.Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SWidget::OnMouseWheel(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
// The hover flag is kept only by these two base methods, so an override that does not call them
// leaves it unchanged.
void SWidget::OnMouseEnter(const FGeometry&, const FPointerEvent&) { bIsHovered = true; }
void SWidget::OnMouseLeave(const FPointerEvent&) { bIsHovered = false; }
FReply SWidget::OnTouchStarted(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
FReply SWidget::OnTouchMoved(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
FReply SWidget::OnTouchEnded(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }

// FSimpleSlot

void FSimpleSlot::AttachWidget(const TSharedRef<SWidget>& InWidget)
{
	Widget = InWidget;
	// The null widget is shared by all empty slots and so takes no parent. An owner still under
	// construction has no shared instance for AsShared to return, so a child attached that early
	// gets no parent here.
	if (Owner && Owner->DoesSharedInstanceExist() && InWidget != SNullWidget::NullWidget)
	{
		InWidget->AssignParentWidget(Owner->AsShared());
	}
}

void FSimpleSlot::Arrange(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	// Only Collapsed gives up its space; a widget that is invisible in another way is still
	// arranged and keeps its place.
	if (Widget->GetVisibility() == EVisibility::Collapsed)
	{
		return;
	}
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	const FVector2D Desired = Widget->GetDesiredSize();
	const FAlignmentArrangeResult X = HostEngine::Slate::AlignChildHorizontal(Allotted.X, Desired.X, SlotPadding, HAlignment);
	const FAlignmentArrangeResult Y = HostEngine::Slate::AlignChildVertical(Allotted.Y, Desired.Y, SlotPadding, VAlignment);
	ArrangedChildren.AddWidget(FArrangedWidget(Widget, AllottedGeometry.MakeChild(FVector2D(X.Offset, Y.Offset), FVector2D(X.Size, Y.Size))));
}

FVector2D FSimpleSlot::GetDesiredSize() const
{
	if (Widget->GetVisibility() == EVisibility::Collapsed)
	{
		return FVector2D::ZeroVector;
	}
	return Widget->GetDesiredSize() + SlotPadding.GetDesiredSize();
}

// SCompoundWidget

SCompoundWidget::SCompoundWidget() : ForegroundColor(FSlateColor::UseForeground()), ColorAndOpacity(FLinearColor::White)
{
	// The slot needs its owner before any content is attached, or AttachWidget would assign no
	// parent.
	ChildSlot.SetOwner(this);
}

void SCompoundWidget::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	ChildSlot.Arrange(AllottedGeometry, ArrangedChildren);
}

void SCompoundWidget::GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const
{
	// The child is added even when collapsed, unlike in ArrangeChildren, so that the prepass
	// reaches it and resets its desired size to zero.
	OutChildren.Add(ChildSlot.GetWidget());
}

FVector2D SCompoundWidget::ComputeDesiredSize(float) const
{
	return ChildSlot.GetDesiredSize();
}

int32 SCompoundWidget::OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
	bool bParentEnabled) const
{
	FWidgetStyle Style = InWidgetStyle;
	Style.BlendColorAndOpacityTint(ColorAndOpacity.Get(FLinearColor::White));
	const FSlateColor Foreground = GetForegroundColor();
	// A foreground that names no colour of its own leaves the inherited one in the style, so the
	// nearest ancestor that specifies a colour decides.
	if (Foreground.IsColorSpecified())
	{
		Style.SetForegroundColor(Foreground.GetSpecifiedColor());
	}
	return PaintArrangedChildren(AllottedGeometry, OutDrawElements, LayerId, Style, bParentEnabled);
}
