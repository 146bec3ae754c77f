/*
 * Wraps a Slate button with one child and turns its Slate callbacks into multicast events.
 * RebuildWidget binds the callbacks and attaches existing content, while content added later is
 * attached by OnSlotAdded. Style and colours live on this object and are pushed when set or
 * synchronized, whereas padding and alignment belong to the button slot.
 */
#include "Components/Button.h"

#include "Binding/States/WidgetStateBitfield.h"
#include "Components/ButtonSlot.h"
#include "Widgets/Input/SButton.h"

UClass* UButton::GetSlotClass() const
{
	return UButtonSlot::StaticClass();
}

TSharedRef<SWidget> UButton::RebuildWidget()
{
	// CreateUObject holds this object weakly, so the Slate button may outlive it without calling
	// into a destroyed one.
	MyButton = SNew(SButton)
		.OnClicked(FOnClicked::CreateUObject(this, &UButton::SlateHandleClicked))
		.OnPressed(FSimpleDelegate::CreateUObject(this, &UButton::SlateHandlePressed))
		.OnReleased(FSimpleDelegate::CreateUObject(this, &UButton::SlateHandleReleased))
		.OnHovered(FSimpleDelegate::CreateUObject(this, &UButton::SlateHandleHovered))
		.OnUnhovered(FSimpleDelegate::CreateUObject(this, &UButton::SlateHandleUnhovered));
	if (UButtonSlot* ContentSlot = Cast<UButtonSlot>(GetContentSlot()))
	{
		ContentSlot->BuildSlot(MyButton.ToSharedRef());
	}
	return MyButton.ToSharedRef();
}

void UButton::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (!MyButton)
	{
		return;
	}
	// The style is passed by address, so WidgetStyle has to remain valid as long as the Slate
	// button refers to it.
	MyButton->SetButtonStyle(&WidgetStyle);
	MyButton->SetColorAndOpacity(ColorAndOpacity);
	MyButton->SetBorderBackgroundColor(FSlateColor(BackgroundColor));
	if (UButtonSlot* ContentSlot = Cast<UButtonSlot>(GetContentSlot()))
	{
		ContentSlot->SynchronizeProperties();
	}
}

void UButton::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyButton.Reset();
}

void UButton::OnSlotAdded(UPanelSlot* InSlot)
{
	// Before the Slate button exists there is nothing to attach to; RebuildWidget picks the slot
	// up later.
	if (MyButton)
	{
		CastChecked<UButtonSlot>(InSlot)->BuildSlot(MyButton.ToSharedRef());
	}
}

void UButton::OnSlotRemoved(UPanelSlot*)
{
	if (MyButton)
	{
		MyButton->SetContent(SNullWidget::NullWidget);
	}
}

void UButton::SetStyle(const FButtonStyle& InStyle)
{
	WidgetStyle = InStyle;
	if (MyButton)
	{
		MyButton->SetButtonStyle(&WidgetStyle);
	}
}

void UButton::SetColorAndOpacity(FLinearColor InColorAndOpacity)
{
	ColorAndOpacity = InColorAndOpacity;
	if (MyButton)
	{
		MyButton->SetColorAndOpacity(ColorAndOpacity);
	}
}

void UButton::SetBackgroundColor(FLinearColor InBackgroundColor)
{
	BackgroundColor = InBackgroundColor;
	if (MyButton)
	{
		MyButton->SetBorderBackgroundColor(FSlateColor(BackgroundColor));
	}
}

bool UButton::IsPressed() const
{
	// Without a Slate button the answer is false.
	return MyButton && MyButton->IsPressed();
}

FReply UButton::SlateHandleClicked()
{
	OnClicked.Broadcast();
	// Handled tells Slate the click is consumed, so it does not go on to parent widgets.
	return FReply::Handled();
}

void UButton::SlateHandlePressed()
{
	OnPressed.Broadcast();
}

void UButton::SlateHandleReleased()
{
	OnReleased.Broadcast();
}

void UButton::SlateHandleHovered()
{
	OnHovered.Broadcast();
	// The hovered state bit is reported after the event, so OnHovered listeners run before those
	// of the state change; unhovering keeps the same order.
	BroadcastBinaryPostStateChange(UWidgetHoveredStateRegistration::Bit, true);
}

void UButton::SlateHandleUnhovered()
{
	OnUnhovered.Broadcast();
	BroadcastBinaryPostStateChange(UWidgetHoveredStateRegistration::Bit, false);
}
