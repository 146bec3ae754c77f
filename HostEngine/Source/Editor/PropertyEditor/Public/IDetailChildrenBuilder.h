#pragma once

#include "CoreMinimal.h"

class FDetailWidgetRow;
class IDetailPropertyRow;
class IPropertyHandle;

/** Adds the rows under a customised property's header. */
class IDetailChildrenBuilder
{
public:
	virtual ~IDetailChildrenBuilder() = default;
	/** A row for the property, shown by its type's default editor and its declared edit conditions. */
	virtual IDetailPropertyRow& AddProperty(TSharedRef<IPropertyHandle> PropertyHandle) = 0;
	/** A row of the customisation's own widgets; SearchString is what the panel's search filters it by. */
	virtual FDetailWidgetRow& AddCustomRow(const FText& SearchString) = 0;
};
