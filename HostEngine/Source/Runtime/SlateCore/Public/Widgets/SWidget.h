#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/ArrangedChildren.h"
#include "Layout/Clipping.h"
#include "Layout/Geometry.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Rendering/DrawElements.h"

/** A handler a widget can be given for a pointer event instead of overriding it. */
DECLARE_DELEGATE_RetVal_TwoParams(FReply, FPointerEventHandler, const FGeometry&, const FPointerEvent&);

/**
 * The base of every Slate widget: desired size from the prepass, placement from the layout pass (the cached
 * geometry), painting into an element list, and pointer events that bubble from the widget under the pointer up
 * to its parents until one handles them. Widgets are held by shared references; a parent holds its children.
 */
class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget();
	virtual ~SWidget();
	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	/** The widget's type, "SBox", "STextBlock"... */
	const FName& GetType() const { return TypeName; }
	void SetTypeName(const FName& InTypeName) { TypeName = InTypeName; }

	// Layout

	/** Computes the desired size of every visible widget below, children first. */
	void SlatePrepass(float InLayoutScaleMultiplier = 1.f);
	/** The size the widget asked for at the last prepass (zero while collapsed). */
	const FVector2D& GetDesiredSize() const { return DesiredSize; }
	/** Takes AllottedGeometry as its own and places its children, down the whole tree. */
	void ArrangeTree(const FGeometry& AllottedGeometry);
	/** Where the last layout pass placed the widget. */
	const FGeometry& GetCachedGeometry() const { return CachedGeometry; }
	const FGeometry& GetTickSpaceGeometry() const { return CachedGeometry; }
	const FGeometry& GetPaintSpaceGeometry() const { return CachedGeometry; }
	/** Whether the last layout pass reached the widget. */
	bool HasBeenArranged() const { return bHasBeenArranged; }

	/** Places the visible children within AllottedGeometry. */
	virtual void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const;
	/** Every child, visible or not. */
	virtual void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const;
	TSharedPtr<SWidget> GetParentWidget() const { return ParentWidget.Pin(); }
	/** Records the parent; panels call it as they take a child. */
	void AssignParentWidget(const TSharedPtr<SWidget>& InParent) { ParentWidget = InParent; }

	// Painting

	/** Paints the widget and its children from LayerId on; returns the highest layer used. */
	int32 Paint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled = true) const;

	// State

	void SetVisibility(TAttribute<EVisibility> InVisibility) { Visibility = InVisibility; }
	void SetToolTipText(TAttribute<FText> InToolTipText) { ToolTipText = InToolTipText; }
	/** The tool-tip's text; empty without one. */
	FText GetToolTipText() const { return ToolTipText.Get(FText::GetEmpty()); }
	EVisibility GetVisibility() const { return Visibility.Get(EVisibility::Visible); }
	void SetEnabled(TAttribute<bool> InEnabledState) { EnabledState = InEnabledState; }
	bool IsEnabled() const { return EnabledState.Get(true); }
	void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }
	float GetRenderOpacity() const { return RenderOpacity; }
	/** Moves and scales the widget as drawn and hit, about Pivot (fractions of its size); layout does not see it. */
	void SetRenderTransform(const FVector2D& InTranslation, const FVector2D& InScale = FVector2D(1.0, 1.0));
	void SetRenderTransformPivot(const FVector2D& InPivot) { RenderTransformPivot = InPivot; }
	const FVector2D& GetRenderTranslation() const { return RenderTranslation; }
	const FVector2D& GetRenderScale() const { return RenderScale; }
	bool IsHovered() const { return bIsHovered; }
	void SetHovered(bool bInHovered) { bIsHovered = bInHovered; }
	/** Whether what the widget and its children draw is cut to the widget's bounds. */
	void SetClipping(EWidgetClipping InClipping) { Clipping = InClipping; }
	EWidgetClipping GetClipping() const { return Clipping; }

	// Handlers given from outside; the default event handlers below answer with them when they are bound.

	void SetOnMouseButtonDown(FPointerEventHandler EventHandler) { MouseButtonDownHandler = EventHandler; }
	void SetOnMouseButtonUp(FPointerEventHandler EventHandler) { MouseButtonUpHandler = EventHandler; }
	void SetOnMouseMove(FPointerEventHandler EventHandler) { MouseMoveHandler = EventHandler; }
	void SetOnMouseDoubleClick(FPointerEventHandler EventHandler) { MouseDoubleClickHandler = EventHandler; }

	// Events (bubbling: the deepest widget under the pointer first)

	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent);
	virtual FReply OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent);
	virtual FReply OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent);
	virtual FReply OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent);
	virtual void OnMouseCaptureLost() {}

	/** Per-frame work of a widget on screen. */
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) {}
	/** Ticks the widget and every arranged child below it. */
	void TickTree(const double InCurrentTime, const float InDeltaTime);

protected:
	/** The widget's own desired size, from its children's (already computed). */
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const;
	/** Draws the widget; the default paints the arranged children one layer up. */
	virtual int32 OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const;
	/** Paints the arranged children of AllottedGeometry from LayerId on. */
	int32 PaintArrangedChildren(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const;

	TAttribute<EVisibility> Visibility;
	TAttribute<FText> ToolTipText;
	TAttribute<bool> EnabledState;
	float RenderOpacity = 1.f;

private:
	FGeometry WithRenderTransform(const FGeometry& LayoutGeometry) const;

	FName TypeName;
	FVector2D DesiredSize = FVector2D::ZeroVector;
	FGeometry CachedGeometry;
	FVector2D RenderTranslation = FVector2D::ZeroVector;
	FVector2D RenderScale = FVector2D(1.0, 1.0);
	FVector2D RenderTransformPivot = FVector2D(0.5, 0.5);
	TWeakPtr<SWidget> ParentWidget;
	bool bHasBeenArranged = false;
	bool bIsHovered = false;
	EWidgetClipping Clipping = EWidgetClipping::Inherit;
	FPointerEventHandler MouseButtonDownHandler;
	FPointerEventHandler MouseButtonUpHandler;
	FPointerEventHandler MouseMoveHandler;
	FPointerEventHandler MouseDoubleClickHandler;
};

/** The empty widget: takes no space and draws nothing. */
class SLATECORE_API SNullWidget
{
public:
	static TSharedRef<SWidget> NullWidget;
};

/** A widget without children of its own. */
class SLATECORE_API SLeafWidget : public SWidget
{
};

/** A widget of any number of slots. */
class SLATECORE_API SPanel : public SWidget
{
};
