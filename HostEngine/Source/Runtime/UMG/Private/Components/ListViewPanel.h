#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

namespace HostEngine::Private
{
	/**
	 * The Slate side of a list view: the rows made for the items in view, one under another, the first moved up by the
	 * part of it scrolled past. Each time it is laid out it asks its list for the rows that size shows; the engine's list
	 * does the same in its tick, which runs as it is painted with the same geometry. Only what is shown is ever made.
	 */
	class SListViewPanel : public SPanel
	{
	public:
		/** Called as the panel is laid out, with its size and scale; it sets the rows through SetRows. */
		using FOnLayout = TFunction<void(SListViewPanel&, const FVector2D&, float)>;

		explicit SListViewPanel(FOnLayout InOnLayout) : OnLayout(MoveTemp(InOnLayout)) { SetClipping(EWidgetClipping::ClipToBounds); }

		/** The rows in view from the top, each Heights[i] tall with its spacing; the first starts FirstRowOffset above the top. */
		void SetRows(TArray<TSharedRef<SWidget>>&& InRows, TArray<double>&& InHeights, double InFirstRowOffset)
		{
			Rows = MoveTemp(InRows);
			Heights = MoveTemp(InHeights);
			FirstRowOffset = InFirstRowOffset;
			for (const TSharedRef<SWidget>& Row : Rows)
			{
				Row->AssignParentWidget(AsShared());
			}
		}
		void ClearRows()
		{
			Rows.Empty();
			Heights.Empty();
			FirstRowOffset = 0.0;
		}

		void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override
		{
			if (OnLayout)
			{
				OnLayout(const_cast<SListViewPanel&>(*this), AllottedGeometry.GetLocalSize(), AllottedGeometry.GetAccumulatedScale());
			}
			const double Width = AllottedGeometry.GetLocalSize().X;
			double Top = -FirstRowOffset;
			for (int32 Index = 0; Index < Rows.Num(); ++Index)
			{
				const TSharedRef<SWidget>& Row = Rows[Index];
				if (Row->GetVisibility() != EVisibility::Collapsed)
				{
					ArrangedChildren.AddWidget(FArrangedWidget(Row, AllottedGeometry.MakeChild(FVector2D(0.0, Top), FVector2D(Width, Row->GetDesiredSize().Y))));
				}
				Top += Heights[Index];
			}
		}

		void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const override { OutChildren.Append(Rows); }

	protected:
		/** As tall as the rows it holds, as wide as the widest: a list takes the space its slot gives it. */
		FVector2D ComputeDesiredSize(float) const override
		{
			FVector2D Size = FVector2D::ZeroVector;
			for (int32 Index = 0; Index < Rows.Num(); ++Index)
			{
				Size.X = FMath::Max(Size.X, Rows[Index]->GetDesiredSize().X);
				Size.Y += Heights[Index];
			}
			return Size;
		}

	private:
		FOnLayout OnLayout;
		TArray<TSharedRef<SWidget>> Rows;
		TArray<double> Heights;
		double FirstRowOffset = 0.0;
	};
}
