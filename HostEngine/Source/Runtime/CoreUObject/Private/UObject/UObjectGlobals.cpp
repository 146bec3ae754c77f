/*
 * Creates, finds, loads, duplicates and lists objects. Creation checks the request, settles the
 * name, makes sure the class defaults exist, runs the constructor under a construction record and
 * then lays values over the result in a fixed order. Lookup follows a path one name at a time
 * through the name index, or scans the registry for a bare short name. Loading searches first,
 * asks the installed loader only if that fails, and then searches again. Duplication is creation
 * with the source as template, so it obeys the same checks and order.
 */
#include "CoreUObjectPrivate.h"

#include "HostEnginePackageLoader.h"
#include "Misc/PackageName.h"
#include "Templates/Casts.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectHash.h"

#include <algorithm>
#include <vector>

using namespace HostEngine::Private;

namespace
{
	// The innermost construction is last. Each thread has its own stack, so constructors on
	// different threads don't see each other's initializers.
	std::vector<FObjectInitializer*>& InitializerStack()
	{
		thread_local std::vector<FObjectInitializer*> Stack;
		return Stack;
	}

	FString ClassNameOf(const UClass* Class)
	{
		return Class ? Class->GetName() : FString(TEXT("None"));
	}

	/** Copies the properties of Source's class that Dest also has. */
	void CopyProperties(UObject* Dest, const UObject* Source, uint64 RequiredFlags)
	{
		const UClass* Common = Dest->GetClass();
		// Climbs from Dest's class to the nearest one Source also is. If Dest is a B and Source a
		// C, both derived from A, only the properties of A and its parents are copied.
		while (Common && !Source->IsA(Common))
		{
			Common = Common->GetSuperClass();
		}
		if (!Common)
		{
			return;
		}
		for (FProperty* Property : Common->GetLinkedProperties())
		{
			// Zero means no filter; with several flags given, one match is enough.
			if (RequiredFlags && !Property->HasAnyPropertyFlags(RequiredFlags))
			{
				continue;
			}
			// Copied bindings would make Dest call the listeners that were bound on Source.
			if (CastField<FMulticastDelegateProperty>(Property) || CastField<FDelegateProperty>(Property))
			{
				continue;
			}
			Property->CopyCompleteValue_InContainer(Dest, Source);
		}
	}
}

namespace
{
	/** Points references into the archetype's tree of subobjects at the matching objects of the new object's tree. */
	class FArchetypeRemapper final : public FReferenceCollector
	{
	public:
		FArchetypeRemapper(UObject* InRoot, const UObject* InArchetypeRoot) : Root(InRoot), ArchetypeRoot(InArchetypeRoot) {}

		void HandleObjectReference(UObject*& Object, const UObject* Referencer, const FProperty* Property) override
		{
			if (!Object)
			{
				return;
			}
			// References to null or to objects outside the archetype's tree fall through
			// unchanged, so both trees share outside objects such as assets.
			if (Object == ArchetypeRoot)
			{
				Object = Root;
			}
			else if (Object->IsIn(ArchetypeRoot))
			{
				Object = Counterpart(Object);
			}
		}

		void AddPropertyReferences(const UStruct* Struct, void* Instance, const UObject* ReferencingObject) override
		{
			// Struct members can hold references of their own, so they go through the same
			// collector.
			CollectStructReferences(Struct, Instance, ReferencingObject, *this);
		}

		/** The object at the same place in the new tree; an instanced object the new tree lacks is duplicated into it. */
		UObject* Counterpart(UObject* ArchetypeObject)
		{
			// The path leaves out the root, such as "Mesh.Part", so the same text can be looked up
			// under Root.
			const FString Relative = ArchetypeObject->GetPathName(ArchetypeRoot);
			if (UObject* Existing = StaticFindObject(nullptr, Root, *Relative))
			{
				return Existing;
			}
			// The climb ends at ArchetypeRoot because only objects inside it are passed in.
			UObject* Outer = ArchetypeObject->GetOuter() == ArchetypeRoot ? Root : Counterpart(ArchetypeObject->GetOuter());
			if (!Outer)
			{
				return nullptr;
			}
			UObject* Copy = StaticDuplicateObject(ArchetypeObject, Outer, ArchetypeObject->GetFName(), (EObjectFlags)(RF_AllFlags & ~RF_ArchetypeObject));
			if (Copy)
			{
				// The duplicate's properties were copied as they stood and still point into the
				// archetype's tree.
				Remap(Copy);
			}
			return Copy;
		}

