// Reflection objects: UField, UStruct, UScriptStruct, UClass, UEnum and UFunction.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Field.h"
#include "UObject/Object.h"
#include "UObject/TopLevelAssetPath.h"

class FOutputDevice;

namespace HostEngine::Private
{
	struct FStructOps;
	struct FReflectionAccess;
}

namespace EIncludeSuperFlag
{
	enum Type
	{
		ExcludeSuper,
		IncludeSuper
	};
}

/** Base of the reflection objects: metadata and a link to the next field. */
class COREUOBJECT_API UField : public UObject
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UField, UObject, "/Script/CoreUObject")

public:
	UField() = default;

	UField* Next = nullptr;

	UClass* GetOwnerClass() const;
	UStruct* GetOwnerStruct() const;

	bool HasMetaData(const TCHAR* Key) const { return MetaData.Has(FName(Key)); }
	bool HasMetaData(const FName& Key) const { return MetaData.Has(Key); }
	const FString& GetMetaData(const TCHAR* Key) const { return MetaData.Get(FName(Key)); }
	const FString& GetMetaData(const FName& Key) const { return MetaData.Get(Key); }
	const FString* FindMetaData(const TCHAR* Key) const { return MetaData.Find(FName(Key)); }
	const FString* FindMetaData(const FName& Key) const { return MetaData.Find(Key); }
	void SetMetaData(const TCHAR* Key, const TCHAR* Value) { MetaData.Set(FName(Key), FString(Value)); }
	void SetMetaData(const FName& Key, const FString& Value) { MetaData.Set(Key, Value); }
	void RemoveMetaData(const TCHAR* Key) { MetaData.Remove(FName(Key)); }
	bool GetBoolMetaData(const TCHAR* Key) const { return MetaData.GetBool(FName(Key)); }
	int32 GetIntMetaData(const TCHAR* Key) const { return MetaData.GetInt(FName(Key)); }
	float GetFloatMetaData(const TCHAR* Key) const { return MetaData.GetFloat(FName(Key)); }
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaData.GetMap(); }
	/** DisplayName metadata, else the name in display form. */
	FText GetDisplayNameText() const;
	FText GetToolTipText(bool bShortTooltip = false) const;

protected:
	HostEngine::Private::FMetaDataStore MetaData;
};

/** A reflected aggregate: a super struct and an ordered list of properties. */
class COREUOBJECT_API UStruct : public UField
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UStruct, UField, "/Script/CoreUObject")

public:
	UStruct() = default;
	~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* NewSuperStruct) { SuperStruct = NewSuperStruct; }
	bool IsChildOf(const UStruct* SomeBase) const;
	template <class T>
	bool IsChildOf() const
	{
		return IsChildOf(T::StaticClass());
	}

	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetStructureSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }
	void SetPropertiesSize(int32 Size, int32 Alignment)
	{
		PropertiesSize = Size;
		MinAlignment = Alignment;
	}

	/** This struct's property of that name, or a super struct's; null if none. */
	FProperty* FindPropertyByName(FName InName) const;
	/** Every property, the super struct's first, in declaration order. */
	const TArray<FProperty*>& GetLinkedProperties() const;
	/** Properties that hold object references (directly or inside structs and containers), super's included. */
	const TArray<FProperty*>& GetReferenceProperties() const;
	/** Functions of this struct only. */
	const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }

	/** Takes ownership of a property declared by this struct. */
	void AddCppProperty(FProperty* Property);
	void AddFunction(UFunction* Function);
	/** Builds the property chains; the super struct is linked first. */
	virtual void Link();
	bool IsLinked() const { return bLinked; }
	bool IsLinking() const { return bLinking; }

	/** This struct's own properties, chained through Next. */
	FField* ChildProperties = nullptr;
	/** Every property: this struct's first, then the super struct's chain (the engine's order). */
	FProperty* PropertyLink = nullptr;
	/** This struct's functions, chained through Next. */
	UField* Children = nullptr;

protected:
	UStruct* SuperStruct = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	TArray<FProperty*> OwnProperties;
	TArray<FProperty*> AllProperties;
	TArray<FProperty*> ReferenceProperties;
	TArray<UFunction*> Functions;
	bool bLinked = false;
	bool bLinking = false;
};

/** A reflected struct type, with the C++ operations of its type behind it. */
class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UScriptStruct, UStruct, "/Script/CoreUObject")

