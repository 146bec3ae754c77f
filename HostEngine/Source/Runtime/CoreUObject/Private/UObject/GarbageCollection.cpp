// Mark and sweep over the object registry.
#include "CoreUObjectPrivate.h"

#include "UObject/GCObject.h"
#include "UObject/PropertyFactory.h"
#include "UObject/ScriptInterface.h"

#include <algorithm>
#include <vector>

using namespace HostEngine::Private;

namespace
{
	// Set for the length of a collection or of StaticExit(), and checked by both to refuse a
	// nested run.
	bool GIsCollecting = false;

	/**
	 * Deletes destroyed objects, classes last: an object's destructor still reads its class, and a class from content
	 * may sit anywhere in the registry relative to its default object and instances, as slots are reused.
	 */
	void DeleteObjects(std::vector<UObject*>& Doomed)
	{
		// Must happen before the first delete, because IsA reads the class of each object. Being
		// stable, it also keeps the caller's order within both groups.
		std::stable_partition(Doomed.begin(), Doomed.end(), [](const UObject* Object) { return !Object->IsA(UClass::StaticClass()); });
		for (UObject* Object : Doomed)
		{
			delete Object;
		}
	}

	// Never destroyed: FGCObjects may be static and outlive this translation unit's statics.
	TArray<FGCObject*>& GCReferencers()
	{
		static TArray<FGCObject*>* Referencers = new TArray<FGCObject*>();
		return *Referencers;
	}

	/** Marks what it is handed; references to garbage are cleared instead. */
	class FReachabilityCollector final : public FReferenceCollector
	{
	public:
		FReachabilityCollector(std::vector<uint8>& InMarks, std::vector<UObject*>& InStack) : Marks(InMarks), Stack(InStack) {}

		void HandleObjectReference(UObject*& Object, const UObject* Referencer, const FProperty* Property) override
		{
			if (!Object)
			{
				return;
			}
			const FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(Object);
			// A pointer the registry does not hold in that slot is neither marked nor cleared.
			if (!Item || Item->Object != Object)
			{
				return;
			}
			// Garbage in the root set is still kept. For other garbage the caller's reference is
			// set to null, which the caller has to write back if it passed a copy.
			if (Item->IsGarbage() && !Item->IsRootSet())
			{
				Object = nullptr;
				return;
			}
			Mark(Object);
		}

		void AddPropertyReferences(const UStruct* Struct, void* Instance, const UObject* ReferencingObject) override
		{
			CollectStructReferences(Struct, Instance, ReferencingObject, *this);
		}

		// Marks without the garbage test of HandleObjectReference.
		void MarkKey(UObject* Object)
		{
			const FUObjectItem* Item = Object ? GUObjectArray.ObjectToObjectItem(Object) : nullptr;
			if (Item && Item->Object == Object)
			{
				Mark(Object);
			}
		}

		void Mark(UObject* Object)
		{
			const int32 Index = GUObjectArray.ObjectToIndex(Object);
			// Objects created while marking lie past the marks and are kept anyway.
			if (Index >= 0 && Index < static_cast<int32>(Marks.size()) && !Marks[static_cast<size_t>(Index)])
			{
				// Marked before it is pushed, so an object enters the stack at most once and
				// reference cycles come to an end.
				Marks[static_cast<size_t>(Index)] = 1;
				Stack.push_back(Object);
			}
		}

	private:
		std::vector<uint8>& Marks;
		std::vector<UObject*>& Stack;
	};

	/** Marks map keys and set elements without ever clearing them: that would break their hashing. */
	void CollectKeyReferences(const FProperty* Property, void* Value, const UObject* Referencer, FReferenceCollector& Collector)
	{
		if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
		{
			UObject* Object = ObjectProperty->GetObjectPropertyValue(Value);
			if (FReachabilityCollector* Reachability = dynamic_cast<FReachabilityCollector*>(&Collector))
			{
				// A key cannot be cleared, so what it names stays, garbage or not, as long as the key does: freed, it
				// would be left dangling in the container.
				Reachability->MarkKey(Object);
				return;
			}
			// Other collectors get a local copy, so a change they make does not reach the key
			// stored in the container.
			Collector.HandleObjectReference(Object, Referencer, Property);
			return;
		}
		CollectPropertyReferences(Property, Value, Referencer, Collector);
	}
}

