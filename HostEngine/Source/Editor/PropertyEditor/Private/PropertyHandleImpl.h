/*
 * Puts the details panel's handle interface on top of one shared property node. The handle stores
 * only that node, so the inline queries ask it anew on each call and give null, zero or false when
 * there is no node. ReadCommon and Write hold the work that does not depend on a value's type, and
 * take a callable for the part that does.
 */
#pragma once

#include "CoreMinimal.h"
#include "PropertyHandle.h"
#include "PropertyNode.h"

/** The details panel's handle over one property node. */
class FPropertyHandleBase : public IPropertyHandle
{
public:
	explicit FPropertyHandleBase(TSharedPtr<FPropertyNode> InNode) : Node(MoveTemp(InNode)) {}

	/* Can turn false during the handle's life: the node lists only objects that are still alive,
	   so the handle stops being valid once the last of them is destroyed. */
	bool IsValidHandle() const override { return Node.IsValid() && Node->GetProperty() && !Node->GetObjects().IsEmpty(); }
	FProperty* GetProperty() const override { return Node ? Node->GetProperty() : nullptr; }
	FName GetPropertyName() const override;
	FText GetPropertyDisplayName() const override;
	TSharedPtr<IPropertyHandle> GetChildHandle(FName ChildName, bool bRecurse = true) const override;
	TSharedPtr<IPropertyHandle> GetParentHandle() const override;
	/* Counts live objects, so the number may be lower than the count the root node was made with. */
	int32 GetNumOuterObjects() const override { return Node ? Node->GetObjects().Num() : 0; }
	void GetOuterObjects(TArray<UObject*>& OutObjects) const override;
	bool IsEditConst() const override;
	bool IsEditConditionMet() const override;

	/* The argument's type picks the overload and must match exactly, since a non-const reference
	   does not bind to a converted value. */
	FPropertyAccess::Result GetValue(bool& OutValue) const override;
	FPropertyAccess::Result GetValue(uint8& OutValue) const override;
	FPropertyAccess::Result GetValue(int32& OutValue) const override;
	FPropertyAccess::Result GetValue(float& OutValue) const override;
	FPropertyAccess::Result GetValue(FName& OutValue) const override;
	FPropertyAccess::Result GetValue(FString& OutValue) const override;
	FPropertyAccess::Result GetValueAsFormattedString(FString& OutValue) const override;

	/* A bare string literal passed to SetValue would choose this overload, because pointer to bool
	   is a built-in conversion and beats constructing an FString or FName. Wrap text explicitly. */
	FPropertyAccess::Result SetValue(const bool& InValue, EPropertyValueSetFlags::Type Flags) override;
	FPropertyAccess::Result SetValue(const uint8& InValue, EPropertyValueSetFlags::Type Flags) override;
	FPropertyAccess::Result SetValue(const int32& InValue, EPropertyValueSetFlags::Type Flags) override;
	FPropertyAccess::Result SetValue(const float& InValue, EPropertyValueSetFlags::Type Flags) override;
	FPropertyAccess::Result SetValue(const FName& InValue, EPropertyValueSetFlags::Type Flags) override;
	FPropertyAccess::Result SetValue(const FString& InValue, EPropertyValueSetFlags::Type Flags) override;
	FPropertyAccess::Result SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags) override;

	void SetOnPropertyValueChanged(const FSimpleDelegate& InOnPropertyValueChanged) override;
	void SetOnChildPropertyValueChanged(const FSimpleDelegate& InOnChildPropertyValueChanged) override;

	TSharedRef<SWidget> CreatePropertyNameWidget(const FText& NameOverride, const FText& ToolTipOverride) const override;
	TSharedRef<SWidget> CreatePropertyValueWidget(bool bDisplayDefaultPropertyButtons) const override;

private:
	/** Reads each object's value with Read; Success when all agree. */
	template <typename ValueType, typename ReaderType>
	FPropertyAccess::Result ReadCommon(ValueType& OutValue, ReaderType Read) const;
	/** Writes every object's value with Write inside one transaction, with the change notifications. */
	FPropertyAccess::Result Write(const TFunction<bool(void* Address, UObject* Owner)>& WriteValue, EPropertyValueSetFlags::Type Flags);

	TSharedPtr<FPropertyNode> Node;
};
