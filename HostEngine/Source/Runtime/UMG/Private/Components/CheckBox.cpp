/*
 * Wraps a Slate check box and keeps its state on both sides: setters push the state to Slate, and
 * user changes come back through the callback. Its content is set directly on the Slate widget,
 * without a typed slot.
 */
#include "Components/CheckBox.h"

#include "Widgets/Input/SCheckBox.h"

TSharedRef<SWidget> UCheckBox::RebuildWidget()
{
	MyCheckbox = SNew(SCheckBox).OnCheckStateChanged(FOnCheckStateChanged::CreateUObject(this, &UCheckBox::SlateOnCheckStateChangedCallback));
	if (UWidget* Content = GetContent())
	{
		MyCheckbox->SetContent(Content->TakeWidget());
	}
	return MyCheckbox.ToSharedRef();
}

void UCheckBox::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MyCheckbox)
	{
		MyCheckbox->SetStyle(&WidgetStyle);
		MyCheckbox->SetIsChecked(CheckedState);
	}
}

void UCheckBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyCheckbox.Reset();
}

void UCheckBox::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MyCheckbox && InSlot->Content)
	{
		MyCheckbox->SetContent(InSlot->Content->TakeWidget());
	}
}

void UCheckBox::OnSlotRemoved(UPanelSlot*)
{
	if (MyCheckbox)
	{
		MyCheckbox->SetContent(SNullWidget::NullWidget);
	}
}

void UCheckBox::SetIsChecked(bool InIsChecked)
{
	// A bool covers two states only; the undetermined one needs SetCheckedState.
	SetCheckedState(InIsChecked ? ECheckBoxState::Checked : ECheckBoxState::Unchecked);
}

void UCheckBox::SetCheckedState(ECheckBoxState InCheckedState)
{
	// Setting the state from code does not broadcast OnCheckStateChanged here.
	CheckedState = InCheckedState;
	if (MyCheckbox)
	{
		MyCheckbox->SetIsChecked(CheckedState);
	}
}

void UCheckBox::SlateOnCheckStateChangedCallback(ECheckBoxState NewState)
{
	// Stored before the broadcast, so listeners already read the new state. An undetermined state
	// is reported to them as false.
	CheckedState = NewState;
	OnCheckStateChanged.Broadcast(NewState == ECheckBoxState::Checked);
}
