// The icon picker of the font-icon customisation: its entries, filter, tiles, selection and change handlers.
#include "DetailsCustomization/UI/QuorvaneFontIconHandlerCustomization.h"

#include "Engine/DataTable.h"
#include "FontIcons/FontIconDatatableRow.h"
#include "PropertyHandle.h"
#include "QuorvaneUISubsystem.h"
#include "Styling/FontIconData.h"
#include "Widgets/Input/SSearchableComboBox.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"
#include "Widgets/Views/STileView.h"

namespace
{
	constexpr float TileSize = 35.f;
	// The search box waits this long after typing before it reports, so the whole icon list isn't
	// filtered again at every key.
	constexpr float SearchDelaySeconds = 0.2f;
}

// Builds the search box and the tile grid and keeps both in members, which the other methods test
// for null before use. The grid reads FilteredIconItems through a pointer, so that array must
// outlive it, and a change to its content needs a list refresh.
TSharedRef<SWidget> FQuorvaneFontIconHandlerCustomization::MakePickerWidget()
{
	using FIconTileView = STileView<TSharedPtr<FIconItemViewEntry>>;
	// AsShared gives the base interface type; the cast lets CreateSP bind this class's methods.
	// These bindings hold the customisation weakly, so widgets that outlive it don't call into it.
	const TSharedRef<FQuorvaneFontIconHandlerCustomization> Self = StaticCastSharedRef<FQuorvaneFontIconHandlerCustomization>(AsShared());
	return SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(FMargin(2.f))
		[
			SAssignNew(SearchBox, SSearchBox)
			.HintText(FText::FromString(TEXT("Filter")))
			.DelayChangeNotificationsWhileTyping(true)
			.DelayChangeNotificationsWhileTypingSeconds(SearchDelaySeconds)
			.OnTextChanged(FOnTextChanged::CreateSP(Self, &FQuorvaneFontIconHandlerCustomization::OnSearchTextChanged))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(FMargin(2.f))
		[
			SNew(SBox)
			.MinDesiredHeight(100.f)
			.MaxDesiredHeight(150.f)
			[
				SAssignNew(IconTileView, FIconTileView)
				.ListItemsSource(&FilteredIconItems)
				.ItemWidth(TileSize)
				.ItemHeight(TileSize)
				.ItemAlignment(EListItemAlignment::CenterAligned)
				.SelectionMode(ESelectionMode::Single)
				.Orientation(Orient_Vertical)
				.OnGenerateTile(FIconTileView::FOnGenerateRow::CreateSP(Self, &FQuorvaneFontIconHandlerCustomization::MakeTileViewWidget))
				.OnSelectionChanged(FIconTileView::FOnSelectionChanged::CreateSP(Self, &FQuorvaneFontIconHandlerCustomization::OnIconTileSelectionChanged))
			]
		];
}

// Loads the chosen set and turns each row of its icon table into a picker entry. It changes only
// the data: the tile view shows the result after UpdateFilterListView, which also applies the
// typed search text that is left out here.
void FQuorvaneFontIconHandlerCustomization::FillSource()
{
	if (const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get())
	{
		const FFontIconData SetData = Subsystem->GetFontIconDataByID(GetValue(FontIconNameHandle));
		// A set without a font (an unknown ID included) leaves the picker as it was.
		if (!SetData.FontIcon)
		{
			return;
		}
		FontIconData = MakeShared<FFontIconData>(SetData);
	}
	if (!FontIconData)
	{
		return;
	}

	// Collected apart and moved in at the end; a set whose table is null therefore ends with an
	// empty picker, not with the previous set's icons.
	TArray<TSharedPtr<FIconItemViewEntry>> Entries;
	if (const UDataTable* Table = FontIconData->FontIconList.Get())
	{
		for (const FName& RowName : Table->GetRowNames())
		{
			const FFontIconDatatableRow* Row = Table->FindRow<FFontIconDatatableRow>(RowName, TEXT("FillSource"));
			if (!Row)
			{
				continue;
			}
			const TSharedRef<FIconItemViewEntry> Entry = MakeShared<FIconItemViewEntry>();
			Entry->IconName = RowName;
			Entry->Styles = Row->Styles;
			Entry->SearchTags = Row->Search;
			Entries.Add(Entry);
		}
	}
	AllIconItems = MoveTemp(Entries);
	FilteredIconItems = FilterListItems(FText::GetEmpty());
}

// Keeps the entries that match both the text and the typeface now held by IconStyleHandle, in
// table order. The style is read from the property, so a new one must be written before this runs.
TArray<TSharedPtr<FIconItemViewEntry>> FQuorvaneFontIconHandlerCustomization::FilterListItems(const FText& SearchText) const
{
	TArray<TSharedPtr<FIconItemViewEntry>> Filtered;
	if (AllIconItems.IsEmpty())
	{
		return Filtered;
	}
	const FName Style = GetValue(IconStyleHandle);
	const FString Text = SearchText.ToString();
	for (const TSharedPtr<FIconItemViewEntry>& Entry : AllIconItems)
	{
		if (Entry && Entry->MatchesFilter(Text, Style))
		{
			Filtered.Add(Entry);
		}
	}
	return Filtered;
}

void FQuorvaneFontIconHandlerCustomization::UpdateFilterListView()
{
	FilteredIconItems = FilterListItems(SearchBox ? SearchBox->GetText() : FText::GetEmpty());
	if (IconTileView)
	{
		IconTileView->SetItemsSource(&FilteredIconItems);
		IconTileView->RebuildList();
	}
}

TSharedRef<ITableRow> FQuorvaneFontIconHandlerCustomization::MakeTileViewWidget(TSharedPtr<FIconItemViewEntry> Entry,
	const TSharedRef<STableViewBase>& OwnerTable) const
{
	const FName IconName = Entry ? Entry->IconName : NAME_None;
	return SNew(STableRow<TSharedPtr<FIconItemViewEntry>>, OwnerTable)
		.Padding(FMargin(2.f))
		[
			SNew(SBox)
			.HAlign(HAlign_Center)
			.VAlign(VAlign_Center)
			[
				SNew(STextBlock)
				.Text(GetUnicodeText(IconName))
				.Font(GetFontInfo())
				.ToolTipText(FText::FromName(IconName))
			]
		];
}

// Looks only among the filtered entries, so an icon hidden by the search or the typeface is
// neither selected nor scrolled to.
void FQuorvaneFontIconHandlerCustomization::SelectCurrentIconName() const
{
	if (!IconTileView)
	{
		return;
	}
	const FName Current = GetValue(IconNameHandle);
	const TSharedPtr<FIconItemViewEntry>* Found = FilteredIconItems.FindByPredicate(
		[&Current](const TSharedPtr<FIconItemViewEntry>& Entry) { return Entry && Entry->IconName == Current; });
	if (!Found)
	{
		return;
	}
	// This raises OnIconTileSelectionChanged, which finds the name already held by the property
	// and writes nothing.
	IconTileView->SetSelection(*Found, ESelectInfo::OnMouseClick);
	IconTileView->RequestNavigateToItem(*Found, 0);
}

// A null handle is a programming error and asserts, while a handle that is no longer valid is
// skipped quietly.
void FQuorvaneFontIconHandlerCustomization::SetValue(TSharedPtr<IPropertyHandle> Prop, FName Value) const
{
	check(Prop);
	if (!Prop->IsValidHandle())
	{
		return;
	}
	ensure(Prop->SetValue(Value) != FPropertyAccess::Fail);
}

// The order matters: the option lists are refreshed first, then the first typeface is written, and
// only then are the icons filtered, because FilterListItems reads the typeface from the property.
void FQuorvaneFontIconHandlerCustomization::OnFontIconSetChanged()
{
	RefreshOptionLists();
	if (IconStyleComboBox)
	{
		IconStyleComboBox->RefreshOptions();
		if (!IconStyleOptions.IsEmpty())
		{
			// A key-press selection, so the combo reports it and the new set's first typeface is written.
			IconStyleComboBox->SetSelectedItem(IconStyleOptions[0], ESelectInfo::OnKeyPress);
		}
	}
	if (SearchBox)
	{
		SearchBox->ClearSelection();
	}
	if (IconTileView)
	{
		FillSource();
		UpdateFilterListView();
		IconTileView->ScrollToTop();
	}
}

void FQuorvaneFontIconHandlerCustomization::OnIconStyleChanged()
{
	if (IconTileView)
	{
		UpdateFilterListView();
		// Tiles hold their glyph font as made: every one is made again in the new typeface.
		IconTileView->RebuildList();
	}
}

void FQuorvaneFontIconHandlerCustomization::OnSearchTextChanged(const FText& /*SearchText*/)
{
	UpdateFilterListView();
}

void FQuorvaneFontIconHandlerCustomization::OnIconTileSelectionChanged(TSharedPtr<FIconItemViewEntry> Entry, ESelectInfo::Type /*SelectInfo*/)
{
	// A cleared selection arrives as a null entry and leaves the icon name as it is.
	if (!Entry || !IconNameHandle || !IconNameHandle->IsValidHandle())
	{
		return;
	}
	// Writing the name the property already holds would still be an edit (a transaction, a dirtied object), as when
	// the details open on the current icon; an unchanged name is left alone.
	FName Current;
	// Several selected objects with different names give MultipleValues, not Success, so the write
	// goes ahead and gives them all the picked name.
	if (IconNameHandle->GetValue(Current) == FPropertyAccess::Success && Current == Entry->IconName)
	{
		return;
	}
	SetValue(IconNameHandle, Entry->IconName);
}
