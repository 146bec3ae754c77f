/*
 * Implements the reflection descriptors for fields, structs, functions and classes. Properties and
 * functions are appended to their owning struct, and linking then combines a struct's own
 * properties with those of its super into flat lists and one pointer chain. Linking is lazy:
 * adding a property clears bLinked, and the list getters rebuild on demand. Struct copying and
 * comparison prefer the native callbacks and fall back to those lists. Class linking adds
 * inherited flags and settings on top.
 */
#include "CoreUObjectPrivate.h"

#include "UObject/PropertyFactory.h"

using namespace HostEngine::Private;

// UField

UClass* UField::GetOwnerClass() const
{
	// The walk starts at the field itself, so a class yields itself rather than its outer.
	for (const UObject* Object = this; Object; Object = Object->GetOuter())
	{
		if (const UClass* Class = Cast<UClass>(const_cast<UObject*>(Object)))
		{
			return const_cast<UClass*>(Class);
		}
	}
	return nullptr;
}

UStruct* UField::GetOwnerStruct() const
{
	for (const UObject* Object = this; Object; Object = Object->GetOuter())
	{
		if (const UStruct* Struct = Cast<UStruct>(const_cast<UObject*>(Object)))
		{
			return const_cast<UStruct*>(Struct);
		}
	}
	return nullptr;
}

FText UField::GetDisplayNameText() const
{
	// Explicit metadata wins; otherwise the text is derived from the name, with the bool prefix
	// handling switched off.
	if (const FString* DisplayName = MetaData.Find(FName(TEXT("DisplayName"))))
	{
		return FText::FromString(*DisplayName);
	}
	return FText::FromString(NameToDisplayString(GetName(), false));
}

FText UField::GetToolTipText(bool bShortTooltip) const
{
	// Without a short tooltip this falls through to the full one, and to an empty text if that is
	// absent too.
	if (bShortTooltip)
	{
		if (const FString* Short = MetaData.Find(FName(TEXT("ShortTooltip"))))
		{
			return FText::FromString(*Short);
		}
	}
	const FString* ToolTip = MetaData.Find(FName(TEXT("ToolTip")));
	return ToolTip ? FText::FromString(*ToolTip) : FText();
}

// UStruct

UStruct::~UStruct()
{
	// Deletes only what this struct added. AllProperties also holds the super's pointers, so
	// deleting through that list would free them twice.
	for (FProperty* Property : OwnProperties)
	{
		delete Property;
	}
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase)
	{
		return false;
	}
	// Starts at this, so a struct counts as a child of itself.
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

// Searches from the most derived struct upwards, so a property hides one of the same name in a
// super. It reads OwnProperties and therefore needs no prior Link().
FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		for (FProperty* Property : Struct->OwnProperties)
		{
			if (Property->GetFName() == InName)
			{
				return Property;
			}
		}
	}
	return nullptr;
}

const TArray<FProperty*>& UStruct::GetLinkedProperties() const
{
	// The bLinking test lets code that runs during Link() read the list as built so far instead of
	// starting over.
	if (!bLinked && !bLinking)
	{
		const_cast<UStruct*>(this)->Link();
	}
	return AllProperties;
}

const TArray<FProperty*>& UStruct::GetReferenceProperties() const
{
	if (!bLinked && !bLinking)
	{
		const_cast<UStruct*>(this)->Link();
	}
	return ReferenceProperties;
}

void UStruct::AddCppProperty(FProperty* Property)
{
	if (!Property)
	{
		return;
	}
	Property->SetOwner(this, nullptr);
	// Holding the address of the last link treats an empty chain like any other, and appending
	// keeps the order of declaration.
	FField** Tail = &ChildProperties;
	while (*Tail)
	{
		Tail = &(*Tail)->Next;
	}
	*Tail = Property;
	Property->Next = nullptr;
	OwnProperties.Add(Property);
	// Makes the next list getter relink. Only this struct is marked, so add properties before a
	// derived struct links: it copies these lists and is not told of later additions.
	bLinked = false;
}

