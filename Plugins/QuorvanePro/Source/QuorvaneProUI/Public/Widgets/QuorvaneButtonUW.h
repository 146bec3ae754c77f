#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Widgets/QrvButton.h"
#include "QuorvaneButtonUW.generated.h"

class UQuorvaneButtonUW;
class UWidgetAnimation;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnButtonSelectionChanged, UQuorvaneButtonUW*, ButtonReference);

/**
 * The base of a button Blueprint around a styled button named "SelectableButton": construction gives the button the
 * ID, selection mode and start selection set on this widget (on spawn, say), and this widget relays the button's
 * clicks and selection changes.
 */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQuorvaneButtonUW : public UUserWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "QuorvaneButtonUW", meta = (BindWidget))
	TObjectPtr<UQrvButton> SelectableButton;

	/** For the Blueprint to play; this class does not. */
	UPROPERTY(Transient, BlueprintReadOnly, Category = "QuorvaneButtonUW", meta = (BindWidgetAnimOptional))
	TObjectPtr<UWidgetAnimation> HoverAnimation;

	/** For the Blueprint to play; this class does not. */
	UPROPERTY(Transient, BlueprintReadOnly, Category = "QuorvaneButtonUW", meta = (BindWidgetAnimOptional))
	TObjectPtr<UWidgetAnimation> UnHoverAnimation;

	/**
	 * The button's clicks with its ID. Construction hands the bindings held at that moment to the button (replacing
	 * its own); bindings added later are not forwarded.
	 */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneButtonUW")
	UQrvButton::FOnClickWithID OnButtonPressed;

	/** The wrapped button's selection changed. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneButtonUW")
	FOnButtonSelectionChanged OnButtonSelectionChange;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButtonUW", meta = (ExposeOnSpawn = "true"))
	FName ButtonID;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButtonUW", meta = (ExposeOnSpawn = "true"))
	bool bStartSelected = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButtonUW", meta = (ExposeOnSpawn = "true"))
	EButtonSelectionMode ButtonSelectionMode = EButtonSelectionMode::EBSM_None;

	/** The wrapped button's ID; None without a button. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QuorvaneButtonUW")
	FName GetButtonID() const;

	/** Whether the wrapped button is selected; false without a button. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QuorvaneButtonUW")
	bool IsSelectedButton() const;

	/** Selects the wrapped button, with its notification. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButtonUW")
	void SelectButton();

	/** Unselects the wrapped button, with its notification. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButtonUW")
	void UnSelectButton();

	/** The wrapped button's selection changed; called before OnButtonSelectionChange. */
	UFUNCTION(BlueprintImplementableEvent, Category = "QuorvaneButtonUW")
	void OnSelectionButtonChanged(bool Selected);

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativePreConstruct() override;
	virtual void NativeConstruct() override;

	UFUNCTION()
	void Received_ButtonSelectionChanged(UQrvButton* ButtonChanged, bool bSelected);

private:
	/** Mode, start selection and ID onto the wrapped button. */
	void ConfigureButton();
};
