/*
 * Lists the unit volumes that pass the current filters and keeps the list's selection in step with
 * the scene. New unit data or a new filter result makes FillListItems rebuild StoredList, and the
 * search box then narrows what is shown without changing that list. Selection runs both ways: a
 * chosen row selects its volume, and a volume selected in the scene selects its row. Each
 * direction is kept from setting off the other again.
 */
#include "Units/QrvExteriorUnitList.h"

#include "Components/EditableText.h"
#include "Components/ListView.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Units/QrvExteriorUnitListObject.h"
#include "UObject/Package.h"

void UQrvExteriorUnitList::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	AUnitVolumesManager* Manager = AUnitVolumesManager::GetUnitVolumesManager(this);
	// Without a manager at this point none of its events are bound, and this function runs once
	// per widget.
	if (Manager == nullptr)
	{
		return;
	}
	Manager->OnUnitDataReceive.AddDynamic(this, &UQrvExteriorUnitList::ReceivedUnitVolumeUpdateData);
	Manager->OnUnitVolumeSelectionClear.AddDynamic(this, &UQrvExteriorUnitList::ReceivedUnitVolumeSelectionClear);
	Manager->OnUnitVolumeSelectionChange.AddDynamic(this, &UQrvExteriorUnitList::ReceivedUnitVolumeSelectionChange);
	if (UUnitsFilterManager* FilterManager = Manager->GetUnitFilterManager())
	{
		FilterManager->OnFilterResultChanged.AddDynamic(this, &UQrvExteriorUnitList::Received_FilterResult);
	}
	// No fill here: the rows come with the next unit data or filter result.
}

void UQrvExteriorUnitList::NativeConstruct()
{
	Super::NativeConstruct();
	if (SearchBox)
	{
		// A widget can be constructed again after it was removed from the screen, and the unique
		// form keeps a single binding.
		SearchBox->OnTextChanged.AddUniqueDynamic(this, &UQrvExteriorUnitList::ReceivedSearchBoxChange);
	}
	if (ListViewContainer)
	{
		// Paired with RemoveAll in NativeDestruct, so that constructing again does not leave two
		// handlers for one selection.
		ListViewContainer->OnItemSelectionChanged().AddUObject(this, &UQrvExteriorUnitList::ReceivedItemSelectedChange);
	}
}

void UQrvExteriorUnitList::NativeDestruct()
{
	if (ListViewContainer)
	{
		ListViewContainer->OnItemSelectionChanged().RemoveAll(this);
	}
	Super::NativeDestruct();
}

FReply UQrvExteriorUnitList::NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	// The base's reply is dropped: the wheel always counts as handled, so scrolling over the list
	// does not also reach what lies behind it, such as a camera zoom.
	Super::NativeOnMouseWheel(InGeometry, InMouseEvent);
	return FReply::Handled();
}

// Filters StoredList rather than the shown rows, so deleting a letter brings rows back. An empty
// text shows all rows, even one whose volume is gone; any other text needs a valid volume whose
// name contains it, ignoring case.
void UQrvExteriorUnitList::FilterUnitList(const FText& InSearchText)
{
	if (ListViewContainer)
	{
		TArray<UObject*> Shown;
		const FString Search = InSearchText.ToString();
		for (UQrvExteriorUnitListObject* Row : StoredList)
		{
			const AUnitVolumeActor* Volume = Row ? Row->UnitVolumeActorRef.Get() : nullptr;
			// The name first: a referenced volume is not freed, even once destroyed, and most rows fail on the name, so
			// the object registry is consulted for the few that match.
			if (Search.IsEmpty() ? Row != nullptr
								 : Volume && Volume->GetUnitVolumeSceneDataRef().displayname.Contains(Search, ESearchCase::IgnoreCase, ESearchDir::FromStart)
									   && IsValid(Volume))
			{
				Shown.Add(Row);
			}
		}
		ListViewContainer->SetListItems(Shown);
	}
	OnRefreshListViewNum();
}

void UQrvExteriorUnitList::ClearSearchFilter()
{
	FilterUnitList(FText::GetEmpty());
}

void UQrvExteriorUnitList::ReceivedSearchBoxChange(const FText& Text)
{
	FilterUnitList(Text);
}

