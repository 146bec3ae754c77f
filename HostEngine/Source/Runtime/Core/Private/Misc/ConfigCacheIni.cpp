/*
 * Keeps one process-wide cache of ini data, where each entry is either a branch merged from
 * several layered files or a single file on disk. Getters and setters lock the shared mutex,
 * resolve the name through FindLocked, which loads an entry on first use, and pass the work on to
 * the FConfigFile found. Setters change memory only; Flush is the step that saves the changed
 * keys. Layers have to be registered with AddConfigLayer after InitializeConfigSystem, because
 * that call clears them along with the cached files.
 */
#include "Misc/ConfigCacheIni.h"

#include "HAL/ConsoleManagerPrivate.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

// These hold bare branch names. A folder or an .ini extension in one of them would make
// IsBranchName treat it as a single file, and its layers would no longer be merged.
FString GEngineIni(TEXT("Engine"));
FString GGameIni(TEXT("Game"));
FString GInputIni(TEXT("Input"));
FString GEditorIni(TEXT("Editor"));
FString GEditorPerProjectIni(TEXT("EditorPerProjectUserSettings"));
FString GEditorSettingsIni(TEXT("EditorSettings"));
FString GEditorLayoutIni(TEXT("EditorLayout"));
FString GEditorKeyBindingsIni(TEXT("EditorKeyBindings"));
FString GGameUserSettingsIni(TEXT("GameUserSettings"));
FString GScalabilityIni(TEXT("Scalability"));
FString GHardwareIni(TEXT("Hardware"));
FString GDeviceProfilesIni(TEXT("DeviceProfiles"));
FString GGameplayTagsIni(TEXT("GameplayTags"));
FString GCompatIni(TEXT("Compat"));

namespace
{
	// Built on the first call, so static initializers in other files can use it in any order. It
	// is never deleted, so code that runs during static destruction can still reach it.
	FConfigCacheIni& GlobalConfig()
	{
		static FConfigCacheIni* Instance = new FConfigCacheIni();
		return *Instance;
	}

	/** A bare name ("Game") is a branch; anything with a folder or an .ini extension is a file. */
	bool IsBranchName(const FString& Filename)
	{
		// An empty name also passes this test, which is why FindLocked turns it away before
		// asking.
		return !Filename.Contains(TEXT("/")) && !Filename.Contains(TEXT("\\")) && !Filename.EndsWith(TEXT(".ini"));
	}

	// "Game" gives Linux/Game.ini under the generated config folder. This is both the last layer
	// read and the file that changes are saved to.
	FString BranchSavedPath(const FString& BranchName)
	{
		return FPaths::GeneratedConfigDir() + TEXT("Linux/") + BranchName + TEXT(".ini");
	}
}

FConfigCacheIni* GConfig = &GlobalConfig();

void FConfigCacheIni::InitializeConfigSystem()
{
	GConfig = &GlobalConfig();
	// Drops cached entries together with their unsaved changes, and so ends the life of pointers
	// that FindConfigFile gave out earlier.
	GConfig->Empty();
}

// Relative and full spellings of one file must end up as the same text, since the result serves as
// the cache key and is compared with WritePath when a file is written.
FString FConfigCacheIni::NormalizeConfigIniPath(const FString& NonNormalizedPath)
{
	return FPaths::ConvertRelativePathToFull(NonNormalizedPath);
}

// Builds a branch by merging files from the most general to the most specific, so later ones
// override earlier ones. For "Engine" the order is BaseEngine.ini, the extra layers as registered,
// DefaultEngine.ini, then the saved Linux/Engine.ini. A layer that can't be read is skipped and
// leaves the values merged so far alone.
FConfigFile FConfigCacheIni::LoadBranchOrFile(const FString& Key, bool bIsBranch) const
{
	FConfigFile File;
	File.Name = FName(*Key);
	if (!bIsBranch)
	{
		// The result is ignored on purpose of the setters: a file that doesn't exist yet becomes
		// an empty entry that still has a WritePath to be created at.
		File.Read(Key);
		File.WritePath = Key;
		return File;
	}
	File.Combine(FPaths::EngineConfigDir() + TEXT("Base") + Key + TEXT(".ini"));
	if (const TArray<FString>* Layers = ExtraLayers.Find(Key))
	{
		for (const FString& Layer : *Layers)
		{
			File.Combine(Layer);
		}
	}
	File.Combine(FPaths::ProjectConfigDir() + TEXT("Default") + Key + TEXT(".ini"));
	File.WritePath = BranchSavedPath(Key);
	File.bWriteOwnerOnly = true;
	// Must come last, so that values saved by an earlier run win over the shipped defaults.
	File.Combine(File.WritePath);
	return File;
}

