/*
 * Shows a check image on the left with content beside it, and toggles when a left press and its
 * release both land on the widget. The state lives in IsCheckboxChecked, which may be a stored
 * value or a binding owned by someone else. Measuring, arranging and painting all go through
 * GetCheckImage, so they agree on the box's size for the current state.
 */
#include "Widgets/Input/SCheckBox.h"

void SCheckBox::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? *InArgs._Style : FCheckBoxStyle::GetDefault();
	IsCheckboxChecked = InArgs._IsChecked;
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
	ChildSlot.AttachWidget(InArgs._Content.Widget);
	// Leaves a gap of 4 between the box and the content.
	ChildSlot.SlotPadding = FMargin(4.f, 0.f, 0.f, 0.f);
	ChildSlot.VAlignment = VAlign_Center;
}

void SCheckBox::SetContent(const TSharedRef<SWidget>& InContent)
{
	ChildSlot.AttachWidget(InContent);
}

void SCheckBox::ToggleCheckedState()
{
	// Undetermined turns into checked, as unchecked does; only checked turns into unchecked.
	const ECheckBoxState NewState = GetCheckedState() == ECheckBoxState::Checked ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	// A bound state belongs to whoever bound it: they hear of the change and decide.
	if (!IsCheckboxChecked.IsBound())
	{
		IsCheckboxChecked.Set(NewState);
	}
	// An unbound state is stored before this call, so the handler already reads the new value.
	OnCheckStateChanged.ExecuteIfBound(NewState);
}

const FSlateBrush& SCheckBox::GetCheckImage() const
{
	switch (GetCheckedState())
	{
	case ECheckBoxState::Checked: return Style.CheckedImage;
	case ECheckBoxState::Undetermined: return Style.UndeterminedImage;
	default: return Style.UncheckedImage;
	}
}

FReply SCheckBox::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled() || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	// The capture brings the release here even when the pointer has left the check box.
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// A release counts only after a press that began here.
	if (!bIsPressed || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	bIsPressed = false;
	// Letting go elsewhere leaves the state alone, but the capture is still given up below.
	if (MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition()))
	{
		ToggleCheckedState();
	}
	return FReply::Handled().ReleaseMouseCapture();
}

FVector2D SCheckBox::ComputeDesiredSize(float) const
{
	const FVector2D Box = GetCheckImage().ImageSize;
	const FVector2D Content = ChildSlot.GetDesiredSize();
	// Widths add up and the taller part sets the height: a 16 by 16 box with content of 60 by 20
	// asks for 76 by 20.
	return FVector2D(Box.X + Content.X, FMath::Max(Box.Y, Content.Y));
}

void SCheckBox::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const double BoxWidth = GetCheckImage().ImageSize.X;
	const FVector2D Size = AllottedGeometry.GetLocalSize();
	// The content gets what the box leaves, never less than zero width.
	ChildSlot.Arrange(AllottedGeometry.MakeChild(FVector2D(BoxWidth, 0.0), FVector2D(FMath::Max(0.0, Size.X - BoxWidth), Size.Y)), ArrangedChildren);
}

int32 SCheckBox::OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
	bool bParentEnabled) const
{
	const FSlateBrush& Image = GetCheckImage();
	// The image shrinks to fit a small area and is centred vertically. A box 16 high in a height
	// of 24 starts at 4.
	const FVector2D BoxSize = FVector2D::Min(Image.ImageSize, AllottedGeometry.GetLocalSize());
	const FVector2D BoxOffset(0.0, (AllottedGeometry.GetLocalSize().Y - BoxSize.Y) / 2.0);
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.MakeChild(BoxOffset, BoxSize), &Image,
		Image.GetTint(InWidgetStyle.GetForegroundColor()) * InWidgetStyle.GetColorAndOpacityTint());
	return SCompoundWidget::OnPaint(AllottedGeometry, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}
