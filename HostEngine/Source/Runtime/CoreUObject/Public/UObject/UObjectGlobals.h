// Object creation, lookup, class defaults and garbage collection entry points.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class FObjectInstancingGraph;
class FConfigCacheIni;

namespace HostEngine::Private
{
	struct FObjectInitializerAccess;
}

COREUOBJECT_API UPackage* GetTransientPackage();
/** The transient package as a UObject, for default arguments where UPackage is incomplete. */
COREUOBJECT_API UObject* GetTransientOuter();

/** Creates (or finds) the package of that name, e.g. "/Game/Maps/Lobby". */
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);

struct FStaticConstructObjectParameters
{
	const UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	/** Copies the reflected properties of this object into the new one. */
	UObject* Template = nullptr;
	bool bCopyTransientsFromClassDefaults = false;
	/** The new object must be of this class or a subclass (the T of NewObject<T>). */
	const UClass* RequiredClass = nullptr;

	explicit FStaticConstructObjectParameters(const UClass* InClass) : Class(InClass) {}
};

/** Creates an object; null (and an error line) when the class, outer or name cannot be used. */
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

/** "BaseName_N" unique among the objects of Outer; the base defaults to the class name. */
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

/**
 * What a constructor receives: the object being built and the means to create its default subobjects.
 * FObjectInitializer::Get() returns the one of the object under construction.
 */
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer();
	FObjectInitializer(UObject* InObj, const FStaticConstructObjectParameters& Params);
	~FObjectInitializer();
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	/** The initializer of the object whose constructor is running. */
	static FObjectInitializer& Get();

	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }
	UObject* GetArchetype() const { return Template; }

	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, const UClass* ReturnType, const UClass* ClassToCreateByDefault,
		bool bIsRequired = true, bool bIsTransient = false) const;

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		UClass* ReturnType = TReturnType::StaticClass();
		return static_cast<TReturnType*>(CreateDefaultSubobject(Outer, SubobjectName, ReturnType, ReturnType, true, bTransient));
	}
	template <class TReturnType, class TClassToConstructByDefault>
	TReturnType* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(Outer, SubobjectName, TReturnType::StaticClass(),
			TClassToConstructByDefault::StaticClass(), true, bTransient));
	}
	template <class TReturnType>
	TReturnType* CreateOptionalDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		UClass* ReturnType = TReturnType::StaticClass();
		return static_cast<TReturnType*>(CreateDefaultSubobject(Outer, SubobjectName, ReturnType, ReturnType, false, bTransient));
	}
	template <class TReturnType>
	TReturnType* CreateEditorOnlyDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return CreateDefaultSubobject<TReturnType>(Outer, SubobjectName, bTransient);
	}

	/** Makes the named subobject, created by a base class constructor, of a derived class. */
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, const UClass* Class) const;
	template <class T>
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
	{
		return SetDefaultSubobjectClass(SubobjectName, T::StaticClass());
	}
	/** Skips an optional subobject of a base class. */
	const FObjectInitializer& DoNotCreateDefaultSubobject(FName SubobjectName) const;

private:
	friend struct HostEngine::Private::FObjectInitializerAccess;

	struct FOverride
	{
		FName Name;
		const UClass* Class = nullptr;
		bool bDoNotCreate = false;
	};

	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Template = nullptr;
	mutable TArray<FOverride> Overrides;
	bool bPushed = false;
};

namespace HostEngine::Private
{
	COREUOBJECT_API UObject* GetClassDefaultObject(const UClass* Class);
	COREUOBJECT_API bool ClassIsChildOf(const UClass* Class, const UClass* Base);
	COREUOBJECT_API UObject* CurrentObjectUnderConstruction();
	/** Object as a UClass that is Base or a subclass of it; null otherwise. */
	COREUOBJECT_API UClass* AsClassChildOf(UObject* Object, const UClass* Base);
}

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr,
	bool bCopyTransientsFromClassDefaults = false, FObjectInstancingGraph* InInstanceGraph = nullptr)
{
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	Params.bCopyTransientsFromClassDefaults = bCopyTransientsFromClassDefaults;
	Params.RequiredClass = T::StaticClass();
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer = GetTransientOuter())
{
	return NewObject<T>(Outer, T::StaticClass());
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr,
	bool bCopyTransientsFromClassDefaults = false, FObjectInstancingGraph* InInstanceGraph = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template, bCopyTransientsFromClassDefaults, InInstanceGraph);
}

