// Reflected properties: FProperty and its kinds, iteration, text import/export and container helpers.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Field.h"
#include "UObject/PropertyPortFlags.h"

class FOutputDevice;
struct FScriptInterface;
struct FSoftObjectPtr;

namespace HostEngine::Private
{
	/** What a property's C++ type can do, as instantiated by the property factory for that type. */
	struct FPropertyValueOps
	{
		int32 Size = 0;
		int32 Alignment = 1;
		void (*Construct)(void* Dest) = nullptr;
		void (*Destruct)(void* Dest) = nullptr;
		void (*Copy)(void* Dest, const void* Src) = nullptr;
		/** Null when the type has no operator==. */
		bool (*Equals)(const void* A, const void* B) = nullptr;
		bool bIsPlainOldData = false;
	};

	/** Reads and writes the object of an object-holding value (T*, TObjectPtr<T>, TSubclassOf<T>). */
	struct FObjectValueOps
	{
		UObject* (*Get)(const void* Value) = nullptr;
		void (*Set)(void* Value, UObject* Object) = nullptr;
	};

	struct FArrayOps
	{
		int32 (*Num)(const void* Array) = nullptr;
		uint8* (*GetData)(void* Array) = nullptr;
		/** Grows with default-constructed elements, or shrinks. */
		void (*SetNum)(void* Array, int32 NewNum) = nullptr;
		void (*InsertDefaulted)(void* Array, int32 Index, int32 Count) = nullptr;
		void (*RemoveAt)(void* Array, int32 Index, int32 Count) = nullptr;
		void (*Empty)(void* Array, int32 Slack) = nullptr;
		/** Gives back the room beyond the elements. */
		void (*Shrink)(void* Array) = nullptr;
	};

	/** Maps and sets are slot tables: an index reaches a pair (or element) while the slot is used. */
	struct FMapOps
	{
		int32 (*Num)(const void* Map) = nullptr;
		int32 (*GetMaxIndex)(const void* Map) = nullptr;
		bool (*IsValidIndex)(const void* Map, int32 Index) = nullptr;
		uint8* (*GetPairPtr)(void* Map, int32 Index) = nullptr;
		/** Adds, or replaces the value of an existing key; returns the slot. */
		int32 (*AddPair)(void* Map, const void* Key, const void* Value) = nullptr;
		int32 (*FindIndex)(const void* Map, const void* Key) = nullptr;
		void (*RemoveAt)(void* Map, int32 Index) = nullptr;
		void (*Empty)(void* Map, int32 Slack) = nullptr;
		int32 ValueOffset = 0;
	};

	struct FSetOps
	{
		int32 (*Num)(const void* Set) = nullptr;
		int32 (*GetMaxIndex)(const void* Set) = nullptr;
		bool (*IsValidIndex)(const void* Set, int32 Index) = nullptr;
		uint8* (*GetElementPtr)(void* Set, int32 Index) = nullptr;
		int32 (*Add)(void* Set, const void* Element) = nullptr;
		int32 (*FindIndex)(const void* Set, const void* Element) = nullptr;
		void (*RemoveAt)(void* Set, int32 Index) = nullptr;
		void (*Empty)(void* Set, int32 Slack) = nullptr;
	};

	/** What reflection knows of a dynamic delegate type: its signature and how a function is bound to it by name. */
	struct FDynamicDelegateOps
	{
		/** The signature as a function of parameters named as the declaration names them; null when a type is not reflected. */
		UFunction* (*GetSignature)() = nullptr;
		/** Binds (single-cast) or adds without repeating (multicast) the reflected function of that name on Object. */
		void (*BindUFunction)(void* Value, UObject* Object, FName FunctionName) = nullptr;
	};

	struct FPropertyAccess;
}

/** A reflected member: where it lives in its container, its flags, and operations on its value. */
class COREUOBJECT_API FProperty : public FField
{
	DECLARE_HOSTENGINE_FIELD(FProperty, FField, CASTCLASS_FProperty)

public:
	FProperty(FFieldClass* InClass, FName InName, EPropertyFlags InFlags, int32 InOffset, const HostEngine::Private::FPropertyValueOps* InOps);
	~FProperty() override;

	/** Elements of a fixed C array member (1 otherwise). */
	int32 ArrayDim = 1;
	/** Size of one element. */
	int32 ElementSize = 0;
	EPropertyFlags PropertyFlags = CPF_None;
	/** Next in the owning struct's PropertyLink chain. */
	FProperty* PropertyLinkNext = nullptr;