		void Remap(UObject* Object) { CollectStructReferences(Object->GetClass(), Object, Object, *this); }

	private:
		UObject* Root;
		const UObject* ArchetypeRoot;
	};

	/** Copies Archetype's values into Object and into each of its default subobjects, from the same-named ones. */
	void CopyArchetypeTree(UObject* Object, const UObject* Archetype, TArray<UObject*>& OutCopied)
	{
		CopyProperties(Object, Archetype, 0);
		OutCopied.Add(Object);
		TArray<UObject*> Children;
		// Direct children only; the recursive call below handles the deeper ones, each against its
		// own template.
		GetObjectsWithOuter(Object, Children, false);
		for (UObject* Child : Children)
		{
			if (!Child->HasAnyFlags(RF_DefaultSubObject))
			{
				continue;
			}
			// Children are paired by name, so a subobject renamed on one side keeps the values its
			// constructor gave it.
			if (const UObject* Template = StaticFindObjectFast(nullptr, const_cast<UObject*>(Archetype), Child->GetFName()))
			{
				// A subobject's class may have been overridden, making it derived from the
				// template's class or the other way round. In both cases CopyProperties finds
				// their shared part; unrelated classes are left alone.
				if (Child->IsA(Template->GetClass()) || Template->IsA(Child->GetClass()))
				{
					CopyArchetypeTree(Child, Template, OutCopied);
				}
			}
		}
	}

	/**
	 * Objects of classes from content start as their archetype is (the class default object, or for such a class's
	 * default object its parent class's): every property and every default subobject's properties, with references
	 * into the archetype's subobjects moved to the new object's own.
	 */
	void InitFromArchetype(UObject* Object, const UObject* Archetype)
	{
		TArray<UObject*> Copied;
		CopyArchetypeTree(Object, Archetype, Copied);
		FArchetypeRemapper Remapper(Object, Archetype);
		// Must follow the copying, which writes the archetype's own pointers over those the
		// constructor had set.
		for (UObject* Target : Copied)
		{
			Remapper.Remap(Target);
		}
	}
}

FObjectInitializer::FObjectInitializer() = default;

FObjectInitializer::FObjectInitializer(UObject* InObj, const FStaticConstructObjectParameters& Params)
	: Obj(InObj), Class(const_cast<UClass*>(Params.Class)), Template(Params.Template)
{
	InitializerStack().push_back(this);
	bPushed = true;
}

FObjectInitializer::~FObjectInitializer()
{
	if (bPushed)
	{
		std::vector<FObjectInitializer*>& Stack = InitializerStack();
		// Only the top entry is removed, so initializers must be destroyed in the reverse order of
		// their creation.
		if (!Stack.empty() && Stack.back() == this)
		{
			Stack.pop_back();
		}
	}
}

