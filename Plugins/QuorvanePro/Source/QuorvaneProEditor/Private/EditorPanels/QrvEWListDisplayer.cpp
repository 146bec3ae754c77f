/*
 * Lists a project's unit groups, the units of the chosen group or the configurators' unit groups,
 * and narrows the list by a search text. The methods that read the project data turn it into
 * entries and hand them to ShowNewList, which keeps the full list for searching and sends it to
 * the list view. CurrentSelectionLevel tells a refresh whether to list groups or units. Activating
 * the panel subscribes to the request manager, whose completed updates bring a refresh. The
 * project and its target are read again from the manager each time, and either can be null.
 */
#include "EditorPanels/QrvEWListDisplayer.h"

#include "Components/ComboBoxString.h"
#include "Components/ListView.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvEditableText.h"

const FString UQrvEWListDisplayer::PromotionMode(TEXT("Promotion"));
const FString UQrvEWListDisplayer::ConfiguratorMode(TEXT("Configurator"));

void UQrvEWListDisplayer::NativeConstruct()
{
	Super::NativeConstruct();
	if (ModeSelector)
	{
		// NativeConstruct can run again on the same widget; without the clearing both modes would
		// be listed twice.
		ModeSelector->ClearOptions();
		ModeSelector->AddOption(PromotionMode);
		ModeSelector->AddOption(ConfiguratorMode);
		ModeSelector->OnSelectionChanged.AddUniqueDynamic(this, &UQrvEWListDisplayer::ReceivedModeSelectorChange);
	}
	if (HomeButton)
	{
		HomeButton->OnClickWithID.AddUniqueDynamic(this, &UQrvEWListDisplayer::ReceivedHomeButtonClicked);
	}
	if (ItemList)
	{
		ItemList->OnItemClicked().AddWeakLambda(this, [this](UObject* Item) { ReceivedItemClicked(Item); });
	}
	if (SearchText)
	{
		SearchText->OnTextChanged.AddUniqueDynamic(this, &UQrvEWListDisplayer::ReceivedSearchTextChange);
	}
}

UQuorvaneProjectRequestManager* UQrvEWListDisplayer::GetRequestManager() const
{
	const UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	return Developer ? Developer->GetProjectRequestManager() : nullptr;
}

bool UQrvEWListDisplayer::IsProjectSelected() const
{
	const UQuorvaneProjectRequestManager* Manager = GetRequestManager();
	const UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	// A project without an API key counts as not selected.
	return Project && !Project->GetProjectData().apiKey.apiKey.IsEmpty();
}

bool UQrvEWListDisplayer::IsUnitGroupTarget() const
{
	const UQuorvaneProjectRequestManager* Manager = GetRequestManager();
	const UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	return Project && Project->HasUnitGroupTarget();
}

FString UQrvEWListDisplayer::GetUnitGroupTargetName() const
{
	const UQuorvaneProjectRequestManager* Manager = GetRequestManager();
	const UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	const UUnitGroupWrapper* Target = Project ? Project->GetUnitGroupTarget() : nullptr;
	return Target ? Target->GetUnitGroupData().displayname : FString();
}

void UQrvEWListDisplayer::ActivateDataPanel_Implementation()
{
	Super::ActivateDataPanel_Implementation();
	if (IsProjectSelected())
	{
		SetUnitGroupList();
	}
	UQuorvaneProjectRequestManager* Manager = GetRequestManager();
	if (!Manager)
	{
		return;
	}
	// A handle is good only on the manager that issued it, so the old subscription is removed
	// there before the new one is made. Activating twice with the same manager therefore leaves
	// one subscription, and a completed update refreshes the list once.
	if (UQuorvaneProjectRequestManager* Previous = UpdateRequestSource.Get())
	{
		Previous->GetOnUpdateRequest().Remove(UpdateRequestHandle);
	}
	UpdateRequestHandle = Manager->GetOnUpdateRequest().AddWeakLambda(this, [this](EUpdateRequestDataType DataType, EUpdateRequestType RequestType) {
		Received_UpdateRequestData(DataType, RequestType);
	});
	UpdateRequestSource = Manager;
}

void UQrvEWListDisplayer::Received_UpdateRequestData(EUpdateRequestDataType DataType, EUpdateRequestType RequestType)
{
	if (DataType != EUpdateRequestDataType::EURP_CompletedWorkers)
	{
		return;
	}
	ResetCurrentSelectionLevel();
	RefreshListView();
}

