#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"

/**
 * Receives the references reported by AddReferencedObjects. The collector marks each referenced object
 * reachable, and nulls references to objects marked as garbage.
 */
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;

	virtual void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) = 0;
	/** Follows the reflected object references inside a struct value. */
	virtual void AddPropertyReferences(const UStruct* Struct, void* Instance, const UObject* ReferencingObject = nullptr) = 0;

	template <class UObjectType>
	void AddReferencedObject(UObjectType*& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		HandleObjectReference(*reinterpret_cast<UObject**>(const_cast<std::remove_const_t<UObjectType>**>(&Object)), ReferencingObject, ReferencingProperty);
	}
	template <class UObjectType>
	void AddReferencedObject(TObjectPtr<UObjectType>& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		static_assert(sizeof(TObjectPtr<UObjectType>) == sizeof(UObject*));
		HandleObjectReference(*reinterpret_cast<UObject**>(&Object), ReferencingObject, ReferencingProperty);
	}
	template <class UObjectType>
	void AddStableReference(UObjectType** Object)
	{
		AddReferencedObject(*Object);
	}
	template <class UObjectType>
	void AddStableReference(TObjectPtr<UObjectType>* Object)
	{
		AddReferencedObject(*Object);
	}
	template <class UObjectType>
	void AddReferencedObjects(TArray<UObjectType*>& ObjectArray, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (UObjectType*& Object : ObjectArray)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}
	template <class UObjectType>
	void AddReferencedObjects(TArray<TObjectPtr<UObjectType>>& ObjectArray, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (TObjectPtr<UObjectType>& Object : ObjectArray)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}
	/** Set elements are only marked: nulling them would break the set's hashing. */
	template <class UObjectType>
	void AddReferencedObjects(TSet<UObjectType*>& ObjectSet, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (UObjectType* Object : ObjectSet)
		{
			UObject* Copy = Object;
			HandleObjectReference(Copy, ReferencingObject, ReferencingProperty);
		}
	}
	template <class KeyType, class ValueType>
	void AddReferencedObjects(TMap<KeyType, ValueType>& Map, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (auto& Pair : Map)
		{
			if constexpr (std::is_pointer_v<KeyType>)
			{
				UObject* Copy = Pair.Key;
				HandleObjectReference(Copy, ReferencingObject, ReferencingProperty);
			}
			if constexpr (std::is_pointer_v<ValueType>)
			{
				AddReferencedObject(Pair.Value, ReferencingObject, ReferencingProperty);
			}
		}
	}
	/** The struct's reflected references; ScriptStruct itself is native and needs no marking. */
	void AddReferencedObjects(const UScriptStruct*& ScriptStruct, void* Instance, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr);
};

/**
 * A non-UObject that keeps objects alive: registers itself on construction and reports its references
 * when the collector runs.
 */
class COREUOBJECT_API FGCObject
{
public:
	FGCObject();
	FGCObject(const FGCObject& Other);
	FGCObject& operator=(const FGCObject&) { return *this; }
	virtual ~FGCObject();

	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	virtual FString GetReferencerName() const { return FString(TEXT("FGCObject")); }

	/** Every live referencer, for the collector. */
	static const TArray<FGCObject*>& GetReferencers();

private:
	void Register();
	void Unregister();
};