// The result refers to an initializer living in the creating function's scope; don't keep it past
// the constructor.
FObjectInitializer& FObjectInitializer::Get()
{
	std::vector<FObjectInitializer*>& Stack = InitializerStack();
	if (Stack.empty())
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("FObjectInitializer::Get() outside of an object's construction"));
		// Gives callers a valid reference after the error, though it is tied to no object.
		static FObjectInitializer Empty;
		return Empty;
	}
	return *Stack.back();
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* Outer, FName SubobjectName, const UClass* ReturnType, const UClass* ClassToCreateByDefault,
	bool bIsRequired, bool bIsTransient) const
{
	if (!Outer || SubobjectName.IsNone() || !ReturnType)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("CreateDefaultSubobject: needs an outer, a name and a class"));
		return nullptr;
	}
	const UClass* ClassToCreate = ClassToCreateByDefault ? ClassToCreateByDefault : ReturnType;
	for (const FOverride& Override : Overrides)
	{
		if (Override.Name != SubobjectName)
		{
			continue;
		}
		if (Override.bDoNotCreate)
		{
			// Skipping applies to optional subobjects, and the calling constructor then receives
			// null. For a required one the request is logged and the subobject is created anyway.
			if (!bIsRequired)
			{
				return nullptr;
			}
			UE_LOG(LogUObjectGlobals, Error, TEXT("CreateDefaultSubobject: %s is required and cannot be skipped"), *SubobjectName.ToString());
		}
		else if (Override.Class)
		{
			// An override must still fit the type the caller will use the pointer as. One that
			// doesn't is logged and ignored, leaving the class chosen so far.
			if (Override.Class->IsChildOf(ReturnType))
			{
				ClassToCreate = Override.Class;
			}
			else
			{
				UE_LOG(LogUObjectGlobals, Error, TEXT("CreateDefaultSubobject: %s must be a %s, not a %s"), *SubobjectName.ToString(),
					*ClassNameOf(ReturnType), *ClassNameOf(Override.Class));
			}
		}
	}
	if (FindObjectInOuter(Outer, SubobjectName))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("CreateDefaultSubobject: %s already has a subobject named %s"), *Outer->GetPathName(),
			*SubobjectName.ToString());
		return nullptr;
	}
	EObjectFlags Flags = (EObjectFlags)(RF_DefaultSubObject | (Outer->GetFlags() & RF_PropagateToSubObjects));
	// The mark travels down the tree: a subobject of a class default object becomes an archetype
	// object, and its own subobjects then pass this same test.
	if (Outer->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		Flags |= RF_ArchetypeObject;
	}
	if (bIsTransient)
	{
		Flags |= RF_Transient;
	}
	FStaticConstructObjectParameters Params(ClassToCreate);
	Params.Outer = Outer;
	Params.Name = SubobjectName;
	Params.SetFlags = Flags;
	// Checked again at creation, which also covers a default class that doesn't derive from
	// ReturnType.
	Params.RequiredClass = ReturnType;
	return StaticConstructObject_Internal(Params);
}

// Affects only later CreateDefaultSubobject calls on this initializer, so a derived class has to
// call it before its base constructor runs. Returning the initializer allows it to be passed
// straight on to that constructor.
const FObjectInitializer& FObjectInitializer::SetDefaultSubobjectClass(FName SubobjectName, const UClass* InClass) const
{
	Overrides.Add(FOverride{SubobjectName, InClass, false});
	return *this;
}

const FObjectInitializer& FObjectInitializer::DoNotCreateDefaultSubobject(FName SubobjectName) const
{
	// The null class is not read for such an entry, as the skip flag is tested first.
	Overrides.Add(FOverride{SubobjectName, nullptr, true});
	return *this;
}

namespace HostEngine::Private
{
	UObject* CurrentObjectUnderConstruction()
	{
		std::vector<FObjectInitializer*>& Stack = InitializerStack();
		// Can be null even during a creation, until the UObjectBase constructor has set the
		// object.
		return Stack.empty() ? nullptr : Stack.back()->GetObj();
	}

	UObject* GetClassDefaultObject(const UClass* Class)
	{
		return Class ? Class->GetDefaultObject() : nullptr;
	}

	bool ClassIsChildOf(const UClass* Class, const UClass* Base)
	{
		return Class && Class->IsChildOf(Base);
	}

