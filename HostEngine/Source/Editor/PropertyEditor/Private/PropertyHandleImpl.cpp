/*
 * Reads and writes one property across all the selected objects, through a property node that
 * supplies the value addresses. The typed getters share ReadCommon, which reports one value only
 * if all addresses agree, and the setters share Write, which wraps the change in a transaction and
 * the engine's edit notifications. A getter or setter fails when its C++ type does not fit the
 * property. Edit conditions are evaluated here on the text of sibling values. Handles are thin:
 * change callbacks are stored on the node.
 */
#include "PropertyHandleImpl.h"

#include "ScopedTransaction.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/PropertyPortFlags.h"
#include "UObject/UnrealType.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "PropertyEditor"

namespace
{
	/** The text form of an edit condition's operand, without an enum's "Type::" prefix. */
	FString NormaliseOperand(FString Text)
	{
		Text.TrimStartAndEndInline();
		int32 Separator = INDEX_NONE;
		// Cutting after the last colon turns "EMode::Fast" into "Fast" (colon at index 6, seven
		// characters removed). Text without a colon is left alone.
		if (Text.FindLastChar(TEXT(':'), Separator))
		{
			Text.RightChopInline(Separator + 1);
		}
		return Text;
	}

	bool ReadsAsTrue(const FString& Text)
	{
		// Accepts "True" in any case and "1"; other text, including an empty one, reads as false.
		return Text.Equals(TEXT("True"), ESearchCase::IgnoreCase) || Text == TEXT("1");
	}
}

FName FPropertyHandleBase::GetPropertyName() const
{
	return GetProperty() ? GetProperty()->GetFName() : NAME_None;
}

FText FPropertyHandleBase::GetPropertyDisplayName() const
{
	return GetProperty() ? GetProperty()->GetDisplayNameText() : FText::GetEmpty();
}

TSharedPtr<IPropertyHandle> FPropertyHandleBase::GetChildHandle(FName ChildName, bool bRecurse) const
{
	const TSharedPtr<FPropertyNode> Child = Node ? Node->FindChild(ChildName, bRecurse) : nullptr;
	return Child ? MakeShared<FPropertyHandleBase>(Child) : TSharedPtr<IPropertyHandle>();
}

TSharedPtr<IPropertyHandle> FPropertyHandleBase::GetParentHandle() const
{
	const TSharedPtr<FPropertyNode> Parent = Node ? Node->GetParent() : nullptr;
	return Parent ? MakeShared<FPropertyHandleBase>(Parent) : TSharedPtr<IPropertyHandle>();
}

void FPropertyHandleBase::GetOuterObjects(TArray<UObject*>& OutObjects) const
{
	OutObjects = Node ? Node->GetObjects() : TArray<UObject*>();
}

bool FPropertyHandleBase::IsEditConst() const
{
	const FProperty* Property = GetProperty();
	// A property without CPF_Edit is not exposed for editing at all, so it counts as read-only, as
	// does a missing one.
	if (!Property || Property->HasAnyPropertyFlags(CPF_EditConst) || !Property->HasAnyPropertyFlags(CPF_Edit))
	{
		return true;
	}
	// A field inside a struct is also locked when the member that contains it is read-only, even
	// if the field itself is not.
	const FProperty* Member = Node->GetMemberProperty();
	return Member && Member->HasAnyPropertyFlags(CPF_EditConst);
}

