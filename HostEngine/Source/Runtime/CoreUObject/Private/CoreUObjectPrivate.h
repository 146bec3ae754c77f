// Internals shared by the CoreUObject sources.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UnrealType.h"

#include <vector>

DECLARE_LOG_CATEGORY_EXTERN(LogUObjectGlobals, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogClass, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogProperty, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogGarbage, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogObj, Log, All);

namespace HostEngine::Private
{
	/** What NewObject hands to UObjectBase's constructor. */
	struct FConstructionRecord
	{
		UClass* Class = nullptr;
		UObject* Outer = nullptr;
		FName Name;
		EObjectFlags Flags = RF_NoFlags;
		FObjectInitializer* Initializer = nullptr;
		bool bConsumed = false;
	};

	void PushConstructionRecord(FConstructionRecord* Record);
	void PopConstructionRecord();

	struct FObjectAccess
	{
		static void SetClass(UObjectBase* Object, UClass* Class) { Object->ClassPrivate = Class; }
		static int32 GetIndex(const UObjectBase* Object) { return Object->InternalIndex; }
		/** Moves the object in the name index; false when the new outer already has that name. */
		static bool Rename(UObjectBase* Object, FName NewName, UObject* NewOuter);
		static void Unhash(UObjectBase* Object);
		static bool IsHashed(const UObjectBase* Object);
		/**
		 * Appends the registry indices of the objects whose outer is Outer (and theirs, when nested), from construction
		 * to destruction, in no particular order.
		 */
		static void GetChildIndices(const UObject* Outer, bool bNested, std::vector<int32>& OutIndices);
		static void AddToOuterIndex(UObjectBase* Object);
		static void RemoveFromOuterIndex(UObjectBase* Object);
	};

	struct FObjectInitializerAccess
	{
		static void SetObject(FObjectInitializer& Initializer, UObject* Object) { Initializer.Obj = Object; }
	};

	/** A reflection-internal object (class, package...) built without going through NewObject. */
	template <class T>
	T* NewInternalObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
	{
		FConstructionRecord Record;
		Record.Class = Class;
		Record.Outer = Outer;
		Record.Name = Name;
		Record.Flags = Flags;
		PushConstructionRecord(&Record);
		T* Result = new T();
		PopConstructionRecord();
		return Result;
	}

	/** The object named Name directly inside Outer (Outer null: packages). */
	UObject* FindObjectInOuter(const UObject* Outer, FName Name);
	/** Marks an object as part of the reflection system: rooted and kept at exit. */
	void MarkNative(UObject* Object);
	UPackage* FindOrCreateScriptPackage(const FString& PackageName);
	UClass* FindClassByCppName(const FString& CppName);
	UClass* FindClassByShortName(const FString& Name);

	/** Runs an event: the most derived override or Blueprint graph, else the native implementation; the call is recorded and its listeners told. */
	void DispatchBlueprintEvent(UObject* Object, UFunction* Function, void* Parms);

	/** Visits the object references of a value described by Property, for the collector. */
	void CollectPropertyReferences(const FProperty* Property, void* Value, const UObject* Referencer, FReferenceCollector& Collector);
	void CollectStructReferences(const UStruct* Struct, void* Container, const UObject* Referencer, FReferenceCollector& Collector);

	// Text helpers of the engine's property text format.
	void SkipWhitespace(const TCHAR*& Buffer);
	/** Writes "text" with \" \\ \n \r \t escaped. */
	FString QuoteString(const FString& Value);
	/** Reads a quoted string with escapes; false if Buffer does not start with a complete one. */
	bool ReadQuotedString(const TCHAR*& Buffer, FString& Out);
	/** Quoted string, or the raw text up to the next ',' or ')' (trimmed). */
	bool ReadDelimitedToken(const TCHAR*& Buffer, FString& Out);
	/** Skips one value inside a struct or container: up to the next ',' or ')' at its nesting level. */
	bool SkipDelimitedValue(const TCHAR*& Buffer);
	FString FormatFloat(double Value, bool bSinglePrecision);
	/** Resolves an object from its text reference ("None", path or Class'Path'); sets bIsNone for explicit null. */
	UObject* ResolveObjectReference(const FString& Text, UObject* Owner, bool& bIsNone);
	/** Strips Class'...' and quotes from an object reference. */
	FString StripObjectReferenceDecoration(const FString& Text);
}
