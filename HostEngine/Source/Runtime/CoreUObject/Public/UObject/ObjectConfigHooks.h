#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class UObject;
class UClass;
class FProperty;
class FConfigCacheIni;

/**
 * The config layer's implementation of UObject's config functions. CoreUObject knows no ini files: the
 * config layer fills these at start-up; unset hooks make the functions do nothing (or return false/empty).
 */
struct FObjectConfigHooks
{
	void (*LoadConfig)(UObject* Object, UClass* ConfigClass, const TCHAR* Filename, uint32 PropagationFlags, FProperty* PropertyToLoad) = nullptr;
	void (*SaveConfig)(UObject* Object, uint64 RequiredPropertyFlags, const TCHAR* Filename, FConfigCacheIni* Config, bool bAllowCopyToDefaultObject) = nullptr;
	bool (*TryUpdateDefaultConfigFile)(UObject* Object, const FString& SpecificFileLocation, bool bWarnIfFail) = nullptr;
	bool (*UpdateSinglePropertyInConfigFile)(UObject* Object, const FProperty* Property, const FString& ConfigIniName) = nullptr;
	FString (*GetDefaultConfigFilename)(const UObject* Object) = nullptr;
	FString (*GetGlobalUserConfigFilename)(const UObject* Object) = nullptr;
	FString (*GetProjectUserConfigFilename)(const UObject* Object) = nullptr;
};

COREUOBJECT_API FObjectConfigHooks& GetObjectConfigHooks();