	UClass* AsClassChildOf(UObject* Object, const UClass* Base)
	{
		UClass* Class = Cast<UClass>(Object);
		// A null Base accepts any class.
		return Class && (!Base || Class->IsChildOf(Base)) ? Class : nullptr;
	}
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	// The base text is interned once; each candidate differs only in its number, so no name entry is left behind. A
	// class's own name is that entry already (objects named after their class are most of those made).
	const bool bClassName = BaseName.IsNone() && Class && Class->GetFName().GetNumber() == NAME_NO_NUMBER_INTERNAL;
	const FName Base = bClassName ? Class->GetFName()
								  : FName(*(BaseName.IsNone() ? ClassNameOf(Class) : BaseName.ToString()), NAME_NO_NUMBER_INTERNAL);
	UClass* MutableClass = const_cast<UClass*>(Class);
	int32 LocalCounter = 0;
	for (;;)
	{
		// Without a base name the class's counter carries on between calls, so names already
		// handed out aren't tried again: at 3 it tries 3 and leaves 4 for the next call. With a
		// base name counting starts at 0, so if 0 and 1 are taken the third lookup returns 2.
		const int32 Number = (BaseName.IsNone() && MutableClass) ? MutableClass->ClassUnique++ : LocalCounter++;
		const FName Candidate(Base, NAME_EXTERNAL_TO_INTERNAL(Number));
		if (!FindObjectInOuter(Outer, Candidate))
		{
			// The name is free but not reserved; it is taken only when an object is hashed under
			// it.
			return Candidate;
		}
	}
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UClass* Class = const_cast<UClass*>(Params.Class);
	const bool bIsCDO = (Params.SetFlags & RF_ClassDefaultObject) != 0;
	if (!Class)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: no class given"));
		return nullptr;
	}
	if (Params.RequiredClass && !Class->IsChildOf(Params.RequiredClass))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: class %s is not a %s"), *Class->GetName(), *ClassNameOf(Params.RequiredClass));
		return nullptr;
	}
	// An abstract class may still have its default object, which other objects read their defaults
	// from.
	if (Class->HasAnyClassFlags(CLASS_Abstract) && !bIsCDO)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: class %s is abstract"), *Class->GetName());
		return nullptr;
	}
	if (!Class->ClassConstructor)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: class %s cannot be constructed"), *Class->GetName());
		return nullptr;
	}
	UObject* Outer = Params.Outer;
	// Packages are the roots of the tree, so only they may lack an outer.
	if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: an object of class %s needs an outer"), *Class->GetName());
		return nullptr;
	}
	if (Outer && Class->ClassWithin && !Outer->IsA(Class->ClassWithin))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: objects of class %s must be inside a %s, not %s"), *Class->GetName(),
			*Class->ClassWithin->GetName(), *Outer->GetFullName());
		return nullptr;
	}

	FName Name = Params.Name;
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(Outer, Class);
	}
	else if (UObject* Existing = FindObjectInOuter(Outer, Name))
	{
		// Only a dead holder gives up its name. A live one makes the creation fail and is not
		// replaced.
		if (Existing->IsGarbage() || Existing->HasAnyFlags(RF_BeginDestroyed))
		{
			// A dead object keeps its name until collected; move it aside so the name can be reused now.
			FObjectAccess::Rename(Existing, MakeUniqueObjectName(Outer, Existing->GetClass(), FName(TEXT("TRASH"))), Outer);
		}
		else
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: %s already has an object named %s"), Outer ? *Outer->GetPathName() : TEXT("(no outer)"),
				*Name.ToString());
			return nullptr;
		}
	}

	// Defaults first: instances take their config values from the class default object.
	if (!bIsCDO)
	{
		Class->GetDefaultObject();
	}
	else if (UClass* Super = Class->GetSuperClass())
	{
		// The parent's defaults must exist before this one is filled in, since a class from
		// content copies them below.
		Super->GetDefaultObject();
	}

	UObject* Result = nullptr;
	{
		// The scope ends right after the constructor, so the initializer is off its stack before
		// values are copied and other objects may be duplicated.
		FObjectInitializer Initializer(nullptr, Params);
		FConstructionRecord Record;
		Record.Class = Class;
		Record.Outer = Outer;
		Record.Name = Name;
		// The flag stays set through all the steps below and is cleared once PostInitProperties
		// has returned.
		Record.Flags = (EObjectFlags)(Params.SetFlags | RF_NeedInitialization);
		Record.Initializer = &Initializer;
		PushConstructionRecord(&Record);
		Result = Class->ClassConstructor(Initializer);
		// Push and pop must pair up: the record is a local, and a leftover pointer to it would be
		// read by the next object constructed on this thread.
		PopConstructionRecord();
	}
	if (!Result)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: class %s has no constructible C++ type (abstract?)"), *Class->GetName());
		return nullptr;
	}

	if (!Class->IsNative())
	{
		UClass* Super = Class->GetSuperClass();
		// A class's default object can't start from itself, so it takes the values of the parent
		// class's; an ordinary object takes those of its own class.
		const UObject* Archetype = bIsCDO ? (Super ? Super->GetDefaultObject() : nullptr) : Class->GetDefaultObject(false);
		if (Archetype && Archetype != Result)
		{
			InitFromArchetype(Result, Archetype);
		}
	}
	else if (!bIsCDO)
	{
		if (UObject* Defaults = Class->GetDefaultObject(false); Defaults && Defaults != Result)
		{
			// A native constructor has already set the plain defaults, so only values that came
			// from config are brought over.
			CopyProperties(Result, Defaults, CPF_Config);
		}
	}
	// The order decides which value wins: the template is laid over the defaults, and config
	// loaded below is laid over the template.
	if (Params.Template && Params.Template != Result)
	{
		CopyProperties(Result, Params.Template, 0);
	}
	// Class-wide config is read into the default object only, and instances get it by the copies
	// above. With per-object config each instance reads its own.
	if ((bIsCDO && Class->HasAnyClassFlags(CLASS_Config)) || (!bIsCDO && Class->HasAnyClassFlags(CLASS_PerObjectConfig)))
	{
		Result->LoadConfig();
	}
	Result->PostInitProperties();
	Result->ClearFlags(RF_NeedInitialization);
	return Result;
}

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = nullptr;
	// Made on first use and then kept in the static, so repeated calls return the same package.
	if (!TransientPackage)
	{
		TransientPackage = NewInternalObject<UPackage>(UPackage::StaticClass(), nullptr, FName(TEXT("/Engine/Transient")), (EObjectFlags)(RF_Public | RF_Transient));
		MarkNative(TransientPackage);
	}
	return TransientPackage;
}