	int32 GetOffset_ForInternal() const { return Offset_Internal; }
	int32 GetOffset_ForGC() const { return Offset_Internal; }
	int32 GetOffset_ForUFunction() const { return Offset_Internal; }
	int32 GetOffset_ReplaceWith_ContainerPtrToValuePtr() const { return Offset_Internal; }
	int32 GetSize() const { return ElementSize * ArrayDim; }
	int32 GetMinAlignment() const;
	uint64 GetPropertyFlags() const { return PropertyFlags; }
	bool HasAnyPropertyFlags(uint64 FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) != 0; }
	bool HasAllPropertyFlags(uint64 FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) == FlagsToCheck; }
	void SetPropertyFlags(EPropertyFlags NewFlags) { PropertyFlags |= NewFlags; }
	void ClearPropertyFlags(EPropertyFlags FlagsToClear) { PropertyFlags &= ~FlagsToClear; }

	template <typename ValueType>
	ValueType* ContainerPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(ContainerPtr) + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType>
	const ValueType* ContainerPtrToValuePtr(const void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(ContainerPtr) + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType>
	ValueType* ContainerPtrToValuePtrForDefaults(UStruct* ContainerClass, void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return ContainerPtrToValuePtr<ValueType>(ContainerPtr, ArrayIndex);
	}

	/** Equal values; B may be null, meaning the type's default value. */
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const;
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const;

	void InitializeValue(void* Dest) const;
	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr<void>(Container)); }
	void DestroyValue(void* Dest) const;
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr<void>(Container)); }
	/** Back to the type's default value. */
	void ClearValue(void* Data) const;
	void ClearValue_InContainer(void* Container, int32 ArrayIndex = 0) const { ClearValue(ContainerPtrToValuePtr<void>(Container, ArrayIndex)); }
	void CopySingleValue(void* Dest, const void* Src) const;
	void CopyCompleteValue(void* Dest, const void* Src) const;
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const
	{
		CopyCompleteValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src));
	}
	void CopySingleValue_InContainer(void* Dest, const void* Src, int32 ArrayIndex = 0) const
	{
		CopySingleValue(ContainerPtrToValuePtr<void>(Dest, ArrayIndex), ContainerPtrToValuePtr<void>(Src, ArrayIndex));
	}
	bool IsPlainOldData() const;

	/** The value as text in the engine's format (config files, property paths). */
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope = nullptr) const;
	void ExportTextItem_InContainer(FString& ValueStr, const void* Container, const void* DefaultContainer, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope = nullptr) const;
	/** Parses a value; returns the rest of the buffer, or null (leaving the value unchanged where it can) on bad text. */
	const TCHAR* ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;

	/** The C++ type, e.g. "int32", "TArray<FString>". */
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const = 0;
	/** True when values of this property can hold object references the collector must follow. */
	virtual bool ContainsObjectReference() const { return false; }
	bool ShouldSerializeValue() const { return !HasAnyPropertyFlags(CPF_Transient | CPF_SkipSerialization); }

	const HostEngine::Private::FPropertyValueOps* GetValueOps() const { return ValueOps; }

protected:
	friend struct HostEngine::Private::FPropertyAccess;

	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const = 0;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const = 0;

	int32 Offset_Internal = 0;
	const HostEngine::Private::FPropertyValueOps* ValueOps = nullptr;
};

/** Typed value access shared by the properties of one C++ type. */
template <typename InTCppType, class TInPropertyBaseClass>
class TProperty : public TInPropertyBaseClass
{
public:
	using TCppType = InTCppType;
	using TInPropertyBaseClass::TInPropertyBaseClass;

	static const TCppType* GetPropertyValuePtr(const void* A) { return static_cast<const TCppType*>(A); }
	static TCppType* GetPropertyValuePtr(void* A) { return static_cast<TCppType*>(A); }
	static const TCppType& GetPropertyValue(const void* A) { return *GetPropertyValuePtr(A); }
	static void SetPropertyValue(void* A, const TCppType& Value) { *GetPropertyValuePtr(A) = Value; }
	static TCppType GetDefaultPropertyValue() { return TCppType(); }

	const TCppType* GetPropertyValuePtr_InContainer(const void* A, int32 ArrayIndex = 0) const
	{
		return this->template ContainerPtrToValuePtr<TCppType>(A, ArrayIndex);
	}
	TCppType* GetPropertyValuePtr_InContainer(void* A, int32 ArrayIndex = 0) const
	{
		return this->template ContainerPtrToValuePtr<TCppType>(A, ArrayIndex);
	}
	const TCppType& GetPropertyValue_InContainer(const void* A, int32 ArrayIndex = 0) const { return *GetPropertyValuePtr_InContainer(A, ArrayIndex); }
	void SetPropertyValue_InContainer(void* A, const TCppType& Value, int32 ArrayIndex = 0) const { *GetPropertyValuePtr_InContainer(A, ArrayIndex) = Value; }
};

