#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/Layout/SBorder.h"

/**
 * A border that is clicked: pressed by a left button (or a touch) going down on it, clicked when it comes up still
 * over it. Its brush and foreground follow its state (normal, hovered, pressed, disabled): each change of state (and
 * of style) sets its border image to the state's brush, so a border image set directly shows until the next change.
 */
class SLATE_API SButton : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SButton)
		: _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _ContentPadding(FMargin(4.f, 2.f)), _ButtonColorAndOpacity(FLinearColor::White),
		  _ForegroundColor(FSlateColor::UseForeground())
		{
		}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_STYLE_ARGUMENT(FButtonStyle, ButtonStyle)
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
		SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
		SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
		SLATE_EVENT(FOnClicked, OnClicked)
		SLATE_EVENT(FSimpleDelegate, OnPressed)
		SLATE_EVENT(FSimpleDelegate, OnReleased)
		SLATE_EVENT(FSimpleDelegate, OnHovered)
		SLATE_EVENT(FSimpleDelegate, OnUnhovered)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetButtonStyle(const FButtonStyle* InStyle);
	const FButtonStyle& GetButtonStyle() const { return Style; }
	void SetContentPadding(TAttribute<FMargin> InContentPadding);
	void SetOnClicked(FOnClicked InOnClicked) { OnClicked = InOnClicked; }
	void SetOnHovered(FSimpleDelegate InOnHovered) { OnHovered = InOnHovered; }
	void SetOnUnhovered(FSimpleDelegate InOnUnhovered) { OnUnhovered = InOnUnhovered; }
	bool IsPressed() const { return bIsPressed; }
	/** Clicks the button as a pointer would (when enabled); the click handler's reply, unhandled without one. */
	FReply SimulateClick();

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent) override;
	FReply OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent) override;
	void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseLeave(const FPointerEvent& MouseEvent) override;
	void OnMouseCaptureLost() override;

protected:
	const FSlateBrush* GetBrushToPaint() const override;
	int32 OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	void UpdatePadding();
	/** The border image of the current state (the disabled brush is chosen when painting). */
	void UpdateBorderImage();
	FReply Press();
	FReply Release(const FGeometry& MyGeometry, const FVector2D& ScreenPosition);

	FButtonStyle Style;
	TAttribute<FMargin> ContentPadding;
	FOnClicked OnClicked;
	FSimpleDelegate OnPressed;
	FSimpleDelegate OnReleased;
	FSimpleDelegate OnHovered;
	FSimpleDelegate OnUnhovered;
	bool bIsPressed = false;
};
