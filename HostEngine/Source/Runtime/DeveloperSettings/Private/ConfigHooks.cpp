/*
 * Moves config properties between objects and ini files as text, through functions that
 * InstallConfigHooks places in the shared hook table. Loading reads a section and imports its
 * strings into the object; saving exports the properties and writes them through a config cache.
 * Updating a default file instead edits that file's section directly, then unloads the cached
 * copies. The two directions share the same section and key naming, so what one writes the other
 * finds. The first load of a class default object also records its constructor values, which later
 * decide whether a key absent from a default file needs writing.
 */
#include "HostEngineConfigHooks.h"

#include "CoreMinimal.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ObjectConfigHooks.h"
#include "UObject/UnrealType.h"

#include <new>

DEFINE_LOG_CATEGORY_STATIC(LogConfigHooks, Log, All);

namespace
{
	using FKeyValues = TArray<TPair<FString, TArray<FString>>>;

	/**
	 * Exported values of each config property of a class as its constructor left them, taken before its default
	 * object first loads config: "the value a freshly constructed instance has".
	 */
	TMap<const UClass*, TMap<FString, TArray<FString>>>& NativeDefaults()
	{
		// Built on first use and kept for the life of the process, so the recorded values also
		// survive UninstallConfigHooks.
		static TMap<const UClass*, TMap<FString, TArray<FString>>> Values;
		return Values;
	}

	// Gives null for a class that is not marked as config or has no config name, and callers treat
	// that as nothing to do. An explicit ConfigClass replaces the object's own class; it must be
	// that class or a parent, because its property offsets are applied to the object.
	UClass* ConfigClassOf(const UObject* Object, UClass* ConfigClass = nullptr)
	{
		UClass* Class = ConfigClass ? ConfigClass : Object->GetClass();
		return Class && Class->HasAnyClassFlags(CLASS_Config) && !Class->ClassConfigName.IsNone() ? Class : nullptr;
	}

	FString SectionOf(const UObject* Object, const UClass* Class)
	{
		// Per-object config keeps one section per object; every other object reads its class's section.
		if (Class->HasAnyClassFlags(CLASS_PerObjectConfig) && !Object->HasAnyFlags(RF_ClassDefaultObject))
		{
			// An object Foo of class Bar uses the section "Foo Bar".
			return Object->GetName() + TEXT(" ") + Class->GetName();
		}
		return Class->GetPathName();
	}

	// A fixed-size array gets one key per element: a property Slots with ArrayDim 3 uses Slots[0],
	// Slots[1] and Slots[2]. A TArray property normally has ArrayDim 1, so its elements all share
	// the plain name.
	FString KeyOf(const FProperty* Property, int32 Index)
	{
		return Property->ArrayDim > 1 ? FString::Printf(TEXT("%s[%d]"), *Property->GetName(), Index) : Property->GetName();
	}