/** Integer and floating-point properties. */
class COREUOBJECT_API FNumericProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FNumericProperty, FProperty, CASTCLASS_FNumericProperty)

public:
	enum class ENumericKind : uint8
	{
		Int8,
		Int16,
		Int32,
		Int64,
		UInt8,
		UInt16,
		UInt32,
		UInt64,
		Float,
		Double
	};

	using FProperty::FProperty;

	ENumericKind NumericKind = ENumericKind::Int32;

	bool IsFloatingPoint() const { return NumericKind == ENumericKind::Float || NumericKind == ENumericKind::Double; }
	bool IsInteger() const { return !IsFloatingPoint(); }
	bool IsSigned() const;
	/** The enum of a byte property holding one, else null. */
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	bool IsEnum() const { return GetIntPropertyEnum() != nullptr; }

	void SetIntPropertyValue(void* Data, uint64 Value) const;
	void SetIntPropertyValue(void* Data, int64 Value) const;
	void SetFloatingPointPropertyValue(void* Data, double Value) const;
	/** Parses a number (decimal, or 0x hex for integers); false and unchanged on bad text. */
	bool SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const;
	int64 GetSignedIntPropertyValue(const void* Data) const;
	uint64 GetUnsignedIntPropertyValue(const void* Data) const;
	double GetFloatingPointPropertyValue(const void* Data) const;
	FString GetNumericPropertyValueToString(const void* Data) const;
	/** True when Value fits this property's type exactly. */
	bool CanHoldValue(int64 Value) const;
	/**
	 * True when a number read as a double converts to this property's type without leaving its range: finite and
	 * within a float's range for a float, whole and held by the type for an integer (up to what an int64 holds).
	 */
	bool CanHoldDoubleValue(double Value) const;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

template <typename InTCppType>
class TProperty_Numeric : public TProperty<InTCppType, FNumericProperty>
{
public:
	using TProperty<InTCppType, FNumericProperty>::TProperty;
};

#define HOSTENGINE_NUMERIC_PROPERTY(TClass, TCppType, TCastFlag) \
	class COREUOBJECT_API TClass : public TProperty_Numeric<TCppType> \
	{ \
		DECLARE_HOSTENGINE_FIELD(TClass, FNumericProperty, TCastFlag) \
	public: \
		using TProperty_Numeric<TCppType>::TProperty_Numeric; \
	};
HOSTENGINE_NUMERIC_PROPERTY(FInt8Property, int8, CASTCLASS_FInt8Property)
HOSTENGINE_NUMERIC_PROPERTY(FInt16Property, int16, CASTCLASS_FInt16Property)
HOSTENGINE_NUMERIC_PROPERTY(FIntProperty, int32, CASTCLASS_FIntProperty)
HOSTENGINE_NUMERIC_PROPERTY(FInt64Property, int64, CASTCLASS_FInt64Property)
HOSTENGINE_NUMERIC_PROPERTY(FUInt16Property, uint16, CASTCLASS_FUInt16Property)
HOSTENGINE_NUMERIC_PROPERTY(FUInt32Property, uint32, CASTCLASS_FUInt32Property)
HOSTENGINE_NUMERIC_PROPERTY(FUInt64Property, uint64, CASTCLASS_FUInt64Property)
HOSTENGINE_NUMERIC_PROPERTY(FFloatProperty, float, CASTCLASS_FFloatProperty)
HOSTENGINE_NUMERIC_PROPERTY(FDoubleProperty, double, CASTCLASS_FDoubleProperty)
#undef HOSTENGINE_NUMERIC_PROPERTY

/** uint8, and TEnumAsByte<E> (then Enum is set and text uses the enum's names). */
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
	DECLARE_HOSTENGINE_FIELD(FByteProperty, FNumericProperty, CASTCLASS_FByteProperty)

public:
	using TProperty_Numeric<uint8>::TProperty_Numeric;

	UEnum* Enum = nullptr;

	UEnum* GetIntPropertyEnum() const override { return Enum; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

/** A bool member (bitfields are not reflected). */
class COREUOBJECT_API FBoolProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FBoolProperty, FProperty, CASTCLASS_FBoolProperty)

