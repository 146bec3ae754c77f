#pragma once

#include "CoreMinimal.h"
#include "Widgets/Input/SEditableTextBox.h"

/**
 * A text box for search text. Its change notifications can be held back while the user types; headlessly every typed
 * text is a pause in typing, so the delay is kept as a setting and the notification comes at once.
 */
class SLATE_API SSearchBox : public SEditableTextBox
{
public:
	SLATE_BEGIN_ARGS(SSearchBox) : _HintText(FText::FromString(TEXT("Search"))), _DelayChangeNotificationsWhileTyping(true),
		_DelayChangeNotificationsWhileTypingSeconds(0.25f) {}
		SLATE_ATTRIBUTE(FText, HintText)
		SLATE_ATTRIBUTE(FText, InitialText)
		SLATE_EVENT(FOnTextChanged, OnTextChanged)
		SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
		SLATE_ARGUMENT(bool, DelayChangeNotificationsWhileTyping)
		SLATE_ARGUMENT(float, DelayChangeNotificationsWhileTypingSeconds)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	bool DelaysChangeNotifications() const { return bDelayChangeNotifications; }
	float GetChangeNotificationDelay() const { return ChangeNotificationDelay; }

private:
	bool bDelayChangeNotifications = true;
	float ChangeNotificationDelay = 0.25f;
};
