#pragma once

#include "CoreMinimal.h"
#include "DetailWidgetRow.h"
#include "IDetailChildrenBuilder.h"
#include "IDetailPropertyRow.h"
#include "IPropertyTypeCustomization.h"
#include "PropertyHandle.h"

class UObject;

/**
 * What a details panel shows for one property of the edited objects, without a window: the customisation
 * registered for the property's struct builds its header and child rows here, and a row is visible as the panel
 * would show it (its declared edit condition with EditConditionHides, and the visibility the customisation gave it).
 * Dropping it releases the customisation, as the panel does when it rebuilds its rows.
 */
class PROPERTYEDITOR_API FPropertyDetailsRows : public IDetailChildrenBuilder, public IPropertyTypeCustomizationUtils
{
public:
	struct FRow
	{
		/** The property's name for property rows, the search text for custom rows. */
		FString Name;
		TSharedPtr<IPropertyHandle> Handle;
		FDetailWidgetRow Widgets;
		bool bCustomWidget = false;
		bool bShowChildren = true;
		TAttribute<EVisibility> Visibility = EVisibility::Visible;

		bool IsVisible() const;
	};

	/** A handle over the property of that name of every object; null when an object has no such property. */
	static TSharedPtr<IPropertyHandle> MakePropertyHandle(const TArray<UObject*>& Objects, FName PropertyName);

	/** Builds the property's rows through its registered customisation; false without one or without the property. */
	bool Build(const TArray<UObject*>& Objects, FName PropertyName);

	const FDetailWidgetRow& GetHeader() const { return Header; }
	TSharedPtr<IPropertyHandle> GetPropertyHandle() const { return Root; }
	TSharedPtr<IPropertyTypeCustomization> GetCustomization() const { return Customization; }
	const TArray<TSharedRef<FRow>>& GetRows() const { return Rows; }
	/** The names of the rows shown now, in order. */
	TArray<FString> GetVisibleRowNames() const;
	/** The row of that name; null when there is none. */
	const FRow* FindRow(const FString& Name) const;

	IDetailPropertyRow& AddProperty(TSharedRef<IPropertyHandle> PropertyHandle) override;
	FDetailWidgetRow& AddCustomRow(const FText& SearchString) override;

private:
	class FPropertyRow;

	TSharedPtr<IPropertyHandle> Root;
	TSharedPtr<IPropertyTypeCustomization> Customization;
	FDetailWidgetRow Header;
	TArray<TSharedRef<FRow>> Rows;
	TArray<TSharedRef<FPropertyRow>> PropertyRows;
};