// Lists anew what the level calls for: groups at 0, the target's units at any other value. The
// count is raised even if the data was missing and the old list stayed.
void UQrvEWListDisplayer::RefreshListView()
{
	if (CurrentSelectionLevel == 0)
	{
		SetUnitGroupList();
	}
	else
	{
		SetUnitList();
	}
	RaiseListCount();
}

// Sets the full list that later searches start from. ShowItems alone changes only what is visible,
// which is why the search uses it and not this method.
void UQrvEWListDisplayer::ShowNewList(TArray<UListDisplayerItemBase*>&& Items, EListDisplayItemType Type)
{
	CurrentElemetsList.Empty(Items.Num());
	for (UListDisplayerItemBase* Item : Items)
	{
		CurrentElemetsList.Add(Item);
	}
	ShowItems(Items);
	OnSelectionTypeChange(Type);
}

void UQrvEWListDisplayer::ShowItems(const TArray<UListDisplayerItemBase*>& Items)
{
	if (!ItemList)
	{
		return;
	}
	TArray<UObject*> Objects;
	Objects.Reserve(Items.Num());
	for (UListDisplayerItemBase* Item : Items)
	{
		Objects.Add(Item);
	}
	ItemList->SetListItems(Objects);
}

void UQrvEWListDisplayer::RaiseListCount()
{
	// Counts the entries shown, so during a search it is the number of matches, and without a list
	// view 0.
	OnListCountChange(ItemList ? ItemList->GetNumItems() : 0);
}

void UQrvEWListDisplayer::SetUnitGroupList()
{
	const UQuorvaneProjectRequestManager* Manager = GetRequestManager();
	const UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	if (!Project)
	{
		return;
	}
	TArray<UListDisplayerItemBase*> Items;
	for (const FUnitGroupData& UnitGroup : Project->GetUnitGroupListData())
	{
		// Groups carry -1 where units carry their volumeId.
		Items.Add(UListDisplayerItemBase::CreateListDisplayerItemBase(-1, UnitGroup.keycode, UnitGroup.displayname, EListDisplayItemType::ELDIT_UnitGroup));
	}
	ShowNewList(MoveTemp(Items), EListDisplayItemType::ELDIT_UnitGroup);
}

void UQrvEWListDisplayer::SetUnitList()
{
	const UQuorvaneProjectRequestManager* Manager = GetRequestManager();
	const UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	const UUnitGroupWrapper* Target = Project ? Project->GetUnitGroupTarget() : nullptr;
	// Without a target there are no units to list: the list stays as it is.
	if (!Target)
	{
		return;
	}
	TArray<UListDisplayerItemBase*> Items;
	for (const FUnitData& Unit : Target->GetUnitListData())
	{
		Items.Add(UListDisplayerItemBase::CreateListDisplayerItemBase(Unit.volumeId, Unit.keycode, Unit.displayname, EListDisplayItemType::ELDIT_Unit));
	}
	ShowNewList(MoveTemp(Items), EListDisplayItemType::ELDIT_Unit);
}

// Joins the unit groups of the project's configurators into one list, in configurator order: two
// configurators with 3 and 2 groups give 5 entries.
void UQrvEWListDisplayer::SetConfiguratorList()
{
	const UQuorvaneProjectRequestManager* Manager = GetRequestManager();
	const UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	if (!Project)
	{
		return;
	}
	TArray<UListDisplayerItemBase*> Items;
	for (const UConfiguratorWrapper* Configurator : Project->GetConfigurators())
	{
		if (!Configurator)
		{
			continue;
		}
		for (const FQuorvaneConfiguratorUnitGroup& UnitGroup : Configurator->GetConfigtorUnitGroupCollection())
		{
			Items.Add(UListDisplayerItemBase::CreateListDisplayerItemBase(-1, UnitGroup.keycode, UnitGroup.name, EListDisplayItemType::ELDIT_Configurator));
		}
	}
	ShowNewList(MoveTemp(Items), EListDisplayItemType::ELDIT_Configurator);
}

void UQrvEWListDisplayer::DisplayUnitGroups()
{
	ResetCurrentSelectionLevel();
	SetUnitGroupList();
	RaiseListCount();
}

void UQrvEWListDisplayer::ReceivedHomeButtonClicked(FName ButtonID)
{
	DisplayUnitGroups();
}

void UQrvEWListDisplayer::ReceivedModeSelectorChange(FString SelectedItem, ESelectInfo::Type SelectionType)
{
	OnModeSelectionChange(SelectedItem);
	DisplayUnitGroups();
}

