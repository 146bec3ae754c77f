#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

/**
 * Memory for one value of a reflected struct, or for the parameter block of a function, initialised to its
 * defaults and destroyed with the scope.
 */
class COREUOBJECT_API FStructOnScope
{
public:
	FStructOnScope() = default;
	explicit FStructOnScope(const UStruct* InStruct);
	~FStructOnScope();
	FStructOnScope(const FStructOnScope&) = delete;
	FStructOnScope& operator=(const FStructOnScope&) = delete;

	uint8* GetStructMemory() const { return Memory; }
	const UStruct* GetStruct() const { return Struct; }
	bool IsValid() const { return Struct != nullptr && Memory != nullptr; }

private:
	const UStruct* Struct = nullptr;
	uint8* Memory = nullptr;
};
