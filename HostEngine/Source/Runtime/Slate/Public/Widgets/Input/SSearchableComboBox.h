#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

class SButton;

/**
 * A combo box of strings with a search field over its list: a button that shows its content, and, when opened, a
 * row per option made by the row generator, narrowed by the search text. Choosing a row, or a selection set with a
 * select info other than navigation, reports the new item when it differs from the selected one.
 */
class SLATE_API SSearchableComboBox : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_RetVal_OneParam(TSharedRef<SWidget>, FOnGenerateWidget, TSharedPtr<FString>);
	DECLARE_DELEGATE_TwoParams(FOnSelectionChanged, TSharedPtr<FString>, ESelectInfo::Type);

	SLATE_BEGIN_ARGS(SSearchableComboBox) : _OptionsSource(nullptr), _ContentPadding(FMargin(4.f, 2.f)), _MaxListHeight(450.f) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ARGUMENT(const TArray<TSharedPtr<FString>>*, OptionsSource)
		SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
		SLATE_EVENT(FOnGenerateWidget, OnGenerateWidget)
		SLATE_ARGUMENT(TSharedPtr<FString>, InitiallySelectedItem)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
		SLATE_ARGUMENT(float, MaxListHeight)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	/** Reads the options source again (the open list shows the options as they are now). */
	void RefreshOptions();
	void SetSelectedItem(TSharedPtr<FString> InSelectedItem, ESelectInfo::Type InSelectInfo = ESelectInfo::OnNavigation);
	TSharedPtr<FString> GetSelectedItem() const { return SelectedItem; }
	void ClearSelection();
	void SetOptionsSource(const TArray<TSharedPtr<FString>>* InOptionsSource);

	// Headless use, as a person uses the open list.
	void SetIsOpen(bool bOpen);
	bool IsOpen() const { return bIsOpen; }
	void SetSearchText(const FString& InSearchText);
	/** The options the open list shows: those whose text holds the search text, ignoring case. */
	TArray<TSharedPtr<FString>> GetFilteredOptions() const;
	/** The row widgets of the open list, made by the row generator. */
	TArray<TSharedRef<SWidget>> GenerateRowWidgets() const;
	/** Chooses the option as a click on its row does, and closes the list; false when the list does not show it. */
	bool ChooseOption(const TSharedPtr<FString>& Option);
	/** The button the content is shown in. */
	TSharedPtr<SButton> GetComboButton() const { return ComboButton; }

private:
	void OnSelectionChanged_Internal(TSharedPtr<FString> ProposedSelection, ESelectInfo::Type SelectInfo);

	const TArray<TSharedPtr<FString>>* OptionsSource = nullptr;
	TArray<TSharedPtr<FString>> RefreshedOptions;
	TSharedPtr<FString> SelectedItem;
	FOnSelectionChanged OnSelectionChanged;
	FOnGenerateWidget OnGenerateWidget;
	TSharedPtr<SButton> ComboButton;
	FString SearchText;
	float MaxListHeight = 450.f;
	bool bIsOpen = false;
};
