#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Templates/UniquePtr.h"
#include "UObject/NameTypes.h"

#include <atomic>
#include <mutex>

/** One value of an ini key. */
struct FConfigValue
{
	FConfigValue() = default;
	FConfigValue(const FString& InValue) : SavedValue(InValue) {}
	FConfigValue(FString&& InValue) : SavedValue(MoveTemp(InValue)) {}
	FConfigValue(const TCHAR* InValue) : SavedValue(InValue) {}

	const FString& GetValue() const { return SavedValue; }
	const FString& GetSavedValue() const { return SavedValue; }
	bool operator==(const FConfigValue& Other) const { return SavedValue.Equals(Other.SavedValue, ESearchCase::CaseSensitive); }
	bool operator!=(const FConfigValue& Other) const { return !(*this == Other); }

private:
	FString SavedValue;
};

/** The keys of an ini section in file order; a key listed several times is an array. Keys ignore case. */
class CORE_API FConfigSection
{
public:
	using FEntry = TPair<FName, FConfigValue>;

	const FConfigValue* Find(const FName& Key) const;
	FConfigValue* Find(const FName& Key);
	/** Every value of Key in file order (bMaintainOrder is accepted for the engine's signature). */
	void MultiFind(const FName& Key, TArray<FConfigValue>& OutValues, bool bMaintainOrder = false) const;
	bool Contains(const FName& Key) const { return Find(Key) != nullptr; }
	void Add(const FName& Key, const FConfigValue& Value) { Entries.Emplace(Key, Value); }
	void AddUnique(const FName& Key, const FConfigValue& Value);
	/** Removes every value of Key; returns how many. */
	int32 Remove(const FName& Key);
	/** Removes the values of Key equal to Value; returns how many. */
	int32 Remove(const FName& Key, const FConfigValue& Value);
	/** Replaces the values of Key where its first value stands (at the end for a new key); none removes it. */
	void SetValues(const FName& Key, const TArray<FString>& Values);
	int32 Num() const { return Entries.Num(); }
	void Empty() { Entries.Empty(); }
	/** Distinct keys in first-seen order. */
	TArray<FName> GetKeys() const;

	const FEntry* begin() const { return Entries.begin(); }
	const FEntry* end() const { return Entries.end(); }
	FEntry* begin() { return Entries.begin(); }
	FEntry* end() { return Entries.end(); }

private:
	TArray<FEntry> Entries;
};

/**
 * An ini file in memory (or the layers of one config branch merged). Reading follows the engine's rules: "Key=V" replaces
 * what earlier files set, "+Key=V" adds V if missing, ".Key=V" adds V, "-Key=V" removes V, "!Key=..." clears the key;
 * ';' and '#' start comment lines; a quoted value loses its quotes and its backslash escapes are decoded.
 */
class CORE_API FConfigFile
{
public:
	/** Replaces the contents with the file's; false (left empty) when it can't be read. */
	bool Read(const FString& Filename);
	/** Applies the file over what is already there; false when it can't be read. */
	bool Combine(const FString& Filename);
	void CombineFromBuffer(const FString& Buffer, const FString& FileHint = FString());
	void Empty();

	const FConfigSection* FindSection(const FString& Section) const { return Sections.Find(Section); }
	FConfigSection* FindSection(const FString& Section) { return Sections.Find(Section); }
	FConfigSection& FindOrAddSection(const FString& Section);
	bool Contains(const FString& Section) const { return Sections.Contains(Section); }
	int32 Num() const { return Sections.Num(); }
	TArray<FString> GetSectionNames() const;
	auto begin() const { return Sections.begin(); }
	auto end() const { return Sections.end(); }

	/** First value of the key. */
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const;
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value) const;
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value) const;
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value) const;
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value) const;
	/** "True", "Yes", "On" (any case) or a non-zero number. */
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value) const;
	/** Every value of the key; returns how many. */
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const;

	/** Setters mark the key dirty when its value changes; Write and GConfig's Flush write the dirty keys. */
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value);
	void SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values);
	bool RemoveKeyFromSection(const TCHAR* Section, const TCHAR* Key);
	/** Removes every key of the section; the file keeps the section's header and comments. */
	bool EmptySection(const TCHAR* Section);

	bool IsDirty() const { return DirtyKeys.Num() > 0 || EmptiedSections.Num() > 0; }
	/**
	 * Writes the dirty keys (every key when Filename doesn't exist yet) into Filename, keeping the rest of it byte for
	 * byte, atomically. Clears the dirty state on success.
	 */
	bool Write(const FString& Filename);
	/** Writes this file's current values of one key into DiskFilename the same way. */
	bool UpdateSinglePropertyInSection(const TCHAR* DiskFilename, const TCHAR* PropertyName, const TCHAR* SectionName);

	/**
	 * Sets keys of one section in the ini file at IniPath: one value is written as "Key=Value", any other count as
	 * "!Key=ClearArray" then "+Key=Value" lines. Lines of those keys are replaced where they stand (a new key goes at the
	 * end of its section, a new section at the end of the file); every other byte, the encoding, BOM and line ending stay.
	 * Written to a temporary file in the same folder, then renamed. False plus a log line on failure (file untouched).
	 */
	static bool UpdateSectionKeysInFile(const FString& IniPath, const FString& Section, const TArray<TPair<FString, TArray<FString>>>& KeyValues);

	/** Value as the engine writes it: quoted (with \\, \" and control characters escaped) when it would not read back as is. */
	static FString QuoteValueForIni(const FString& Value);

	FName Name;
	/** Where Flush writes this file. */
	FString WritePath;
	/** WritePath is a user's own layer, which can hold credentials: it is written readable by its owner only. */
	bool bWriteOwnerOnly = false;
	bool NoSave = false;