public:
	using FProperty::FProperty;

	bool GetPropertyValue(const void* A) const { return *static_cast<const bool*>(A); }
	void SetPropertyValue(void* A, bool Value) const { *static_cast<bool*>(A) = Value; }
	bool GetPropertyValue_InContainer(const void* A, int32 ArrayIndex = 0) const { return GetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex)); }
	void SetPropertyValue_InContainer(void* A, bool Value, int32 ArrayIndex = 0) const { SetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex), Value); }
	bool IsNativeBool() const { return true; }

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return FString(TEXT("bool")); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

/** An enum class member: the value is stored as the UnderlyingProp's integer type. */
class COREUOBJECT_API FEnumProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FEnumProperty, FProperty, CASTCLASS_FEnumProperty)

public:
	using FProperty::FProperty;
	~FEnumProperty() override;

	FNumericProperty* UnderlyingProp = nullptr;
	UEnum* Enum = nullptr;

	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
	UEnum* GetEnum() const { return Enum; }

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

class COREUOBJECT_API FStrProperty : public TProperty<FString, FProperty>
{
	DECLARE_HOSTENGINE_FIELD(FStrProperty, FProperty, CASTCLASS_FStrProperty)

public:
	using TProperty<FString, FProperty>::TProperty;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return FString(TEXT("FString")); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

class COREUOBJECT_API FNameProperty : public TProperty<FName, FProperty>
{
	DECLARE_HOSTENGINE_FIELD(FNameProperty, FProperty, CASTCLASS_FNameProperty)

public:
	using TProperty<FName, FProperty>::TProperty;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return FString(TEXT("FName")); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

/** Text is written like a string; import also reads NSLOCTEXT("ns","key","text"), LOCTEXT and INVTEXT. */
class COREUOBJECT_API FTextProperty : public TProperty<FText, FProperty>
{
	DECLARE_HOSTENGINE_FIELD(FTextProperty, FProperty, CASTCLASS_FTextProperty)

public:
	using TProperty<FText, FProperty>::TProperty;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return FString(TEXT("FText")); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

/** Base of the properties that designate objects. */
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FObjectPropertyBase, FProperty, CASTCLASS_FObjectPropertyBase)

public:
	FObjectPropertyBase(FFieldClass* InClass, FName InName, EPropertyFlags InFlags, int32 InOffset, const HostEngine::Private::FPropertyValueOps* InOps,
		const HostEngine::Private::FObjectValueOps* InObjectOps)
		: FProperty(InClass, InName, InFlags, InOffset, InOps), ObjectOps(InObjectOps)
	{
	}

	UClass* PropertyClass = nullptr;

	void SetPropertyClass(UClass* NewPropertyClass) { PropertyClass = NewPropertyClass; }
	/** The object the value designates (loaded objects only, for soft references). */
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const;
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const;
	UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const
	{
		return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex));
	}
	void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const
	{
		SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value);
	}
	/** Path name, or "None". */
	static FString GetExportPath(const UObject* Object);

	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
	/** Whether Object may be stored here (class checks); logs nothing. */
	virtual bool AllowObject(const UObject* Object) const;

	const HostEngine::Private::FObjectValueOps* ObjectOps = nullptr;
};

/** T* and TObjectPtr<T>: a strong reference the collector follows. */
class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
	DECLARE_HOSTENGINE_FIELD(FObjectProperty, FObjectPropertyBase, CASTCLASS_FObjectProperty)

public:
	using FObjectPropertyBase::FObjectPropertyBase;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool ContainsObjectReference() const override { return true; }
};

/** TSubclassOf<T> and UClass*: a class reference; MetaClass is T. */
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
	DECLARE_HOSTENGINE_FIELD(FClassProperty, FObjectProperty, CASTCLASS_FClassProperty)

public:
	using FObjectProperty::FObjectProperty;

	UClass* MetaClass = nullptr;

	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;

protected:
	bool AllowObject(const UObject* Object) const override;
};

/** TWeakObjectPtr<T>: not followed by the collector. */
class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
	DECLARE_HOSTENGINE_FIELD(FWeakObjectProperty, FObjectPropertyBase, CASTCLASS_FWeakObjectProperty)

public:
	using FObjectPropertyBase::FObjectPropertyBase;

	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override;
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override;
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
};

/** TSoftObjectPtr<T>: a path, resolved when the object is loaded; not followed by the collector. */
class COREUOBJECT_API FSoftObjectProperty : public FObjectPropertyBase
{
	DECLARE_HOSTENGINE_FIELD(FSoftObjectProperty, FObjectPropertyBase, CASTCLASS_FSoftObjectProperty)

public:
	using FObjectPropertyBase::FObjectPropertyBase;

