// Value operations of the property kinds: identity, copy, initialisation, C++ type names, container helpers.
#include "CoreUObjectPrivate.h"

#include "UObject/PropertyFactory.h"
#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <charconv>
#include <cmath>
#include <limits>

using namespace HostEngine::Private;

namespace
{
	/** Runs Compare against a default-constructed value of the property's type. */
	template <typename FunctionType>
	bool WithDefaultValue(const FProperty* Property, FunctionType&& Compare)
	{
		// Without a way to construct the value there is nothing to compare against, so the answer
		// is false and Compare is never called.
		const FPropertyValueOps* Ops = Property->GetValueOps();
		if (!Ops || !Ops->Construct)
		{
			return false;
		}
		alignas(16) uint8 Small[256];
		// Values of up to 256 bytes with an alignment of at most 16 use the stack buffer; a
		// 300-byte struct goes to the heap. The heap block must be released with the same
		// alignment it was allocated with.
		uint8* Storage = Ops->Size <= static_cast<int32>(sizeof(Small)) && Ops->Alignment <= 16
			? Small
			: static_cast<uint8*>(::operator new(static_cast<size_t>(Ops->Size), std::align_val_t(static_cast<size_t>(Ops->Alignment))));
		Ops->Construct(Storage);
		const bool bResult = Compare(Storage);
		Ops->Destruct(Storage);
		if (Storage != Small)
		{
			::operator delete(Storage, std::align_val_t(static_cast<size_t>(Ops->Alignment)));
		}
		return bResult;
	}
}

// FProperty

FProperty::FProperty(FFieldClass* InClass, FName InName, EPropertyFlags InFlags, int32 InOffset, const FPropertyValueOps* InOps)
	: FField(InClass, InName), ElementSize(InOps ? InOps->Size : 0), PropertyFlags(InFlags), Offset_Internal(InOffset), ValueOps(InOps)
{
	// Derived from the value operations, so a property built with plain-data operations carries
	// the flag even if InFlags lacks it.
	if (InOps && InOps->bIsPlainOldData)
	{
		PropertyFlags |= CPF_IsPlainOldData;
	}
}

FProperty::~FProperty() = default;

int32 FProperty::GetMinAlignment() const
{
	return ValueOps ? ValueOps->Alignment : 1;
}

bool FProperty::IsPlainOldData() const
{
	return HasAnyPropertyFlags(CPF_IsPlainOldData);
}

// A null B stands for the default value of the type. The nested call passes real storage as B, so
// it recurses only once.
bool FProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	if (!B)
	{
		return WithDefaultValue(this, [&](const void* Default) { return Identical(A, Default, PortFlags); });
	}
	// With no equality operation, a value is identical only to itself, at the same address.
	return ValueOps && ValueOps->Equals ? ValueOps->Equals(A, B) : A == B;
}

bool FProperty::Identical_InContainer(const void* A, const void* B, int32 ArrayIndex, uint32 PortFlags) const
{
	// A null container must stay null. Adding the property's offset to it would give a non-null
	// pointer and lose the meaning of comparing with the default.
	return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex), B ? ContainerPtrToValuePtr<void>(B, ArrayIndex) : nullptr, PortFlags);
}

// Constructs each of the ArrayDim elements in raw memory, ElementSize bytes apart. DestroyValue is
// its counterpart; calling this on live values would overwrite them without running their
// destructors.
void FProperty::InitializeValue(void* Dest) const
{
	if (!ValueOps)
	{
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		ValueOps->Construct(static_cast<uint8*>(Dest) + Index * ElementSize);
	}
}

void FProperty::DestroyValue(void* Dest) const
{
	if (!ValueOps)
	{
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		ValueOps->Destruct(static_cast<uint8*>(Dest) + Index * ElementSize);
	}
}

// Resets one element by destroying and rebuilding it in place, so Data must hold a constructed
// value. Further elements of a fixed-size array are not touched.
void FProperty::ClearValue(void* Data) const
{
	if (!ValueOps)
	{
		return;
	}
	ValueOps->Destruct(Data);
	ValueOps->Construct(Data);
}

void FProperty::CopySingleValue(void* Dest, const void* Src) const
{
	if (Dest == Src || !ValueOps)
	{
		return;
	}
	// A type without a copy operation leaves Dest as it was and logs a warning.
	if (ValueOps->Copy)
	{
		ValueOps->Copy(Dest, Src);
	}
	else
	{
		UE_LOG(LogProperty, Warning, TEXT("%s cannot be copied"), *GetFullName());
	}
}

// Covers a whole fixed-size array by calling CopySingleValue once per element; with ArrayDim 3 and
// ElementSize 4 the offsets are 0, 4 and 8.
void FProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CopySingleValue(static_cast<uint8*>(Dest) + Index * ElementSize, static_cast<const uint8*>(Src) + Index * ElementSize);
	}
}

