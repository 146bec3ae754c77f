/*
 * Wraps an inner SelectableButton as a user widget: it passes the configured mode, start state and
 * ID down, and reports the inner button's selection changes upwards as its own. The selection
 * itself lives in the inner button, which may be absent.
 */
#include "Widgets/QuorvaneButtonUW.h"

#include "Animation/WidgetAnimation.h"

void UQuorvaneButtonUW::NativeOnInitialized()
{
	Super::NativeOnInitialized();
}

void UQuorvaneButtonUW::NativePreConstruct()
{
	Super::NativePreConstruct();
	if (IsDesignTime() && SelectableButton)
	{
		ConfigureButton();
	}
}

void UQuorvaneButtonUW::NativeConstruct()
{
	Super::NativeConstruct();
	if (!SelectableButton)
	{
		return;
	}
	SelectableButton->OnClickWithID = OnButtonPressed;
	// Bound before ConfigureButton, so that a change raised by the start state is reported too.
	SelectableButton->OnButtonSelectionChange.AddUniqueDynamic(this, &UQuorvaneButtonUW::Received_ButtonSelectionChanged);
	ConfigureButton();
}

// Does not check SelectableButton; callers must have done so.
void UQuorvaneButtonUW::ConfigureButton()
{
	SelectableButton->SetButtonSelectionMode(ButtonSelectionMode);
	SelectableButton->SetSelectionState(bStartSelected, true);
	SelectableButton->SetButtonID(ButtonID);
}

FName UQuorvaneButtonUW::GetButtonID() const
{
	return SelectableButton ? SelectableButton->ButtonID : NAME_None;
}

bool UQuorvaneButtonUW::IsSelectedButton() const
{
	return SelectableButton && SelectableButton->IsButtonSelected();
}

void UQuorvaneButtonUW::SelectButton()
{
	if (SelectableButton)
	{
		SelectableButton->SetSelectionState(true, true);
	}
}

void UQuorvaneButtonUW::UnSelectButton()
{
	if (SelectableButton)
	{
		SelectableButton->SetSelectionState(false, true);
	}
}

void UQuorvaneButtonUW::Received_ButtonSelectionChanged(UQrvButton* ButtonChanged, bool bSelected)
{
	OnSelectionButtonChanged(bSelected);
	// Listeners get this wrapper, not the inner button, and query its state through
	// IsSelectedButton.
	OnButtonSelectionChange.Broadcast(this);
}
