#pragma once

#include "CoreMinimal.h"
#include "Components/Button.h"
#include "Input/Reply.h"
#include "Styling/QuorvaneColorHandler.h"
#include "Styling/QuorvaneCornerStyle.h"
#include "Styling/QuorvaneSizeOverride.h"
#include "Styling/QuorvaneWidgetStyles.h"
#include "QrvButton.generated.h"

class SBox;
class UQrvFontIcon;
class UQrvText;

/** How clicks change a styled button's selection. */
UENUM(BlueprintType)
enum class EButtonSelectionMode : uint8
{
	EBSM_None = 0 UMETA(DisplayName = "None"),
	EBSM_Toggle = 1 UMETA(DisplayName = "Toggle", ToolTip = "Toggle the selection status of the button on every click"),
	EBSM_Blocked = 2 UMETA(DisplayName = "Blocked", ToolTip = "Keep blocked the button's selection until it's unselect via Blueprint"),
};

/** Which reactions a styled button's linked texts and icons show; bits of a mask. */
UENUM(BlueprintType, meta = (Bitflags, UseEnumValuesAsMaskValuesInEditor = "true"))
enum class EButtonReactivityMode : uint8
{
	EBRM_None = 0 UMETA(Hidden),
	EBRM_Toggle = 1 UMETA(DisplayName = "Toggle"),
	EBRM_Hover = 2 UMETA(DisplayName = "Hover"),
};

/**
 * The button of the styled widget library: an identifier that every click reports, a selection state driven by its
 * selection mode, linked texts and icons that take their contrast look while it is selected (and, if asked, while it
 * is hovered), and its colour, corners and size from the style records. Its Slate button sits in a box of its own
 * that carries the size override.
 */
UCLASS()
class QUORVANEPROUI_API UQrvButton : public UButton
{
	GENERATED_BODY()

public:
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnClickWithID, FName, ButtonID);
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnButtonSelectionChange, UQrvButton*, ButtonChanged, bool, bSelected);

	/** Every click that is not swallowed, with ButtonID; it takes the place of OnClicked, which never fires. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneButton")
	FOnClickWithID OnClickWithID;

	/** The selection changed, with IsButtonSelected() after the change. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneButton")
	FOnButtonSelectionChange OnButtonSelectionChange;

	/** The button's position in its button group. */
	UPROPERTY()
	int32 ButtonIndex = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButton")
	bool bSelectedButton = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButton", meta = (ExposeOnSpawn = "true"))
	FName ButtonID;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButton")
	EButtonSelectionMode SelectionMode = EButtonSelectionMode::EBSM_None;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "QuorvaneButton|Responsive", meta = (Bitmask, BitmaskEnum = "/Script/QuorvaneProUI.EButtonReactivityMode"))
	int32 ReactivityMode = static_cast<int32>(EButtonReactivityMode::EBRM_Toggle);

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "QuorvaneButton|Responsive")
	TArray<TObjectPtr<UQrvText>> ResponsiveText;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "QuorvaneButton|Responsive")
	TArray<TObjectPtr<UQrvFontIcon>> ResponsiveIcons;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButton")
	FQuorvaneColorHandler Color = FQuorvaneColorHandler(TEXT("Primary"), false);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButton")
	FQuorvaneCornerStyle CornerStyle;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneButton")
	FQuorvaneSizeOverride SizeOverride;

	/** The selection state; always false for a button whose selection mode is None. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QuorvaneButton")
	bool IsButtonSelected() const;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneButton")
	void SetButtonID(FName NewButtonID);

	/** Changes how later clicks select; the look stays until the next restyle. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButton")
	void SetButtonSelectionMode(EButtonSelectionMode NewMode);

	/** Takes the record's colour, corners, size and opacity, and restyles. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButton")
	void SetButtonStyle(FQuorvaneButtonStyle InButtonStyle);

	/**
	 * Selects or unselects the button whatever its mode (this is how a blocked button is released), restyles it and
	 * sets its linked widgets' contrast; with bNotificate, OnButtonSelectionChange follows. Nothing when the state is
	 * already the one asked for.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButton")
	void SetSelectionState(bool bSelected, bool bNotificate = true);

	/** Resolves the colour (its contrast while selected), corners and size, and shows a selected selectable button pressed. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButton")
	void UpdateStyle();

	/** Contrast on or off for every linked text and icon. */
	void SetReactivity(bool bReactive);
	/** The hover look on or off: contrast for the linked texts, the hover icon for the linked icons. */
	void SetReactivityHover(bool bHover);

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual const FText GetPaletteCategory() override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

	FReply OnClickedReceived();
	void OnHoverReceived();
	void OnUnHoverReceived();

	/** The box around the Slate button, from the rebuild to the release of Slate resources. */
	TSharedPtr<SBox> WrapBox;

private:
	bool HasReactivity(EButtonReactivityMode Mode) const { return (ReactivityMode & static_cast<int32>(Mode)) != 0; }
	/** A selectable button shows the pressed brush while selected and the normal one otherwise. */
	void ShowSelectionLook();
	/** Shows the style's pressed brush on the Slate button, whatever its state. */
	void ShowPressed();
};