// Numbers

namespace
{
	using NK = FNumericProperty::ENumericKind;

	// Goes through memcpy so that Data needs neither the alignment of T nor an object of that type
	// at the address. Write does the same in the other direction.
	template <typename T>
	T Read(const void* Data)
	{
		T Value;
		std::memcpy(&Value, Data, sizeof(T));
		return Value;
	}
	template <typename T>
	void Write(void* Data, T Value)
	{
		std::memcpy(Data, &Value, sizeof(T));
	}
}

bool FNumericProperty::IsSigned() const
{
	switch (NumericKind)
	{
	case NK::Int8:
	case NK::Int16:
	case NK::Int32:
	case NK::Int64:
	case NK::Float:
	case NK::Double:
		return true;
	default:
		return false;
	}
}

// Integers keep just the low bits that fit, without clamping: 300 stored in a uint8 becomes 44.
// Callers who care about range ask CanHoldValue first.
void FNumericProperty::SetIntPropertyValue(void* Data, uint64 Value) const
{
	switch (NumericKind)
	{
	case NK::Int8: Write<int8>(Data, static_cast<int8>(Value)); break;
	case NK::Int16: Write<int16>(Data, static_cast<int16>(Value)); break;
	case NK::Int32: Write<int32>(Data, static_cast<int32>(Value)); break;
	case NK::Int64: Write<int64>(Data, static_cast<int64>(Value)); break;
	case NK::UInt8: Write<uint8>(Data, static_cast<uint8>(Value)); break;
	case NK::UInt16: Write<uint16>(Data, static_cast<uint16>(Value)); break;
	case NK::UInt32: Write<uint32>(Data, static_cast<uint32>(Value)); break;
	case NK::UInt64: Write<uint64>(Data, Value); break;
	case NK::Float: Write<float>(Data, static_cast<float>(Value)); break;
	case NK::Double: Write<double>(Data, static_cast<double>(Value)); break;
	}
}

void FNumericProperty::SetIntPropertyValue(void* Data, int64 Value) const
{
	switch (NumericKind)
	{
	// Floating kinds are handled before the switch to unsigned. Otherwise -1 would turn into about
	// 1.8e19 instead of -1.0. For integer kinds the bits are the same either way, so they share
	// the unsigned overload.
	case NK::Float: Write<float>(Data, static_cast<float>(Value)); break;
	case NK::Double: Write<double>(Data, static_cast<double>(Value)); break;
	default: SetIntPropertyValue(Data, static_cast<uint64>(Value)); break;
	}
}

void FNumericProperty::SetFloatingPointPropertyValue(void* Data, double Value) const
{
	switch (NumericKind)
	{
	case NK::Float: Write<float>(Data, static_cast<float>(Value)); break;
	case NK::Double: Write<double>(Data, Value); break;
	default:
		if (IsSigned())
		{
			// The cast drops the fraction towards zero, so 3.7 becomes 3 and -3.7 becomes -3.
			SetIntPropertyValue(Data, static_cast<int64>(Value));
		}
		else
		{
			// Negative input is raised to 0 first, because converting a negative double such as
			// -5.0 to an unsigned integer is undefined.
			SetIntPropertyValue(Data, static_cast<uint64>(Value < 0 ? 0 : Value));
		}
		break;
	}
}

// Widens the stored value to int64. A uint64 of 2^63 or more comes out negative, which is why the
// unsigned, floating and text getters read that kind themselves. Floating values lose their
// fraction.
int64 FNumericProperty::GetSignedIntPropertyValue(const void* Data) const
{
	switch (NumericKind)
	{
	case NK::Int8: return Read<int8>(Data);
	case NK::Int16: return Read<int16>(Data);
	case NK::Int32: return Read<int32>(Data);
	case NK::Int64: return Read<int64>(Data);
	case NK::UInt8: return Read<uint8>(Data);
	case NK::UInt16: return Read<uint16>(Data);
	case NK::UInt32: return Read<uint32>(Data);
	case NK::UInt64: return static_cast<int64>(Read<uint64>(Data));
	case NK::Float: return static_cast<int64>(Read<float>(Data));
	case NK::Double: return static_cast<int64>(Read<double>(Data));
	}
	return 0;
}

uint64 FNumericProperty::GetUnsignedIntPropertyValue(const void* Data) const
{
	if (NumericKind == NK::UInt64)
	{
		return Read<uint64>(Data);
	}
	// Negative values wrap around: an int8 holding -1 gives 2^64 - 1.
	return static_cast<uint64>(GetSignedIntPropertyValue(Data));
}

