#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/GCObject.h"
#include "UObject/UObjectGlobals.h"

/**
 * Finds content from inside a constructor, typically a class default object's: the path may carry its class
 * ("StaticMesh'/Game/A/B.B'"), and a path without an object name gets one (".../B" finds ".../B.B", and
 * ".../B.B_C" for classes). What is found is loaded at once and stays in the root set; a miss is reported as
 * "CDO Constructor (<Class>): Failed to find <path>" and leaves the finder empty.
 */
struct COREUOBJECT_API ConstructorHelpers
{
	template <class T>
	struct FObjectFinder : public FGCObject
	{
		T* Object = nullptr;

		explicit FObjectFinder(const TCHAR* ObjectToFind, uint32 InLoadFlags = LOAD_None)
		{
			if (!CheckIfIsInConstructor(ObjectToFind))
			{
				return;
			}
			FString PathName(ObjectToFind);
			StripObjectClass(PathName, true);
			Object = static_cast<T*>(FindOrLoadObject(PathName, T::StaticClass(), InLoadFlags));
			if (!Object)
			{
				FailedToFind(ObjectToFind);
			}
		}
		bool Succeeded() const { return Object != nullptr; }
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
		FString GetReferencerName() const override { return FString(TEXT("FObjectFinder")); }
	};

	/** Looks the object up the first time Get is called. */
	template <class T>
	struct FObjectFinderOptional
	{
		explicit FObjectFinderOptional(const TCHAR* InObjectToFind, uint32 InLoadFlags = LOAD_None) : ObjectToFind(InObjectToFind), LoadFlags(InLoadFlags) {}
		T* Get()
		{
			if (!Object && ObjectToFind && *ObjectToFind)
			{
				FString PathName(ObjectToFind);
				StripObjectClass(PathName, true);
				Object = static_cast<T*>(FindOrLoadObject(PathName, T::StaticClass(), LoadFlags));
				if (!Object)
				{
					FailedToFind(ObjectToFind);
				}
				ObjectToFind = nullptr;
			}
			return Object;
		}
		bool Succeeded() { return Get() != nullptr; }

	private:
		T* Object = nullptr;
		const TCHAR* ObjectToFind;
		uint32 LoadFlags;
	};

	template <class T>
	struct FClassFinder : public FGCObject
	{
		TSubclassOf<T> Class;

		explicit FClassFinder(const TCHAR* ClassToFind)
		{
			if (!CheckIfIsInConstructor(ClassToFind))
			{
				return;
			}
			FString PathName(ClassToFind);
			StripObjectClass(PathName, true);
			Class = FindOrLoadClass(PathName, T::StaticClass());
			if (!Class)
			{
				FailedToFind(ClassToFind);
			}
		}
		bool Succeeded() const { return *Class != nullptr; }
		void AddReferencedObjects(FReferenceCollector& Collector) override
		{
			UClass* ClassObject = *Class;
			Collector.AddReferencedObject(ClassObject);
		}
		FString GetReferencerName() const override { return FString(TEXT("FClassFinder")); }
	};

	/** "Class'/Path/Name.Name'" -> "/Path/Name.Name"; with bAssertOnBadPath, an unbalanced quote is reported. */
	static void StripObjectClass(FString& PathName, bool bAssertOnBadPath = false);
	/** Loads the object of Class at PathName (".Name" completed) and roots it. */
	static UObject* FindOrLoadObject(FString& PathName, UClass* Class, uint32 LoadFlags = LOAD_None);
	/** Loads the class at PathName (".Name_C" completed), which must be BaseClass or a subclass, and roots it. */
	static UClass* FindOrLoadClass(FString& PathName, UClass* BaseClass);
	static void FailedToFind(const TCHAR* ObjectToFind);
	/** False, with an error line, when no object is being constructed. */
	static bool CheckIfIsInConstructor(const TCHAR* ObjectToFind);
};
