/*
 * Applies a variant's captured values to the objects its bindings resolve to, and compares the two
 * the same way to tell whether the variant is on, keeping no on/off flag.
 */
#include "Variant.h"

#include "GameFramework/Actor.h"
#include "PropertyValue.h"
#include "VariantObjectBinding.h"

void UVariant::SwitchOn()
{
	for (const UVariantObjectBinding* Binding : ObjectBindings)
	{
		UObject* Object = Binding ? Binding->GetObject() : nullptr;
		if (Object == nullptr)
		{
			continue;
		}
		for (const UPropertyValue* Value : Binding->GetCapturedProperties())
		{
			if (Value)
			{
				// The result is ignored, so one value that fails to apply doesn't stop the rest.
				Value->ApplyDataToObject(Object);
			}
		}
	}
}

bool UVariant::IsActive()
{
	bool bCapturedAny = false;
	for (const UVariantObjectBinding* Binding : ObjectBindings)
	{
		if (Binding == nullptr || Binding->GetCapturedProperties().IsEmpty())
		{
			continue;
		}
		UObject* Object = Binding->GetObject();
		for (const UPropertyValue* Value : Binding->GetCapturedProperties())
		{
			if (Value == nullptr)
			{
				continue;
			}
			bCapturedAny = true;
			// SwitchOn skips an unresolved object, but here its captured values make the variant
			// inactive.
			if (Object == nullptr || !Value->IsRecordedDataCurrentOn(Object))
			{
				return false;
			}
		}
	}
	return bCapturedAny;
}

AActor* UVariant::GetActor(int32 ActorIndex) const
{
	return ObjectBindings.IsValidIndex(ActorIndex) && ObjectBindings[ActorIndex] ? Cast<AActor>(ObjectBindings[ActorIndex]->GetObject()) : nullptr;
}

void UVariant::AddBindings(const TArray<UVariantObjectBinding*>& NewBindings, int32 Index)
{
	// With three bindings, index 1 inserts at 1, while 7 or -4 becomes 3, the end.
	int32 At = (Index == INDEX_NONE || Index > ObjectBindings.Num() || Index < 0) ? ObjectBindings.Num() : Index;
	for (UVariantObjectBinding* Binding : NewBindings)
	{
		if (Binding)
		{
			ObjectBindings.Insert(Binding, At++);
		}
	}
}