UObject* GetTransientOuter()
{
	return GetTransientPackage();
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	if (!PackageName || !*PackageName)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("CreatePackage: empty package name"));
		return nullptr;
	}
	// A second call with the same name returns the existing package, which may already have
	// contents.
	if (UPackage* Existing = FindPackage(nullptr, PackageName))
	{
		return Existing;
	}
	return NewObject<UPackage>(nullptr, UPackage::StaticClass(), FName(PackageName), RF_Public);
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	// An object of another class under that name counts as not found.
	return PackageName ? Cast<UPackage>(FindObjectInOuter(InOuter, FName(PackageName))) : nullptr;
}

// Lookup

namespace HostEngine::Private
{
	// Reduces reference text to the bare path and leaves plain paths as they are, so applying it
	// twice does no harm to them.
	FString StripObjectReferenceDecoration(const FString& Text)
	{
		FString Result = Text.TrimStartAndEnd();
		int32 Quote = INDEX_NONE;
		// "Class'/P/A.B'" has 13 characters with the first quote at 5, so 6 characters from
		// position 6 remain: "/P/A.B". The last test leaves a lone quote mark alone.
		if (Result.EndsWith(TEXT("'")) && Result.FindChar('\'', Quote) && Quote < Result.Len() - 1)
		{
			Result = Result.Mid(Quote + 1, Result.Len() - Quote - 2);
		}
		// Done after the single quotes, so a path wrapped in both kinds, double inside single, is
		// unwrapped fully.
		if (Result.Len() >= 2 && Result[0] == '"' && Result[Result.Len() - 1] == '"')
		{
			Result = Result.Mid(1, Result.Len() - 2);
		}
		return Result;
	}
}

namespace
{
	bool ClassMatches(const UObject* Object, const UClass* Class, bool bExactClass)
	{
		if (!Class)
		{
			// No class means no restriction, which callers use to find an object of unknown type.
			return true;
		}
		return bExactClass ? Object->GetClass() == Class : Object->IsA(Class);
	}

