/*
 * Owns one block of memory holding an instance of a reflected struct, set up in the constructor
 * and torn down in the destructor. Both make the same choice between the script struct's own
 * routines and a walk over the linked properties, so the two branches must be changed together.
 */
#include "UObject/StructOnScope.h"

#include "UObject/UnrealType.h"

#include <new>

namespace
{
	// Every reflected value type fits this alignment.
	constexpr std::align_val_t BlockAlignment{alignof(std::max_align_t)};
}

FStructOnScope::FStructOnScope(const UStruct* InStruct) : Struct(InStruct)
{
	if (!Struct)
	{
		return;
	}
	// A struct of size 0 still gets one byte.
	const size_t Size = static_cast<size_t>(Struct->GetStructureSize() > 0 ? Struct->GetStructureSize() : 1);
	Memory = static_cast<uint8*>(::operator new(Size, BlockAlignment));
	if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(const_cast<UStruct*>(Struct)))
	{
		ScriptStruct->InitializeStruct(Memory);
		return;
	}
	for (FProperty* Property : Struct->GetLinkedProperties())
	{
		Property->InitializeValue_InContainer(Memory);
	}
}

FStructOnScope::~FStructOnScope()
{
	if (!Memory)
	{
		return;
	}
	if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(const_cast<UStruct*>(Struct)))
	{
		ScriptStruct->DestroyStruct(Memory);
	}
	else
	{
		for (FProperty* Property : Struct->GetLinkedProperties())
		{
			Property->DestroyValue_InContainer(Memory);
		}
	}
	::operator delete(Memory, BlockAlignment);
}