double FNumericProperty::GetFloatingPointPropertyValue(const void* Data) const
{
	switch (NumericKind)
	{
	case NK::Float: return Read<float>(Data);
	case NK::Double: return Read<double>(Data);
	// Read directly, since a detour through int64 would make large values negative. A double is
	// exact up to 2^53; larger integers may be rounded.
	case NK::UInt64: return static_cast<double>(Read<uint64>(Data));
	default: return static_cast<double>(GetSignedIntPropertyValue(Data));
	}
}

// Tests the range of the stored kind: 200 fits a uint8 but not an int8. Kinds that fall to the
// default, Int64 among them, accept any int64; for Float and Double this says nothing about
// precision.
bool FNumericProperty::CanHoldValue(int64 Value) const
{
	switch (NumericKind)
	{
	case NK::Int8: return Value >= std::numeric_limits<int8>::min() && Value <= std::numeric_limits<int8>::max();
	case NK::Int16: return Value >= std::numeric_limits<int16>::min() && Value <= std::numeric_limits<int16>::max();
	case NK::Int32: return Value >= std::numeric_limits<int32>::min() && Value <= std::numeric_limits<int32>::max();
	case NK::UInt8: return Value >= 0 && Value <= std::numeric_limits<uint8>::max();
	case NK::UInt16: return Value >= 0 && Value <= std::numeric_limits<uint16>::max();
	case NK::UInt32: return Value >= 0 && Value <= static_cast<int64>(std::numeric_limits<uint32>::max());
	case NK::UInt64: return Value >= 0;
	default: return true;
	}
}

bool FNumericProperty::CanHoldDoubleValue(double Value) const
{
	if (!std::isfinite(Value))
	{
		return false;
	}
	// For float only the magnitude counts. 0.1 is accepted although storing it rounds, while 1e39
	// is refused.
	if (NumericKind == NK::Float)
	{
		return std::fabs(Value) <= static_cast<double>(std::numeric_limits<float>::max());
	}
	// What remains are the integer kinds, which need a whole number, so 2.5 is refused. The upper
	// bound is exclusive because 2^63 is one more than the largest int64.
	if (IsFloatingPoint())
	{
		return true;
	}
	// Checked before the cast: converting a double beyond the int64 range is undefined.
	return std::trunc(Value) == Value && Value >= -9223372036854775808.0 && Value < 9223372036854775808.0 && CanHoldValue(static_cast<int64>(Value));
}

FString FNumericProperty::GetNumericPropertyValueToString(const void* Data) const
{
	if (IsFloatingPoint())
	{
		return FormatFloat(GetFloatingPointPropertyValue(Data), NumericKind == NK::Float);
	}
	// Formatted separately so that values of 2^63 and above don't print with a minus sign.
	if (NumericKind == NK::UInt64)
	{
		return FString(std::to_string(Read<uint64>(Data)));
	}
	return FString(std::to_string(GetSignedIntPropertyValue(Data)));
}

// Uses the property's own text import, where a null return means that the text could not be read.
// A null Value gives false.
bool FNumericProperty::SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const
{
	return Value && ImportText_Direct(Value, Data, nullptr, PPF_None) != nullptr;
}

FString FNumericProperty::GetCPPType(FString*, uint32) const
{
	switch (NumericKind)
	{
	case NK::Int8: return FString(TEXT("int8"));
	case NK::Int16: return FString(TEXT("int16"));
	case NK::Int32: return FString(TEXT("int32"));
	case NK::Int64: return FString(TEXT("int64"));
	case NK::UInt8: return FString(TEXT("uint8"));
	case NK::UInt16: return FString(TEXT("uint16"));
	case NK::UInt32: return FString(TEXT("uint32"));
	case NK::UInt64: return FString(TEXT("uint64"));
	case NK::Float: return FString(TEXT("float"));
	case NK::Double: return FString(TEXT("double"));
	}
	return FString();
}

bool FNumericProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	if (!B)
	{
		// Zero is the default of a number, so no default value has to be constructed. Testing as
		// floating point also lets -0.0 pass as zero.
		return IsFloatingPoint() ? GetFloatingPointPropertyValue(A) == 0.0 : GetUnsignedIntPropertyValue(A) == 0;
	}
	// Equal bytes settle it first, which makes a NaN identical to a bitwise copy of itself. The
	// second test is for floating values that are equal but stored differently, such as 0.0 and
	// -0.0.
	return std::memcmp(A, B, static_cast<size_t>(ElementSize)) == 0 ||
		(IsFloatingPoint() && GetFloatingPointPropertyValue(A) == GetFloatingPointPropertyValue(B));
}

FString FByteProperty::GetCPPType(FString*, uint32) const
{
	return Enum ? FString::Printf(TEXT("TEnumAsByte<%s>"), *Enum->GetCppType()) : FString(TEXT("uint8"));
}

