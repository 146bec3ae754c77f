/*
 * Keeps a check box's state in a TAttribute, so it can be a stored value or a binding evaluated on
 * each read. State queries go through GetCheckedState, and SetIsChecked replaces the whole
 * attribute, including any binding. Mouse handling, layout and painting are overrides of the base
 * widget's hooks.
 */
#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Layout/Children.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/** A box that a click toggles between checked and unchecked, with its content beside it. */
class SLATE_API SCheckBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCheckBox) : _IsChecked(ECheckBoxState::Unchecked) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_STYLE_ARGUMENT(FCheckBoxStyle, Style)
		SLATE_ATTRIBUTE(ECheckBoxState, IsChecked)
		SLATE_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	ECheckBoxState GetCheckedState() const { return IsCheckboxChecked.Get(ECheckBoxState::Unchecked); }
	/* An undetermined box gives false here, so a false result does not prove the state is
	   Unchecked; use GetCheckedState to tell the two apart. */
	bool IsChecked() const { return GetCheckedState() == ECheckBoxState::Checked; }
	/* Only swaps the attribute; OnCheckStateChanged is not fired from here. */
	void SetIsChecked(TAttribute<ECheckBoxState> InIsChecked) { IsCheckboxChecked = InIsChecked; }
	/* The style is copied, so InStyle need not outlive the call. */
	void SetStyle(const FCheckBoxStyle* InStyle) { Style = InStyle ? *InStyle : FCheckBoxStyle::GetDefault(); }
	void SetContent(const TSharedRef<SWidget>& InContent);
	/** Flips the state (undetermined becomes checked) and announces it. */
	void ToggleCheckedState();

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	const FSlateBrush& GetCheckImage() const;

	FCheckBoxStyle Style;
	TAttribute<ECheckBoxState> IsCheckboxChecked;
	FOnCheckStateChanged OnCheckStateChanged;
	bool bIsPressed = false;
};
