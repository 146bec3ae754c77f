#pragma once

#include "CoreMinimal.h"
#include "DetailWidgetRow.h"

class IPropertyHandle;

/** A details row made for one property; its widgets may be replaced. */
class IDetailPropertyRow
{
public:
	virtual ~IDetailPropertyRow() = default;
	/** Replaces the row's widgets with the returned row's; with bShowChildren the property's members stay below it. */
	virtual FDetailWidgetRow& CustomWidget(bool bShowChildren = false) = 0;
	virtual IDetailPropertyRow& Visibility(TAttribute<EVisibility> InVisibility) = 0;
	virtual IDetailPropertyRow& ShouldAutoExpand(bool bForceExpansion = true) = 0;
	virtual TSharedPtr<IPropertyHandle> GetPropertyHandle() const = 0;
};
