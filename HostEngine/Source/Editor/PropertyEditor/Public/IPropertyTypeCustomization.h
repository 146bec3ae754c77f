#pragma once

#include "CoreMinimal.h"

class FDetailWidgetRow;
class IDetailChildrenBuilder;
class IPropertyHandle;

/** What the details panel offers a customisation while it builds its rows. */
class IPropertyTypeCustomizationUtils
{
public:
	virtual ~IPropertyTypeCustomizationUtils() = default;
};

/** Customises how the details panel shows properties of one struct type. */
class IPropertyTypeCustomization : public TSharedFromThis<IPropertyTypeCustomization>
{
public:
	virtual ~IPropertyTypeCustomization() = default;

	/** The property's own row: its name and value columns. */
	virtual void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow,
		IPropertyTypeCustomizationUtils& CustomizationUtils) = 0;
	/** The rows under the header, shown when it is expanded. */
	virtual void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder,
		IPropertyTypeCustomizationUtils& CustomizationUtils) = 0;
	/** Whether a map key of this type is shown inline. */
	virtual bool ShouldInlineKey() const { return false; }
};

/** Picks which properties of the type a customisation applies to; none means all. */
class IPropertyTypeIdentifier
{
public:
	virtual ~IPropertyTypeIdentifier() = default;
};

DECLARE_DELEGATE_RetVal(TSharedRef<IPropertyTypeCustomization>, FOnGetPropertyTypeCustomizationInstance);
