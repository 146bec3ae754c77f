/*
 * Keeps the content, style and modes of an editable line as reflected properties, and shows them
 * through a Slate widget that exists only between RebuildWidget and ReleaseSlateResources.
 * SynchronizeProperties is the step that carries the stored values to that widget, so assigning a
 * field directly from C++ changes nothing on screen by itself. Edits travel the other way, from
 * Slate through the two handlers to the Blueprint events.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"
#include "EditableText.generated.h"

class SEditableText;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEditableTextChangedEvent, const FText&, Text);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnEditableTextCommittedEvent, const FText&, Text, ETextCommit::Type, CommitMethod);

/** A single line of text the user edits. */
UCLASS()
class UMG_API UEditableText : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Content)
	FText Text;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Content)
	FText HintText;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Style)
	FEditableTextStyle WidgetStyle;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	bool IsReadOnly = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	bool IsPassword = false;

	/** Every change the user makes. */
	UPROPERTY(BlueprintAssignable, Category = "Widget Event")
	FOnEditableTextChangedEvent OnTextChanged;
	/** The user ended an edit (Enter, focus moved...). */
	UPROPERTY(BlueprintAssignable, Category = "Widget Event")
	FOnEditableTextCommittedEvent OnTextCommitted;

	/* WidgetStyle has no initialiser in the class, unlike the two flags, so a default look that
	   differs from the style struct's own has to come from here. */
	UEditableText();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	FText GetText() const;
	/** Sets the text as a program does: no change event. */
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetText(FText InText);
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetHintText(FText InHintText);
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetIsReadOnly(bool InbIsReadyOnly);
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetIsPassword(bool InbIsPassword);
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetFont(FSlateFontInfo InFontInfo);
	/* The font has no property of its own: it is part of WidgetStyle, so replacing the whole style
	   replaces the font too. The reference points into this object and must not outlive it. */
	const FSlateFontInfo& GetFont() const { return WidgetStyle.Font; }

	TSharedPtr<SEditableText> GetSlateEditableText() const { return MyEditableText; }
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	/* Neither handler is a UFUNCTION, so they can be bound to native delegates but not to dynamic
	   ones. */
	void HandleOnTextChanged(const FText& InText);
	void HandleOnTextCommitted(const FText& InText, ETextCommit::Type CommitMethod);

	TSharedPtr<SEditableText> MyEditableText;
};
