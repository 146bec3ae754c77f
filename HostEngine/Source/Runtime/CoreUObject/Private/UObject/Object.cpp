/*
 * Answers questions about an object's place, class and lifetime, and carries out renames, garbage
 * marking and two-step teardown. Place is read by walking GetOuter upwards until the chain ends or
 * the wanted object turns up. Root and garbage marks are set on the object's item in
 * GUObjectArray, while the begun and finished teardown steps are recorded in the object's own
 * flags. Config calls go through one shared set of hooks, and Modify hands objects to the current
 * GUndo transaction. The editor notifications funnel into PostEditChangeProperty.
 */
#include "CoreUObjectPrivate.h"
#include "Misc/ITransaction.h"

#include "Templates/Casts.h"
#include "UObject/ObjectConfigHooks.h"

using namespace HostEngine::Private;

UObject::UObject() = default;

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
}

UObject::~UObject() = default;

// Builds the path from the outermost name inwards by recursing into the outer first. With package
// /Game/P holding A, A holding B and B holding C, the path of C is /Game/P.A:B.C. StopOuter itself
// is left out of the result, so the same C relative to A is B.C.
FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		return FString(TEXT("None"));
	}
	FString Result;
	UObject* ObjOuter = GetOuter();
	if (ObjOuter && ObjOuter != StopOuter)
	{
		Result = ObjOuter->GetPathName(StopOuter);
		// A sub-object (outer not a package, outer's outer a package) follows ':'; packages and deeper levels follow '.'.
		const bool bOuterIsPackage = ObjOuter->GetClass() == UPackage::StaticClass();
		UObject* OuterOuter = ObjOuter->GetOuter();
		if (!bOuterIsPackage && OuterOuter && OuterOuter->GetClass() == UPackage::StaticClass())
		{
			Result += TEXT(":");
		}
		else
		{
			Result += TEXT(".");
		}
	}
	Result += GetName();
	return Result;
}

FString UObject::GetFullName(const UObject* StopOuter) const
{
	return (GetClass() ? GetClass()->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName(StopOuter);
}

// The top of the outer chain is the package only if it really is a UPackage; an object whose chain
// ends elsewhere gets null. A package has no outer to climb and returns itself.
UPackage* UObject::GetPackage() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return Cast<UPackage>(const_cast<UObject*>(Top));
}

// Stops one step below the package, so an object placed directly in a package returns itself.
UObject* UObject::GetOutermostObject() const
{
	const UObject* Top = this;
	while (Top->GetOuter() && !Top->GetOuter()->IsA<UPackage>())
	{
		Top = Top->GetOuter();
	}
	return const_cast<UObject*>(Top);
}

UObject* UObject::GetTypedOuter(const UClass* Target) const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer->IsA(Target))
		{
			return Outer;
		}
	}
	return nullptr;
}

// The walk starts at the outer, so an object is not in itself. A null SomeOuter can't match inside
// the loop and gives true for every object.
bool UObject::IsIn(const UObject* SomeOuter) const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer == SomeOuter)
		{
			return true;
		}
	}
	return SomeOuter == nullptr;
}

bool UObject::IsInPackage(const UPackage* SomePackage) const
{
	return GetPackage() == SomePackage;
}

bool UObject::Rename(const TCHAR* InName, UObject* NewOuter, uint32 Flags)
{
	UObject* const OldOuter = GetOuter();
	const FName OldName = GetFName();
	// A null NewOuter keeps the current outer, and a null InName keeps the current name.
	UObject* const TargetOuter = NewOuter ? NewOuter : OldOuter;
	FName TargetName = InName ? FName(InName) : OldName;
	// Only a name the caller did not ask for is replaced: moving Door without a name into an outer
	// that already has a Door picks a unique one. An explicitly requested name that is taken makes
	// the rename fail instead.
	if (!InName && TargetOuter != OldOuter && FindObjectInOuter(TargetOuter, TargetName))
	{
		TargetName = MakeUniqueObjectName(TargetOuter, GetClass());
	}
	if (!FObjectAccess::Rename(this, TargetName, TargetOuter))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Rename: %s cannot be renamed to %s: the name is taken"), *GetPathName(), *TargetName.ToString());
		return false;
	}
	// Runs after the move has succeeded, with the old outer and name captured beforehand because
	// the object no longer holds them.
	PostRename(OldOuter, OldName);
	return true;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase && GetClass() && GetClass()->IsChildOf(SomeBase);
}

