#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableViewBase.h"

/** The widget of one item of a table view; made by the view's row generator with the view as its owner. */
template <typename ItemType>
class STableRow : public ITableRow, public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(STableRow) : _Padding(FMargin(0.f)) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTable)
	{
		OwnerTable = InOwnerTable;
		ChildSlot
		[
			SNew(SBox)
			.Padding(InArgs._Padding)
			[
				InArgs._Content.Widget
			]
		];
	}

	TSharedRef<SWidget> AsWidget() override { return SCompoundWidget::AsShared(); }
	TSharedPtr<STableViewBase> GetOwnerTable() const { return OwnerTable.Pin(); }

private:
	TWeakPtr<STableViewBase> OwnerTable;
};