bool FPropertyHandleBase::IsEditConditionMet() const
{
	const FProperty* Property = GetProperty();
	if (!Property || !Property->HasMetaData(TEXT("EditCondition")))
	{
		return true;
	}
	// The forms the panel understands: "Flag", "!Flag", "Member == Value" and "Member != Value".
	FString Condition = Property->GetMetaData(TEXT("EditCondition"));
	Condition.TrimStartAndEndInline();
	FString Left;
	FString Right;
	bool bEquals = true;
	bool bNegated = false;
	// The operators are tried before the leading "!", so "Mode != EMode::Fast" splits into "Mode "
	// and " EMode::Fast" and is not taken for a flag.
	if (Condition.Split(TEXT("!="), &Left, &Right))
	{
		bEquals = false;
	}
	else if (!Condition.Split(TEXT("=="), &Left, &Right))
	{
		// With no operator the whole text is a flag name. Right stays empty, which later selects
		// the true or false test.
		Left = Condition;
		bNegated = Left.StartsWith(TEXT("!"));
		if (bNegated)
		{
			Left.RightChopInline(1);
		}
	}
	Left.TrimStartAndEndInline();
	const TArray<FString> Values = Node->GetSiblingValueTexts(FName(*Left));
	// With no sibling values to test, the condition counts as met, so the property stays editable.
	if (Values.IsEmpty())
	{
		return true;
	}
	// Every selected object must meet the condition; one that does not is enough to fail it.
	for (const FString& Value : Values)
	{
		// For "Mode != EMode::Fast" and the value "Fast", the operands are equal but bEquals is
		// false, so it is not met. For "!bLocked" and the value "False", ReadsAsTrue gives false,
		// which differs from bNegated, so it is met.
		const bool bMet = Right.IsEmpty() ? ReadsAsTrue(Value) != bNegated : (NormaliseOperand(Value) == NormaliseOperand(Right)) == bEquals;
		if (!bMet)
		{
			return false;
		}
	}
	return true;
}

// Calls Read on each address and compares each result with the one before. Values 5, 5, 7 give
// MultipleValues at the third address. OutValue is written only on success, so callers keep their
// old value otherwise.
template <typename ValueType, typename ReaderType>
FPropertyAccess::Result FPropertyHandleBase::ReadCommon(ValueType& OutValue, ReaderType Read) const
{
	if (!IsValidHandle())
	{
		return FPropertyAccess::Fail;
	}
	bool bFirst = true;
	ValueType Common{};
	for (void* Address : Node->GetValueAddresses())
	{
		ValueType Value{};
		if (!Read(Address, Value))
		{
			return FPropertyAccess::Fail;
		}
		// The first value has nothing to be compared with; without the flag it would be measured
		// against a default-constructed one.
		if (!bFirst && !(Value == Common))
		{
			return FPropertyAccess::MultipleValues;
		}
		Common = Value;
		bFirst = false;
	}
	OutValue = Common;
	return FPropertyAccess::Success;
}

FPropertyAccess::Result FPropertyHandleBase::GetValue(bool& OutValue) const
{
	const FBoolProperty* Property = CastField<FBoolProperty>(GetProperty());
	return ReadCommon(OutValue, [Property](void* Address, bool& Value) {
		// The comma expression assigns and then yields true, so a stored false still counts as a
		// successful read. The property's accessor is used because a bool may be a single bit in a
		// bitfield.
		return Property && (Value = Property->GetPropertyValue(Address), true);
	});
}

FPropertyAccess::Result FPropertyHandleBase::GetValue(uint8& OutValue) const
{
	const FProperty* Property = GetProperty();
	const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property);
	// An enum class property is read through its underlying integer, a plain byte property
	// directly. Wider enums are refused by the size test below, as they would be truncated.
	const FNumericProperty* Numeric = EnumProperty ? EnumProperty->GetUnderlyingProperty() : CastField<FByteProperty>(Property);
	return ReadCommon(OutValue, [Numeric](void* Address, uint8& Value) {
		return Numeric && Numeric->GetSize() == 1 && (Value = static_cast<uint8>(Numeric->GetUnsignedIntPropertyValue(Address)), true);
	});
}

FPropertyAccess::Result FPropertyHandleBase::GetValue(int32& OutValue) const
{
	const FIntProperty* Property = CastField<FIntProperty>(GetProperty());
	return ReadCommon(OutValue, [Property](void* Address, int32& Value) {
		return Property && (Value = *static_cast<int32*>(Address), true);
	});
}

FPropertyAccess::Result FPropertyHandleBase::GetValue(float& OutValue) const
{
	const FFloatProperty* Property = CastField<FFloatProperty>(GetProperty());
	return ReadCommon(OutValue, [Property](void* Address, float& Value) {
		return Property && (Value = *static_cast<float*>(Address), true);
	});
}

FPropertyAccess::Result FPropertyHandleBase::GetValue(FName& OutValue) const
{
	const FNameProperty* Property = CastField<FNameProperty>(GetProperty());
	return ReadCommon(OutValue, [Property](void* Address, FName& Value) {
		return Property && (Value = *static_cast<FName*>(Address), true);
	});
}