void UQrvEWListDisplayer::DisplayUnitsFromUnitGroupTarget()
{
	SetUnitList();
}

void UQrvEWListDisplayer::DisplayConfiguratorFromUnitGroupTarget()
{
	SetConfiguratorList();
}

void UQrvEWListDisplayer::ReceivedItemClicked(UObject* Item)
{
	const UListDisplayerItemBase* Entry = Cast<UListDisplayerItemBase>(Item);
	// Only a unit group opens a further level; clicks on units and configurator entries end here.
	if (!Entry || Entry->ItemBaseType != EListDisplayItemType::ELDIT_UnitGroup)
	{
		return;
	}
	UQuorvaneProjectRequestManager* Manager = GetRequestManager();
	if (!Manager)
	{
		return;
	}
	CurrentSelectionLevel = 1;
	// The keycode is copied first: the manager may rebuild the list (and so let this item go) while it selects.
	const FName Keycode(*Entry->Keycode);
	Manager->SetSelectedUnitGroup(Keycode);
	// Reads the project's current target, so it has to follow SetSelectedUnitGroup.
	SetUnitList();
	RaiseListCount();
}

// Filters CurrentElemetsList, not the entries on screen, so deleting a letter brings entries back.
// Keycode and name are joined and compared without regard to case: an entry with keycode AB12 and
// name Loft is searched as AB12Loft and is found by both b1 and LOFT. An empty text shows the full
// list.
void UQrvEWListDisplayer::ReceivedSearchTextChange(const FText& Text)
{
	const FString Search = Text.ToString();
	TArray<UListDisplayerItemBase*> Shown;
	for (const TObjectPtr<UListDisplayerItemBase>& Item : CurrentElemetsList)
	{
		if (Item && (Search.IsEmpty() || (Item->Keycode + Item->DisplayName).Contains(Search, ESearchCase::IgnoreCase)))
		{
			Shown.Add(Item.Get());
		}
	}
	ShowItems(Shown);
	RaiseListCount();
}

void UQrvEWListDisplayer::ClearSearchText()
{
	if (SearchText)
	{
		SearchText->SetText(FText::GetEmpty());
	}
	// Run here directly, so the full list returns even when there is no search box.
	ReceivedSearchTextChange(FText::GetEmpty());
}

// A null button keeps its place, so an index here means the same as in the caller's array. A
// button listed twice is bound once, as AddUniqueDynamic skips a repeat.
void UQrvEWListDisplayer::SetNavBarButtons(TArray<UQrvButton*> InNavBarButtons)
{
	NavButtonList.Empty(InNavBarButtons.Num());
	for (UQrvButton* Button : InNavBarButtons)
	{
		NavButtonList.Add(Button);
		if (Button)
		{
			Button->OnButtonSelectionChange.AddUniqueDynamic(this, &UQrvEWListDisplayer::Received_NavBarButtonChange);
		}
	}
}

void UQrvEWListDisplayer::SetNavBarByIndex(int32 InIndex)
{
	if (NavButtonList.IsValidIndex(InIndex) && NavButtonList[InIndex])
	{
		NavButtonList[InIndex]->SetSelectionState(true, true);
	}
}

// Leaves the changed button as the only selected one and reports its index. Without a project or a
// target the other buttons stay as they are and nothing is reported. If deselecting a button calls
// back here, bSelected is false and the call ends at the first test.
void UQrvEWListDisplayer::Received_NavBarButtonChange(UQrvButton* ButtonChanged, bool bSelected)
{
	if (!bSelected || !IsProjectSelected() || !IsUnitGroupTarget())
	{
		return;
	}
	for (const TObjectPtr<UQrvButton>& Button : NavButtonList)
	{
		if (Button && Button.Get() != ButtonChanged)
		{
			Button->SetSelectionState(false, true);
		}
	}
	int32 SelectedIndex = INDEX_NONE;
	// The index comes from the buttons' own state: with 0 and 2 both selected and 2 just changed,
	// 0 is deselected above and the loop gives 2. It stays INDEX_NONE if no button reports itself
	// selected.
	for (int32 Index = 0; Index < NavButtonList.Num(); ++Index)
	{
		if (NavButtonList[Index] && NavButtonList[Index]->IsButtonSelected())
		{
			SelectedIndex = Index;
			break;
		}
	}
	OnNavBarButtonChanged(SelectedIndex);
}
