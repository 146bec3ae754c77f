#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

struct FSlateBrush;
struct FNotificationInfo;

/** One notification shown in the corner of the editor: its texts, completion state and buttons; it fades by itself. */
class SLATE_API SNotificationItem : public SLeafWidget
{
public:
	enum ECompletionState
	{
		CS_None,
		CS_Pending,
		CS_Success,
		CS_Fail,
	};

	SLATE_BEGIN_ARGS(SNotificationItem) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) {}
	void Setup(const FNotificationInfo& InInfo, double InAddedTime);

	void SetText(const TAttribute<FText>& InText) { Text = InText; }
	void SetSubText(const TAttribute<FText>& InSubText) { SubText = InSubText; }
	FText GetText() const { return Text.Get(FText::GetEmpty()); }
	FText GetSubText() const { return SubText.Get(FText::GetEmpty()); }
	void SetCompletionState(ECompletionState InState) { CompletionState = InState; }
	ECompletionState GetCompletionState() const { return CompletionState; }
	void SetExpireDuration(float InExpireDuration) { ExpireDuration = InExpireDuration; }
	float GetExpireDuration() const { return ExpireDuration; }
	float GetFadeOutDuration() const { return FadeOutDuration; }
	bool IsFireAndForget() const { return bFireAndForget; }
	bool UsesSuccessFailIcons() const { return bUseSuccessFailIcons; }
	bool UsesThrobber() const { return bUseThrobber; }
	TOptional<float> GetWidthOverride() const { return WidthOverride; }
	const FSlateBrush* GetImage() const { return Image; }

	/** Starts the fade now (as when it expires); gone once the fade-out has passed. */
	void ExpireAndFadeout();
	void Fadeout() { ExpireAndFadeout(); }
	/** Whether it has gone from the screen at application time Now. */
	bool IsGone(double Now) const;
	double GetAddedTime() const { return AddedTime; }

	/** The buttons shown in the current completion state, by their texts. */
	TArray<FText> GetVisibleButtonTexts() const;
	/** Clicks the visible button whose text reads ButtonText; false when there is none. */
	bool ClickButton(const FString& ButtonText) const;

private:
	struct FButton
	{
		FText Text;
		FText ToolTip;
		FSimpleDelegate Callback;
		ECompletionState VisibleInState = CS_Pending;
	};

	TAttribute<FText> Text;
	TAttribute<FText> SubText;
	const FSlateBrush* Image = nullptr;
	TArray<FButton> Buttons;
	ECompletionState CompletionState = CS_None;
	float ExpireDuration = 5.f;
	float FadeOutDuration = 2.f;
	bool bFireAndForget = true;
	bool bUseSuccessFailIcons = true;
	bool bUseThrobber = true;
	TOptional<float> WidthOverride;
	double AddedTime = 0.0;
	TOptional<double> FadeStartTime;
};

/** A button of a notification, shown while the notification is in VisibleInState. */
struct FNotificationButtonInfo
{
	FNotificationButtonInfo(const FText& InText, const FText& InToolTip, FSimpleDelegate InCallback,
		SNotificationItem::ECompletionState InVisibleInState = SNotificationItem::CS_Pending)
		: Text(InText), ToolTip(InToolTip), Callback(InCallback), VisibleInState(InVisibleInState)
	{
	}

	FText Text;
	FText ToolTip;
	FSimpleDelegate Callback;
	SNotificationItem::ECompletionState VisibleInState;
};

/** What a notification shows and how long; the defaults are those of a notification made from a text. */
struct FNotificationInfo
{
	explicit FNotificationInfo(const FText& InText) : Text(InText) {}

	TAttribute<FText> Text;
	TAttribute<FText> SubText;
	const FSlateBrush* Image = nullptr;
	float FadeInDuration = 0.5f;
	float FadeOutDuration = 2.f;
	float ExpireDuration = 5.f;
	bool bUseThrobber = true;
	bool bUseSuccessFailIcons = true;
	bool bUseLargeFont = true;
	/** The notification's width; its content's when unset. */
	TOptional<float> WidthOverride;
	bool bFireAndForget = true;
	bool bAllowThrottleWhenFrameRateIsLow = true;
	TArray<FNotificationButtonInfo> ButtonDetails;
};
