#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableViewBase.h"

/**
 * Items laid out as tiles of one size, line after line. The view makes rows only for the items it shows; headlessly it
 * shows them all, and a row made once is kept until the list is rebuilt.
 */
template <typename ItemType>
class STileView : public STableViewBase
{
public:
	DECLARE_DELEGATE_RetVal_TwoParams(TSharedRef<ITableRow>, FOnGenerateRow, ItemType, const TSharedRef<STableViewBase>&);
	DECLARE_DELEGATE_TwoParams(FOnSelectionChanged, ItemType, ESelectInfo::Type);

	SLATE_BEGIN_ARGS(STileView)
		: _ListItemsSource(nullptr), _ItemWidth(128.f), _ItemHeight(128.f), _ItemAlignment(EListItemAlignment::EvenlyDistributed),
		  _SelectionMode(ESelectionMode::Multi), _Orientation(Orient_Vertical) {}
		SLATE_ARGUMENT(const TArray<ItemType>*, ListItemsSource)
		SLATE_ATTRIBUTE(float, ItemWidth)
		SLATE_ATTRIBUTE(float, ItemHeight)
		SLATE_ATTRIBUTE(EListItemAlignment, ItemAlignment)
		SLATE_ATTRIBUTE(ESelectionMode::Type, SelectionMode)
		SLATE_ARGUMENT(EOrientation, Orientation)
		SLATE_EVENT(FOnGenerateRow, OnGenerateTile)
		SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		ItemsSource = InArgs._ListItemsSource;
		ItemWidth = InArgs._ItemWidth.Get(128.f);
		ItemHeight = InArgs._ItemHeight.Get(128.f);
		ItemAlignment = InArgs._ItemAlignment.Get(EListItemAlignment::EvenlyDistributed);
		SelectionMode = InArgs._SelectionMode.Get(ESelectionMode::Multi);
		Orientation = InArgs._Orientation;
		OnGenerateTile = InArgs._OnGenerateTile;
		OnSelectionChanged = InArgs._OnSelectionChanged;
	}

	void SetItemsSource(const TArray<ItemType>* InItemsSource)
	{
		if (ItemsSource != InItemsSource)
		{
			ItemsSource = InItemsSource;
			RequestListRefresh();
		}
	}
	const TArray<ItemType>* GetItemsSource() const { return ItemsSource; }

	/** Drops every generated row and asks for a refresh, so the rows are made again from the items. */
	void RebuildList()
	{
		GeneratedRows.Empty();
		RequestListRefresh();
	}

	/** Selects the item (clears the selection for a null one) and reports it unless the select info is Direct. */
	void SetSelection(ItemType InItem, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		if (SelectionMode == ESelectionMode::None)
		{
			return;
		}
		SelectedItem = InItem;
		if (SelectInfo != ESelectInfo::Direct)
		{
			OnSelectionChanged.ExecuteIfBound(InItem, SelectInfo);
		}
	}
	void ClearSelection() { SetSelection(ItemType(), ESelectInfo::Direct); }
	TArray<ItemType> GetSelectedItems() const { return SelectedItem ? TArray<ItemType>{SelectedItem} : TArray<ItemType>(); }

	/** Scrolls so the item's line is the first line in view; nothing for an item the source does not hold. */
	void RequestNavigateToItem(ItemType InItem, int32 UserIndex = 0)
	{
		(void)UserIndex;
		const int32 Index = ItemsSource ? ItemsSource->IndexOfByKey(InItem) : INDEX_NONE;
		if (Index != INDEX_NONE)
		{
			NavigatedItem = InItem;
			ScrollOffset = static_cast<float>(Index) * (Orientation == Orient_Vertical ? ItemHeight : ItemWidth);
		}
	}
	ItemType GetNavigatedItem() const { return NavigatedItem; }

	/** Headless stand-in for a tick: the pending refresh makes the missing rows, one per item in order. */
	TArray<TSharedRef<ITableRow>> GetGeneratedRows()
	{
		TArray<TSharedRef<ITableRow>> Rows;
		if (!ItemsSource || !OnGenerateTile.IsBound())
		{
			return Rows;
		}
		TMap<ItemType, TSharedRef<ITableRow>> Kept = MoveTemp(GeneratedRows);
		GeneratedRows.Empty();
		for (const ItemType& Item : *ItemsSource)
		{
			const TSharedRef<ITableRow>* Existing = Kept.Find(Item);
			const TSharedRef<ITableRow> Row = Existing ? *Existing : OnGenerateTile.Execute(Item, StaticCastSharedRef<STableViewBase>(AsShared()));
			GeneratedRows.Add(Item, Row);
			Rows.Add(Row);
		}
		bRefreshPending = false;
		return Rows;
	}

	float GetItemWidth() const { return ItemWidth; }
	float GetItemHeight() const { return ItemHeight; }
	EListItemAlignment GetItemAlignment() const { return ItemAlignment; }
	ESelectionMode::Type GetSelectionMode() const { return SelectionMode; }
	EOrientation GetOrientation() const { return Orientation; }

private:
	const TArray<ItemType>* ItemsSource = nullptr;
	TMap<ItemType, TSharedRef<ITableRow>> GeneratedRows;
	ItemType SelectedItem;
	ItemType NavigatedItem;
	FOnGenerateRow OnGenerateTile;
	FOnSelectionChanged OnSelectionChanged;
	float ItemWidth = 128.f;
	float ItemHeight = 128.f;
	EListItemAlignment ItemAlignment = EListItemAlignment::EvenlyDistributed;
	ESelectionMode::Type SelectionMode = ESelectionMode::Multi;
	EOrientation Orientation = Orient_Vertical;
};