public:
	UScriptStruct() = default;

	EStructFlags StructFlags = STRUCT_NoFlags;

	bool HasAnyStructFlags(EStructFlags Flags) const { return (StructFlags & Flags) != 0; }
	/** "FMyStruct". */
	FString GetStructCPPName() const;
	const HostEngine::Private::FStructOps* GetCppStructOps() const { return CppStructOps; }
	void SetCppStructOps(const HostEngine::Private::FStructOps* Ops);

	/** Default-constructs ArrayDim values in raw memory. */
	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	/** Runs the destructor of ArrayDim values; the memory stays. */
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	/** Destroys, then re-initialises: back to defaults. */
	void ClearScriptStruct(void* Dest, int32 ArrayDim = 1) const;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	/** Equal under the type's == when it has one, else property by property. */
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags = 0) const;

	/** "(X=1.0,Y=2.0)", or the type's own text form. */
	void ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope,
		bool bAllowNativeOverride = true) const;
	/** Reads what ExportText writes; returns the rest of the buffer, or null on failure. */
	const TCHAR* ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText, const FString& StructName,
		bool bAllowNativeOverride = true) const;

private:
	const HostEngine::Private::FStructOps* CppStructOps = nullptr;
};

/** An interface a class implements. */
struct FImplementedInterface
{
	UClass* Class = nullptr;
	int32 PointerOffset = 0;
	bool bImplementedByK2 = false;
	/** Address of the interface part of an object of the implementing class. */
	void* (*CastToInterface)(UObject* Object) = nullptr;
};

/** A reflected class. */
class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UClass, UStruct, "/Script/CoreUObject")

public:
	using ClassConstructorType = UObject* (*)(const FObjectInitializer&);
	using ClassAddReferencedObjectsType = void (*)(UObject*, FReferenceCollector&);

	UClass() = default;

	ClassConstructorType ClassConstructor = nullptr;
	ClassAddReferencedObjectsType ClassAddReferencedObjects = nullptr;
	EClassFlags ClassFlags = CLASS_None;
	EClassCastFlags ClassCastFlags = CASTCLASS_None;
	UClass* ClassWithin = nullptr;
	/** Config file base name, "Engine", "Game" or a plug-in's own ("Quorvane"). */
	FName ClassConfigName;
	UObject* ClassDefaultObject = nullptr;
	TArray<FImplementedInterface> Interfaces;
	/** Counter behind the "ClassName_N" object names. */
	int32 ClassUnique = 0;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <class T>
	T* GetDefaultObject() const
	{
		return static_cast<T*>(GetDefaultObject());
	}
	EClassFlags GetClassFlags() const { return ClassFlags; }
	bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
	bool HasAllClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) == FlagsToCheck; }
	bool HasAnyCastFlag(EClassCastFlags FlagToCheck) const { return (ClassCastFlags & FlagToCheck) != 0; }
	bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }
	/** Through super classes and interfaces inheriting from the interface. */
	bool ImplementsInterface(const UClass* SomeInterface) const;
	/** "U", "A" or "I": the C++ prefix of the class. */
	const TCHAR* GetPrefixCPP() const;
	FString GetCppName() const { return CppName; }
	/** "/Script/Engine.Actor", "/Game/Blueprints/BP_Door.BP_Door_C". */
	FTopLevelAssetPath GetClassPathName() const { return FTopLevelAssetPath(this); }
	void SetCppName(const FString& InCppName) { CppName = InCppName; }
	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	/** Class flags and config name inherited from the super class, interfaces checked. */
	void Link() override;

private:
	FString CppName;
};

/** A reflected enum: names (short for plain enums, "EName::Value" for scoped ones) and their values. */
class COREUOBJECT_API UEnum : public UField
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UEnum, UField, "/Script/CoreUObject")

