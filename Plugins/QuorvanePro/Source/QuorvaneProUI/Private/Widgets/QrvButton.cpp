/*
 * Adds palette styling, a size box and a selection state to the engine button. A click passes
 * through OnClickedReceived to SetSelectionState, which restyles the button, switches the linked
 * texts and icons to their contrast look and notifies listeners such as a button group.
 * SelectionMode decides what a click may do: None leaves the state alone, Blocked stops a selected
 * button from being clicked off, and otherwise the click toggles it.
 */
#include "Widgets/QrvButton.h"

#include "Binding/States/WidgetStateBitfield.h"
#include "QrvWidgetPalette.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/QrvFontIcon.h"
#include "Widgets/QrvText.h"

TSharedRef<SWidget> UQrvButton::RebuildWidget()
{
	// The base builds the Slate button (MyButton); what it returns is replaced by the box around it.
	Super::RebuildWidget();
	// These replace the handlers the base has just set, so a click does not broadcast the base's
	// OnClicked: it is reported by OnClickWithID, and hovering by the two methods bound below.
	MyButton->SetOnClicked(FOnClicked::CreateUObject(this, &UQrvButton::OnClickedReceived));
	MyButton->SetOnHovered(FSimpleDelegate::CreateUObject(this, &UQrvButton::OnHoverReceived));
	MyButton->SetOnUnhovered(FSimpleDelegate::CreateUObject(this, &UQrvButton::OnUnHoverReceived));
	WrapBox = SNew(SBox).HAlign(HAlign_Fill).VAlign(VAlign_Fill).Padding(FMargin(0.f))
	[
		MyButton.ToSharedRef()
	];
	UpdateStyle();
	return WrapBox.ToSharedRef();
}

void UQrvButton::ReleaseSlateResources(bool bReleaseChildren)
{
	WrapBox.Reset();
	Super::ReleaseSlateResources(bReleaseChildren);
}

void UQrvButton::SynchronizeProperties()
{
	UpdateStyle();
	Super::SynchronizeProperties();
	// The base hands its style to the Slate button again, which shows its state's brush: the selection look goes back on.
	ShowSelectionLook();
	if (IsDesignTime())
	{
		// The designer previews the linked widgets' selected look; bindings are made only at run time.
		SetReactivity(bSelectedButton);
		return;
	}
	for (UQrvText* Text : ResponsiveText)
	{
		if (Text)
		{
			Text->BindOnButtonSelectionContras(this);
		}
	}
	for (UQrvFontIcon* Icon : ResponsiveIcons)
	{
		if (Icon)
		{
			Icon->BindOnButtonSelectionContras(this);
		}
	}
}

const FText UQrvButton::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}

bool UQrvButton::IsButtonSelected() const
{
	// In the None mode a set bSelectedButton still reads as unselected, here and in the
	// notification.
	return SelectionMode != EButtonSelectionMode::EBSM_None && bSelectedButton;
}

void UQrvButton::SetButtonID(FName NewButtonID)
{
	ButtonID = NewButtonID;
}

void UQrvButton::SetButtonSelectionMode(EButtonSelectionMode NewMode)
{
	SelectionMode = NewMode;
}

void UQrvButton::SetButtonStyle(FQuorvaneButtonStyle InButtonStyle)
{
	Color = InButtonStyle.ColorStyle;
	CornerStyle = InButtonStyle.CornerStyle;
	SizeOverride = InButtonStyle.SizeOverride;
	SetRenderOpacity(InButtonStyle.Opacity);
	UpdateStyle();
}

void UQrvButton::UpdateStyle()
{
	// A copy is edited and handed back through SetStyle. With the colour mode disabled, the tint
	// and outline colours are not touched here.
	FButtonStyle Style = GetStyle();
	if (Color.ColorMode != EColorHandlerMode::ECHM_Disable)
	{
		SetBackgroundColor(bSelectedButton ? Color.GetContrastColor() : Color.GetColor());
		// The colour comes through the background colour; the brushes' outlines match it so the rounding shows no seam.
		Style.Normal.TintColor = FSlateColor(FLinearColor::White);
		for (FSlateBrush* Brush : {&Style.Normal, &Style.Hovered, &Style.Pressed, &Style.Disabled})
		{
			Brush->OutlineSettings.Color = FSlateColor(BackgroundColor);
		}
	}
	SizeOverride.SetBoxOverride(WrapBox);
	CornerStyle.SetCornerBrushButton(Style);
	SetStyle(Style);
	ShowSelectionLook();
}