void UQrvExteriorUnitList::ReceivedUnitVolumeUpdateData(const TArray<FUnitData>& InUnitData)
{
	// The data passed in is not used, since the rows come from the filter manager's current
	// result.
	FillListItems();
}

void UQrvExteriorUnitList::Received_FilterResult(const FUnitsFilterResult& FilterResult)
{
	FillListItems();
}

void UQrvExteriorUnitList::FillListItems()
{
	const AUnitVolumesManager* Manager = AUnitVolumesManager::GetUnitVolumesManager(this);
	if (Manager == nullptr)
	{
		return;
	}
	const UUnitsFilterManager* FilterManager = Manager->GetUnitFilterManager();
	TArray<UQrvExteriorUnitListObject*> Rows;
	TArray<UObject*> Items;
	// Without a filter manager both arrays stay empty, and the list is cleared rather than left
	// with old rows.
	if (FilterManager)
	{
		for (AUnitVolumeActor* Volume : FilterManager->GetCurrentFilterResult().FilteredUnitVolumes)
		{
			// A list view works on objects, so each volume gets a small row object of its own.
			// Rows are new on each fill, so a pointer to an earlier row no longer matches a list
			// item.
			UQrvExteriorUnitListObject* Row = NewObject<UQrvExteriorUnitListObject>(GetTransientPackage());
			Row->UnitVolumeActorRef = Volume;
			Rows.Add(Row);
			// The same rows are gathered twice because the list view takes an array of plain
			// objects.
			Items.Add(Row);
		}
	}
	StoredList = Rows;
	// A fill shows the whole result: the search text, if any, applies again only with the next keystroke.
	if (ListViewContainer)
	{
		ListViewContainer->SetListItems(Items);
		ListViewContainer->RequestRefresh();
	}
	OnRefreshListViewNum();
}

void UQrvExteriorUnitList::ReceivedItemSelectedChange(UObject* Item)
{
	// Clearing the selection can report a null item; the cast then gives null and nothing is
	// selected.
	const UQrvExteriorUnitListObject* Row = Cast<UQrvExteriorUnitListObject>(Item);
	AUnitVolumeActor* Volume = Row ? Row->UnitVolumeActorRef.Get() : nullptr;
	if (IsValid(Volume))
	{
		// Without notification: the manager's selection is left alone, so no other volume is let go.
		Volume->SelectUnitVolume(false);
	}
}

void UQrvExteriorUnitList::ReceivedUnitVolumeSelectionChange(const TArray<AUnitVolumeActor*>& UnitVolumes)
{
	// Only the first volume counts, so a multiple selection still marks a single row.
	if (UnitVolumes.IsEmpty() || UnitVolumes[0] == nullptr || ListViewContainer == nullptr)
	{
		return;
	}
	const AUnitVolumeActor* Target = UnitVolumes[0];
	const UQrvExteriorUnitListObject* Selected = ListViewContainer->GetSelectedItem<UQrvExteriorUnitListObject>();
	// The row is already selected, so selecting it and scrolling to it again would only disturb
	// the list.
	if (Selected && Selected->UnitVolumeActorRef.Get() == Target)
	{
		return;
	}
	// Searches the shown items only: a volume hidden by the search text has no row here, and the
	// selection stays as it was.
	for (UObject* Item : ListViewContainer->GetListItems())
	{
		const UQrvExteriorUnitListObject* Row = Cast<UQrvExteriorUnitListObject>(Item);
		if (Row && Row->UnitVolumeActorRef.Get() == Target)
		{
			// This calls ReceivedItemSelectedChange, which selects the volume without
			// notification, so the manager does not answer with another selection change.
			ListViewContainer->SetSelectedItem(Item);
			const APlayerController* Owner = GetOwningPlayer();
			const ULocalPlayer* Player = Owner ? Owner->GetLocalPlayer() : nullptr;
			// Scrolls the row into view and gives it focus for the owning player, or for user 0
			// when there is no local player.
			ListViewContainer->RequestNavigateToItem(Item, Player ? Player->GetControllerId() : 0);
			return;
		}
	}
}

void UQrvExteriorUnitList::ReceivedUnitVolumeSelectionClear()
{
	if (ListViewContainer && ListViewContainer->GetNumItemsSelected() > 0)
	{
		ListViewContainer->ClearSelection();
	}
}
