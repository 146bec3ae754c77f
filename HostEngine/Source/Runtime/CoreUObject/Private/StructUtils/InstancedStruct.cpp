/*
 * Holds one value of a struct type known only at run time, in aligned heap memory that the
 * struct's own reflection initializes, copies, compares and destroys. Type and memory are set and
 * cleared together.
 */
#include "StructUtils/InstancedStruct.h"

#include <new>

namespace
{
	std::align_val_t StructAlignment(const UScriptStruct* Struct)
	{
		// Allocation and release both take the alignment from here, because aligned delete must be
		// given the value used by new.
		return static_cast<std::align_val_t>(FMath::Max(Struct->GetMinAlignment(), 16));
	}
}

void FInstancedStruct::InitializeAs(const UScriptStruct* InScriptStruct, const uint8* InStructMemory)
{
	// Copy first: the source may live inside this value's own memory.
	uint8* NewMemory = nullptr;
	if (InScriptStruct)
	{
		// At least one byte is requested, so a struct of size 0 still gets memory.
		NewMemory = static_cast<uint8*>(::operator new(static_cast<size_t>(FMath::Max(InScriptStruct->GetStructureSize(), 1)), StructAlignment(InScriptStruct)));
		InScriptStruct->InitializeStruct(NewMemory);
		if (InStructMemory)
		{
			InScriptStruct->CopyScriptStruct(NewMemory, InStructMemory);
		}
	}
	Reset();
	ScriptStruct = InScriptStruct;
	StructMemory = NewMemory;
}

void FInstancedStruct::Reset()
{
	if (StructMemory)
	{
		// Memory is only ever allocated together with its type.
		ScriptStruct->DestroyStruct(StructMemory);
		::operator delete(StructMemory, StructAlignment(ScriptStruct));
	}
	StructMemory = nullptr;
	ScriptStruct = nullptr;
}

bool FInstancedStruct::operator==(const FInstancedStruct& Other) const
{
	if (ScriptStruct != Other.ScriptStruct)
	{
		return false;
	}
	// The types match here, so two empty values compare equal.
	if (!IsValid() || !Other.IsValid())
	{
		return IsValid() == Other.IsValid();
	}
	return ScriptStruct->CompareScriptStruct(StructMemory, Other.StructMemory);
}
