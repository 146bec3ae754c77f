#pragma once

#include "CoreMinimal.h"

class FProperty;
class UObject;

namespace VariantContent
{
	/** Where a captured property path leads on one object: the property and the memory of its value. */
	struct FResolvedProperty
	{
		const FProperty* Property = nullptr;
		void* Value = nullptr;
		/** The object that holds the value (the bound actor or one of its components). */
		UObject* Owner = nullptr;
	};

	/**
	 * Follows Path ("Component.Struct.Member", "List[2]") from Object through reflected properties: object
	 * properties lead into the object they point to, struct properties into the struct, "[i]" into an array element.
	 * False, with a warning naming the path, when a segment is missing or points nowhere.
	 */
	bool ResolvePropertyPath(UObject* Object, const FString& Path, FResolvedProperty& OutResolved);
}
