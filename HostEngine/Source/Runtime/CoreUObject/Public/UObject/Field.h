// FField: the lightweight (non-UObject) base of reflected properties, with its class and metadata.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** Cast identity of reflection types; a field class carries its own bit and those of its bases. */
enum EClassCastFlags : uint64
{
	// Apart from None, each value is one distinct bit, so a set of classes is an OR of bits and a
	// membership test is a single AND. A new entry must take a bit no other entry uses; sharing
	// one would make casts between the two types succeed wrongly.
	CASTCLASS_None = 0x0000000000000000,
	CASTCLASS_UField = 0x0000000000000001,
	CASTCLASS_FInt8Property = 0x0000000000000002,
	CASTCLASS_UEnum = 0x0000000000000004,
	CASTCLASS_UStruct = 0x0000000000000008,
	CASTCLASS_UScriptStruct = 0x0000000000000010,
	CASTCLASS_UClass = 0x0000000000000020,
	CASTCLASS_FByteProperty = 0x0000000000000040,
	CASTCLASS_FIntProperty = 0x0000000000000080,
	CASTCLASS_FFloatProperty = 0x0000000000000100,
	CASTCLASS_FUInt64Property = 0x0000000000000200,
	CASTCLASS_FClassProperty = 0x0000000000000400,
	CASTCLASS_FUInt32Property = 0x0000000000000800,
	CASTCLASS_FInterfaceProperty = 0x0000000000001000,
	CASTCLASS_FNameProperty = 0x0000000000002000,
	CASTCLASS_FStrProperty = 0x0000000000004000,
	CASTCLASS_FProperty = 0x0000000000008000,
	CASTCLASS_FObjectProperty = 0x0000000000010000,
	CASTCLASS_FBoolProperty = 0x0000000000020000,
	CASTCLASS_FUInt16Property = 0x0000000000040000,
	CASTCLASS_UFunction = 0x0000000000080000,
	CASTCLASS_FStructProperty = 0x0000000000100000,
	CASTCLASS_FArrayProperty = 0x0000000000200000,
	CASTCLASS_FInt64Property = 0x0000000000400000,
	CASTCLASS_FDelegateProperty = 0x0000000000800000,
	CASTCLASS_FNumericProperty = 0x0000000001000000,
	CASTCLASS_FMulticastDelegateProperty = 0x0000000002000000,
	CASTCLASS_FObjectPropertyBase = 0x0000000004000000,
	CASTCLASS_FWeakObjectProperty = 0x0000000008000000,
	CASTCLASS_FLazyObjectProperty = 0x0000000010000000,
	CASTCLASS_FSoftObjectProperty = 0x0000000020000000,
	CASTCLASS_FTextProperty = 0x0000000040000000,
	CASTCLASS_FInt16Property = 0x0000000080000000,
	CASTCLASS_FDoubleProperty = 0x0000000100000000,
	CASTCLASS_FSoftClassProperty = 0x0000000200000000,
	CASTCLASS_UPackage = 0x0000000400000000,
	CASTCLASS_FMapProperty = 0x0000400000000000,
	CASTCLASS_FSetProperty = 0x0000800000000000,
	CASTCLASS_FEnumProperty = 0x0001000000000000,
	CASTCLASS_FMulticastInlineDelegateProperty = 0x0004000000000000,
	CASTCLASS_FMulticastSparseDelegateProperty = 0x0008000000000000,
	CASTCLASS_FFieldPathProperty = 0x0010000000000000,
	CASTCLASS_FObjectPtrProperty = 0x0020000000000000,
	CASTCLASS_FClassPtrProperty = 0x0040000000000000,
	CASTCLASS_FLargeWorldCoordinatesRealProperty = 0x0080000000000000,
};

/** The class of a field: "IntProperty", "ArrayProperty"... */
class COREUOBJECT_API FFieldClass
{
public:
	// InCastFlags is expected to contain InId and the ids of the bases. IsChildOf and the field
	// casts look only at these bits, so a base whose bit is left out is not recognised even when
	// InSuperClass points to it.
	FFieldClass(const TCHAR* InCPPName, uint64 InId, uint64 InCastFlags, FFieldClass* InSuperClass);
	FFieldClass(const FFieldClass&) = delete;
	FFieldClass& operator=(const FFieldClass&) = delete;

