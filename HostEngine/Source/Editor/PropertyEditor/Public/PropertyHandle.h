#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class FProperty;
class SWidget;
class UObject;

namespace FPropertyAccess
{
	enum Result
	{
		/** The objects hold different values; nothing was read. */
		MultipleValues,
		/** No value could be read or written. */
		Fail,
		Success,
	};
}

namespace EPropertyValueSetFlags
{
	typedef uint32 Type;
	inline constexpr Type DefaultFlags = 0;
	/** The write is not recorded for undo. */
	inline constexpr Type NotTransactable = 1 << 0;
	/** One of many writes of a drag; the notification says so. */
	inline constexpr Type InteractiveChange = 1 << 1;
}

/**
 * A property as the details panel edits it: one reflected property (or a member of a struct property) of every
 * object being edited. Reads give the common value or MultipleValues; a write goes to every object inside one
 * undoable transaction, with the objects' change notifications and the handle's value-changed callbacks.
 */
class IPropertyHandle : public TSharedFromThis<IPropertyHandle>
{
public:
	virtual ~IPropertyHandle() = default;

	virtual bool IsValidHandle() const = 0;
	virtual FProperty* GetProperty() const = 0;
	virtual FName GetPropertyName() const = 0;
	virtual FText GetPropertyDisplayName() const = 0;
	/** A member of this struct property by name; with bRecurse also members of members. Null when there is none. */
	virtual TSharedPtr<IPropertyHandle> GetChildHandle(FName ChildName, bool bRecurse = true) const = 0;
	virtual TSharedPtr<IPropertyHandle> GetParentHandle() const = 0;
	virtual int32 GetNumOuterObjects() const = 0;
	virtual void GetOuterObjects(TArray<UObject*>& OutObjects) const = 0;
	/** The property is shown read-only (not editable, or edit-const). */
	virtual bool IsEditConst() const = 0;
	/** Whether the property's EditCondition holds for every object (true without one). */
	virtual bool IsEditConditionMet() const = 0;

	virtual FPropertyAccess::Result GetValue(bool& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(uint8& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(int32& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(float& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FName& OutValue) const = 0;
	virtual FPropertyAccess::Result GetValue(FString& OutValue) const = 0;
	/** The value in the details panel's text form; "Multiple Values" when the objects differ. */
	virtual FPropertyAccess::Result GetValueAsFormattedString(FString& OutValue) const = 0;

	virtual FPropertyAccess::Result SetValue(const bool& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const uint8& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const int32& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const float& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FName& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValue(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;
	virtual FPropertyAccess::Result SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::DefaultFlags) = 0;

	/** Called after each change of this property made through a handle; every registration is called. */
	virtual void SetOnPropertyValueChanged(const FSimpleDelegate& InOnPropertyValueChanged) = 0;
	/** Called after each change of a member of this property made through a handle. */
	virtual void SetOnChildPropertyValueChanged(const FSimpleDelegate& InOnChildPropertyValueChanged) = 0;

	virtual TSharedRef<SWidget> CreatePropertyNameWidget(const FText& NameOverride = FText::GetEmpty(), const FText& ToolTipOverride = FText::GetEmpty()) const = 0;
	/** The default value editor of the property's type (a text of its value, headless). */
	virtual TSharedRef<SWidget> CreatePropertyValueWidget(bool bDisplayDefaultPropertyButtons = true) const = 0;
};
