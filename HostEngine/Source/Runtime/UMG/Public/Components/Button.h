/*
 * Wraps a Slate button and turns its input into events that Blueprints and C++ can bind.
 * Appearance is kept in properties on this object, which SynchronizeProperties carries to the
 * Slate button that RebuildWidget supplies. In the other direction, the SlateHandle methods are
 * the entry points for the Slate button's callbacks, and the dynamic multicast delegates are what
 * listeners subscribe to.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "Input/Reply.h"
#include "Styling/SlateTypes.h"
#include "Button.generated.h"

class SButton;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonClickedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonPressedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonReleasedEvent);
/* Serves both OnHovered and OnUnhovered, so a handler bound to both gets no argument telling it
   which one fired. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonHoverEvent);

/** A clickable content: events when pressed, released, clicked, hovered and left. */
UCLASS()
class UMG_API UButton : public UContentWidget
{
	GENERATED_BODY()

public:
	/* Read-only to Blueprints, as are the two colours below; Blueprints change them through the
	   setters, which can then update a live Slate button too. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	FButtonStyle WidgetStyle;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	FLinearColor ColorAndOpacity = FLinearColor::White;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	FLinearColor BackgroundColor = FLinearColor::White;

	/** A press and release over the button. */
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonClickedEvent OnClicked;
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonPressedEvent OnPressed;
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonReleasedEvent OnReleased;
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonHoverEvent OnHovered;
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonHoverEvent OnUnhovered;

	UFUNCTION(BlueprintCallable, Category = "Button|Appearance")
	void SetStyle(const FButtonStyle& InStyle);
	/* Returns a reference to the stored style, not a copy, so it is valid only while this button
	   exists and it shows later changes. */
	const FButtonStyle& GetStyle() const { return WidgetStyle; }
	UFUNCTION(BlueprintCallable, Category = "Button|Appearance")
	void SetColorAndOpacity(FLinearColor InColorAndOpacity);
	UFUNCTION(BlueprintCallable, Category = "Button|Appearance")
	void SetBackgroundColor(FLinearColor InBackgroundColor);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Button")
	bool IsPressed() const;

	/* Empty while no Slate button is held, so test the result before using it. */
	TSharedPtr<SButton> GetSlateButton() const { return MyButton; }
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual UClass* GetSlotClass() const override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	/* Returns a reply because Slate's click callback must say whether the click was handled; the
	   other four handlers only notify and return nothing. */
	FReply SlateHandleClicked();
	void SlateHandlePressed();
	void SlateHandleReleased();
	void SlateHandleHovered();
	void SlateHandleUnhovered();

	TSharedPtr<SButton> MyButton;
};
