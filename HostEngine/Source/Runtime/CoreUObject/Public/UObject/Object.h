#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/ObjectPtr.h"

struct FPropertyChangedEvent;
struct FPropertyChangedChainEvent;
class FOutputDevice;

/** The base of every reflected, collected object. */
class COREUOBJECT_API UObject : public UObjectBase
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UObject, UObject, "/Script/CoreUObject")

public:
	static const TCHAR* StaticConfigName() { return TEXT("Engine"); }

	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	~UObject() override;

	// Names and hierarchy

	FString GetName() const { return GetFName().ToString(); }
	/** "/Package/Path.Object:Subobject.Deeper", as config sections and soft paths use it. */
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	/** "ClassName PathName". */
	FString GetFullName(const UObject* StopOuter = nullptr) const;
	UPackage* GetPackage() const;
	UPackage* GetOutermost() const { return GetPackage(); }
	UObject* GetOutermostObject() const;
	UObject* GetTypedOuter(const UClass* Target) const;
	template <class T>
	T* GetTypedOuter() const
	{
		return static_cast<T*>(GetTypedOuter(T::StaticClass()));
	}
	bool IsIn(const UObject* SomeOuter) const;
	bool IsInPackage(const UPackage* SomePackage) const;
	bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, uint32 Flags = 0);

	// Type

	bool IsA(const UClass* SomeBase) const;
	template <class T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}
	/** True when the class implements the interface whose U-class is T. */
	template <class T>
	bool Implements() const
	{
		return ImplementsInterface(T::StaticClass());
	}
	bool ImplementsInterface(const UClass* InterfaceClass) const;
	/** Address of the native interface part of this object, or null. */
	void* GetInterfaceAddress(const UClass* InterfaceClass);
	bool IsTemplate(EObjectFlags TemplateTypes = (EObjectFlags)(RF_ArchetypeObject | RF_ClassDefaultObject)) const;
	UObject* GetArchetype() const;
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;

	// Reflected functions

	/**
	 * Calls Function on this object with its parameter block (an FStructOnScope of the function, or null for a
	 * function without parameters). An event runs the Blueprint override registered for this object's class if
	 * there is one, else its native implementation; each event call is recorded.
	 */
	virtual void ProcessEvent(UFunction* Function, void* Parms);
	/**
	 * Calls a function from a command line: its name, then each parameter in its text form, separated by spaces
	 * (quote text with spaces). Only Exec functions unless bForceCallWithNonExec; false, with the reason on Ar,
	 * when the function is unknown, cannot be called by name or an argument does not parse.
	 */
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false);

	// Lifetime

	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;
	/** Stops references from keeping this object alive; the next collection destroys it unless it is rooted. */
	void MarkAsGarbage();
	void ClearGarbage();
	bool IsGarbage() const;
	bool IsUnreachable() const;
	bool IsPendingKill() const { return IsGarbage(); }
	void MarkPendingKill() { MarkAsGarbage(); }

	/** Runs BeginDestroy once; false when it already ran. */
	bool ConditionalBeginDestroy();
	bool ConditionalFinishDestroy();
	bool HasAnyFlagsBeginDestroyed() const { return HasAnyFlags(RF_BeginDestroyed); }

	virtual void PostInitProperties();
	virtual void PostLoad();
	virtual void PostDuplicate(bool bDuplicateForPIE) {}
	virtual void PostRename(UObject* OldOuter, const FName OldName) {}
	virtual void BeginDestroy();
	virtual bool IsReadyForFinishDestroy() { return true; }
	virtual void FinishDestroy();

	/** Reports objects this object keeps alive beyond its reflected properties. Call Super's from overrides. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	/** The world this object lives in: asks the outer; class default objects have none. */
	virtual UWorld* GetWorld() const;

	// Default subobjects, from inside a constructor

	UObject* CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);
	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		UClass* ReturnType = TReturnType::StaticClass();
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, ReturnType, ReturnType, true, bTransient));
	}
	template <class TReturnType, class TClassToConstructByDefault>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(), TClassToConstructByDefault::StaticClass(), true, bTransient));
	}
	template <class TReturnType>
	TReturnType* CreateOptionalDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		UClass* ReturnType = TReturnType::StaticClass();
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, ReturnType, ReturnType, false, bTransient));
	}
	template <class TReturnType>
	TReturnType* CreateEditorOnlyDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return CreateDefaultSubobject<TReturnType>(SubobjectName, bTransient);
	}

	// Config: the config layer implements these through FObjectConfigHooks.

	virtual void LoadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = 0, FProperty* PropertyToLoad = nullptr);
	virtual void SaveConfig(uint64 RequiredPropertyFlags = CPF_Config, const TCHAR* Filename = nullptr, FConfigCacheIni* Config = nullptr, bool bAllowCopyToDefaultObject = true);
	virtual bool TryUpdateDefaultConfigFile(const FString& SpecificFileLocation = FString(), bool bWarnIfFail = true);
	void UpdateDefaultConfigFile(const FString& SpecificFileLocation = FString()) { TryUpdateDefaultConfigFile(SpecificFileLocation); }
	virtual bool UpdateSinglePropertyInConfigFile(const FProperty* InProperty, const FString& InConfigIniName);
	virtual FString GetDefaultConfigFilename() const;
	virtual FString GetGlobalUserConfigFilename() const;
	virtual FString GetProjectUserConfigFilename() const;
	void ReloadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = 0, FProperty* PropertyToLoad = nullptr)
	{
		LoadConfig(ConfigClass, Filename, PropagationFlags, PropertyToLoad);
	}
	virtual void PostReloadConfig(FProperty* PropertyThatWasLoaded) {}
	virtual void OverrideConfigSection(FString& SectionName) {}

	// Editing

	/** About to change: the object's package becomes dirty, and its state goes to the transaction being recorded, if any;
	 * true when one took it. */
	virtual bool Modify(bool bAlwaysMarkDirty = true);
	/** Marks the package that holds the object as unsaved; the transient package never is. False when there is none. */
	bool MarkPackageDirty() const;
#if WITH_EDITOR
	/** Tells the object that it was edited as a whole (no particular property). */
	void PostEditChange();
	virtual void PreEditChange(FProperty* PropertyAboutToChange) {}
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) {}
	virtual void PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent);
	virtual bool CanEditChange(const FProperty* InProperty) const;
	virtual void PostEditUndo() {}
#endif
	virtual bool IsEditorOnly() const { return false; }
	virtual FString GetDesc() { return FString(); }
	virtual FString GetDetailedInfoInternal() const { return FString(TEXT("No_Detailed_Info_Specified")); }
};

/** False for null, garbage and unreachable objects. */
COREUOBJECT_API bool IsValid(const UObject* Test);

template <class T>
bool IsValid(const TObjectPtr<T>& Test)
{
	return IsValid(Test.Get());
}

// What code using objects expects alongside UObject, as the engine's headers bring it.
#include "UObject/Class.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/Casts.h"