	/** Name without the F prefix, as the engine prints it. */
	FString GetName() const { return Name.ToString(); }
	FName GetFName() const { return Name; }
	uint64 GetId() const { return Id; }
	uint64 GetCastFlags() const { return CastFlags; }
	// With Flags equal to 0 this is false, whereas HasAllCastFlags(0) is true, since no bit is
	// then missing.
	bool HasAnyCastFlags(uint64 Flags) const { return (CastFlags & Flags) != 0; }
	bool HasAllCastFlags(uint64 Flags) const { return (CastFlags & Flags) == Flags; }
	// Tests InClass's own bit instead of walking SuperClass, so the cost does not grow with depth.
	// A class is a child of itself as long as its flags include its id. A null InClass gives
	// false.
	bool IsChildOf(const FFieldClass* InClass) const { return InClass && (CastFlags & InClass->Id) != 0; }
	FFieldClass* GetSuperClass() const { return SuperClass; }

private:
	FName Name;
	uint64 Id;
	uint64 CastFlags;
	FFieldClass* SuperClass;
};

namespace HostEngine::Private
{
	/** Key/value metadata of a reflected field, in declaration order. Keys ignore case. */
	class COREUOBJECT_API FMetaDataStore
	{
	public:
		bool Has(const FName& Key) const { return Map.Contains(Key); }
		// Null means the key is absent, which Get cannot tell from a stored empty value. The
		// pointer leads into the map, so it should not be kept across a Set or Remove.
		const FString* Find(const FName& Key) const { return Map.Find(Key); }
		/** The value, or an empty string. */
		const FString& Get(const FName& Key) const;
		// Setting a key that is already present replaces its value.
		void Set(const FName& Key, const FString& Value) { Map.Add(Key, Value); }
		void Remove(const FName& Key) { Map.Remove(Key); }
		bool GetBool(const FName& Key) const;
		int32 GetInt(const FName& Key) const;
		float GetFloat(const FName& Key) const;
		const TMap<FName, FString>& GetMap() const { return Map; }

	private:
		TMap<FName, FString> Map;
	};

	/** "bIsEnabled" -> "Is Enabled", "MaxHTTPRetries" -> "Max HTTP Retries": the editor's display form of a name. */
	COREUOBJECT_API FString NameToDisplayString(const FString& InDisplayName, bool bIsBool);
}

// Goes at the top of each field class. StaticClassCastFlags ORs the class's own bit with those of
// its base, recursively: bit 0x80 on a base with 0x1000000 on a root with 0x8000 gives 0x1008080.
// StaticClass is only declared here, so each class using the macro must define it. Members after
// the macro are public until the next access specifier.
#define DECLARE_HOSTENGINE_FIELD(TClass, TSuperClass, TCastFlag) \
public: \
	using Super = TSuperClass; \
	using ThisClass = TClass; \
	static constexpr uint64 StaticClassCastFlagsPrivate() { return uint64(TCastFlag); } \
	static constexpr uint64 StaticClassCastFlags() { return uint64(TCastFlag) | TSuperClass::StaticClassCastFlags(); } \
	static FFieldClass* StaticClass();

/** Base of reflected properties: a name, an owner, metadata and a field class. */
class COREUOBJECT_API FField
{
public:
	using Super = FField;
	using ThisClass = FField;
	// Zero ends the recursion of StaticClassCastFlags in derived classes and adds no bit of its
	// own, so a mask test has nothing to match for FField itself.
	static constexpr uint64 StaticClassCastFlagsPrivate() { return 0; }
	static constexpr uint64 StaticClassCastFlags() { return 0; }
	static FFieldClass* StaticClass();