namespace HostEngine::Private
{
	// Dispatches on the property type and recurses through structs and containers until it reaches
	// object references, which go to the collector.
	void CollectPropertyReferences(const FProperty* Property, void* Value, const UObject* Referencer, FReferenceCollector& Collector)
	{
		// Prunes whole branches that cannot hold an object, such as an array of integers, without
		// visiting their elements.
		if (!Property || !Value || !Property->ContainsObjectReference())
		{
			return;
		}
		if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
		{
			UObject* Object = ObjectProperty->GetObjectPropertyValue(Value);
			if (Object)
			{
				// The collector works on a copy, and the property's own setter writes back a
				// changed value, since how a reference is stored depends on the property type.
				UObject* Handled = Object;
				Collector.HandleObjectReference(Handled, Referencer, Property);
				if (Handled != Object)
				{
					ObjectProperty->SetObjectPropertyValue(Value, Handled);
				}
			}
		}
		else if (CastField<FInterfaceProperty>(Property))
		{
			FScriptInterface& Interface = *static_cast<FScriptInterface*>(Value);
			UObject* Object = Interface.GetObject();
			if (Object)
			{
				UObject* Handled = Object;
				Collector.HandleObjectReference(Handled, Referencer, Property);
				if (Handled != Object)
				{
					// Resets the object and its interface pointer together, as the latter would
					// otherwise still point into the old object.
					Interface = FScriptInterface();
				}
			}
		}
		else if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
		{
			CollectStructReferences(StructProperty->Struct, Value, Referencer, Collector);
		}
		else if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(ArrayProperty, Value);
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				CollectPropertyReferences(ArrayProperty->Inner, Helper.GetRawPtr(Index), Referencer, Collector);
			}
		}
		else if (const FMapProperty* MapProperty = CastField<FMapProperty>(Property))
		{
			FScriptMapHelper Helper(MapProperty, Value);
			const bool bKeys = MapProperty->KeyProp->ContainsObjectReference();
			const bool bValues = MapProperty->ValueProp->ContainsObjectReference();
			for (FScriptMapHelper::FIterator It(Helper); It; ++It)
			{
				if (bKeys)
				{
					CollectKeyReferences(MapProperty->KeyProp, Helper.GetKeyPtr(*It), Referencer, Collector);
				}
				// Unlike keys, values take no part in hashing, so their references may be cleared.
				if (bValues)
				{
					CollectPropertyReferences(MapProperty->ValueProp, Helper.GetValuePtr(*It), Referencer, Collector);
				}
			}
		}
		else if (const FSetProperty* SetProperty = CastField<FSetProperty>(Property))
		{
			FScriptSetHelper Helper(SetProperty, Value);
			for (FScriptSetHelper::FIterator It(Helper); It; ++It)
			{
				CollectKeyReferences(SetProperty->ElementProp, Helper.GetElementPtr(*It), Referencer, Collector);
			}
		}
	}

	void CollectStructReferences(const UStruct* Struct, void* Container, const UObject* Referencer, FReferenceCollector& Collector)
	{
		if (!Struct || !Container)
		{
			return;
		}
		// The list includes inherited properties and is linked on demand, so one pass covers the
		// whole hierarchy.
		for (FProperty* Property : Struct->GetReferenceProperties())
		{
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				CollectPropertyReferences(Property, Property->ContainerPtrToValuePtr<void>(Container, Index), Referencer, Collector);
			}
		}
		if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(const_cast<UStruct*>(Struct)))
		{
			const FStructOps* Ops = ScriptStruct->GetCppStructOps();
			// Lets a native struct report references that its reflected properties do not show.
			if (Ops && Ops->AddStructReferencedObjects)
			{
				Ops->AddStructReferencedObjects(Container, Collector);
			}
		}
	}
}

void FReferenceCollector::AddReferencedObjects(const UScriptStruct*& ScriptStruct, void* Instance, const UObject* ReferencingObject,
	const FProperty* ReferencingProperty)
{
	AddPropertyReferences(ScriptStruct, Instance, ReferencingObject);
}

// FGCObject

FGCObject::FGCObject()
{
	Register();
}

// Registration goes by address, so a copy needs its own entry; its destructor will remove exactly
// one.
FGCObject::FGCObject(const FGCObject&)
{
	Register();
}

FGCObject::~FGCObject()
{
	Unregister();
}

void FGCObject::Register()
{
	GCReferencers().Add(this);
}

void FGCObject::Unregister()
{
	GCReferencers().RemoveSingleSwap(this);
}

const TArray<FGCObject*>& FGCObject::GetReferencers()
{
	return GCReferencers();
}

// Collection

bool IsGarbageCollecting()
{
	return GIsCollecting;
}

