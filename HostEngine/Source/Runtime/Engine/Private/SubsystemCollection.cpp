/*
 * Creates, initialises and tears down the subsystems of one owner, one instance per concrete class
 * derived from BaseType. Initialize sets the outer and AddNewSubsystems walks the classes; a
 * subsystem may pull another in early through InitializeDependency while its own Initialize runs.
 * Two lists are kept: Subsystems, in order of creation, serves lookups, and InitializationOrder,
 * in order of completion, is walked backwards for teardown. If A initialises B as a dependency,
 * they hold A, B and B, A, so A is torn down before B.
 */
#include "Subsystems/SubsystemCollection.h"

#include "EngineLog.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

namespace
{
	/**
	 * Libraries stay mapped after their module shuts down, so their classes do too: a class whose package
	 * names a known module only counts while that module is loaded.
	 */
	bool IsClassModuleLoaded(const UClass* Class)
	{
		// "/Script/Engine" yields the module name "Engine". A package without that prefix counts
		// as loaded, and so does one whose name matches no known module.
		FString ModuleName = Class->GetOutermost()->GetName();
		if (!ModuleName.RemoveFromStart(TEXT("/Script/")))
		{
			return true;
		}
		return !FModuleManager::Get().ModuleExists(*ModuleName) || FModuleManager::Get().IsModuleLoaded(FName(ModuleName));
	}
}

FSubsystemCollectionBase::FSubsystemCollectionBase(UClass* InBaseType) : BaseType(InBaseType) {}

FSubsystemCollectionBase::~FSubsystemCollectionBase()
{
	// Owners deinitialise explicitly; this only covers an owner destroyed without it.
	for (USubsystem* Subsystem : Subsystems)
	{
		Subsystem->InternalOwningSubsystem = nullptr;
	}
}

// A non-null Outer marks the collection as initialised; a second call only warns until
// Deinitialize clears it.
void FSubsystemCollectionBase::Initialize(UObject* NewOuter)
{
	if (Outer != nullptr)
	{
		UE_LOG(LogSubsystemCollection, Warning, TEXT("Subsystem collection of %s is already initialised."), *BaseType->GetName());
		return;
	}
	Outer = NewOuter;
	AddNewSubsystems();
}

// Can be called again once more classes exist: classes that already have an instance are left as
// they are. Does nothing before Initialize, or when re-entered from a subsystem's own Initialize.
void FSubsystemCollectionBase::AddNewSubsystems()
{
	if (Outer == nullptr || bPopulating)
	{
		return;
	}
	bPopulating = true;
	TArray<UClass*> Classes;
	GetDerivedClasses(BaseType, Classes, true);
	for (UClass* SubsystemClass : Classes)
	{
		AddAndInitializeSubsystem(SubsystemClass);
	}
	bPopulating = false;
}

// Returns the existing instance if there is one, even while its Initialize is still running. Null
// means the class is unsuitable, its module is not loaded, or it declined.
USubsystem* FSubsystemCollectionBase::AddAndInitializeSubsystem(UClass* SubsystemClass)
{
	if (SubsystemClass == nullptr || SubsystemClass->HasAnyClassFlags(CLASS_Abstract) || !SubsystemClass->IsChildOf(BaseType))
	{
		return nullptr;
	}
	for (USubsystem* Existing : Subsystems)
	{
		if (Existing->GetClass() == SubsystemClass)
		{
			return Existing;
		}
	}
	if (!IsClassModuleLoaded(SubsystemClass))
	{
		return nullptr;
	}
	if (Initializing.Contains(SubsystemClass))
	{
		UE_LOG(LogSubsystemCollection, Error, TEXT("Subsystem %s depends on itself through InitializeDependency."), *SubsystemClass->GetName());
		return nullptr;
	}
	// The class default object is asked, so a subsystem can decline before any instance is made.
	const USubsystem* Default = static_cast<const USubsystem*>(SubsystemClass->GetDefaultObject());
	if (Default == nullptr || !Default->ShouldCreateSubsystem(Outer))
	{
		return nullptr;
	}
	USubsystem* Subsystem = NewObject<USubsystem>(Outer, SubsystemClass);
	if (Subsystem == nullptr)
	{
		return nullptr;
	}
	// Rooted for the owner's lifetime: nothing else needs to reference a subsystem.
	Subsystem->AddToRoot();
	Subsystem->InternalOwningSubsystem = this;
	// Findable during its own Initialize, as in the engine.
	Subsystems.Add(Subsystem);
	Initializing.Add(SubsystemClass);
	Subsystem->Initialize(*this);
	Initializing.Remove(SubsystemClass);
	// Ordered after Initialize returns, so that dependencies it initialised deinitialise after it.
	InitializationOrder.Add(Subsystem);
	return Subsystem;
}