// Compares the values as read by GetPropertyValue, not the raw bytes; a null B counts as false.
bool FBoolProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetPropertyValue(A) == (B ? GetPropertyValue(B) : false);
}

FEnumProperty::~FEnumProperty()
{
	// The enum property owns its underlying property, so nothing else may delete it.
	delete UnderlyingProp;
}

FString FEnumProperty::GetCPPType(FString*, uint32) const
{
	return Enum ? Enum->GetCppType() : FString(TEXT("uint8"));
}

bool FEnumProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// A null B is passed on, so the underlying property decides what the default is. Without one,
	// no two values are identical.
	return UnderlyingProp && UnderlyingProp->Identical(A, B, PortFlags);
}

// Strings

bool FStrProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Case counts here: Door and door are different values, so a change of case alone is noticed.
	// A null B stands for the empty string.
	const FString& Lhs = GetPropertyValue(A);
	return B ? Lhs.Equals(GetPropertyValue(B), ESearchCase::CaseSensitive) : Lhs.IsEmpty();
}

bool FNameProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Compared with case as well, and a null B stands for the None name.
	const FName& Lhs = GetPropertyValue(A);
	return B ? Lhs.IsEqual(GetPropertyValue(B), ESearchCase::CaseSensitive) : Lhs.IsNone();
}

bool FTextProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FText& Lhs = GetPropertyValue(A);
	if (!B)
	{
		return Lhs.IsEmpty();
	}
	const FText& Rhs = GetPropertyValue(B);
	// IdenticalTo is the quick way out. Failing that, two texts are the same only if the displayed
	// string, localised state, namespace and key all match, so two texts that both read Open under
	// different keys differ.
	return Lhs.IdenticalTo(Rhs) || (Lhs.ToString().Equals(Rhs.ToString(), ESearchCase::CaseSensitive) && Lhs.IsLocalized() == Rhs.IsLocalized() &&
		Lhs.GetNamespace() == Rhs.GetNamespace() && Lhs.GetKey() == Rhs.GetKey());
}

// Objects

UObject* FObjectPropertyBase::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
	// How the pointer is stored is known to ObjectOps, not to this class. Without them a read
	// gives null and a write is ignored; the weak and soft kinds bypass them with their own
	// versions.
	return ObjectOps ? ObjectOps->Get(PropertyValueAddress) : nullptr;
}

void FObjectPropertyBase::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
	if (ObjectOps)
	{
		ObjectOps->Set(PropertyValueAddress, Value);
	}
}

FString FObjectPropertyBase::GetExportPath(const UObject* Object)
{
	return Object ? Object->GetPathName() : FString(TEXT("None"));
}

bool FObjectPropertyBase::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Compares which object is referred to, not its contents. A null B stands for a null
	// reference.
	return GetObjectPropertyValue(A) == (B ? GetObjectPropertyValue(B) : nullptr);
}

bool FObjectPropertyBase::AllowObject(const UObject* Object) const
{
	// Without a PropertyClass every object is accepted. With one, Object is dereferenced, so it
	// must not be null.
	return !PropertyClass || Object->IsA(PropertyClass);
}

FString FObjectProperty::GetCPPType(FString*, uint32) const
{
	// Joins the class prefix and name, so a class Actor with prefix A gives AActor*. Without a
	// PropertyClass it falls back to UObject*.
	return FString::Printf(TEXT("%s%s*"), PropertyClass ? PropertyClass->GetPrefixCPP() : TEXT("U"), PropertyClass ? *PropertyClass->GetName() : TEXT("Object"));
}

FString FClassProperty::GetCPPType(FString*, uint32) const
{
	return FString::Printf(TEXT("TSubclassOf<%s%s>"), MetaClass ? MetaClass->GetPrefixCPP() : TEXT("U"), MetaClass ? *MetaClass->GetName() : TEXT("Object"));
}

bool FClassProperty::AllowObject(const UObject* Object) const
{
	// The value is itself a class, so the test is whether it descends from MetaClass, not whether
	// it is an instance of it. Anything that isn't a UClass is refused.
	const UClass* Class = Cast<UClass>(const_cast<UObject*>(Object));
	return Class && (!MetaClass || Class->IsChildOf(MetaClass));
}

UObject* FWeakObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
	return static_cast<const FWeakObjectPtr*>(PropertyValueAddress)->Get();
}

void FWeakObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
	*static_cast<FWeakObjectPtr*>(PropertyValueAddress) = Value;
}

FString FWeakObjectProperty::GetCPPType(FString*, uint32) const
{
	return FString::Printf(TEXT("TWeakObjectPtr<%s%s>"), PropertyClass ? PropertyClass->GetPrefixCPP() : TEXT("U"), PropertyClass ? *PropertyClass->GetName() : TEXT("Object"));
}