public:
	enum class ECppForm
	{
		Regular,
		Namespaced,
		EnumClass
	};

	UEnum() = default;

	/** Replaces the entries; a trailing "<Prefix>_MAX" entry is added unless one exists, as the engine does. */
	void SetEnums(const TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing = true);
	ECppForm GetCppForm() const { return CppForm; }
	FString CppType;
	void SetCppType(const FString& InCppType) { CppType = InCppType; }
	const FString& GetCppType() const { return CppType; }
	bool IsBitflags() const { return bBitflags; }
	void SetBitflags(bool bInBitflags) { bBitflags = bInBitflags; }

	/** Entries, the MAX entry included. */
	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const;
	/** Short name ("EPMS_Ready"), for any form. */
	FString GetNameStringByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	int32 GetIndexByValue(int64 InValue) const;
	int32 GetIndexByName(const FName InName) const;
	/** Short or full name, ignoring case. */
	int32 GetIndexByNameString(const FString& SearchString) const;

	/** Full name ("EProjectManagerState::EPMS_Ready" for scoped enums); NAME_None when no entry has the value. */
	FName GetNameByValue(int64 InValue) const;
	/** Short name; empty when no entry has the value. */
	FString GetNameStringByValue(int64 InValue) const;
	FString GetAuthoredNameStringByValue(int64 InValue) const { return GetNameStringByValue(InValue); }
	int64 GetValueByName(FName InName) const;
	/** Accepts the short and the full name, ignoring case; INDEX_NONE when unknown. */
	int64 GetValueByNameString(const FString& SearchString) const;
	bool IsValidEnumValue(int64 InValue) const { return GetIndexByValue(InValue) != INDEX_NONE; }
	bool IsValidEnumName(FName InName) const { return GetIndexByName(InName) != INDEX_NONE; }
	/** Largest value, the MAX entry excluded. */
	int64 GetMaxEnumValue() const { return MaxEnumValue; }
	/** The common prefix the MAX entry is named after ("EPMS"). */
	FString GenerateEnumPrefix() const;

	/** UMETA DisplayName of the entry, else its short name. */
	FText GetDisplayNameTextByIndex(int32 Index) const;
	FText GetDisplayNameTextByValue(int64 InValue) const;
	FText GetToolTipTextByIndex(int32 Index) const;

	/** Metadata of the enum (NameIndex INDEX_NONE) or of one entry. */
	bool HasMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	FString GetMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex = INDEX_NONE);

	/** "EProjectManagerState::EPMS_Ready" (the full name). */
	template <typename T>
	static FString GetValueAsString(const T EnumeratorValue)
	{
		return GetValueAsName(EnumeratorValue).ToString();
	}
	template <typename T>
	static void GetValueAsString(const T EnumeratorValue, FString& Out)
	{
		Out = GetValueAsString(EnumeratorValue);
	}
	template <typename T>
	static FName GetValueAsName(const T EnumeratorValue)
	{
		UEnum* Enum = StaticEnum<typename TEnumOf<T>::Type>();
		return Enum ? Enum->GetNameByValue(static_cast<int64>(EnumeratorValue)) : FName();
	}
	template <typename T>
	static FText GetDisplayValueAsText(const T EnumeratorValue)
	{
		UEnum* Enum = StaticEnum<typename TEnumOf<T>::Type>();
		return Enum ? Enum->GetDisplayNameTextByValue(static_cast<int64>(EnumeratorValue)) : FText();
	}
	template <typename T>
	static void GetDisplayValueAsText(const T EnumeratorValue, FText& Out)
	{
		Out = GetDisplayValueAsText(EnumeratorValue);
	}

private:
	template <typename T>
	struct TEnumOf
	{
		using Type = T;
	};
	template <typename E, template <typename> class Wrapper>
	struct TEnumOf<Wrapper<E>>
	{
		using Type = E;
	};

	FString ShortName(int32 Index) const;
	/** The largest value with a trailing MAX entry left out (0 with no entries). */
	int64 ComputeMaxEnumValue() const;

	TArray<TPair<FName, int64>> Names;
	/** Kept with the entries: every enum read from JSON or a package checks against it. */
	int64 MaxEnumValue = 0;
	TArray<HostEngine::Private::FMetaDataStore> EntryMetaData;
	ECppForm CppForm = ECppForm::Regular;
	bool bBitflags = false;
};

/**
 * The native code behind a reflected function: reads the arguments from a parameter block laid out by the
 * function's properties, calls the C++ function on Context and writes out-parameters and the return value back.
 */
using FNativeFuncPtr = void (*)(UObject* Context, void* Parms);

/**
 * A reflected function: name, flags, metadata and, when every parameter type is reflected, its parameters as
 * properties of a parameter block (the return value last, named "ReturnValue") and the thunk that calls it.
 */
class COREUOBJECT_API UFunction : public UStruct
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UFunction, UStruct, "/Script/CoreUObject")

public:
	UFunction() = default;

	EFunctionFlags FunctionFlags = FUNC_None;
	/** Null for implementable events, which have no native body, and for functions whose parameters are not reflected. */
	FNativeFuncPtr Func = nullptr;
	/** Parameters, the return value included. */
	uint8 NumParms = 0;
	int32 ParmsSize = 0;
	/** Offset of the return value in the parameter block; INDEX_NONE for void functions. */
	int32 ReturnValueOffset = INDEX_NONE;
	/** False when a parameter's type is not reflected: the function cannot then be called by name. */
	bool bParmsReflected = false;

	bool HasAnyFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) != 0; }
	bool HasAllFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) == FlagsToCheck; }
	FProperty* GetReturnProperty() const;
	/** Runs the native body on Object; nothing for functions without one. */
	void Invoke(UObject* Object, void* Parms) const;
	FNativeFuncPtr GetNativeFunc() const { return Func; }
};

/** What a struct type tells reflection about itself; specialise TStructOpsTypeTraits<FMyStruct>. */
template <class CPPSTRUCT>
struct TStructOpsTypeTraitsBase2
{
	enum
	{
		WithZeroConstructor = false,
		WithNoDestructor = false,
		WithCopy = true,
		WithIdenticalViaEquality = false,
		WithIdentical = false,
		WithExportTextItem = false,
		WithImportTextItem = false,
		WithAddStructReferencedObjects = false,
		WithSerializer = false,
		WithPostSerialize = false,
		WithNetSerializer = false,
		WithPureVirtual = false,
	};
};

template <class CPPSTRUCT>
struct TStructOpsTypeTraits : public TStructOpsTypeTraitsBase2<CPPSTRUCT>
{
};