private:
	void MarkDirty(const FString& Section, const FString& Key);
	bool WriteKeys(const FString& Filename, bool bAllKeys);

	TMap<FString, FConfigSection> Sections;
	TMap<FString, TArray<FString>> DirtyKeys;
	TArray<FString> EmptiedSections;

	friend class FConfigCacheIni;
};

/**
 * Every ini the process uses, by full path or by branch name ("Engine", "Game", GGameIni...). A branch named N layers
 * EngineConfigDir/BaseN.ini, layers added with AddConfigLayer, ProjectConfigDir/DefaultN.ini and the user's
 * GeneratedConfigDir/Linux/N.ini, which is where its changes are flushed (readable by the user only). Files load on
 * first use. Thread-safe.
 */
class CORE_API FConfigCacheIni
{
public:
	FConfigCacheIni() = default;
	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

	/** Forgets every cached file (GConfig stays usable; files load again on use). */
	static void InitializeConfigSystem();
	/** Full path with '/' separators and no "." or ".." parts. */
	static FString NormalizeConfigIniPath(const FString& NonNormalizedPath);

	/** The file (loaded now if needed); null only for a path that doesn't exist. */
	FConfigFile* FindConfigFile(const FString& Filename);
	FConfigFile* Find(const FString& Filename) { return FindConfigFile(Filename); }
	/** Loads again from disk, dropping unsaved changes. */
	bool LoadFile(const FString& Filename);
	void UnloadFile(const FString& Filename);
	void Empty();
	TArray<FString> GetFilenames() const;
	/** Also reads IniPath into branch BaseIniName, after its Base layer (a plug-in's own defaults, say). */
	void AddConfigLayer(const FString& BaseIniName, const FString& IniPath);

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	/** Every value of the key; returns how many (0 when absent). */
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value, const FString& Filename);
	bool GetValue(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename) { return GetString(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename) { return GetInt(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename) { return GetFloat(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename) { return GetDouble(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename) { return GetBool(Section, Key, Value, Filename); }
	bool GetValue(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value, const FString& Filename)
	{
		return GetArray(Section, Key, Value, Filename) > 0;
	}
	FString GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	FString GetStringOrDefault(const TCHAR* Section, const TCHAR* Key, const FString& DefaultValue, const FString& Filename);
	int32 GetIntOrDefault(const TCHAR* Section, const TCHAR* Key, int32 DefaultValue, const FString& Filename);
	float GetFloatOrDefault(const TCHAR* Section, const TCHAR* Key, float DefaultValue, const FString& Filename);
	bool GetBoolOrDefault(const TCHAR* Section, const TCHAR* Key, bool DefaultValue, const FString& Filename);
	/** "Key=Value" for every value of the section. */
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);
	/** A copy of the section, when the file has it. */
	bool GetSectionCopy(const TCHAR* Section, FConfigSection& OutSection, const FString& Filename);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);
	bool GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames);

	/** Setters create the file entry when needed; changes reach the disk on Flush. */
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	bool EmptySection(const TCHAR* Section, const FString& Filename);

	/** Writes the changes of Filename (of every file when empty) to disk; bRemoveFromCache then forgets them. */
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());

	/**
	 * While disabled, nothing is written to disk: Flush keeps the changes in memory, and saving an object's config
	 * (SaveConfig, TryUpdateDefaultConfigFile, UpdateSinglePropertyInConfigFile) changes only the cached values. Files
	 * not cached yet are still read.
	 */
	void DisableFileOperations() { bAreFileOperationsDisabled = true; }
	void EnableFileOperations() { bAreFileOperationsDisabled = false; }
	bool AreFileOperationsDisabled() const { return bAreFileOperationsDisabled; }

private:
	FConfigFile* FindLocked(const FString& Filename, bool bCreate);
	FConfigFile LoadBranchOrFile(const FString& Key, bool bIsBranch) const;

	mutable std::recursive_mutex Mutex;
	TMap<FString, TUniquePtr<FConfigFile>> Files;
	TMap<FString, TArray<FString>> ExtraLayers;
	std::atomic<bool> bAreFileOperationsDisabled{false};
};

extern CORE_API FConfigCacheIni* GConfig;

extern CORE_API FString GEngineIni;
extern CORE_API FString GGameIni;
extern CORE_API FString GInputIni;
extern CORE_API FString GEditorIni;
extern CORE_API FString GEditorPerProjectIni;
extern CORE_API FString GEditorSettingsIni;
extern CORE_API FString GEditorLayoutIni;
extern CORE_API FString GEditorKeyBindingsIni;
extern CORE_API FString GGameUserSettingsIni;
extern CORE_API FString GScalabilityIni;
extern CORE_API FString GHardwareIni;
extern CORE_API FString GDeviceProfilesIni;
extern CORE_API FString GGameplayTagsIni;
extern CORE_API FString GCompatIni;

/** Sets console variables from every key of the section (creating hidden placeholders for names not registered yet). */
CORE_API void ApplyCVarSettingsFromIni(const TCHAR* InSectionBaseName, const TCHAR* InIniFilename, uint32 SetBy, bool bAllowCheating = false);