void UStruct::AddFunction(UFunction* Function)
{
	if (!Function)
	{
		return;
	}
	UField** Tail = &Children;
	while (*Tail)
	{
		Tail = &(*Tail)->Next;
	}
	*Tail = Function;
	// bLinked stays as it is, because linking builds property lists only.
	Functions.Add(Function);
}

// Rebuilds the flat lists and the PropertyLink chain. With A and B in the super and C here,
// AllProperties becomes A, B, C, while PropertyLink runs C, A, B.
void UStruct::Link()
{
	if (bLinking)
	{
		return;
	}
	bLinking = true;
	// The super goes first because its finished lists are copied and its chain head is joined on
	// below.
	if (SuperStruct && !SuperStruct->bLinked)
	{
		SuperStruct->Link();
	}
	AllProperties.Reset();
	ReferenceProperties.Reset();
	if (SuperStruct)
	{
		AllProperties.Append(SuperStruct->AllProperties);
		ReferenceProperties.Append(SuperStruct->ReferenceProperties);
	}
	// Own properties are threaded first, then the last one points at the super's chain. Those
	// nodes are shared, not copied.
	FProperty** LinkTail = &PropertyLink;
	for (FProperty* Property : OwnProperties)
	{
		*LinkTail = Property;
		LinkTail = &Property->PropertyLinkNext;
		AllProperties.Add(Property);
		if (Property->ContainsObjectReference())
		{
			ReferenceProperties.Add(Property);
		}
	}
	*LinkTail = SuperStruct ? SuperStruct->PropertyLink : nullptr;
	bLinked = true;
	bLinking = false;
}

// UScriptStruct

void UScriptStruct::SetCppStructOps(const FStructOps* Ops)
{
	// A null Ops only clears the pointer; size and flags from an earlier call remain.
	CppStructOps = Ops;
	if (Ops)
	{
		SetPropertiesSize(Ops->Size, Ops->Alignment);
		if (Ops->bIsPlainOldData)
		{
			StructFlags |= STRUCT_IsPlainOldData;
		}
		if (Ops->Identical)
		{
			StructFlags |= STRUCT_IdenticalNative;
		}
		if (Ops->ExportTextItem)
		{
			StructFlags |= STRUCT_ExportTextItemNative;
		}
		if (Ops->ImportTextItem)
		{
			StructFlags |= STRUCT_ImportTextItemNative;
		}
		if (Ops->AddStructReferencedObjects)
		{
			StructFlags |= STRUCT_AddStructReferencedObjects;
		}
	}
}

FString UScriptStruct::GetStructCPPName() const
{
	return FString(TEXT("F")) + GetName();
}

// Constructs the elements one by one, spaced by the structure size: at size 24, element 2 starts
// at byte 48. Without a Construct callback the memory is left untouched.
void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	uint8* Bytes = static_cast<uint8*>(Dest);
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		if (CppStructOps && CppStructOps->Construct)
		{
			CppStructOps->Construct(Bytes + Index * GetStructureSize());
		}
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	uint8* Bytes = static_cast<uint8*>(Dest);
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		if (CppStructOps && CppStructOps->Destruct)
		{
			CppStructOps->Destruct(Bytes + Index * GetStructureSize());
		}
	}
}

// Dest must already hold constructed values, since the destructor runs on them before they are
// built again.
void UScriptStruct::ClearScriptStruct(void* Dest, int32 ArrayDim) const
{
	DestroyStruct(Dest, ArrayDim);
	InitializeStruct(Dest, ArrayDim);
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	uint8* DestBytes = static_cast<uint8*>(Dest);
	const uint8* SrcBytes = static_cast<const uint8*>(Src);
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* D = DestBytes + Index * GetStructureSize();
		const uint8* S = SrcBytes + Index * GetStructureSize();
		if (CppStructOps && CppStructOps->Copy)
		{
			CppStructOps->Copy(D, S);
		}
		else
		{
			// Without a native copy only reflected properties, inherited ones included, are
			// transferred.
			for (FProperty* Property : GetLinkedProperties())
			{
				Property->CopyCompleteValue_InContainer(D, S);
			}
		}
	}
}