	/** Walks "A.B:C" from Outer; null Outer starts with a package name. */
	UObject* FindByPath(UObject* Outer, const FString& Path)
	{
		UObject* Current = Outer;
		int32 Start = 0;
		if (!Outer)
		{
			int32 End = 0;
			// A slash doesn't end a name, so the package name stays whole: "/P/A.B:C" looks up
			// "/P/A" first, then "B" in it, then "C" in that.
			while (End < Path.Len() && Path[End] != '.' && Path[End] != ':')
			{
				++End;
			}
			Current = FindObjectInOuter(nullptr, FName(*Path.Left(End)));
			Start = End + 1;
			if (!Current)
			{
				return nullptr;
			}
			if (End >= Path.Len())
			{
				return Current;
			}
		}
		// Start may equal the length, which lets a trailing separator reach the empty-segment
		// test: "/P/A." fails and doesn't return the package.
		while (Start <= Path.Len())
		{
			int32 End = Start;
			while (End < Path.Len() && Path[End] != '.' && Path[End] != ':')
			{
				++End;
			}
			const FString Segment = Path.Mid(Start, End - Start);
			if (Segment.IsEmpty())
			{
				return nullptr;
			}
			Current = FindObjectInOuter(Current, FName(*Segment));
			if (!Current)
			{
				return nullptr;
			}
			Start = End + 1;
			if (End >= Path.Len())
			{
				break;
			}
		}
		return Current;
	}
}

UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName, bool bExactClass)
{
	UObject* Result = FindObjectInOuter(InOuter, InName);
	// An object of the wrong class hides nothing else: outer and name lead to at most one object.
	return Result && ClassMatches(Result, Class, bExactClass) ? Result : nullptr;
}

UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass)
{
	if (!Name || !*Name)
	{
		return nullptr;
	}
	// ANY_PACKAGE is a marker and not an object, so it must be caught before InOuter is used as
	// one.
	if (InOuter == ANY_PACKAGE)
	{
		return StaticFindFirstObject(Class, Name, bExactClass ? EFindFirstObjectOptions::ExactClass : EFindFirstObjectOptions::None);
	}
	const FString Path = StripObjectReferenceDecoration(FString(Name));
	if (Path == TEXT("None"))
	{
		return nullptr;
	}
	UObject* Result = nullptr;
	// With an outer the text is read relative to it; without one a leading slash marks a full
	// path. Anything else is left to the search by first match.
	if (InOuter || Path.StartsWith(TEXT("/")))
	{
		Result = FindByPath(InOuter, Path);
	}
	else
	{
		return StaticFindFirstObject(Class, *Path, bExactClass ? EFindFirstObjectOptions::ExactClass : EFindFirstObjectOptions::None);
	}
	return Result && ClassMatches(Result, Class, bExactClass) ? Result : nullptr;
}

UObject* StaticFindFirstObject(const UClass* Class, const TCHAR* Name, EFindFirstObjectOptions Options)
{
	if (!Name || !*Name)
	{
		return nullptr;
	}
	const bool bExact = (Options & EFindFirstObjectOptions::ExactClass) != EFindFirstObjectOptions::None;
	const FString Path(Name);
	// Text with a dot or a leading slash names a place and is walked. Only a bare name pays for
	// the scan of the whole registry.
	if (Path.Contains(TEXT(".")) || Path.StartsWith(TEXT("/")))
	{
		UObject* Result = FindByPath(nullptr, StripObjectReferenceDecoration(Path));
		return Result && ClassMatches(Result, Class, bExact) ? Result : nullptr;
	}
	const FName ShortName(Name);
	FUObjectArray& Array = GUObjectArray;
	for (int32 Index = 0; Index < Array.GetObjectArrayNum(); ++Index)
	{
		const FUObjectItem* Item = Array.IndexToObject(Index);
		// Slots can be empty after a destruction, and an unreachable object counts as already
		// gone.
		if (!Item->Object || Item->IsUnreachable())
		{
			continue;
		}
		UObject* Object = static_cast<UObject*>(Item->Object);
		if (Object->GetFName() == ShortName && ClassMatches(Object, Class, bExact))
		{
			// With several objects of that name the lowest slot wins. Slots are reused, so this
			// need not be the oldest object.
			return Object;
		}
	}
	return nullptr;
}

