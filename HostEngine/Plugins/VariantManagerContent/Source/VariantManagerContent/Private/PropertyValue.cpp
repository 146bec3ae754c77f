/*
 * Records a property's value as text, writes it back, and checks whether an object still holds it.
 * All three paths resolve the property path afresh on the object passed in, so one recording can
 * serve different objects. Applying and comparing both parse the text into a temporary value
 * first, which the scoped helper builds and destroys.
 */
#include "PropertyValue.h"

#include "CapturedPropertyPath.h"
#include "UObject/UnrealType.h"
#include "VariantManagerContentLog.h"

#include <memory>
#include <new>

namespace
{
	/** A default-initialised value of one property, destroyed with its scope. */
	class FScopedPropertyValue
	{
	public:
		// Reflection gives size and alignment only at run time, so the memory is allocated raw and
		// then initialised in place. The alignment is at least that of max_align_t, even for a
		// property that asks for less.
		explicit FScopedPropertyValue(const FProperty& InProperty)
			: Property(InProperty),
			  Alignment(FMath::Max<size_t>(alignof(std::max_align_t), static_cast<size_t>(FMath::Max(1, InProperty.GetMinAlignment())))),
			  Memory(static_cast<uint8*>(::operator new(static_cast<size_t>(FMath::Max(1, InProperty.GetSize())), std::align_val_t(Alignment))))
		{
			Property.InitializeValue(Memory);
		}
		~FScopedPropertyValue()
		{
			// The value goes before its memory, since it may own allocations such as a string's
			// characters. The delete must repeat the alignment given to new.
			Property.DestroyValue(Memory);
			::operator delete(Memory, std::align_val_t(Alignment));
		}
		// A copy would destroy and free the same memory twice.
		FScopedPropertyValue(const FScopedPropertyValue&) = delete;
		FScopedPropertyValue& operator=(const FScopedPropertyValue&) = delete;

		void* Get() const { return Memory; }

	private:
		const FProperty& Property;
		// Must stay declared before Memory: members are initialised in declaration order, and the
		// allocation reads Alignment.
		size_t Alignment;
		uint8* Memory;
	};

	/** The recorded text read into a fresh value; false when the text does not fit the property. */
	bool ImportRecorded(const FProperty& Property, const FString& Text, FScopedPropertyValue& OutValue, UObject* Owner)
	{
		return Property.ImportText_Direct(*Text, OutValue.Get(), Owner, PPF_None) != nullptr;
	}
}

void UPropertyValue::SetRecordedData(const FString& InRecordedData)
{
	RecordedData = InRecordedData;
	// Applying and comparing go by this flag, not by what the text contains.
	bHasRecordedData = true;
}

bool UPropertyValue::RecordDataFromObject(UObject* Object)
{
	VariantContent::FResolvedProperty Resolved;
	if (!VariantContent::ResolvePropertyPath(Object, PropertyPath, Resolved))
	{
		return false;
	}
	FString Text;
	Resolved.Property->ExportTextItem_Direct(Text, Resolved.Value, nullptr, Resolved.Owner, PPF_None);
	SetRecordedData(Text);
	return true;
}

bool UPropertyValue::ApplyDataToObject(UObject* Object) const
{
	if (!bHasRecordedData)
	{
		return false;
	}
	VariantContent::FResolvedProperty Resolved;
	if (!VariantContent::ResolvePropertyPath(Object, PropertyPath, Resolved))
	{
		return false;
	}
	// Read into a scratch value first, so that text that does not fit leaves the object as it was.
	FScopedPropertyValue Scratch(*Resolved.Property);
	if (!ImportRecorded(*Resolved.Property, RecordedData, Scratch, Resolved.Owner))
	{
		UE_LOG(LogVariantContent, Warning, TEXT("Property path %s on %s: the recorded value \"%s\" does not fit the property; left as it was"),
			*PropertyPath, *(Object ? Object->GetName() : FString(TEXT("None"))), *RecordedData);
		return false;
	}
	// Copies the complete property value, so an array or struct is replaced as a whole, not
	// merged.
	Resolved.Property->CopyCompleteValue(Resolved.Value, Scratch.Get());
	return true;
}

bool UPropertyValue::IsRecordedDataCurrentOn(UObject* Object) const
{
	if (!bHasRecordedData)
	{
		return false;
	}
	VariantContent::FResolvedProperty Resolved;
	if (!VariantContent::ResolvePropertyPath(Object, PropertyPath, Resolved))
	{
		return false;
	}
	FScopedPropertyValue Scratch(*Resolved.Property);
	// Compares parsed values, not text, so "1" and "1.0" match for a float. The import must come
	// first: after a failed one, the scratch value could equal the object's by chance.
	return ImportRecorded(*Resolved.Property, RecordedData, Scratch, Resolved.Owner) && Resolved.Property->Identical(Resolved.Value, Scratch.Get());
}