	const FSoftObjectPtr& GetPropertyValue(const void* A) const;
	void SetPropertyValue(void* A, const FSoftObjectPtr& Value) const;
	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override;
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override;
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

/** TSoftClassPtr<T>. */
class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
	DECLARE_HOSTENGINE_FIELD(FSoftClassProperty, FSoftObjectProperty, CASTCLASS_FSoftClassProperty)

public:
	using FSoftObjectProperty::FSoftObjectProperty;

	UClass* MetaClass = nullptr;

	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;

protected:
	bool AllowObject(const UObject* Object) const override;
};

/** TScriptInterface<I>: an object and its interface address; the object is followed by the collector. */
class COREUOBJECT_API FInterfaceProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FInterfaceProperty, FProperty, CASTCLASS_FInterfaceProperty)

public:
	using FProperty::FProperty;

	UClass* InterfaceClass = nullptr;

	void SetInterfaceClass(UClass* NewInterfaceClass) { InterfaceClass = NewInterfaceClass; }
	const FScriptInterface& GetPropertyValue(const void* A) const;
	void SetPropertyValue(void* A, const FScriptInterface& Value) const;
	/** Sets object and interface address; fails (false) when the object does not implement InterfaceClass. */
	bool SetObject(void* A, UObject* Object) const;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	bool ContainsObjectReference() const override { return true; }

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

/** A reflected struct member. */
class COREUOBJECT_API FStructProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FStructProperty, FProperty, CASTCLASS_FStructProperty)

public:
	using FProperty::FProperty;

	UScriptStruct* Struct = nullptr;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	bool ContainsObjectReference() const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;
};

/** TArray<T>: Inner describes one element (at offset 0). */
class COREUOBJECT_API FArrayProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FArrayProperty, FProperty, CASTCLASS_FArrayProperty)

public:
	FArrayProperty(FFieldClass* InClass, FName InName, EPropertyFlags InFlags, int32 InOffset, const HostEngine::Private::FPropertyValueOps* InOps,
		const HostEngine::Private::FArrayOps* InArrayOps)
		: FProperty(InClass, InName, InFlags, InOffset, InOps), ArrayOps(InArrayOps)
	{
	}
	~FArrayProperty() override;

	FProperty* Inner = nullptr;

	const HostEngine::Private::FArrayOps* GetArrayOps() const { return ArrayOps; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	bool ContainsObjectReference() const override { return Inner && Inner->ContainsObjectReference(); }

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;

	const HostEngine::Private::FArrayOps* ArrayOps = nullptr;
};

/** TMap<K, V>: KeyProp at offset 0 of a pair, ValueProp at the value's offset in the pair. */
class COREUOBJECT_API FMapProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FMapProperty, FProperty, CASTCLASS_FMapProperty)

public:
	FMapProperty(FFieldClass* InClass, FName InName, EPropertyFlags InFlags, int32 InOffset, const HostEngine::Private::FPropertyValueOps* InOps,
		const HostEngine::Private::FMapOps* InMapOps)
		: FProperty(InClass, InName, InFlags, InOffset, InOps), MapOps(InMapOps)
	{
	}
	~FMapProperty() override;

	FProperty* KeyProp = nullptr;
	FProperty* ValueProp = nullptr;

	FProperty* GetKeyProperty() const { return KeyProp; }
	FProperty* GetValueProperty() const { return ValueProp; }
	const HostEngine::Private::FMapOps* GetMapOps() const { return MapOps; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	bool ContainsObjectReference() const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;

	const HostEngine::Private::FMapOps* MapOps = nullptr;
};

/** TSet<T>. */
class COREUOBJECT_API FSetProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FSetProperty, FProperty, CASTCLASS_FSetProperty)

public:
	FSetProperty(FFieldClass* InClass, FName InName, EPropertyFlags InFlags, int32 InOffset, const HostEngine::Private::FPropertyValueOps* InOps,
		const HostEngine::Private::FSetOps* InSetOps)
		: FProperty(InClass, InName, InFlags, InOffset, InOps), SetOps(InSetOps)
	{
	}
	~FSetProperty() override;

	FProperty* ElementProp = nullptr;

	FProperty* GetElementProperty() const { return ElementProp; }
	const HostEngine::Private::FSetOps* GetSetOps() const { return SetOps; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	bool ContainsObjectReference() const override { return ElementProp && ElementProp->ContainsObjectReference(); }

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override;

	const HostEngine::Private::FSetOps* SetOps = nullptr;
};