FPropertyAccess::Result FPropertyHandleBase::GetValue(FString& OutValue) const
{
	const FStrProperty* Property = CastField<FStrProperty>(GetProperty());
	return ReadCommon(OutValue, [Property](void* Address, FString& Value) {
		return Property && (Value = *static_cast<FString*>(Address), true);
	});
}

FPropertyAccess::Result FPropertyHandleBase::GetValueAsFormattedString(FString& OutValue) const
{
	const FProperty* Property = GetProperty();
	const FPropertyAccess::Result Result = ReadCommon(OutValue, [Property](void* Address, FString& Value) {
		// The raw pointer needs no test here because ReadCommon checks the handle before it calls
		// the reader.
		Property->ExportTextItem_Direct(Value, Address, nullptr, nullptr, PPF_PropertyWindow);
		return true;
	});
	// Unlike the typed getters, this one fills OutValue for differing values, with text fit for
	// display. The result still says MultipleValues.
	if (Result == FPropertyAccess::MultipleValues)
	{
		OutValue = TEXT("Multiple Values");
	}
	return Result;
}

// Runs WriteValue on each address between the engine's pre-edit and post-edit notifications.
// Read-only properties are refused before any object is touched. The setters pass a writer that
// already matches the property's type.
FPropertyAccess::Result FPropertyHandleBase::Write(const TFunction<bool(void* Address, UObject* Owner)>& WriteValue, EPropertyValueSetFlags::Type Flags)
{
	if (!IsValidHandle() || IsEditConst())
	{
		return FPropertyAccess::Fail;
	}
	FProperty* Property = GetProperty();
	const TArray<UObject*> Objects = Node->GetObjects();
	{
		// The second argument turns the transaction off when NotTransactable is set, so the edit
		// then creates no undo entry.
		FScopedTransaction Transaction(FText::Format(LOCTEXT("SetPropertyValue", "Edit {0}"), GetPropertyDisplayName()),
			(Flags & EPropertyValueSetFlags::NotTransactable) == 0);
		// Modify must run before the values change, because it saves the state that undo restores.
		for (UObject* Object : Objects)
		{
			Object->PreEditChange(Node->GetMemberProperty());
			Object->Modify();
		}
		// Addresses are fetched after the PreEditChange calls, so a container reallocated there is
		// not written through an old pointer.
		const TArray<void*> Addresses = Node->GetValueAddresses();
		for (int32 Index = 0; Index < Addresses.Num(); ++Index)
		{
			if (!WriteValue(Addresses[Index], Objects.IsValidIndex(Index) ? Objects[Index] : nullptr))
			{
				Transaction.Cancel();
				return FPropertyAccess::Fail;
			}
		}
		TArray<const UObject*> Edited;
		for (UObject* Object : Objects)
		{
			Edited.Add(Object);
		}
		// Interactive marks an edit still in progress, such as a slider drag, so objects can put
		// off costly work until the final ValueSet.
		FPropertyChangedEvent Event(Property,
			(Flags & EPropertyValueSetFlags::InteractiveChange) ? EPropertyChangeType::Interactive : EPropertyChangeType::ValueSet, Edited);
		// For a field inside a struct, the event carries both the field and the object's own
		// member that contains it.
		Event.SetActiveMemberProperty(Node->GetMemberProperty());
		for (UObject* Object : Objects)
		{
			Object->PostEditChangeProperty(Event);
		}
	}
	// The node's listeners run after the transaction scope has closed and every object has handled
	// PostEditChangeProperty.
	Node->NotifyValueChanged();
	return FPropertyAccess::Success;
}

FPropertyAccess::Result FPropertyHandleBase::SetValue(const bool& InValue, EPropertyValueSetFlags::Type Flags)
{
	const FBoolProperty* Property = CastField<FBoolProperty>(GetProperty());
	return Property ? Write([Property, InValue](void* Address, UObject*) { Property->SetPropertyValue(Address, InValue); return true; }, Flags)
					: FPropertyAccess::Fail;
}

FPropertyAccess::Result FPropertyHandleBase::SetValue(const uint8& InValue, EPropertyValueSetFlags::Type Flags)
{
	const FProperty* Property = GetProperty();
	const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property);
	const FNumericProperty* Numeric = EnumProperty ? EnumProperty->GetUnderlyingProperty() : CastField<FByteProperty>(Property);
	// The same size rule as in the getter: a single byte is written only to one-byte storage.
	if (!Numeric || Numeric->GetSize() != 1)
	{
		return FPropertyAccess::Fail;
	}
	return Write([Numeric, InValue](void* Address, UObject*) { Numeric->SetIntPropertyValue(Address, static_cast<uint64>(InValue)); return true; }, Flags);
}