bool UObject::ImplementsInterface(const UClass* InterfaceClass) const
{
	return GetClass() && GetClass()->ImplementsInterface(InterfaceClass);
}

// Searches from the object's own class up through its parents, so the most derived entry wins. An
// entry for an interface derived from InterfaceClass also counts. The address comes from the
// entry's cast function, as an interface base need not start at the same address as the object.
void* UObject::GetInterfaceAddress(const UClass* InterfaceClass)
{
	if (!InterfaceClass)
	{
		return nullptr;
	}
	for (const UClass* Class = GetClass(); Class; Class = Class->GetSuperClass())
	{
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			if (Interface.Class && Interface.Class->IsChildOf(InterfaceClass) && Interface.CastToInterface)
			{
				return Interface.CastToInterface(this);
			}
		}
	}
	return nullptr;
}

// The outers are tested too, so an object nested inside a template counts as one without carrying
// the flag itself.
bool UObject::IsTemplate(EObjectFlags TemplateTypes) const
{
	for (const UObject* Object = this; Object; Object = Object->GetOuter())
	{
		if (Object->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

// An ordinary object's archetype is its class's default object. A default object would find itself
// that way, so it takes the parent class's default object, or null when there is no parent class.
UObject* UObject::GetArchetype() const
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		UClass* Super = GetClass() ? GetClass()->GetSuperClass() : nullptr;
		return Super ? Super->GetDefaultObject() : nullptr;
	}
	return GetClass() ? GetClass()->GetDefaultObject() : nullptr;
}

UFunction* UObject::FindFunction(FName InName) const
{
	return GetClass() ? GetClass()->FindFunctionByName(InName) : nullptr;
}

// For callers that can't go on without the function: a missing one trips the check rather than
// returning null.
UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Result = FindFunction(InName);
	checkf(Result != nullptr, "Function %s not found on %s", *InName.ToString(), *GetFullName());
	return Result;
}

void UObject::AddToRoot()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this))
	{
		Item->SetFlags(EInternalObjectFlags::RootSet);
	}
}

void UObject::RemoveFromRoot()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this))
	{
		Item->ClearFlags(EInternalObjectFlags::RootSet);
	}
}

bool UObject::IsRooted() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::RootSet);
}

// The mark is kept twice, in the array item and as RF_MirroredGarbage on the object. Both have to
// change together, here and in ClearGarbage. Objects flagged Native are refused with a warning.
void UObject::MarkAsGarbage()
{
	if (HasAnyInternalFlags(EInternalObjectFlags::Native))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("MarkAsGarbage: %s is part of the reflection system and stays"), *GetFullName());
		return;
	}
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this))
	{
		Item->SetFlags(EInternalObjectFlags::Garbage);
		SetFlags(RF_MirroredGarbage);
	}
}

void UObject::ClearGarbage()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this))
	{
		Item->ClearFlags(EInternalObjectFlags::Garbage);
		ClearFlags(RF_MirroredGarbage);
	}
}

bool UObject::IsGarbage() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::Garbage);
}

bool UObject::IsUnreachable() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::Unreachable);
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	// Set before BeginDestroy runs, so a nested call returns false and the teardown step can't run
	// twice.
	SetFlags(RF_BeginDestroyed);
	// The name is free again for new objects from here on.
	FObjectAccess::Unhash(this);
	BeginDestroy();
	return true;
}

// Guarded like the begin step, but it doesn't test RF_BeginDestroyed: the caller has to keep the
// two steps in order.
bool UObject::ConditionalFinishDestroy()
{
	if (HasAnyFlags(RF_FinishDestroyed))
	{
		return false;
	}
	SetFlags(RF_FinishDestroyed);
	FinishDestroy();
	return true;
}

void UObject::PostInitProperties()
{
}

void UObject::PostLoad()
{
}

void UObject::BeginDestroy()
{
}

void UObject::FinishDestroy()
{
}

void UObject::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
}

// Asks each outer in turn and ends with null when they run out, so a world has to come from an
// outer whose class answers differently. Default objects get null without a search.
UWorld* UObject::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	UObject* Outer = GetOuter();
	return Outer ? Outer->GetWorld() : nullptr;
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	// Subobjects can be created only while this very object is being constructed, because the work
	// goes to the current FObjectInitializer. Any other moment, or another object being under
	// construction, logs an error and gives null.
	UObject* Current = CurrentObjectUnderConstruction();
	if (Current != this)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("CreateDefaultSubobject(%s) can only be called from the constructor of %s"), *SubobjectFName.ToString(),
			*GetName());
		return nullptr;
	}
	return FObjectInitializer::Get().CreateDefaultSubobject(this, SubobjectFName, ReturnType, ClassToCreateByDefault, bIsRequired, bIsTransient);
}