/** A dynamic single-cast delegate member: present for its flags, never written as text. */
class COREUOBJECT_API FDelegateProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FDelegateProperty, FProperty, CASTCLASS_FDelegateProperty)

public:
	using FProperty::FProperty;

	UFunction* SignatureFunction = nullptr;
	const HostEngine::Private::FDynamicDelegateOps* DelegateOps = nullptr;

	/** The delegate's signature, built on first use; null when one of its types is not reflected. */
	UFunction* GetSignatureFunction() const;
	/** Binds the delegate to the reflected function of that name on Object, as a graph's event does; false when it cannot. */
	bool BindUFunction(void* PropertyValue, UObject* Object, FName FunctionName) const;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return FString(TEXT("FScriptDelegate")); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override {}
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override { return nullptr; }
};

/** A dynamic multicast delegate member (BlueprintAssignable events): present for its flags, never written as text. */
class COREUOBJECT_API FMulticastDelegateProperty : public FProperty
{
	DECLARE_HOSTENGINE_FIELD(FMulticastDelegateProperty, FProperty, CASTCLASS_FMulticastDelegateProperty)

public:
	using FProperty::FProperty;

	UFunction* SignatureFunction = nullptr;
	const HostEngine::Private::FDynamicDelegateOps* DelegateOps = nullptr;

	/** The delegate's signature, built on first use; null when one of its types is not reflected. */
	UFunction* GetSignatureFunction() const;
	/** Adds the reflected function of that name on Object, once, as a graph's bound event does; false when it cannot. */
	bool AddUFunction(void* PropertyValue, UObject* Object, FName FunctionName) const;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return FString(TEXT("FMulticastScriptDelegate")); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const override {}
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const override { return nullptr; }
};

class COREUOBJECT_API FMulticastInlineDelegateProperty : public FMulticastDelegateProperty
{
	DECLARE_HOSTENGINE_FIELD(FMulticastInlineDelegateProperty, FMulticastDelegateProperty, CASTCLASS_FMulticastInlineDelegateProperty)

public:
	using FMulticastDelegateProperty::FMulticastDelegateProperty;
};

// Iteration and lookup

namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper = 0,
		IncludeSuper
	};
	enum DeprecatedPropertyFlags
	{
		ExcludeDeprecated = 0,
		IncludeDeprecated
	};
	enum InterfaceClassFlags
	{
		ExcludeInterfaces = 0,
		IncludeInterfaces
	};
}

/**
 * Iterates the properties (FProperty or a kind of it) or functions (UFunction) of a struct. With
 * IncludeSuper, the super struct's come first, each struct's in declaration order.
 */
template <class T>
class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags InSuperClassFlags = EFieldIteratorFlags::IncludeSuper,
		EFieldIteratorFlags::DeprecatedPropertyFlags InDeprecatedFieldFlags = EFieldIteratorFlags::IncludeDeprecated,
		EFieldIteratorFlags::InterfaceClassFlags InInterfaceFieldFlags = EFieldIteratorFlags::ExcludeInterfaces)
		: bIncludeDeprecated(InDeprecatedFieldFlags == EFieldIteratorFlags::IncludeDeprecated)
	{
		if (!InStruct)
		{
			return;
		}
		if constexpr (std::is_base_of_v<FField, T>)
		{
			if (InSuperClassFlags == EFieldIteratorFlags::IncludeSuper)
			{
				for (FProperty* Property : InStruct->GetLinkedProperties())
				{
					Add(Property);
				}
			}
			else
			{
				for (FField* Field = InStruct->ChildProperties; Field; Field = Field->Next)
				{
					Add(Field);
				}
			}
		}
		else
		{
			TArray<const UStruct*> Chain;
			for (const UStruct* Struct = InStruct; Struct; Struct = Struct->GetSuperStruct())
			{
				Chain.Insert(Struct, 0);
				if (InSuperClassFlags == EFieldIteratorFlags::ExcludeSuper)
				{
					break;
				}
			}
			for (const UStruct* Struct : Chain)
			{
				for (UFunction* Function : Struct->GetOwnFunctions())
				{
					Items.Add(Function);
				}
			}
		}
	}

	explicit operator bool() const { return Index < Items.Num(); }
	bool operator!() const { return !(bool)*this; }
	TFieldIterator& operator++()
	{
		++Index;
		return *this;
	}
	T* operator*() const { return Items[Index]; }
	T* operator->() const { return Items[Index]; }
	friend bool operator==(const TFieldIterator& Lhs, const TFieldIterator& Rhs) { return Lhs.Index == Rhs.Index; }
	friend bool operator!=(const TFieldIterator& Lhs, const TFieldIterator& Rhs) { return Lhs.Index != Rhs.Index; }