// The caller must hold Mutex. Returns the cached entry or loads it. bCreate matters only for file
// paths: a branch gets an entry even when none of its files exist.
FConfigFile* FConfigCacheIni::FindLocked(const FString& Filename, bool bCreate)
{
	if (Filename.IsEmpty())
	{
		return nullptr;
	}
	const bool bIsBranch = IsBranchName(Filename);
	const FString Key = bIsBranch ? Filename : NormalizeConfigIniPath(Filename);
	if (TUniquePtr<FConfigFile>* Found = Files.Find(Key))
	{
		return Found->Get();
	}
	// Reading a missing file caches nothing, so the file is found once it appears on disk.
	if (!bIsBranch && !bCreate && !FPaths::FileExists(Key))
	{
		return nullptr;
	}
	// The map holds pointers, so an FConfigFile stays at its address when other entries are added.
	TUniquePtr<FConfigFile>& Added = Files.Add(Key, MakeUnique<FConfigFile>(LoadBranchOrFile(Key, bIsBranch)));
	return Added.Get();
}

// The lock covers just the lookup. The returned pointer is good until the entry is unloaded,
// flushed with removal, reset by a new layer or emptied.
FConfigFile* FConfigCacheIni::FindConfigFile(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return FindLocked(Filename, false);
}

// Forces a fresh read by dropping the entry first, unsaved changes included. The nested calls lock
// again, which the recursive mutex allows.
bool FConfigCacheIni::LoadFile(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	UnloadFile(Filename);
	return FindLocked(Filename, false) != nullptr;
}

void FConfigCacheIni::UnloadFile(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Has to form the key exactly as FindLocked does, or the entry would not be found.
	Files.Remove(IsBranchName(Filename) ? Filename : NormalizeConfigIniPath(Filename));
}

void FConfigCacheIni::Empty()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Files.Empty();
	ExtraLayers.Empty();
}

TArray<FString> FConfigCacheIni::GetFilenames() const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	TArray<FString> Names;
	for (const TPair<FString, TUniquePtr<FConfigFile>>& Pair : Files)
	{
		Names.Add(Pair.Key);
	}
	return Names;
}

// BaseIniName must be the bare branch name, as LoadBranchOrFile looks layers up by it. Registering
// a path twice keeps its first position. Unsaved changes of the branch are lost with the cached
// entry, so flush them beforehand if they matter.
void FConfigCacheIni::AddConfigLayer(const FString& BaseIniName, const FString& IniPath)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	ExtraLayers.FindOrAdd(BaseIniName).AddUnique(NormalizeConfigIniPath(IniPath));
	Files.Remove(BaseIniName); // read again with the new layer on next use
}

// Value is left untouched when the file, section or key is missing. The numeric and bool getters
// below behave the same way.
bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetString(Section, Key, Value);
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetInt(Section, Key, Value);
}

bool FConfigCacheIni::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetInt64(Section, Key, Value);
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetFloat(Section, Key, Value);
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetDouble(Section, Key, Value);
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetBool(Section, Key, Value);
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Cleared before the lookup, so a caller never sees old elements when the file isn't found.
	Value.Empty();
	const FConfigFile* File = FindLocked(Filename, false);
	return File ? File->GetArray(Section, Key, Value) : 0;
}

// A missing key and a key with an empty value both give an empty string; use GetString to tell
// them apart.
FString FConfigCacheIni::GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FString Value;
	GetString(Section, Key, Value, Filename);
	return Value;
}

FString FConfigCacheIni::GetStringOrDefault(const TCHAR* Section, const TCHAR* Key, const FString& DefaultValue, const FString& Filename)
{
	FString Value;
	return GetString(Section, Key, Value, Filename) ? Value : DefaultValue;
}

// The default stands in for a missing key only. A key whose text isn't a number still counts as
// found, and its converted value is returned.
int32 FConfigCacheIni::GetIntOrDefault(const TCHAR* Section, const TCHAR* Key, int32 DefaultValue, const FString& Filename)
{
	int32 Value = 0;
	return GetInt(Section, Key, Value, Filename) ? Value : DefaultValue;
}