void UQrvButton::ShowSelectionLook()
{
	if (SelectionMode != EButtonSelectionMode::EBSM_None && MyButton)
	{
		// The Slate button keeps this pointer, so it must point into the widget's own style, not
		// into a local copy.
		MyButton->SetBorderImage(bSelectedButton ? &GetStyle().Pressed : &GetStyle().Normal);
	}
}

void UQrvButton::SetSelectionState(bool bSelected, bool bNotificate)
{
	// An unchanged state returns at once without a notification, so a listener may set the same
	// state again without starting a loop.
	if (bSelected == bSelectedButton)
	{
		return;
	}
	bSelectedButton = bSelected;
	// Before the Slate button exists the state is only stored; RebuildWidget styles the button
	// from it later.
	if (MyButton)
	{
		UpdateStyle();
	}
	SetReactivity(bSelectedButton);
	if (bNotificate)
	{
		OnButtonSelectionChange.Broadcast(this, IsButtonSelected());
	}
}

void UQrvButton::SetReactivity(bool bReactive)
{
	for (UQrvText* Text : ResponsiveText)
	{
		if (Text)
		{
			Text->SetContrast(bReactive);
		}
	}
	for (UQrvFontIcon* Icon : ResponsiveIcons)
	{
		if (Icon)
		{
			Icon->SetContrast(bReactive);
		}
	}
}

// Texts borrow their contrast look for hovering, while icons have a separate hover icon.
void UQrvButton::SetReactivityHover(bool bHover)
{
	for (UQrvText* Text : ResponsiveText)
	{
		if (Text)
		{
			Text->SetContrast(bHover);
		}
	}
	for (UQrvFontIcon* Icon : ResponsiveIcons)
	{
		if (Icon)
		{
			Icon->SetHover(bHover);
		}
	}
}

void UQrvButton::ShowPressed()
{
	if (MyButton)
	{
		MyButton->SetBorderImage(&GetStyle().Pressed);
	}
}

FReply UQrvButton::OnClickedReceived()
{
	// A selected blocked button swallows the click: the state stays and OnClickWithID is not sent.
	if (SelectionMode == EButtonSelectionMode::EBSM_Blocked && bSelectedButton)
	{
		ShowPressed();
		return FReply::Handled();
	}
	if (SelectionMode != EButtonSelectionMode::EBSM_None)
	{
		// Changed before OnClickWithID, so click listeners already see the new selection.
		SetSelectionState(!bSelectedButton, true);
	}
	OnClickWithID.Broadcast(ButtonID);
	return FReply::Handled();
}

void UQrvButton::OnHoverReceived()
{
	if (HasReactivity(EButtonReactivityMode::EBRM_Hover))
	{
		SetReactivityHover(true);
	}
	// A selected blocked button keeps its pressed look and does not report the hover.
	if (SelectionMode == EButtonSelectionMode::EBSM_Blocked && bSelectedButton)
	{
		ShowPressed();
		return;
	}
	OnHovered.Broadcast();
	BroadcastBinaryPostStateChange(UWidgetHoveredStateRegistration::Bit, true);
}

void UQrvButton::OnUnHoverReceived()
{
	if (HasReactivity(EButtonReactivityMode::EBRM_Hover))
	{
		SetReactivityHover(false);
	}
	if (SelectionMode != EButtonSelectionMode::EBSM_None && bSelectedButton)
	{
		ShowPressed();
	}
	OnUnhovered.Broadcast();
	BroadcastBinaryPostStateChange(UWidgetHoveredStateRegistration::Bit, false);
}
