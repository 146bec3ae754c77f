/*
 * Describes a details row through chained calls. A row owns two column declarations, and each
 * column points back to its row, so that a chain such as Row.NameContent()[A].ValueContent()[B]
 * can cross from one column to the other. Those back pointers must name the row that holds the
 * columns, which is why copying a row is written by hand.
 */
#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Types/SlateEnums.h"
#include "Widgets/SWidget.h"

class FDetailWidgetRow;

/** One column of a details row: its widget and how it sits in the column. */
class FDetailWidgetDecl
{
public:
	explicit FDetailWidgetDecl(FDetailWidgetRow& InParentRow) : ParentRow(&InParentRow) {}

	/** The row's columns, so that a declaration goes on with the next column. */
	FDetailWidgetDecl& NameContent();
	FDetailWidgetDecl& ValueContent();

	/* Sets the column's widget, replacing an earlier one, and returns the column so that alignment
	   and width calls can follow. */
	FDetailWidgetDecl& operator[](const TSharedRef<SWidget>& InWidget)
	{
		Widget = InWidget;
		return *this;
	}
	FDetailWidgetDecl& HAlign(EHorizontalAlignment InAlignment)
	{
		HorizontalAlignment = InAlignment;
		return *this;
	}
	FDetailWidgetDecl& VAlign(EVerticalAlignment InAlignment)
	{
		VerticalAlignment = InAlignment;
		return *this;
	}
	FDetailWidgetDecl& MinDesiredWidth(TOptional<float> InWidth)
	{
		MinWidth = InWidth;
		return *this;
	}
	FDetailWidgetDecl& MaxDesiredWidth(TOptional<float> InWidth)
	{
		MaxWidth = InWidth;
		return *this;
	}

	/* A shared reference cannot be null, so an unfilled column holds the null widget. */
	TSharedRef<SWidget> Widget = SNullWidget::NullWidget;
	EHorizontalAlignment HorizontalAlignment = HAlign_Left;
	EVerticalAlignment VerticalAlignment = VAlign_Center;
	TOptional<float> MinWidth;
	TOptional<float> MaxWidth;

private:
	friend class FDetailWidgetRow;
	/* Not owned. A column is usable only while its row lives, and a column copied on its own still
	   points at the source's row. */
	FDetailWidgetRow* ParentRow;
};

/** A row of the details panel: a name column and a value column, with the text the panel's search filters by. */
class FDetailWidgetRow
{
public:
	FDetailWidgetRow() = default;
	/* The member initialisers below have already tied both columns to this row when the assignment
	   runs. */
	FDetailWidgetRow(const FDetailWidgetRow& Other) { *this = Other; }
	/* Lists the fields by hand, so a new field must be added here or copies lose it. Declaring the
	   copy also suppresses the implicit move, so moving a row comes through here too. */
	FDetailWidgetRow& operator=(const FDetailWidgetRow& Other)
	{
		NameWidget = Other.NameWidget;
		ValueWidget = Other.ValueWidget;
		/* The column assignments above copied Other's back pointer. Without this reset, a chain
		   begun on the copy would carry on in Other's columns. */
		NameWidget.ParentRow = this;
		ValueWidget.ParentRow = this;
		WholeRowWidget = Other.WholeRowWidget;
		FilterTextString = Other.FilterTextString;
		bShouldAutoExpand = Other.bShouldAutoExpand;
		VisibilityAttr = Other.VisibilityAttr;
		return *this;
	}

	FDetailWidgetDecl& NameContent() { return NameWidget; }
	FDetailWidgetDecl& ValueContent() { return ValueWidget; }
	FDetailWidgetRow& WholeRowContent(const TSharedRef<SWidget>& InWidget)
	{
		WholeRowWidget = InWidget;
		return *this;
	}
	FDetailWidgetRow& FilterString(const FText& InFilterString)
	{
		FilterTextString = InFilterString;
		return *this;
	}
	FDetailWidgetRow& ShouldAutoExpand(bool bForceExpansion = true)
	{
		bShouldAutoExpand = bForceExpansion;
		return *this;
	}
	FDetailWidgetRow& Visibility(TAttribute<EVisibility> InVisibility)
	{
		VisibilityAttr = InVisibility;
		return *this;
	}

	FDetailWidgetDecl NameWidget{*this};
	FDetailWidgetDecl ValueWidget{*this};
	TSharedPtr<SWidget> WholeRowWidget;
	FText FilterTextString;
	bool bShouldAutoExpand = true;
	TAttribute<EVisibility> VisibilityAttr = EVisibility::Visible;
};

/* Defined after the row class because the body needs its complete type. */
inline FDetailWidgetDecl& FDetailWidgetDecl::NameContent()
{
	return ParentRow->NameContent();
}

inline FDetailWidgetDecl& FDetailWidgetDecl::ValueContent()
{
	return ParentRow->ValueContent();
}