// Compares a single instance. A native Identical decides alone; otherwise each element of each
// linked property must match, and a struct without properties compares equal.
bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	if (CppStructOps && CppStructOps->Identical)
	{
		return CppStructOps->Identical(A, B, PortFlags);
	}
	for (FProperty* Property : GetLinkedProperties())
	{
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!Property->Identical_InContainer(A, B, Index, PortFlags))
			{
				return false;
			}
		}
	}
	return true;
}

// UFunction

FProperty* UFunction::GetReturnProperty() const
{
	for (FField* Field = ChildProperties; Field; Field = Field->Next)
	{
		// The cast is unchecked, so the chain may hold nothing but properties, which is what
		// AddCppProperty appends.
		FProperty* Param = static_cast<FProperty*>(Field);
		if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return Param;
		}
	}
	return nullptr;
}

void UFunction::Invoke(UObject* Object, void* Parms) const
{
	// A missing native function or object makes the call do nothing, leaving Parms as the caller
	// prepared it.
	if (Func && Object)
	{
		Func(Object, Parms);
	}
}

// UClass

namespace
{
	// The flags Link() takes over from the super. CLASS_Intrinsic and CLASS_Constructed are not
	// among them, so each class has to get those itself.
	constexpr EClassFlags ClassInheritFlags = (EClassFlags)(CLASS_Transient | CLASS_Optional | CLASS_DefaultConfig | CLASS_Config |
		CLASS_PerObjectConfig | CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable | CLASS_Const | CLASS_HasInstancedReference |
		CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig | CLASS_NeedsDeferredDependencyLoading);
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (!ClassDefaultObject && bCreateIfNeeded && !HasAnyClassFlags(CLASS_Intrinsic))
	{
		FStaticConstructObjectParameters Params(this);
		Params.Outer = GetOuter();
		Params.Name = FName(*(FString(TEXT("Default__")) + GetName()));
		Params.SetFlags = (EObjectFlags)(RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject);
		// The result is not used: ClassDefaultObject is read again below, so construction itself
		// has to fill it in.
		StaticConstructObject_Internal(Params);
	}
	return ClassDefaultObject;
}

bool UClass::ImplementsInterface(const UClass* SomeInterface) const
{
	if (!SomeInterface)
	{
		return false;
	}
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			// IsChildOf also accepts an interface whose parent is the one asked for.
			if (Interface.Class && Interface.Class->IsChildOf(SomeInterface))
			{
				return true;
			}
		}
	}
	return false;
}

const TCHAR* UClass::GetPrefixCPP() const
{
	if (CppName.StartsWith(TEXT("A"), ESearchCase::CaseSensitive))
	{
		return TEXT("A");
	}
	if (CppName.StartsWith(TEXT("I"), ESearchCase::CaseSensitive))
	{
		return TEXT("I");
	}
	return TEXT("U");
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		for (UFunction* Function : Class->GetOwnFunctions())
		{
			if (Function->GetFName() == InName)
			{
				return Function;
			}
		}
		// Leaves after the first class, so the interface search below is reached only when supers
		// are included.
		if (IncludeSuper == EIncludeSuperFlag::ExcludeSuper)
		{
			return nullptr;
		}
	}
	// The functions of implemented interfaces belong to the implementing class too.
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			// Skipping itself keeps a class that lists itself as an interface from recursing
			// forever.
			if (Interface.Class && Interface.Class != this)
			{
				if (UFunction* Function = Interface.Class->FindFunctionByName(InName, IncludeSuper))
				{
					return Function;
				}
			}
		}
	}
	return nullptr;
}

void UClass::Link()
{
	UStruct::Link();
	if (UClass* Super = GetSuperClass())
	{
		// Flags are only added, so a derived class cannot drop one of these by leaving it unset.
		ClassFlags |= (EClassFlags)(Super->ClassFlags & ClassInheritFlags);
		// The config name and ClassWithin are inherited only where this class has none of its own.
		if (ClassConfigName.IsNone())
		{
			ClassConfigName = Super->ClassConfigName;
		}
		if (!ClassWithin)
		{
			ClassWithin = Super->ClassWithin;
		}
	}
	Interfaces.RemoveAll([](const FImplementedInterface& Interface) { return Interface.Class == nullptr; });
	ClassFlags |= CLASS_Constructed;
}