USubsystem* FSubsystemCollectionBase::InitializeDependency(UClass* SubsystemClass)
{
	if (SubsystemClass == nullptr || !SubsystemClass->IsChildOf(BaseType))
	{
		UE_LOG(LogSubsystemCollection, Error, TEXT("InitializeDependency: %s is not a subsystem of this collection."), SubsystemClass ? *SubsystemClass->GetName() : TEXT("None"));
		return nullptr;
	}
	return AddAndInitializeSubsystem(SubsystemClass);
}

void FSubsystemCollectionBase::Deinitialize()
{
	// Takes the last entry afresh each time, since a subsystem's Deinitialize may itself change
	// the list.
	while (InitializationOrder.Num() > 0)
	{
		DeinitializeSubsystem(InitializationOrder.Last());
	}
	Subsystems.Reset();
	Outer = nullptr;
}

void FSubsystemCollectionBase::DeinitializeSubsystem(USubsystem* Subsystem)
{
	// Leaves both lists before Deinitialize runs, so lookups no longer find it, while its owning
	// collection stays set until that call returns. Only then is it unrooted and marked as
	// garbage.
	Subsystems.Remove(Subsystem);
	InitializationOrder.Remove(Subsystem);
	Subsystem->Deinitialize();
	Subsystem->InternalOwningSubsystem = nullptr;
	Subsystem->RemoveFromRoot();
	Subsystem->MarkAsGarbage();
}

void FSubsystemCollectionBase::RemoveSubsystemsOfPackage(const FString& PackageName)
{
	// Backwards, so dependents go before their dependencies. The bound is tested again because a
	// Deinitialize may have shortened the list by more than one.
	for (int32 Index = InitializationOrder.Num() - 1; Index >= 0; --Index)
	{
		if (Index < InitializationOrder.Num() && InitializationOrder[Index]->GetClass()->GetOutermost()->GetName() == PackageName)
		{
			DeinitializeSubsystem(InitializationOrder[Index]);
		}
	}
}

// An exact class match wins wherever it stands; otherwise the earliest created subclass instance
// is returned, or null.
USubsystem* FSubsystemCollectionBase::GetSubsystemInternal(UClass* SubsystemClass) const
{
	USubsystem* Derived = nullptr;
	for (USubsystem* Subsystem : Subsystems)
	{
		if (Subsystem->GetClass() == SubsystemClass)
		{
			return Subsystem;
		}
		if (Derived == nullptr && SubsystemClass && Subsystem->GetClass()->IsChildOf(SubsystemClass))
		{
			Derived = Subsystem;
		}
	}
	return Derived;
}

// Holds only subsystems whose Initialize has returned, dependencies ahead of those that asked for
// them.
TArray<USubsystem*> FSubsystemCollectionBase::GetSubsystemArrayInternal(UClass* SubsystemClass) const
{
	TArray<USubsystem*> Result;
	for (USubsystem* Subsystem : InitializationOrder)
	{
		if (SubsystemClass && Subsystem->GetClass()->IsChildOf(SubsystemClass))
		{
			Result.Add(Subsystem);
		}
	}
	return Result;
}