namespace
{
	HostEngine::FPackageLoadFunction GPackageLoader = nullptr;
}

void HostEngine::SetPackageLoader(FPackageLoadFunction Loader)
{
	// Replaces the previous loader; passing null turns content loading off.
	GPackageLoader = Loader;
}

HostEngine::FPackageLoadFunction HostEngine::GetPackageLoader()
{
	return GPackageLoader;
}

UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags)
{
	if (!InLongPackageName || !*InLongPackageName)
	{
		return nullptr;
	}
	// Callers may pass a whole object path: for "/P/A.B" the package loaded is "/P/A".
	const FString Name = FPackageName::ObjectPathToPackageName(StripObjectReferenceDecoration(FString(InLongPackageName)));
	if (!GPackageLoader)
	{
		if (!(LoadFlags & LOAD_Quiet))
		{
			UE_LOG(LogUObjectGlobals, Warning, TEXT("LoadPackage: no content loader to load '%s'"), *Name);
		}
		return nullptr;
	}
	return GPackageLoader(Name, LoadFlags);
}

UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags)
{
	// An object already in memory is returned without asking the loader.
	if (UObject* Found = StaticFindObject(Class, InOuter, Name))
	{
		return Found;
	}
	const bool bWarn = !(LoadFlags & (LOAD_NoWarn | LOAD_Quiet));
	// A name relative to an outer doesn't say which package to load, so only full lookups go on to
	// the loader.
	if (!InOuter && Name)
	{
		const FString Path = StripObjectReferenceDecoration(FString(Name));
		// Native types live in /Script packages, which come from code and never from content.
		if (Path.StartsWith(TEXT("/")) && !Path.StartsWith(TEXT("/Script/")) && LoadPackage(nullptr, *Path, LoadFlags))
		{
			// The loader returns a package, so the object itself has to be looked up once more.
			if (UObject* Loaded = StaticFindObject(Class, nullptr, *Path))
			{
				return Loaded;
			}
			// Searching again without the class tells an object of the wrong type from a missing
			// one, which gets the general warning below.
			if (UObject* Other = StaticFindObject(nullptr, nullptr, *Path); Other && bWarn)
			{
				UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to load '%s': it is a %s, not a %s"), *Path, *Other->GetClass()->GetName(), *ClassNameOf(Class));
				return nullptr;
			}
		}
	}
	if (bWarn)
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"), *ClassNameOf(Class), Name ? Name : TEXT(""));
	}
	return nullptr;
}

UClass* StaticLoadClass(const UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags)
{
	// The object sought is itself a class, hence UClass here; BaseClass restricts what it derives
	// from and is tested afterwards.
	UClass* Result = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags));
	if (Result && BaseClass && !Result->IsChildOf(BaseClass))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("LoadClass: %s is not a %s"), *Result->GetName(), *BaseClass->GetName());
		return nullptr;
	}
	return Result;
}

UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, FName DestName, EObjectFlags FlagMask)
{
	if (!SourceObject)
	{
		return nullptr;
	}
	FStaticConstructObjectParameters Params(SourceObject->GetClass());
	// Without an outer the copy goes into the transient package, and a None name is replaced by a
	// generated one on creation.
	Params.Outer = DestOuter ? DestOuter : GetTransientPackage();
	Params.Name = DestName;
	// These flags describe the source's own role and state. Carried over, they would register the
	// copy as the class's default object or make it look already destroyed.
	Params.SetFlags = (EObjectFlags)(SourceObject->GetFlags() & FlagMask & ~(RF_ClassDefaultObject | RF_BeginDestroyed | RF_FinishDestroyed | RF_MirroredGarbage));
	Params.Template = const_cast<UObject*>(SourceObject);
	UObject* Result = StaticConstructObject_Internal(Params);
	if (Result)
	{
		// Runs last: the copied values are in place and PostInitProperties has been called.
		Result->PostDuplicate(false);
	}
	return Result;
}

// Hash queries

void ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags)
{
	FUObjectArray& Array = GUObjectArray;
	const auto Visit = [&](const FUObjectItem* Item)
	{
		if (!Item || !Item->Object || Item->IsUnreachable())
		{
			return;
		}
		UObject* Object = static_cast<UObject*>(Item->Object);
		if (!Object->HasAnyFlags(ExclusionFlags))
		{
			Operation(Object);
		}
	};
	if (!Outer)
	{
		// The count is read again each round, so objects the operation adds at the end of the
		// registry are visited too.
		for (int32 Index = 0; Index < Array.GetObjectArrayNum(); ++Index)
		{
			const FUObjectItem* Item = Array.IndexToObject(Index);
			// Every object is in the null outer; its direct children are the objects without one.
			if (Item->Object && (bIncludeNestedObjects || static_cast<UObject*>(Item->Object)->GetOuter() == nullptr))
			{
				Visit(Item);
			}
		}
		return;
	}
	// The children come from the outer index and are visited in the registry's order, as a walk over every object would
	// visit them. Each is known by its slot and serial number: the operation may destroy objects further down the list.
	std::vector<int32> Indices;
	FObjectAccess::GetChildIndices(Outer, bIncludeNestedObjects, Indices);
	// The child lists run newest first and nested ones level by level; sorting by slot removes
	// that difference.
	std::sort(Indices.begin(), Indices.end());
	std::vector<int32> Serials;
	Serials.reserve(Indices.size());
	for (const int32 Index : Indices)
	{
		// Read for the whole list before the first operation runs, while the slots still hold the
		// objects listed. Objects created during the walk are not visited.
		Serials.push_back(Array.IndexToObject(Index)->GetSerialNumber());
	}
	for (size_t Each = 0; Each < Indices.size(); ++Each)
	{
		const FUObjectItem* Item = Array.IndexToObject(Indices[Each]);
		// A slot freed or reused since the list was made no longer has the noted serial and is
		// passed over.
		if (Item && Item->GetSerialNumber() == Serials[Each])
		{
			Visit(Item);
		}
	}
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags)
{
	// Collects first and lets the caller act later, so the pointers are only good until something
	// destroys those objects.
	ForEachObjectWithOuter(Outer, [&Results](UObject* Object) { Results.Add(Object); }, bIncludeNestedObjects, ExclusionFlags);
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags)
{
	FUObjectArray& Array = GUObjectArray;
	for (int32 Index = 0; Index < Array.GetObjectArrayNum(); ++Index)
	{
		const FUObjectItem* Item = Array.IndexToObject(Index);
		if (!Item->Object || Item->IsUnreachable())
		{
			continue;
		}
		UObject* Object = static_cast<UObject*>(Item->Object);
		if (Object->HasAnyFlags(ExcludeFlags))
		{
			continue;
		}
		// The exact test leaves out instances of derived classes; IsA lets them in.
		if (bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor)
		{
			Results.Add(Object);
		}
	}
}

void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
	TArray<UObject*> Classes;
	// UClass's own default object is a UClass too but describes no real type, so default objects
	// are excluded. Derived kinds of UClass are included.
	GetObjectsOfClass(UClass::StaticClass(), Classes, true, RF_ClassDefaultObject);
	for (UObject* Object : Classes)
	{
		UClass* Class = static_cast<UClass*>(Object);
		// A class counts as a child of itself in IsChildOf, so it has to be left out by hand.
		if (Class == ClassToLookFor)
		{
			continue;
		}
		if (bRecursive ? Class->IsChildOf(ClassToLookFor) : Class->GetSuperClass() == ClassToLookFor)
		{
			Results.Add(Class);
		}
	}
}

FSimpleMulticastDelegate& FCoreUObjectDelegates::GetPreGarbageCollectDelegate()
{
	// A local static is built on first call, so handlers can be bound during static initialization
	// whatever the order of the files.
	static FSimpleMulticastDelegate Delegate;
	return Delegate;
}

FSimpleMulticastDelegate& FCoreUObjectDelegates::GetPostGarbageCollect()
{
	static FSimpleMulticastDelegate Delegate;
	return Delegate;
}

FCoreUObjectDelegates::FOnObjectPropertyChanged FCoreUObjectDelegates::OnObjectPropertyChanged;
