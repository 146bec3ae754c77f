#pragma once

#include "CoreMinimal.h"

/** Customises how the details panel shows properties of one struct type. */
class IPropertyTypeCustomization : public TSharedFromThis<IPropertyTypeCustomization>
{
public:
	virtual ~IPropertyTypeCustomization() = default;
};

/** Picks which properties of the type a customisation applies to; none means all. */
class IPropertyTypeIdentifier
{
public:
	virtual ~IPropertyTypeIdentifier() = default;
};

DECLARE_DELEGATE_RetVal(TSharedRef<IPropertyTypeCustomization>, FOnGetPropertyTypeCustomizationInstance);