bool FWeakObjectProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FWeakObjectPtr& Lhs = *static_cast<const FWeakObjectPtr*>(A);
	// Against the default, a weak pointer whose object is gone counts as empty, the same as one
	// that was never set.
	return B ? Lhs == *static_cast<const FWeakObjectPtr*>(B) : !Lhs.IsValid();
}

const FSoftObjectPtr& FSoftObjectProperty::GetPropertyValue(const void* A) const
{
	return *static_cast<const FSoftObjectPtr*>(A);
}

void FSoftObjectProperty::SetPropertyValue(void* A, const FSoftObjectPtr& Value) const
{
	*static_cast<FSoftObjectPtr*>(A) = Value;
}

UObject* FSoftObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
	// Gives the object only if it can be resolved now; null doesn't prove that the soft pointer is
	// empty.
	return GetPropertyValue(PropertyValueAddress).Get();
}

void FSoftObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
	SetPropertyValue(PropertyValueAddress, FSoftObjectPtr(Value));
}

FString FSoftObjectProperty::GetCPPType(FString*, uint32) const
{
	return FString::Printf(TEXT("TSoftObjectPtr<%s%s>"), PropertyClass ? PropertyClass->GetPrefixCPP() : TEXT("U"), PropertyClass ? *PropertyClass->GetName() : TEXT("Object"));
}

bool FSoftObjectProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Compares the soft pointers themselves, not the objects they resolve to. Two references to
	// different unloaded objects therefore stay different, although Get gives null for both.
	return B ? GetPropertyValue(A) == GetPropertyValue(B) : GetPropertyValue(A).IsNull();
}

FString FSoftClassProperty::GetCPPType(FString*, uint32) const
{
	return FString::Printf(TEXT("TSoftClassPtr<%s%s>"), MetaClass ? MetaClass->GetPrefixCPP() : TEXT("U"), MetaClass ? *MetaClass->GetName() : TEXT("Object"));
}

bool FSoftClassProperty::AllowObject(const UObject* Object) const
{
	const UClass* Class = Cast<UClass>(const_cast<UObject*>(Object));
	return Class && (!MetaClass || Class->IsChildOf(MetaClass));
}

const FScriptInterface& FInterfaceProperty::GetPropertyValue(const void* A) const
{
	return *static_cast<const FScriptInterface*>(A);
}

void FInterfaceProperty::SetPropertyValue(void* A, const FScriptInterface& Value) const
{
	*static_cast<FScriptInterface*>(A) = Value;
}

// Stores the object together with its interface address, so both always describe the same object.
// Null clears the value and succeeds. An object that doesn't implement InterfaceClass gives false
// and leaves the old value in place, as does any object when InterfaceClass is null.
bool FInterfaceProperty::SetObject(void* A, UObject* Object) const
{
	FScriptInterface& Value = *static_cast<FScriptInterface*>(A);
	if (!Object)
	{
		Value = FScriptInterface();
		return true;
	}
	void* Interface = InterfaceClass ? Object->GetInterfaceAddress(InterfaceClass) : nullptr;
	if (!Interface)
	{
		return false;
	}
	Value = FScriptInterface(Object, Interface);
	return true;
}

FString FInterfaceProperty::GetCPPType(FString*, uint32) const
{
	return FString::Printf(TEXT("TScriptInterface<I%s>"), InterfaceClass ? *InterfaceClass->GetName() : TEXT("Interface"));
}

bool FInterfaceProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// The object alone decides, since the interface address follows from it.
	return GetPropertyValue(A).GetObject() == (B ? GetPropertyValue(B).GetObject() : nullptr);
}

// Structs

FString FStructProperty::GetCPPType(FString*, uint32) const
{
	return Struct ? Struct->GetStructCPPName() : FString(TEXT("FUnknownStruct"));
}

bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Without a Struct there is no way to compare, so even a value against itself is reported as
	// different.
	if (!Struct)
	{
		return false;
	}
	if (!B)
	{
		// The default of a struct is whatever its constructor sets, which need not be all zeros,
		// so a real instance is built for the comparison.
		return WithDefaultValue(this, [&](const void* Default) { return Struct->CompareScriptStruct(A, Default, PortFlags); });
	}
	return Struct->CompareScriptStruct(A, B, PortFlags);
}

// Tells whether values of this struct may hold object references. Where the answer can't be known
// it errs towards true, as a wrong false would hide references.
bool FStructProperty::ContainsObjectReference() const
{
	if (!Struct)
	{
		return false;
	}
	const FStructOps* Ops = Struct->GetCppStructOps();
	// The struct reports references through its own function, which the property list can't show.
	if (Ops && Ops->AddStructReferencedObjects)
	{
		return true;
	}
	// A struct that (indirectly) contains itself is still being linked: assume it holds references.
	if (Struct->IsLinking())
	{
		return true;
	}
	return Struct->GetReferenceProperties().Num() > 0;
}

