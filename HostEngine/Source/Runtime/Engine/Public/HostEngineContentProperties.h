#pragma once

#include "CoreMinimal.h"

class FJsonObject;

namespace HostEngine
{
	class FContentErrorLog;
}

// Reading reflected values the way content packages write them, for the modules that read parts of packages
// themselves (the widget designer trees of widget Blueprints).
namespace HostEngine
{
	/** The class a package names: a path ("/Script/UMG.TextBlock", a Blueprint's "..._C") or a native class's short name. */
	ENGINE_API UClass* ResolveContentClass(const FString& Name);
	/**
	 * Sets Object's reflected properties from Fields, in the form of a package's "Properties". A value that does not
	 * fit is reported on an error line naming FileName and Label's property path, and keeps its value. Returns the
	 * number of such errors.
	 */
	ENGINE_API int32 ReadContentProperties(UObject* Object, const FJsonObject& Fields, const FString& FileName, const FString& Label);
	/** As above, reporting to Errors, which the caller keeps for the whole package. */
	ENGINE_API int32 ReadContentProperties(UObject* Object, const FJsonObject& Fields, FContentErrorLog& Errors, const FString& Label);
}