/** The class default object of T, created on first use. */
template <class T>
const T* GetDefault()
{
	return static_cast<const T*>(HostEngine::Private::GetClassDefaultObject(T::StaticClass()));
}
template <class T>
T* GetMutableDefault()
{
	return static_cast<T*>(HostEngine::Private::GetClassDefaultObject(T::StaticClass()));
}
/** The default object of Class, which must be T or a subclass; null otherwise. */
template <class T>
const T* GetDefault(const UClass* Class)
{
	return HostEngine::Private::ClassIsChildOf(Class, T::StaticClass()) ? static_cast<const T*>(HostEngine::Private::GetClassDefaultObject(Class)) : nullptr;
}
template <class T>
T* GetMutableDefault(const UClass* Class)
{
	return HostEngine::Private::ClassIsChildOf(Class, T::StaticClass()) ? static_cast<T*>(HostEngine::Private::GetClassDefaultObject(Class)) : nullptr;
}

/**
 * Finds a loaded object. With a null Outer, Name is a path ("/Script/Engine.Actor", "/Game/A.B:C");
 * otherwise it is the name of a direct child of Outer, or a path relative to it ("Sub.Deeper").
 */
COREUOBJECT_API UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName, bool bExactClass = false);

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}
template <class T>
T* FindObjectFast(UObject* Outer, FName Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObjectFast(T::StaticClass(), Outer, Name, bExactClass));
}
template <class T>
T* FindObjectChecked(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	T* Result = FindObject<T>(Outer, Name, bExactClass);
	checkf(Result != nullptr, "Object not found: %s", Name);
	return Result;
}

enum class EFindFirstObjectOptions : uint8
{
	None = 0,
	ExactClass = 1 << 1,
	NativeFirst = 1 << 2,
	EnsureIfAmbiguous = 1 << 3,
};
ENUM_CLASS_FLAGS(EFindFirstObjectOptions)

/** The first object of that short name (or path) in any package. */
COREUOBJECT_API UObject* StaticFindFirstObject(const UClass* Class, const TCHAR* Name, EFindFirstObjectOptions Options = EFindFirstObjectOptions::None);
template <class T>
T* FindFirstObject(const TCHAR* Name, EFindFirstObjectOptions Options = EFindFirstObjectOptions::None)
{
	return static_cast<T*>(StaticFindFirstObject(T::StaticClass(), Name, Options));
}

/** Flags of LoadObject and LoadPackage. */
enum ELoadFlags : uint32
{
	LOAD_None = 0x00000000,
	/** No warning when the object is missing. */
	LOAD_NoWarn = 0x00000002,
	/** No error or warning at all. */
	LOAD_Quiet = 0x00002000,
};

/**
 * Loads the package of that long name ("/Game/Maps/Lobby") from its content file, or returns it when it is loaded
 * already; null, with an error line naming the file, when it cannot be read.
 */
COREUOBJECT_API UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags);

/** Finds the object, or loads its package; null and a warning when neither gives it. */
COREUOBJECT_API UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);
COREUOBJECT_API UClass* StaticLoadClass(const UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);

template <class T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0, void* Sandbox = nullptr)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags));
}
template <class T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0, void* Sandbox = nullptr)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags);
}

/** A new object of the source's class with its reflected properties copied (subobjects are shared, not duplicated). */
COREUOBJECT_API UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, FName DestName = NAME_None, EObjectFlags FlagMask = RF_AllFlags);
template <class T>
T* DuplicateObject(const T* SourceObject, UObject* Outer, FName Name = NAME_None)
{
	return static_cast<T*>(StaticDuplicateObject(SourceObject, Outer, Name));
}

/**
 * Marks from the roots (root set, class defaults, objects with RF_Standalone or KeepFlags, the transient
 * package, FGCObject referencers) through outers and reflected object references, then destroys the rest.
 */
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
COREUOBJECT_API bool TryCollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
COREUOBJECT_API bool IsGarbageCollecting();

/**
 * Turns the reflection registrations of newly loaded code into classes, structs and enums, and creates
 * their class default objects. Called after each module's library loads, and at engine start.
 */
COREUOBJECT_API void ProcessNewlyLoadedUObjects(FName Package = NAME_None, bool bCanProcessNewlyLoadedObjects = true);

/** Engine exit: BeginDestroy and deletes every object except the native reflection types and their packages. */
COREUOBJECT_API void StaticExit();

/** Objects searched in every package: the old form of FindFirstObject. */
#define ANY_PACKAGE (reinterpret_cast<UObject*>(static_cast<UPTRINT>(-1)))

struct FPropertyChangedEvent;

/** Notifications of the object system. */
struct COREUOBJECT_API FCoreUObjectDelegates
{
	/** Before a collection starts marking. */
	static FSimpleMulticastDelegate& GetPreGarbageCollectDelegate();
	/** After a collection has destroyed what it found unreachable. */
	static FSimpleMulticastDelegate& GetPostGarbageCollect();

	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnObjectPropertyChanged, UObject*, FPropertyChangedEvent&);
	/** Broadcast by whoever edits a property through reflection (details panels, property paths). */
	static FOnObjectPropertyChanged OnObjectPropertyChanged;
};