// Config: delegated to the config layer.

FObjectConfigHooks& GetObjectConfigHooks()
{
	// Built on the first call, so code that runs during static initialisation can already install
	// hooks. An unset hook turns its operation into a no-op that reports false or an empty string
	// where there is a result.
	static FObjectConfigHooks Hooks;
	return Hooks;
}

void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* Filename, uint32 PropagationFlags, FProperty* PropertyToLoad)
{
	if (GetObjectConfigHooks().LoadConfig)
	{
		GetObjectConfigHooks().LoadConfig(this, ConfigClass, Filename, PropagationFlags, PropertyToLoad);
	}
}

void UObject::SaveConfig(uint64 RequiredPropertyFlags, const TCHAR* Filename, FConfigCacheIni* Config, bool bAllowCopyToDefaultObject)
{
	if (GetObjectConfigHooks().SaveConfig)
	{
		GetObjectConfigHooks().SaveConfig(this, RequiredPropertyFlags, Filename, Config, bAllowCopyToDefaultObject);
	}
}

bool UObject::TryUpdateDefaultConfigFile(const FString& SpecificFileLocation, bool bWarnIfFail)
{
	return GetObjectConfigHooks().TryUpdateDefaultConfigFile && GetObjectConfigHooks().TryUpdateDefaultConfigFile(this, SpecificFileLocation, bWarnIfFail);
}

bool UObject::UpdateSinglePropertyInConfigFile(const FProperty* InProperty, const FString& InConfigIniName)
{
	return GetObjectConfigHooks().UpdateSinglePropertyInConfigFile &&
		GetObjectConfigHooks().UpdateSinglePropertyInConfigFile(this, InProperty, InConfigIniName);
}

FString UObject::GetDefaultConfigFilename() const
{
	return GetObjectConfigHooks().GetDefaultConfigFilename ? GetObjectConfigHooks().GetDefaultConfigFilename(this) : FString();
}

FString UObject::GetGlobalUserConfigFilename() const
{
	return GetObjectConfigHooks().GetGlobalUserConfigFilename ? GetObjectConfigHooks().GetGlobalUserConfigFilename(this) : FString();
}

FString UObject::GetProjectUserConfigFilename() const
{
	return GetObjectConfigHooks().GetProjectUserConfigFilename ? GetObjectConfigHooks().GetProjectUserConfigFilename(this) : FString();
}

bool UObject::Modify(bool bAlwaysMarkDirty)
{
	// Comes before the undo test, so the package can become dirty even when the result is false.
	if (bAlwaysMarkDirty)
	{
		MarkPackageDirty();
	}
	// As in the engine, only objects marked transactional take part in undo; the result says whether one took it.
	if (!GUndo || !HasAnyFlags(RF_Transactional))
	{
		return false;
	}
	GUndo->SaveObject(this);
	return true;
}

// The package is flagged, not the object. Objects without a package, and those in the transient
// package or one flagged RF_Transient, are refused with false.
bool UObject::MarkPackageDirty() const
{
	UPackage* Package = GetPackage();
	if (!Package || Package == GetTransientPackage() || Package->HasAnyFlags(RF_Transient))
	{
		return false;
	}
	Package->SetDirtyFlag(true);
	return true;
}

#if WITH_EDITOR
void UObject::PostEditChange()
{
	// No property is named, which stands for a change that can't be tied to a single one.
	FPropertyChangedEvent Event(nullptr);
	PostEditChangeProperty(Event);
}

void UObject::PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent)
{
	PostEditChangeProperty(PropertyChangedEvent);
}

bool UObject::CanEditChange(const FProperty* InProperty) const
{
	return InProperty && !InProperty->HasAnyPropertyFlags(CPF_EditConst);
}
#endif


// Accepts null, so callers need no separate test. An object that is still in memory but marked
// garbage or unreachable is not valid.
bool IsValid(const UObject* Test)
{
	return Test && !Test->HasAnyInternalFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable);
}

namespace HostEngine::Private
{
	void CastCheckedFailed(const UObject* Object, const TCHAR* ToType)
	{
		checkf(false, "Cast of %s to %s failed", Object ? *Object->GetFullName() : TEXT("an interface"), ToType);
	}
}
