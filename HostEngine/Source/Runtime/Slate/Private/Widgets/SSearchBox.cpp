/*
 * Stores the typing-delay settings, then has the base text box build itself from the initial text,
 * hint and both delegates.
 */
#include "Widgets/Input/SSearchBox.h"

void SSearchBox::Construct(const FArguments& InArgs)
{
	bDelayChangeNotifications = InArgs._DelayChangeNotificationsWhileTyping;
	ChangeNotificationDelay = InArgs._DelayChangeNotificationsWhileTypingSeconds;
	SEditableTextBox::Construct(SEditableTextBox::FArguments()
		.Text(InArgs._InitialText)
		.HintText(InArgs._HintText)
		.OnTextChanged(InArgs._OnTextChanged)
		.OnTextCommitted(InArgs._OnTextCommitted));
}