private:
	void Add(FField* Field)
	{
		if (T* Typed = CastField<T>(Field))
		{
			if (bIncludeDeprecated || !static_cast<FProperty*>(Field)->HasAnyPropertyFlags(CPF_Deprecated))
			{
				Items.Add(Typed);
			}
		}
	}

	TArray<T*> Items;
	int32 Index = 0;
	bool bIncludeDeprecated = true;
};

template <class T>
class TFieldRange
{
public:
	explicit TFieldRange(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags InSuperClassFlags = EFieldIteratorFlags::IncludeSuper)
		: Struct(InStruct), SuperFlags(InSuperClassFlags)
	{
	}
	struct FIterator
	{
		TFieldIterator<T> It;
		T* operator*() const { return *It; }
		FIterator& operator++()
		{
			++It;
			return *this;
		}
		bool operator!=(const FIterator&) const { return (bool)It; }
	};
	FIterator begin() const { return FIterator{TFieldIterator<T>(Struct, SuperFlags)}; }
	FIterator end() const { return FIterator{TFieldIterator<T>(nullptr)}; }

private:
	const UStruct* Struct;
	EFieldIteratorFlags::SuperClassFlags SuperFlags;
};

/** The property of that name (this struct's or a super struct's) as T; null if absent or of another kind. */
template <typename T>
T* FindFProperty(const UStruct* Owner, FName FieldName)
{
	return Owner ? CastField<T>(Owner->FindPropertyByName(FieldName)) : nullptr;
}
template <typename T>
T* FindFProperty(const UStruct* Owner, const TCHAR* FieldName)
{
	return FindFProperty<T>(Owner, FName(FieldName));
}

// Container helpers: work on a container's memory through its property, without knowing its C++ type.

/** Elements of a TArray property's value. */
class COREUOBJECT_API FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray);

	int32 Num() const;
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	uint8* GetRawPtr(int32 Index = 0);
	const uint8* GetRawPtr(int32 Index = 0) const { return const_cast<FScriptArrayHelper*>(this)->GetRawPtr(Index); }
	/** Appends default-constructed elements; returns the index of the first. */
	int32 AddValues(int32 Count);
	int32 AddValue() { return AddValues(1); }
	void InsertValues(int32 Index, int32 Count = 1);
	void RemoveValues(int32 Index, int32 Count = 1);
	void EmptyValues(int32 Slack = 0);
	void EmptyAndAddValues(int32 Count);
	/** Grows with defaults or shrinks. */
	void Resize(int32 NewNum);
	int32 GetElementSize() const { return ElementSize; }
	FProperty* GetInnerProperty() const { return Inner; }

private:
	FProperty* Inner;
	const HostEngine::Private::FArrayOps* Ops;
	void* Array;
	int32 ElementSize;
};

/**
 * Pairs of a TMap property's value, by slot index: iterate 0..GetMaxIndex()-1, skipping invalid indices,
 * or use FIterator. Slots keep the map's order.
 */
class COREUOBJECT_API FScriptMapHelper
{
public:
	FScriptMapHelper(const FMapProperty* InProperty, const void* InMap);

	int32 Num() const;
	int32 GetMaxIndex() const;
	bool IsValidIndex(int32 Index) const;
	uint8* GetPairPtr(int32 Index);
	uint8* GetKeyPtr(int32 Index);
	uint8* GetValuePtr(int32 Index);
	/** Adds a copy of the key and value (replacing the value of an existing key); returns the slot. */
	int32 AddPair(const void* KeyPtr, const void* ValuePtr);
	/** Finds the key, adding it with a default value if absent; returns the value. */
	uint8* FindOrAdd(const void* KeyPtr);
	int32 FindMapIndexWithKey(const void* KeyPtr) const;
	uint8* FindValueFromKey(const void* KeyPtr);
	bool RemovePair(const void* KeyPtr);
	void RemoveAt(int32 Index);
	void EmptyValues(int32 Slack = 0);
	FProperty* GetKeyProperty() const { return KeyProp; }
	FProperty* GetValueProperty() const { return ValueProp; }

	/** Walks the used slots. */
	class FIterator
	{
	public:
		explicit FIterator(const FScriptMapHelper& InHelper) : Helper(InHelper) { Skip(); }
		explicit operator bool() const { return Index < Helper.GetMaxIndex(); }
		FIterator& operator++()
		{
			++Index;
			Skip();
			return *this;
		}
		int32 GetInternalIndex() const { return Index; }
		int32 operator*() const { return Index; }