// Containers

FArrayProperty::~FArrayProperty()
{
	// Container properties own their element, key and value properties and delete them with
	// themselves.
	delete Inner;
}

FString FArrayProperty::GetCPPType(FString*, uint32) const
{
	return FString::Printf(TEXT("TArray<%s>"), Inner ? *Inner->GetCPPType() : TEXT("?"));
}

// Equal means the same length and pairwise identical elements in the same order. A null B stands
// for an empty array, and the length test comes first so that Rhs is never read past its end.
bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper Lhs(this, A);
	if (!B)
	{
		return Lhs.Num() == 0;
	}
	FScriptArrayHelper Rhs(this, B);
	if (Lhs.Num() != Rhs.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < Lhs.Num(); ++Index)
	{
		if (!Inner->Identical(Lhs.GetRawPtr(Index), Rhs.GetRawPtr(Index), PortFlags))
		{
			return false;
		}
	}
	return true;
}

FMapProperty::~FMapProperty()
{
	delete KeyProp;
	delete ValueProp;
}

FString FMapProperty::GetCPPType(FString*, uint32) const
{
	return FString::Printf(TEXT("TMap<%s, %s>"), KeyProp ? *KeyProp->GetCPPType() : TEXT("?"), ValueProp ? *ValueProp->GetCPPType() : TEXT("?"));
}

// Order doesn't matter: a map filled as 1, 2 equals one filled as 2, 1. With equal counts and
// unique keys it is enough to find each key of Lhs in Rhs, so no second pass the other way is
// needed.
bool FMapProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptMapHelper Lhs(this, A);
	if (!B)
	{
		return Lhs.Num() == 0;
	}
	FScriptMapHelper Rhs(this, B);
	if (Lhs.Num() != Rhs.Num())
	{
		return false;
	}
	for (FScriptMapHelper::FIterator It(Lhs); It; ++It)
	{
		// Keys are matched by the map's own lookup, while values are compared by the value
		// property's Identical.
		uint8* OtherValue = Rhs.FindValueFromKey(Lhs.GetKeyPtr(*It));
		if (!OtherValue || !ValueProp->Identical(Lhs.GetValuePtr(*It), OtherValue, PortFlags))
		{
			return false;
		}
	}
	return true;
}

// A reference on either side is enough, so a map with plain keys and object values counts.
bool FMapProperty::ContainsObjectReference() const
{
	return (KeyProp && KeyProp->ContainsObjectReference()) || (ValueProp && ValueProp->ContainsObjectReference());
}

FSetProperty::~FSetProperty()
{
	delete ElementProp;
}

FString FSetProperty::GetCPPType(FString*, uint32) const
{
	return FString::Printf(TEXT("TSet<%s>"), ElementProp ? *ElementProp->GetCPPType() : TEXT("?"));
}

bool FSetProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptSetHelper Lhs(this, A);
	if (!B)
	{
		return Lhs.Num() == 0;
	}
	FScriptSetHelper Rhs(this, B);
	// Needed before the one-way search below: without it {1, 2} would equal {1, 2, 3}, because
	// each element on the left is found on the right.
	if (Lhs.Num() != Rhs.Num())
	{
		return false;
	}
	for (FScriptSetHelper::FIterator It(Lhs); It; ++It)
	{
		if (Rhs.FindElementIndex(Lhs.GetElementPtr(*It)) == INDEX_NONE)
		{
			return false;
		}
	}
	return true;
}

bool FDelegateProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return FProperty::Identical(A, B, PortFlags);
}

bool FMulticastDelegateProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Not compared: bindings are runtime state, never part of a value.
	return true;
}

// Looked up on first use and then kept, which is why a const method casts constness away. A null
// result isn't remembered as final, so the next call asks again.
UFunction* FDelegateProperty::GetSignatureFunction() const
{
	if (!SignatureFunction && DelegateOps && DelegateOps->GetSignature)
	{
		const_cast<FDelegateProperty*>(this)->SignatureFunction = DelegateOps->GetSignature();
	}
	return SignatureFunction;
}

// True means that the arguments were usable and the binding was handed to DelegateOps. Whether
// Object has a function of that name is not reported here.
bool FDelegateProperty::BindUFunction(void* PropertyValue, UObject* Object, FName FunctionName) const
{
	if (!PropertyValue || !Object || !DelegateOps || !DelegateOps->BindUFunction)
	{
		return false;
	}
	DelegateOps->BindUFunction(PropertyValue, Object, FunctionName);
	return true;
}

UFunction* FMulticastDelegateProperty::GetSignatureFunction() const
{
	if (!SignatureFunction && DelegateOps && DelegateOps->GetSignature)
	{
		const_cast<FMulticastDelegateProperty*>(this)->SignatureFunction = DelegateOps->GetSignature();
	}
	return SignatureFunction;
}