	FField(FFieldClass* InClass, FName InName);
	virtual ~FField();
	// Fields refer to each other through raw Next and owner pointers and are passed around by
	// address, so copying one is ruled out.
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	FFieldClass* GetClass() const { return ClassPrivate; }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NameText; }
	/** The name's text without a copy: converters look fields up by it for every struct they fill. */
	const FString& GetNameText() const { return NameText; }
	FString GetAuthoredName() const { return GetName(); }
	/** "StructName:PropertyName" for diagnostics. */
	FString GetFullName() const;
	// A field without a class has no flags, so IsA and CastField reject it instead of reading
	// through null.
	uint64 GetCastFlags() const { return ClassPrivate ? ClassPrivate->GetCastFlags() : 0; }
	bool IsA(const FFieldClass* FieldClass) const { return FieldClass && (GetCastFlags() & FieldClass->GetId()) != 0; }
	template <typename T>
	bool IsA() const
	{
		// Compares against T's own bit, not its full set: a subclass passes because its flags
		// include T's bit, while a sibling that merely shares a base does not. The mask is a
		// compile-time constant, so T::StaticClass() is not called.
		return (GetCastFlags() & T::StaticClassCastFlagsPrivate()) != 0;
	}

	/** The struct or class declaring this field (for container inners: the container's owner). */
	UStruct* GetOwnerStruct() const;
	UClass* GetOwnerClass() const;
	FField* GetOwnerField() const { return OwnerField; }
	// Both owners are overwritten together, so a null argument clears that link. An inner property
	// is attached with SetOwner(nullptr, Outer), as MakeParamProperty does for the number under an
	// enum.
	void SetOwner(UStruct* InStruct, FField* InField)
	{
		OwnerStruct = InStruct;
		OwnerField = InField;
	}

	// The text overloads build an FName on each call; callers that look up the same key often can
	// keep an FName and use the other overload.
	bool HasMetaData(const TCHAR* Key) const { return MetaData.Has(FName(Key)); }
	bool HasMetaData(const FName& Key) const { return MetaData.Has(Key); }
	// An absent key and a key with an empty value look the same here; HasMetaData or FindMetaData
	// tells them apart.
	const FString& GetMetaData(const TCHAR* Key) const { return MetaData.Get(FName(Key)); }
	const FString& GetMetaData(const FName& Key) const { return MetaData.Get(Key); }
	const FString* FindMetaData(const TCHAR* Key) const { return MetaData.Find(FName(Key)); }
	const FString* FindMetaData(const FName& Key) const { return MetaData.Find(Key); }
	void SetMetaData(const TCHAR* Key, const TCHAR* Value) { MetaData.Set(FName(Key), FString(Value)); }
	void SetMetaData(const FName& Key, const FString& Value) { MetaData.Set(Key, Value); }
	void RemoveMetaData(const TCHAR* Key) { MetaData.Remove(FName(Key)); }
	bool GetBoolMetaData(const TCHAR* Key) const { return MetaData.GetBool(FName(Key)); }
	bool GetBoolMetaData(const FName& Key) const { return MetaData.GetBool(Key); }
	int32 GetIntMetaData(const TCHAR* Key) const { return MetaData.GetInt(FName(Key)); }
	float GetFloatMetaData(const TCHAR* Key) const { return MetaData.GetFloat(FName(Key)); }
	FText GetMetaDataText(const TCHAR* Key) const { return FText::FromString(GetMetaData(Key)); }
	// Points at the member map, so it is never null, even when no metadata is set.
	const TMap<FName, FString>* GetMetaDataMap() const { return &MetaData.GetMap(); }
	/** DisplayName metadata, else the name in display form. */
	FText GetDisplayNameText() const;
	FText GetToolTipText(bool bShortTooltip = false) const;

	// The link is stored in the field itself, so a field can stand in only one such chain at a
	// time.
	FField* Next = nullptr;

protected:
	FFieldClass* ClassPrivate = nullptr;

private:
	FName NamePrivate;
	// Holds the name as text so that GetNameText can return a reference instead of building a
	// string from NamePrivate.
	FString NameText;
	UStruct* OwnerStruct = nullptr;
	FField* OwnerField = nullptr;
	HostEngine::Private::FMetaDataStore MetaData;
};

/** The field as T when it is one; null otherwise. */
template <typename T>
T* CastField(FField* Src)
{
	// The bit test must come first, because static_cast does no run-time check. Subclasses of T
	// pass too, since they carry T's bit.
	return Src && (Src->GetCastFlags() & T::StaticClassCastFlagsPrivate()) != 0 ? static_cast<T*>(Src) : nullptr;
}
template <typename T>
const T* CastField(const FField* Src)
{
	return Src && (Src->GetCastFlags() & T::StaticClassCastFlagsPrivate()) != 0 ? static_cast<const T*>(Src) : nullptr;
}
template <typename T>
T* ExactCastField(FField* Src)
{
	// Compares class pointers, so a field of a subclass of T gives null here although CastField<T>
	// would accept it.
	return Src && Src->GetClass() == T::StaticClass() ? static_cast<T*>(Src) : nullptr;
}
template <typename T>
T* CastFieldChecked(FField* Src)
{
	T* Result = CastField<T>(Src);
	// A null Src is allowed and comes back as null; only a non-null field of the wrong type trips
	// the check.
	checkf(!Src || Result, "CastFieldChecked to %s failed for %s", *T::StaticClass()->GetName(), *Src->GetName());
	return Result;
}
template <typename T>
const T* CastFieldChecked(const FField* Src)
{
	// The const is removed only to share the check above; the return type puts it back.
	return CastFieldChecked<T>(const_cast<FField*>(Src));
}
