#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Fonts/SlateFontInfo.h"
#include "Types/SlateEnums.h"
#include "ComboBoxString.generated.h"

class SButton;
class STextBlock;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnSelectionChangedEvent, FString, SelectedItem, ESelectInfo::Type, SelectionType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnOpeningEvent);

/** A choice among strings: shows the selected option, and opens its list when clicked. */
UCLASS()
class UMG_API UComboBoxString : public UWidget
{
	GENERATED_BODY()

public:
	/** The options it starts with. */
	UPROPERTY(EditAnywhere, Category = Content)
	TArray<FString> DefaultOptions;
	/** The option selected at start. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Content)
	FString SelectedOption;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Style)
	FSlateFontInfo Font = FSlateFontInfo(nullptr, 12.f);

	/** The selection changed (by the user, or by SetSelectedOption/SetSelectedIndex as Direct). */
	UPROPERTY(BlueprintAssignable, Category = Events)
	FOnSelectionChangedEvent OnSelectionChanged;
	UPROPERTY(BlueprintAssignable, Category = Events)
	FOnOpeningEvent OnOpening;

	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	void AddOption(const FString& Option);
	/** False when there is no such option. */
	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	bool RemoveOption(const FString& Option);
	/** INDEX_NONE when there is no such option. */
	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	int32 FindOptionIndex(const FString& Option) const;
	/** Empty for an index out of range. */
	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	FString GetOptionAtIndex(int32 Index) const;
	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	void ClearOptions();
	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	void ClearSelection();
	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	void RefreshOptions();
	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	void SetSelectedOption(FString Option);
	/** Nothing for an index out of range. */
	UFUNCTION(BlueprintCallable, Category = "ComboBox")
	void SetSelectedIndex(const int32 Index);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "ComboBox")
	FString GetSelectedOption() const { return CurrentOption; }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "ComboBox")
	int32 GetSelectedIndex() const { return FindOptionIndex(CurrentOption); }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "ComboBox")
	int32 GetOptionCount() const { return Options.Num(); }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "ComboBox")
	bool IsOpen() const { return bIsOpen; }

	/** The user picked an option from the open list (headless input); it closes the list. */
	void SelectOptionByUser(const FString& Option);

	virtual void PostInitProperties() override;
	virtual void PostLoad() override;
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

private:
	void Select(const FString& Option, ESelectInfo::Type SelectionType);
	void TakeDefaults();

	TArray<FString> Options;
	FString CurrentOption;
	bool bIsOpen = false;
	TSharedPtr<SButton> MyButton;
	TSharedPtr<STextBlock> MyText;
};