FPropertyAccess::Result FPropertyHandleBase::SetValue(const int32& InValue, EPropertyValueSetFlags::Type Flags)
{
	// The cast to int32 is valid only for an FIntProperty, so the type is checked before Write.
	// Other integer widths fail.
	return CastField<FIntProperty>(GetProperty())
		? Write([InValue](void* Address, UObject*) { *static_cast<int32*>(Address) = InValue; return true; }, Flags)
		: FPropertyAccess::Fail;
}

FPropertyAccess::Result FPropertyHandleBase::SetValue(const float& InValue, EPropertyValueSetFlags::Type Flags)
{
	return CastField<FFloatProperty>(GetProperty())
		? Write([InValue](void* Address, UObject*) { *static_cast<float*>(Address) = InValue; return true; }, Flags)
		: FPropertyAccess::Fail;
}

FPropertyAccess::Result FPropertyHandleBase::SetValue(const FName& InValue, EPropertyValueSetFlags::Type Flags)
{
	return CastField<FNameProperty>(GetProperty())
		? Write([InValue](void* Address, UObject*) { *static_cast<FName*>(Address) = InValue; return true; }, Flags)
		: FPropertyAccess::Fail;
}

FPropertyAccess::Result FPropertyHandleBase::SetValue(const FString& InValue, EPropertyValueSetFlags::Type Flags)
{
	return CastField<FStrProperty>(GetProperty())
		? Write([InValue](void* Address, UObject*) { *static_cast<FString*>(Address) = InValue; return true; }, Flags)
		: FPropertyAccess::Fail;
}

FPropertyAccess::Result FPropertyHandleBase::SetValueFromFormattedString(const FString& InValue, EPropertyValueSetFlags::Type Flags)
{
	const FProperty* Property = GetProperty();
	if (!Property)
	{
		return FPropertyAccess::Fail;
	}
	// ImportText_Direct returns null when the text can't be parsed, which makes Write fail.
	// Capturing InValue by reference is fine, since Write runs the function before it returns.
	return Write([Property, &InValue](void* Address, UObject* Owner) { return Property->ImportText_Direct(*InValue, Address, Owner, PPF_None) != nullptr; }, Flags);
}

void FPropertyHandleBase::SetOnPropertyValueChanged(const FSimpleDelegate& InOnPropertyValueChanged)
{
	if (Node)
	{
		// Adds to the node's list, so earlier callbacks stay registered and the callback does not
		// depend on this handle's lifetime.
		Node->OnValueChanged.Add(InOnPropertyValueChanged);
	}
}

void FPropertyHandleBase::SetOnChildPropertyValueChanged(const FSimpleDelegate& InOnChildPropertyValueChanged)
{
	if (Node)
	{
		Node->OnChildValueChanged.Add(InOnChildPropertyValueChanged);
	}
}

TSharedRef<SWidget> FPropertyHandleBase::CreatePropertyNameWidget(const FText& NameOverride, const FText& ToolTipOverride) const
{
	// An empty override falls back to the property's display name.
	return SNew(STextBlock)
		.Text(NameOverride.IsEmpty() ? GetPropertyDisplayName() : NameOverride)
		.ToolTipText(ToolTipOverride);
}

TSharedRef<SWidget> FPropertyHandleBase::CreatePropertyValueWidget(bool bDisplayDefaultPropertyButtons) const
{
	// The text lambda holds only a weak reference, so the widget does not keep the handle alive.
	// The value is read again each time the attribute is evaluated, and it is empty once the
	// handle is gone.
	const TWeakPtr<const IPropertyHandle> Weak = AsShared();
	return SNew(STextBlock).Text(TAttribute<FText>::CreateLambda([Weak]() {
		FString Value;
		if (const TSharedPtr<const IPropertyHandle> Handle = Weak.Pin())
		{
			Handle->GetValueAsFormattedString(Value);
		}
		return FText::FromString(Value);
	}));
}

#undef LOCTEXT_NAMESPACE