// Goes through the same BindUFunction slot name as the single delegate, but on the multicast
// property's own DelegateOps. The result has the same meaning as there.
bool FMulticastDelegateProperty::AddUFunction(void* PropertyValue, UObject* Object, FName FunctionName) const
{
	if (!PropertyValue || !Object || !DelegateOps || !DelegateOps->BindUFunction)
	{
		return false;
	}
	DelegateOps->BindUFunction(PropertyValue, Object, FunctionName);
	return true;
}

// Helpers

FScriptArrayHelper::FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
	: Inner(InProperty ? InProperty->Inner : nullptr), Ops(InProperty ? InProperty->GetArrayOps() : nullptr), Array(const_cast<void*>(InArray)),
	  ElementSize(Inner ? Inner->ElementSize : 0)
{
}

// A helper made from a null property or a null array reads as empty, so loops over it simply don't
// run.
int32 FScriptArrayHelper::Num() const
{
	return Ops && Array ? Ops->Num(Array) : 0;
}

// Index is not checked and must lie between 0 and Num() - 1. The pointer leads straight into the
// array's storage, so fetch it again after adding, inserting or removing values.
uint8* FScriptArrayHelper::GetRawPtr(int32 Index)
{
	if (!Ops || !Array)
	{
		return nullptr;
	}
	uint8* Data = Ops->GetData(Array);
	// Widened before multiplying: element 1,000,000 of size 4096 lies at byte 4,096,000,000,
	// beyond what an int32 can hold.
	return Data ? Data + static_cast<SIZE_T>(Index) * static_cast<SIZE_T>(ElementSize) : nullptr;
}

// Returns the index of the first new element. With 3 elements, adding 2 returns 3, and the new
// ones are 3 and 4. A Count of zero or less adds nothing and returns the current length.
int32 FScriptArrayHelper::AddValues(int32 Count)
{
	const int32 OldNum = Num();
	if (Ops && Count > 0)
	{
		Ops->SetNum(Array, OldNum + Count);
	}
	return OldNum;
}

void FScriptArrayHelper::InsertValues(int32 Index, int32 Count)
{
	// An Index equal to Num() is allowed and appends at the end; anything beyond is ignored.
	if (Ops && Index >= 0 && Index <= Num() && Count > 0)
	{
		Ops->InsertDefaulted(Array, Index, Count);
	}
}

void FScriptArrayHelper::RemoveValues(int32 Index, int32 Count)
{
	// The range must fit completely, as it isn't cut to size: with 5 elements, removing 3 from
	// index 3 would need 6, so nothing is removed.
	if (Ops && Index >= 0 && Count > 0 && Index + Count <= Num())
	{
		Ops->RemoveAt(Array, Index, Count);
	}
}

void FScriptArrayHelper::EmptyValues(int32 Slack)
{
	if (Ops)
	{
		Ops->Empty(Array, Slack);
	}
}

void FScriptArrayHelper::EmptyAndAddValues(int32 Count)
{
	// Count is passed as slack, so the room for the new elements is requested before they are
	// added.
	EmptyValues(Count);
	AddValues(Count);
}

void FScriptArrayHelper::Resize(int32 NewNum)
{
	// A negative length is ignored rather than treated as zero.
	if (Ops && NewNum >= 0)
	{
		Ops->SetNum(Array, NewNum);
	}
}

FScriptMapHelper::FScriptMapHelper(const FMapProperty* InProperty, const void* InMap)
	: KeyProp(InProperty ? InProperty->KeyProp : nullptr), ValueProp(InProperty ? InProperty->ValueProp : nullptr),
	  Ops(InProperty ? InProperty->GetMapOps() : nullptr), Map(const_cast<void*>(InMap))
{
}

int32 FScriptMapHelper::Num() const
{
	return Ops && Map ? Ops->Num(Map) : 0;
}

// The bound for walking slots by index, which can be larger than Num() because slots may be
// unused. Such a loop runs up to this value and skips slots that fail IsValidIndex.
int32 FScriptMapHelper::GetMaxIndex() const
{
	return Ops && Map ? Ops->GetMaxIndex(Map) : 0;
}

bool FScriptMapHelper::IsValidIndex(int32 Index) const
{
	return Ops && Map && Ops->IsValidIndex(Map, Index);
}

uint8* FScriptMapHelper::GetPairPtr(int32 Index)
{
	// An unused or out-of-range slot gives null, and the key and value getters inherit that.
	return IsValidIndex(Index) ? Ops->GetPairPtr(Map, Index) : nullptr;
}

