#pragma once

#include "CoreMinimal.h"
#include "EditorPanels/ListDisplayerItemBase.h"
#include "EditorPanels/QrvEWPanelData.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "Types/SlateEnums.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "QrvEWListDisplayer.generated.h"

class UComboBoxString;
class UListView;
class UQrvButton;
class UQrvEditableText;

/**
 * Browses the selected project's data on the developer panel: its unit groups, the units of its unit-group target
 * and the configurator unit groups of its configurators, with a search over the current list, a mode selector and a
 * navigation bar whose meaning the content gives. It returns to the unit groups whenever the project has finished
 * loading.
 */
UCLASS(Abstract, config = Editor)
class QUORVANEPROEDITOR_API UQrvEWListDisplayer : public UQrvEWPanelData
{
	GENERATED_BODY()

public:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "ListDisplayer", meta = (BindWidget))
	TObjectPtr<UQrvButton> HomeButton;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "ListDisplayer", meta = (BindWidget))
	TObjectPtr<UQrvButton> SubSelectionButton;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "ListDisplayer", meta = (BindWidget))
	TObjectPtr<UComboBoxString> ModeSelector;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "ListDisplayer", meta = (BindWidget))
	TObjectPtr<UQrvEditableText> SearchText;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "ListDisplayer", meta = (BindWidget))
	TObjectPtr<UListView> ItemList;

	UPROPERTY(meta = (ToolTip = "NAVBAR BUTTONS"))
	TArray<TObjectPtr<UQrvButton>> NavButtonList;

	/** Shows the unit groups when a project is selected, and follows the current manager's completion. */
	virtual void ActivateDataPanel_Implementation() override;

	UFUNCTION(BlueprintCallable, Category = "QrvEWListDisplayer")
	void DisplayUnitGroups();

	UFUNCTION(BlueprintCallable, Category = "QrvEWListDisplayer")
	void DisplayUnitsFromUnitGroupTarget();

	UFUNCTION(BlueprintCallable, Category = "QrvEWListDisplayer")
	void DisplayConfiguratorFromUnitGroupTarget();

	UFUNCTION(BlueprintCallable, Category = "QrvEWListDisplayer")
	void ClearSearchText();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvEWListDisplayer")
	bool IsProjectSelected() const;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvEWListDisplayer")
	bool IsUnitGroupTarget() const;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvEWListDisplayer")
	FString GetUnitGroupTargetName() const;

	UFUNCTION(BlueprintCallable, Category = "ListDisplayer")
	void SetNavBarButtons(TArray<UQrvButton*> InNavBarButtons);

	UFUNCTION(BlueprintCallable, Category = "ListDisplayer")
	void SetNavBarByIndex(int32 InIndex);

	UFUNCTION()
	void Received_NavBarButtonChange(UQrvButton* ButtonChanged, bool bSelected);

	UFUNCTION(BlueprintImplementableEvent, Category = "ListDisplayer")
	void OnListCountChange(int32 ListCount);

	UFUNCTION(BlueprintImplementableEvent, Category = "ListDisplayer")
	void OnModeSelectionChange(const FString& ModeName);

	/** The index of the selected navigation button, -1 when none is. */
	UFUNCTION(BlueprintImplementableEvent, Category = "ListDisplayer")
	void OnNavBarButtonChanged(int32 Index);

	UFUNCTION(BlueprintImplementableEvent, Category = "ListDisplayer")
	void OnSelectionTypeChange(EListDisplayItemType InSelectionItemType);

	const TArray<TObjectPtr<UListDisplayerItemBase>>& GetCurrentElements() const { return CurrentElemetsList; }
	int32 GetCurrentSelectionLevel() const { return CurrentSelectionLevel; }

	/** The two options of the mode selector. */
	static const FString PromotionMode;
	static const FString ConfiguratorMode;

protected:
	virtual void NativeConstruct() override;

	UFUNCTION()
	void ReceivedHomeButtonClicked(FName ButtonID);

	UFUNCTION()
	void ReceivedModeSelectorChange(FString SelectedItem, ESelectInfo::Type SelectionType);

	UFUNCTION()
	void ReceivedSearchTextChange(const FText& Text);

	void ReceivedItemClicked(UObject* Item);
	void Received_UpdateRequestData(EUpdateRequestDataType DataType, EUpdateRequestType RequestType);
	void RefreshListView();
	void ResetCurrentSelectionLevel() { CurrentSelectionLevel = 0; }
	void SetUnitGroupList();
	void SetUnitList();
	void SetConfiguratorList();
	UQuorvaneProjectRequestManager* GetRequestManager() const;

private:
	/** Makes the items the whole list of the level and shows them all. */
	void ShowNewList(TArray<UListDisplayerItemBase*>&& Items, EListDisplayItemType Type);
	void ShowItems(const TArray<UListDisplayerItemBase*>& Items);
	void RaiseListCount();

	int32 CurrentSelectionLevel = 0;

	UPROPERTY()
	TArray<TObjectPtr<UListDisplayerItemBase>> CurrentElemetsList;

	FDelegateHandle UpdateRequestHandle;
	/** The manager the handle belongs to, so that it is removed from that one. */
	TWeakObjectPtr<UQuorvaneProjectRequestManager> UpdateRequestSource;
};
