/*
 * Adds pressing, hovering and clicking to a border. Mouse and touch events both lead to Press and
 * Release, which keep bIsPressed, and the padding, brush and text colour follow from that flag,
 * the hover state and the enabled state. Press captures the mouse so that the release comes back
 * here, and the click fires on release. Whoever changes the style, the content padding or the
 * pressed flag must refresh the looks that depend on it.
 */
#include "Widgets/Input/SButton.h"

#include "Widgets/Text/STextBlock.h"

void SButton::Construct(const FArguments& InArgs)
{
	Style = InArgs._ButtonStyle ? *InArgs._ButtonStyle : FButtonStyle::GetDefault();
	ContentPadding = InArgs._ContentPadding;
	OnClicked = InArgs._OnClicked;
	OnPressed = InArgs._OnPressed;
	OnReleased = InArgs._OnReleased;
	OnHovered = InArgs._OnHovered;
	OnUnhovered = InArgs._OnUnhovered;
	BorderBackgroundColor = InArgs._ButtonColorAndOpacity;
	ForegroundColor = InArgs._ForegroundColor;
	ChildSlot.HAlignment = InArgs._HAlign;
	ChildSlot.VAlignment = InArgs._VAlign;
	// The text is used only when no content was given; explicit content wins.
	if (InArgs._Content.Widget == SNullWidget::NullWidget && InArgs._Text.IsSet())
	{
		ChildSlot.AttachWidget(SNew(STextBlock).Text(InArgs._Text));
	}
	else
	{
		ChildSlot.AttachWidget(InArgs._Content.Widget);
	}
	UpdatePadding();
	UpdateBorderImage();
}

void SButton::SetButtonStyle(const FButtonStyle* InStyle)
{
	// The style is copied, and a null one brings back the default. Padding and brush are both
	// taken from it, so both are refreshed.
	Style = InStyle ? *InStyle : FButtonStyle::GetDefault();
	UpdatePadding();
	UpdateBorderImage();
}

void SButton::SetContentPadding(TAttribute<FMargin> InContentPadding)
{
	ContentPadding = InContentPadding;
	UpdatePadding();
}

void SButton::UpdatePadding()
{
	// The state's padding is added to the content padding, so a style can shift the content while
	// pressed. Content padding of 4 on top and pressed padding of 2 give 6.
	ChildSlot.SlotPadding = ContentPadding.Get(FMargin()) + (bIsPressed ? Style.PressedPadding : Style.NormalPadding);
}

void SButton::UpdateBorderImage()
{
	// Pressed comes before hovered, so the button still looks pressed when the pointer is dragged
	// off it.
	SetBorderImage(bIsPressed ? &Style.Pressed : IsHovered() ? &Style.Hovered : &Style.Normal);
}

// The disabled brush is chosen at paint time, so no refresh is needed when the enabled state
// changes.
const FSlateBrush* SButton::GetBrushToPaint() const
{
	return IsEnabled() ? GetBorderImage() : &Style.Disabled;
}

int32 SButton::OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
	bool bParentEnabled) const
{
	// The state's foreground reaches the content unless the button was given a colour of its own.
	FWidgetStyle PaintStyle = InWidgetStyle;
	if (!GetForegroundColor().IsColorSpecified())
	{
		// Disabled outranks pressed, which outranks hovered. The chosen colour goes into a copy of
		// the style, which is what the border and its content receive.
		const FSlateColor& StateForeground = !IsEnabled() ? Style.DisabledForeground
			: bIsPressed                                  ? Style.PressedForeground
			: IsHovered()                                 ? Style.HoveredForeground
														  : Style.NormalForeground;
		PaintStyle.SetForegroundColor(StateForeground.GetColor(InWidgetStyle.GetForegroundColor()));
	}
	return SBorder::OnPaint(AllottedGeometry, OutDrawElements, LayerId, PaintStyle, bParentEnabled);
}

FReply SButton::Press()
{
	// State and looks are updated before the delegate runs, so its handler sees a pressed button.
	bIsPressed = true;
	UpdatePadding();
	UpdateBorderImage();
	OnPressed.ExecuteIfBound();
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SButton::Release(const FGeometry& MyGeometry, const FVector2D& ScreenPosition)
{
	FReply Reply = FReply::Handled().ReleaseMouseCapture();
	// A release with no press behind it, for instance after the capture was lost, is left to
	// others.
	if (!bIsPressed)
	{
		return FReply::Unhandled();
	}
	// Cleared before the delegates run, so a capture loss they cause finds nothing left to undo.
	bIsPressed = false;
	UpdatePadding();
	UpdateBorderImage();
	OnReleased.ExecuteIfBound();
	// Dragging off the button before letting go cancels the click, though OnReleased has already
	// fired.
	if (IsEnabled() && MyGeometry.IsUnderLocation(ScreenPosition) && OnClicked.IsBound())
	{
		const FReply ClickReply = OnClicked.Execute();
		// The click handler may ask for the capture to go to another widget, and that request is
		// carried into this reply.
		if (ClickReply.GetMouseCaptor())
		{
			Reply.CaptureMouse(ClickReply.GetMouseCaptor().ToSharedRef());
		}
	}
	return Reply;
}

FReply SButton::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled() || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	return Press();
}

FReply SButton::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// The enabled state is not checked here, so a button disabled while held down can still leave
	// its pressed state.
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	return Release(MyGeometry, MouseEvent.GetScreenSpacePosition());
}

FReply SButton::OnTouchStarted(const FGeometry&, const FPointerEvent&)
{
	return IsEnabled() ? Press() : FReply::Unhandled();
}

FReply SButton::OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent)
{
	return Release(MyGeometry, InTouchEvent.GetScreenSpacePosition());
}

void SButton::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// The base class handles the event first, so the brush is chosen from the hover state it
	// leaves behind.
	SBorder::OnMouseEnter(MyGeometry, MouseEvent);
	UpdateBorderImage();
	OnHovered.ExecuteIfBound();
}

void SButton::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	SBorder::OnMouseLeave(MouseEvent);
	UpdateBorderImage();
	OnUnhovered.ExecuteIfBound();
}

// Ends the press without firing OnReleased or OnClicked.
void SButton::OnMouseCaptureLost()
{
	if (bIsPressed)
	{
		bIsPressed = false;
		UpdatePadding();
		UpdateBorderImage();
	}
}

// Runs the click handler alone: no pressed look, no capture, and neither OnPressed nor OnReleased.
FReply SButton::SimulateClick()
{
	if (!IsEnabled() || !OnClicked.IsBound())
	{
		return FReply::Unhandled();
	}
	return OnClicked.Execute();
}