	private:
		void Skip()
		{
			while (Index < Helper.GetMaxIndex() && !Helper.IsValidIndex(Index))
			{
				++Index;
			}
		}
		const FScriptMapHelper& Helper;
		int32 Index = 0;
	};

private:
	FProperty* KeyProp;
	FProperty* ValueProp;
	const HostEngine::Private::FMapOps* Ops;
	void* Map;
};

/** Elements of a TSet property's value, by slot index like FScriptMapHelper. */
class COREUOBJECT_API FScriptSetHelper
{
public:
	FScriptSetHelper(const FSetProperty* InProperty, const void* InSet);

	int32 Num() const;
	int32 GetMaxIndex() const;
	bool IsValidIndex(int32 Index) const;
	uint8* GetElementPtr(int32 Index);
	/** Adds a copy of the element (no-op if present); returns its slot. */
	int32 AddElement(const void* ElementToAdd);
	int32 FindElementIndex(const void* ElementToFind) const;
	bool RemoveElement(const void* ElementToRemove);
	void RemoveAt(int32 Index);
	void EmptyElements(int32 Slack = 0);
	FProperty* GetElementProperty() const { return ElementProp; }

	class FIterator
	{
	public:
		explicit FIterator(const FScriptSetHelper& InHelper) : Helper(InHelper) { Skip(); }
		explicit operator bool() const { return Index < Helper.GetMaxIndex(); }
		FIterator& operator++()
		{
			++Index;
			Skip();
			return *this;
		}
		int32 GetInternalIndex() const { return Index; }
		int32 operator*() const { return Index; }

	private:
		void Skip()
		{
			while (Index < Helper.GetMaxIndex() && !Helper.IsValidIndex(Index))
			{
				++Index;
			}
		}
		const FScriptSetHelper& Helper;
		int32 Index = 0;
	};

private:
	FProperty* ElementProp;
	const HostEngine::Private::FSetOps* Ops;
	void* Set;
};

// Property change notifications (editor)

namespace EPropertyChangeType
{
	typedef uint32 Type;
	inline constexpr Type Unspecified = 1 << 0;
	inline constexpr Type ArrayAdd = 1 << 1;
	inline constexpr Type ArrayRemove = 1 << 2;
	inline constexpr Type ArrayClear = 1 << 3;
	inline constexpr Type ValueSet = 1 << 4;
	inline constexpr Type Duplicate = 1 << 5;
	inline constexpr Type Interactive = 1 << 6;
	inline constexpr Type Redirected = 1 << 7;
	inline constexpr Type ArrayMove = 1 << 8;
	inline constexpr Type ResetToDefault = 1 << 9;
}

struct FPropertyChangedEvent
{
	FPropertyChangedEvent(FProperty* InProperty, EPropertyChangeType::Type InChangeType = EPropertyChangeType::Unspecified,
		TArray<const UObject*> InTopLevelObjects = TArray<const UObject*>())
		: Property(InProperty), MemberProperty(InProperty), ChangeType(InChangeType), TopLevelObjects(MoveTemp(InTopLevelObjects))
	{
	}
	virtual ~FPropertyChangedEvent() = default;

	void SetActiveMemberProperty(FProperty* InActiveMemberProperty) { MemberProperty = InActiveMemberProperty; }
	FName GetPropertyName() const { return Property ? Property->GetFName() : FName(); }
	FName GetMemberPropertyName() const { return MemberProperty ? MemberProperty->GetFName() : FName(); }
	int32 GetNumObjectsBeingEdited() const { return TopLevelObjects.Num(); }
	const UObject* GetObjectBeingEdited(int32 Index) const { return TopLevelObjects.IsValidIndex(Index) ? TopLevelObjects[Index] : nullptr; }

	FProperty* Property;
	FProperty* MemberProperty;
	EPropertyChangeType::Type ChangeType;
	int32 ObjectIteratorIndex = INDEX_NONE;

private:
	TArray<const UObject*> TopLevelObjects;
};

/** A change with the chain of properties leading to it (outermost first). */
struct FPropertyChangedChainEvent : public FPropertyChangedEvent
{
	FPropertyChangedChainEvent(TArray<FProperty*> InPropertyChain, const FPropertyChangedEvent& SrcChangeEvent)
		: FPropertyChangedEvent(SrcChangeEvent), PropertyChain(MoveTemp(InPropertyChain))
	{
	}

	TArray<FProperty*> PropertyChain;
};