uint8* FScriptMapHelper::GetKeyPtr(int32 Index)
{
	// The key sits at the start of the pair, so both share one address; the value follows at
	// ValueOffset.
	return GetPairPtr(Index);
}

uint8* FScriptMapHelper::GetValuePtr(int32 Index)
{
	uint8* Pair = GetPairPtr(Index);
	return Pair ? Pair + Ops->ValueOffset : nullptr;
}

int32 FScriptMapHelper::AddPair(const void* KeyPtr, const void* ValuePtr)
{
	return Ops && Map ? Ops->AddPair(Map, KeyPtr, ValuePtr) : INDEX_NONE;
}

// Returns the value stored for the key, adding a default one if the key is missing. An existing
// value is never overwritten. Null means that nothing could be added, for instance because the
// value type can't be constructed.
uint8* FScriptMapHelper::FindOrAdd(const void* KeyPtr)
{
	if (uint8* Existing = FindValueFromKey(KeyPtr))
	{
		return Existing;
	}
	if (!Ops || !Map || !ValueProp)
	{
		return nullptr;
	}
	// The default value lives only during this call, so the pair has to be added inside it.
	bool bAdded = WithDefaultValue(ValueProp, [&](const void* DefaultValue) { return AddPair(KeyPtr, DefaultValue) != INDEX_NONE; });
	// Looked up afresh, because the pointer must lead into the map and not to the temporary
	// default.
	return bAdded ? FindValueFromKey(KeyPtr) : nullptr;
}

int32 FScriptMapHelper::FindMapIndexWithKey(const void* KeyPtr) const
{
	return Ops && Map ? Ops->FindIndex(Map, KeyPtr) : INDEX_NONE;
}

uint8* FScriptMapHelper::FindValueFromKey(const void* KeyPtr)
{
	// Goes from key to index to address, so a missing key gives null. That differs from a key
	// whose value happens to be the default.
	const int32 Index = FindMapIndexWithKey(KeyPtr);
	return Index != INDEX_NONE ? GetValuePtr(Index) : nullptr;
}

bool FScriptMapHelper::RemovePair(const void* KeyPtr)
{
	const int32 Index = FindMapIndexWithKey(KeyPtr);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	RemoveAt(Index);
	return true;
}

void FScriptMapHelper::RemoveAt(int32 Index)
{
	// Checked here so that direct callers may pass a stale or out-of-range index; it is then
	// ignored.
	if (IsValidIndex(Index))
	{
		Ops->RemoveAt(Map, Index);
	}
}

void FScriptMapHelper::EmptyValues(int32 Slack)
{
	if (Ops && Map)
	{
		Ops->Empty(Map, Slack);
	}
}

FScriptSetHelper::FScriptSetHelper(const FSetProperty* InProperty, const void* InSet)
	: ElementProp(InProperty ? InProperty->ElementProp : nullptr), Ops(InProperty ? InProperty->GetSetOps() : nullptr), Set(const_cast<void*>(InSet))
{
}

// Follows the map helper: a null property or null set reads as empty, and changes to it do
// nothing.
int32 FScriptSetHelper::Num() const
{
	return Ops && Set ? Ops->Num(Set) : 0;
}

int32 FScriptSetHelper::GetMaxIndex() const
{
	// Slots may be unused here too, so this is a loop bound and not a count of elements.
	return Ops && Set ? Ops->GetMaxIndex(Set) : 0;
}

bool FScriptSetHelper::IsValidIndex(int32 Index) const
{
	return Ops && Set && Ops->IsValidIndex(Set, Index);
}

uint8* FScriptSetHelper::GetElementPtr(int32 Index)
{
	return IsValidIndex(Index) ? Ops->GetElementPtr(Set, Index) : nullptr;
}

int32 FScriptSetHelper::AddElement(const void* ElementToAdd)
{
	return Ops && Set ? Ops->Add(Set, ElementToAdd) : INDEX_NONE;
}

int32 FScriptSetHelper::FindElementIndex(const void* ElementToFind) const
{
	// INDEX_NONE covers both an absent element and a helper without a set.
	return Ops && Set ? Ops->FindIndex(Set, ElementToFind) : INDEX_NONE;
}

// The result tells whether the element was present. Removal goes by the index just found, so
// nothing may change the set between the two steps.
bool FScriptSetHelper::RemoveElement(const void* ElementToRemove)
{
	const int32 Index = FindElementIndex(ElementToRemove);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	RemoveAt(Index);
	return true;
}

void FScriptSetHelper::RemoveAt(int32 Index)
{
	if (IsValidIndex(Index))
	{
		Ops->RemoveAt(Set, Index);
	}
}

// Slack is passed on to the set's own operation together with the request to empty it.
void FScriptSetHelper::EmptyElements(int32 Slack)
{
	if (Ops && Set)
	{
		Ops->Empty(Set, Slack);
	}
}