	/** The values a property writes to an ini: one per element for TArray properties, one otherwise. */
	TArray<FString> ExportValues(const FProperty* Property, const void* ValuePtr, UObject* Owner)
	{
		TArray<FString> Values;
		if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(ArrayProperty, ValuePtr);
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				FString& Value = Values.AddDefaulted_GetRef();
				ArrayProperty->Inner->ExportTextItem_Direct(Value, Helper.GetRawPtr(Index), nullptr, Owner, PPF_None);
			}
			return Values;
		}
		// Exactly one string is returned here, even if it is empty text; SaveConfig relies on that
		// when it reads Values[0].
		Property->ExportTextItem_Direct(Values.AddDefaulted_GetRef(), ValuePtr, nullptr, Owner, PPF_None);
		return Values;
	}

	/** False (and a log line) when some value does not parse; the others are still applied. */
	bool ImportValues(const FProperty* Property, void* ValuePtr, const TArray<FString>& Values, UObject* Owner, const FString& Where)
	{
		bool bAllParsed = true;
		if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(ArrayProperty, ValuePtr);
			// All slots are created before parsing, so a bad string doesn't shift the rest: if the
			// second of three fails, the third still lands at index 2.
			Helper.EmptyAndAddValues(Values.Num());
			for (int32 Index = 0; Index < Values.Num(); ++Index)
			{
				if (ArrayProperty->Inner->ImportText_Direct(*Values[Index], Helper.GetRawPtr(Index), Owner, PPF_None) == nullptr)
				{
					UE_LOG(LogConfigHooks, Warning, TEXT("%s: can't read '%s' as an element of %s"), *Where, *Values[Index], *Property->GetName());
					bAllParsed = false;
				}
			}
			return bAllParsed;
		}
		if (Values.Num() > 0 && Property->ImportText_Direct(*Values.Last(), ValuePtr, Owner, PPF_None) == nullptr)
		{
			UE_LOG(LogConfigHooks, Warning, TEXT("%s: can't read '%s' as the value of %s"), *Where, *Values.Last(), *Property->GetName());
			bAllParsed = false;
		}
		return bAllParsed;
	}

	bool IsConfigProperty(const FProperty* Property, uint64 RequiredFlags = CPF_Config)
	{
		// CPF_Config is demanded separately because HasAnyPropertyFlags is satisfied by a single
		// matching bit; other bits in RequiredFlags can't let in a property that isn't config.
		return Property->HasAnyPropertyFlags(RequiredFlags) && Property->HasAnyPropertyFlags(CPF_Config);
	}

	void RememberNativeDefaults(UObject* Object, const UClass* Class)
	{
		// Only the first load of a default object is recorded. By a second load the object may
		// already hold ini values, which would be mistaken for constructor values.
		if (!Object->HasAnyFlags(RF_ClassDefaultObject) || NativeDefaults().Contains(Class))
		{
			return;
		}
		TMap<FString, TArray<FString>>& Defaults = NativeDefaults().Add(Class);
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			if (IsConfigProperty(*It))
			{
				for (int32 Index = 0; Index < It->ArrayDim; ++Index)
				{
					Defaults.Add(KeyOf(*It, Index), ExportValues(*It, It->ContainerPtrToValuePtr<void>(Object, Index), Object));
				}
			}
		}
	}

	void LoadConfig(UObject* Object, UClass* ConfigClass, const TCHAR* Filename, uint32 PropagationFlags, FProperty* PropertyToLoad)
	{
		UClass* Class = ConfigClassOf(Object, ConfigClass);
		if (Class == nullptr || GConfig == nullptr)
		{
			return;
		}
		// Must come before the import below overwrites the constructor's values, and before the
		// early return for a missing section, so that classes with no ini entries are recorded
		// too.
		RememberNativeDefaults(Object, Class);
		// The class's branch layers Base, Default<Config>.ini and the user's Saved/Config/Linux/<Config>.ini.
		const FString Source = Filename && *Filename ? FString(Filename) : Class->ClassConfigName.ToString();
		const FString Section = SectionOf(Object, Class);
		FConfigSection Values;
		if (!GConfig->GetSectionCopy(*Section, Values, Source))
		{
			return;
		}
		const FString Where = Source + TEXT(" [") + Section + TEXT("]");
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			if (!IsConfigProperty(*It) || (PropertyToLoad && *It != PropertyToLoad))
			{
				continue;
			}
			for (int32 Index = 0; Index < It->ArrayDim; ++Index)
			{
				TArray<FConfigValue> Found;
				// The final true keeps the file's order, which sets the element order of a TArray
				// and decides which of several scalar values is last.
				Values.MultiFind(FName(KeyOf(*It, Index)), Found, true);
				// A key missing from the section keeps the property's current value. Passing the
				// empty list on would clear a TArray property.
				if (Found.Num() == 0)
				{
					continue;
				}
				TArray<FString> Strings;
				for (const FConfigValue& Value : Found)
				{
					Strings.Add(Value.GetValue());
				}
				ImportValues(*It, It->ContainerPtrToValuePtr<void>(Object, Index), Strings, Object, Where);
			}
		}
		// Reached even if no key matched or some values failed to parse, but not when the section
		// itself is missing.
		Object->PostReloadConfig(PropertyToLoad);
	}

	void SaveConfig(UObject* Object, uint64 RequiredPropertyFlags, const TCHAR* Filename, FConfigCacheIni* Config, bool bAllowCopyToDefaultObject)
	{
		UClass* Class = ConfigClassOf(Object);
		FConfigCacheIni* Target = Config ? Config : GConfig;
		if (Class == nullptr || Target == nullptr)
		{
			return;
		}
		const FString Destination = Filename && *Filename ? FString(Filename) : Class->ClassConfigName.ToString();
		const FString Section = SectionOf(Object, Class);
		// Writes every matching property, whether or not it differs from the default; only
		// TryUpdateDefaultConfigFile filters out unchanged values.
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			if (!IsConfigProperty(*It, RequiredPropertyFlags))
			{
				continue;
			}
			for (int32 Index = 0; Index < It->ArrayDim; ++Index)
			{
				const TArray<FString> Values = ExportValues(*It, It->ContainerPtrToValuePtr<void>(Object, Index), Object);
				if (CastField<FArrayProperty>(*It))
				{
					Target->SetArray(*Section, *KeyOf(*It, Index), Values, Destination);
				}
				else
				{
					Target->SetString(*Section, *KeyOf(*It, Index), *Values[0], Destination);
				}
			}
		}
		// False keeps the entries cached after they are written out.
		Target->Flush(false, Destination);

		// Other instances read their values from the default object.
		UObject* Default = Class->GetDefaultObject();
		if (bAllowCopyToDefaultObject && Default && Default != Object && Object->GetClass() == Class)
		{
			// Copies only the properties that were just saved, so other edits on the instance
			// don't leak into the default object. Each copy covers all elements of a fixed-size
			// array.
			for (TFieldIterator<FProperty> It(Class); It; ++It)
			{
				if (IsConfigProperty(*It, RequiredPropertyFlags))
				{
					It->CopyCompleteValue_InContainer(Default, Object);
				}
			}
		}
	}

	/** A default-initialised value of a property's type, for comparisons. */
	struct FTempValue
	{
		// The alignment is raised to at least 1 because zero is not a valid alignment for operator
		// new. The memory is raw until InitializeValue constructs the value in it.
		explicit FTempValue(const FProperty* InProperty)
			: Property(InProperty), Alignment(static_cast<SIZE_T>(FMath::Max(InProperty->GetMinAlignment(), 1)))
		{
			Data = static_cast<uint8*>(::operator new(static_cast<SIZE_T>(Property->GetSize()), std::align_val_t(Alignment)));
			Property->InitializeValue(Data);
		}
		// The value is destroyed before its memory is released, and the delete must be given the
		// same alignment as the allocation.
		~FTempValue()
		{
			Property->DestroyValue(Data);
			::operator delete(Data, std::align_val_t(Alignment));
		}
		// A copy would own the same Data and free it a second time.
		FTempValue(const FTempValue&) = delete;
		FTempValue& operator=(const FTempValue&) = delete;

		const FProperty* Property;
		SIZE_T Alignment;
		uint8* Data = nullptr;
	};

	/** Whether the file's text for a property reads back as the object's current value. */
	bool FileHoldsValue(const FProperty* Property, const void* Current, const TArray<FString>& FileValues, UObject* Owner)
	{
		// A scalar listed twice in the file counts as different, so the caller rewrites the key.
		if (CastField<FArrayProperty>(Property) == nullptr && FileValues.Num() != 1)
		{
			return false;
		}
		// Compared as values, not text: "1.5" in the file equals an exported "1.500000".
		FTempValue Parsed(Property);
		// Parsing goes into the temporary, so the object itself is not changed by the comparison.
		// Text that fails to parse counts as a mismatch, and the key gets rewritten with the
		// current value.
		const bool bParsed = ImportValues(Property, Parsed.Data, FileValues, Owner, TEXT("TryUpdateDefaultConfigFile"));
		const bool bSame = bParsed && Property->Identical(Current, Parsed.Data, PPF_None);
		return bSame;
	}

	bool TryUpdateDefaultConfigFile(UObject* Object, const FString& SpecificFileLocation, bool bWarnIfFail)
	{
		UClass* Class = ConfigClassOf(Object);
		if (Class == nullptr)
		{
			UE_CLOG(bWarnIfFail, LogConfigHooks, Warning, TEXT("TryUpdateDefaultConfigFile: %s is not a config class"), *Object->GetClass()->GetName());
			return false;
		}
		const FString File = SpecificFileLocation.IsEmpty() ? Object->GetDefaultConfigFilename() : SpecificFileLocation;
		const FString Section = SectionOf(Object, Class);
		FConfigFile OnDisk;
		// Reads this one file rather than the layered branch in GConfig, since a value supplied by
		// another layer must not count as present here.
		OnDisk.Read(File);
		const FConfigSection* FileSection = OnDisk.FindSection(Section);
		const TMap<FString, TArray<FString>>* Defaults = NativeDefaults().Find(Class);

		FKeyValues Changes;
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			if (!IsConfigProperty(*It))
			{
				continue;
			}
			for (int32 Index = 0; Index < It->ArrayDim; ++Index)
			{
				const FString Key = KeyOf(*It, Index);
				const void* Current = It->ContainerPtrToValuePtr<void>(Object, Index);
				const TArray<FString> Values = ExportValues(*It, Current, Object);
				TArray<FConfigValue> InFile;
				if (FileSection)
				{
					FileSection->MultiFind(FName(Key), InFile, true);
				}
				bool bWrite = false;
				if (InFile.Num() > 0)
				{
					TArray<FString> FileValues;
					for (const FConfigValue& Value : InFile)
					{
						FileValues.Add(Value.GetValue());
					}
					// A key already in the file is judged against the file alone, not the
					// constructor value. If the constructor gives 5, the file says 7 and the
					// object is set back to 5, then 5 is written; skipping it would let 7 load
					// again.
					bWrite = !FileHoldsValue(*It, Current, FileValues, Object);
				}
				else
				{
					const TArray<FString>* NativeValue = Defaults ? Defaults->Find(Key) : nullptr;
					// An absent key is written only if the value differs from the constructor's:
					// with a constructor value of 5, a current 5 is skipped and a 7 is written.
					// With no recorded defaults, every absent key is written. Comparing text is
					// enough here because both sides come from ExportValues.
					bWrite = NativeValue == nullptr || *NativeValue != Values;
				}
				if (bWrite)
				{
					Changes.Emplace(Key, Values);
				}
			}
		}
		// True therefore means no failure, not that the file was written.
		if (Changes.Num() == 0 || GConfig->AreFileOperationsDisabled())
		{
			return true;
		}
		if (!FConfigFile::UpdateSectionKeysInFile(File, Section, Changes))
		{
			UE_CLOG(bWarnIfFail, LogConfigHooks, Warning, TEXT("TryUpdateDefaultConfigFile: could not write %s"), *File);
			return false;
		}
		// Cached branches would still hold the old default values.
		GConfig->UnloadFile(Class->ClassConfigName.ToString());
		// The file may also be cached under its own path, apart from the class's branch, as
		// LoadConfig accepts a filename as its source.
		GConfig->UnloadFile(File);
		return true;
	}

	// Writes the property without comparing it to the file or to the constructor value. The
	// property must belong to the object's class, since its offset is applied to the object.
	bool UpdateSinglePropertyInConfigFile(UObject* Object, const FProperty* Property, const FString& ConfigIniName)
	{
		UClass* Class = ConfigClassOf(Object);
		if (Class == nullptr || Property == nullptr || !IsConfigProperty(Property) || ConfigIniName.IsEmpty())
		{
			return false;
		}
		if (GConfig->AreFileOperationsDisabled())
		{
			// Reports success without writing, as TryUpdateDefaultConfigFile does when file
			// operations are disabled.
			return true;
		}
		FKeyValues Changes;
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			// Every element of a fixed-size array goes into the same update, so the file is
			// rewritten once.
			Changes.Emplace(KeyOf(Property, Index), ExportValues(Property, Property->ContainerPtrToValuePtr<void>(Object, Index), Object));
		}
		if (!FConfigFile::UpdateSectionKeysInFile(ConfigIniName, SectionOf(Object, Class), Changes))
		{
			return false;
		}
		GConfig->UnloadFile(Class->ClassConfigName.ToString());
		GConfig->UnloadFile(ConfigIniName);
		return true;
	}

	FString ConfigName(const UObject* Object)
	{
		const UClass* Class = Object->GetClass();
		return Class ? Class->ClassConfigName.ToString() : FString();
	}

	FString GetDefaultConfigFilename(const UObject* Object)
	{
		// A class whose config name is Game gives DefaultGame.ini in the project's config
		// directory.
		return FPaths::ProjectConfigDir() + TEXT("Default") + ConfigName(Object) + TEXT(".ini");
	}

	FString GetProjectUserConfigFilename(const UObject* Object)
	{
		return FPaths::ProjectConfigDir() + TEXT("User") + ConfigName(Object) + TEXT(".ini");
	}

	FString GetGlobalUserConfigFilename(const UObject* Object)
	{
		return FPaths::GeneratedConfigDir() + TEXT("User") + ConfigName(Object) + TEXT(".ini");
	}
}

void HostEngine::InstallConfigHooks()
{
	FObjectConfigHooks& Hooks = GetObjectConfigHooks();
	Hooks.LoadConfig = &LoadConfig;
	Hooks.SaveConfig = &SaveConfig;
	Hooks.TryUpdateDefaultConfigFile = &TryUpdateDefaultConfigFile;
	Hooks.UpdateSinglePropertyInConfigFile = &UpdateSinglePropertyInConfigFile;
	Hooks.GetDefaultConfigFilename = &GetDefaultConfigFilename;
	Hooks.GetGlobalUserConfigFilename = &GetGlobalUserConfigFilename;
	Hooks.GetProjectUserConfigFilename = &GetProjectUserConfigFilename;
}

void HostEngine::UninstallConfigHooks()
{
	// Replaces the whole table with a default-constructed one instead of clearing the entries one
	// by one, so a hook added to InstallConfigHooks needs no matching line here.
	GetObjectConfigHooks() = FObjectConfigHooks();
}