namespace
{
	// Marks everything reachable from the roots, then destroys the remaining registered objects.
	// The guard stays set through marking, destruction and deletion.
	void CollectUnreachable(EObjectFlags KeepFlags)
	{
		TGuardValue<bool> Guard(GIsCollecting, true);
		// Called before the slots are counted, so that anything it registers is covered by the
		// marks.
		GetTransientPackage();

		FUObjectArray& Array = GUObjectArray;
		// Fixed for the whole run: slots added later are neither marked nor swept.
		const int32 NumSlots = Array.GetObjectArrayNum();
		std::vector<uint8> Marks(static_cast<size_t>(NumSlots), 0);
		std::vector<UObject*> Stack;
		FReachabilityCollector Collector(Marks, Stack);

		const EObjectFlags RootFlags = (EObjectFlags)(RF_ClassDefaultObject | RF_Standalone | KeepFlags);
		for (int32 Index = 0; Index < NumSlots; ++Index)
		{
			const FUObjectItem* Item = Array.IndexToObject(Index);
			if (!Item->Object)
			{
				continue;
			}
			UObject* Object = static_cast<UObject*>(Item->Object);
			// Root set and native objects are roots even when garbage. The object flags, such as
			// RF_Standalone, protect only objects that are not garbage.
			const bool bRoot = Item->IsRootSet() || Item->HasAnyFlags(EInternalObjectFlags::Native) || (!Item->IsGarbage() && Object->HasAnyFlags(RootFlags));
			if (bRoot)
			{
				Collector.Mark(Object);
			}
		}

		// Iterates over a copy, because a callback that creates or destroys an FGCObject changes
		// the shared list.
		TArray<FGCObject*> Referencers = FGCObject::GetReferencers();
		for (FGCObject* Referencer : Referencers)
		{
			Referencer->AddReferencedObjects(Collector);
		}

		// An explicit stack replaces recursion from object to object, so a long chain of
		// references cannot exhaust the call stack.
		while (!Stack.empty())
		{
			UObject* Object = Stack.back();
			Stack.pop_back();
			// An object keeps its outer, even a garbage one: nothing lives in a destroyed outer.
			if (UObject* Outer = Object->GetOuter())
			{
				Collector.Mark(Outer);
			}
			if (UClass* Class = Object->GetClass())
			{
				Collector.Mark(Class);
				// The class serves as the struct and the object as its container. Besides marking,
				// this clears the object's properties that refer to garbage.
				CollectStructReferences(Class, Object, Object, Collector);
				if (Class->ClassAddReferencedObjects)
				{
					Class->ClassAddReferencedObjects(Object, Collector);
				}
			}
		}

		std::vector<UObject*> Unreachable;
		for (int32 Index = 0; Index < NumSlots; ++Index)
		{
			FUObjectItem* Item = Array.IndexToObject(Index);
			if (Item->Object && !Marks[static_cast<size_t>(Index)])
			{
				Item->SetFlags(EInternalObjectFlags::Unreachable);
				Unreachable.push_back(static_cast<UObject*>(Item->Object));
			}
		}
		// Each phase finishes for all objects before the next begins, so while one is being torn
		// down the others it refers to are not deleted yet.
		for (UObject* Object : Unreachable)
		{
			Object->ConditionalBeginDestroy();
		}
		for (UObject* Object : Unreachable)
		{
			Object->ConditionalFinishDestroy();
		}
		DeleteObjects(Unreachable);
		UE_LOG(LogGarbage, Verbose, TEXT("Collected %d objects"), static_cast<int32>(Unreachable.size()));
	}
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	if (GIsCollecting)
	{
		UE_LOG(LogGarbage, Warning, TEXT("CollectGarbage called while collecting; ignored"));
		return;
	}
	// Both broadcasts lie outside the guard, so the pre-collection listeners can still change what
	// is reachable before marking starts.
	FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Broadcast();
	CollectUnreachable(KeepFlags);
	FCoreUObjectDelegates::GetPostGarbageCollect().Broadcast();
}

// Reports a running collection through its result, where CollectGarbage logs a warning.
bool TryCollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	if (GIsCollecting)
	{
		return false;
	}
	CollectGarbage(KeepFlags, bPerformFullPurge);
	return true;
}

// Destroys all objects except native ones without marking, so neither root set nor flags protect
// them. The same phases as in a collection apply.
void StaticExit()
{
	if (GIsCollecting)
	{
		return;
	}
	TGuardValue<bool> Guard(GIsCollecting, true);
	FUObjectArray& Array = GUObjectArray;
	std::vector<UObject*> Doomed;
	// Goes from the highest slot down, an order that DeleteObjects keeps within non-classes and
	// within classes.
	for (int32 Index = Array.GetObjectArrayNum() - 1; Index >= 0; --Index)
	{
		FUObjectItem* Item = Array.IndexToObject(Index);
		if (Item->Object && !Item->HasAnyFlags(EInternalObjectFlags::Native))
		{
			Item->SetFlags(EInternalObjectFlags::Unreachable);
			Doomed.push_back(static_cast<UObject*>(Item->Object));
		}
	}
	for (UObject* Object : Doomed)
	{
		Object->ConditionalBeginDestroy();
	}
	for (UObject* Object : Doomed)
	{
		Object->ConditionalFinishDestroy();
	}
	DeleteObjects(Doomed);
}