float FConfigCacheIni::GetFloatOrDefault(const TCHAR* Section, const TCHAR* Key, float DefaultValue, const FString& Filename)
{
	float Value = 0.f;
	return GetFloat(Section, Key, Value, Filename) ? Value : DefaultValue;
}

bool FConfigCacheIni::GetBoolOrDefault(const TCHAR* Section, const TCHAR* Key, bool DefaultValue, const FString& Filename)
{
	bool Value = false;
	return GetBool(Section, Key, Value, Filename) ? Value : DefaultValue;
}

// Gives one "Key=Value" string per entry, so a key with three values appears three times. A
// section that exists but has no entries returns true with an empty Result.
bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Result.Empty();
	const FConfigFile* File = FindLocked(Filename, false);
	const FConfigSection* Found = File ? File->FindSection(FString(Section)) : nullptr;
	if (!Found)
	{
		return false;
	}
	for (const FConfigSection::FEntry& Entry : *Found)
	{
		Result.Add(Entry.Key.ToString() + TEXT("=") + Entry.Value.GetValue());
	}
	return true;
}

bool FConfigCacheIni::GetSectionCopy(const TCHAR* Section, FConfigSection& OutSection, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	const FConfigSection* Found = File ? File->FindSection(FString(Section)) : nullptr;
	if (!Found)
	{
		return false;
	}
	// The copy lets callers go through the entries after the lock is released.
	OutSection = *Found;
	return true;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	return File && File->Contains(FString(Section));
}

bool FConfigCacheIni::GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FConfigFile* File = FindLocked(Filename, false);
	OutSectionNames = File ? File->GetSectionNames() : TArray<FString>();
	return File != nullptr;
}

// Passing true lets a path that isn't on disk yet get an entry, and Flush then creates the file.
// An empty Filename is ignored.
void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetString(Section, Key, Value);
	}
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetInt(Section, Key, Value);
	}
}

void FConfigCacheIni::SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetInt64(Section, Key, Value);
	}
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetFloat(Section, Key, Value);
	}
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetDouble(Section, Key, Value);
	}
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetBool(Section, Key, Value);
	}
}

// An empty array takes the key out of the section.
void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetArray(Section, Key, Value);
	}
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Nothing can be removed from a file that doesn't exist, so no entry is created for it.
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->RemoveKeyFromSection(Section, Key);
}

bool FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->EmptySection(Section);
}

// Saves the changed keys of one entry, or of all entries when Filename is empty.
void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	if (bAreFileOperationsDisabled)
	{
		// The changes stay in memory, and so the files stay cached to hold them.
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	TArray<FString> Keys;
	if (Filename.IsEmpty())
	{
		// A snapshot of the keys, because the loop may remove entries from Files while it runs.
		Keys = GetFilenames();
	}
	else
	{
		Keys.Add(IsBranchName(Filename) ? Filename : NormalizeConfigIniPath(Filename));
	}
	for (const FString& Key : Keys)
	{
		TUniquePtr<FConfigFile>* Found = Files.Find(Key);
		if (!Found)
		{
			continue;
		}
		FConfigFile& File = **Found;
		// The write is the last condition, so the warning appears only if a save was due and
		// failed. Passing false limits it to changed keys, which keeps inherited defaults out of
		// the saved file.
		if (File.IsDirty() && !File.NoSave && !File.WritePath.IsEmpty() && !File.WriteKeys(File.WritePath, false))
		{
			UE_LOG(LogConfig, Warning, TEXT("Failed to save the changes of %s to %s"), *Key, *File.WritePath);
		}
		if (bRemoveFromCache)
		{
			// File refers into this entry and must not be used past this point.
			Files.Remove(Key);
		}
	}
}

// Hands each entry of the section to the console system in section order. It works on a copy, so
// the cache lock isn't held while variables are being set. A missing section changes nothing.
void ApplyCVarSettingsFromIni(const TCHAR* InSectionBaseName, const TCHAR* InIniFilename, uint32 SetBy, bool bAllowCheating)
{
	FConfigSection Section;
	if (!GConfig || !GConfig->GetSectionCopy(InSectionBaseName, Section, FString(InIniFilename)))
	{
		return;
	}
	for (const FConfigSection::FEntry& Entry : Section)
	{
		HostEngine::Private::SetConsoleVariableFromIni(*Entry.Key.ToString(), *Entry.Value.GetValue(), EConsoleVariableFlags(SetBy));
	}
}
