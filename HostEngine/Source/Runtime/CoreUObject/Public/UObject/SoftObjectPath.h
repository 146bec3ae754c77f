#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"

/**
 * The path of an object that may not be loaded: "/Game/Maps/Lobby.Lobby", with an optional sub-object
 * path after ':'. Text form is the path itself ("None" or empty for null).
 */
struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	FSoftObjectPath(FName PackageName, FName AssetName, const FString& SubPathString);
	FSoftObjectPath(const UObject* Object);
	FSoftObjectPath(decltype(nullptr)) {}

	/** Accepts "/Pkg/Name.Asset", "/Pkg/Name.Asset:Sub", "Class'/Pkg/Name.Asset'" and quoted forms; "None" is null. */
	void SetPath(const FString& Path);
	void Reset() { AssetPath.Empty(); SubPathString.Empty(); }

	FString ToString() const;
	/** "/Pkg/Name.Asset", without the sub path. */
	FString GetAssetPathString() const { return AssetPath; }
	FName GetAssetPathName() const { return FName(*AssetPath); }
	/** "/Pkg/Name". */
	FString GetLongPackageName() const;
	FName GetLongPackageFName() const { return FName(*GetLongPackageName()); }
	/** "Asset". */
	FString GetAssetName() const;
	const FString& GetSubPathString() const { return SubPathString; }
	bool IsNull() const { return AssetPath.IsEmpty(); }
	bool IsValid() const { return !IsNull(); }
	bool IsAsset() const { return !IsNull() && SubPathString.IsEmpty(); }
	bool IsSubobject() const { return !SubPathString.IsEmpty(); }

	/** The object if it is loaded; does not load. */
	UObject* ResolveObject() const;
	/** The object, loading its package if needed; null (and a warning) when there is none. */
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const { return AssetPath == Other.AssetPath && SubPathString == Other.SubPathString; }
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FSoftObjectPath& Path) { return HashCombine(GetTypeHash(Path.AssetPath), GetTypeHash(Path.SubPathString)); }

	/** Text hooks used by reflection. */
	bool ExportTextItem(FString& ValueStr, const FSoftObjectPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, class FOutputDevice* ErrorText);

	static FSoftObjectPath GetOrCreateIDForObject(const UObject* Object) { return FSoftObjectPath(Object); }

private:
	FString AssetPath;
	FString SubPathString;
};

/** A soft path to a class. */
struct COREUOBJECT_API FSoftClassPath : public FSoftObjectPath
{
	using FSoftObjectPath::FSoftObjectPath;
	FSoftClassPath() = default;
	FSoftClassPath(const UClass* InClass);

	UClass* ResolveClass() const;
	template <class T>
	UClass* TryLoadClass() const
	{
		return HostEngine::Private::AsClassChildOf(TryLoad(), T::StaticClass());
	}
};

// A path has no reflected members, so reflection compares and writes it through these; without them every two paths
// would compare equal.
template <>
struct TStructOpsTypeTraits<FSoftObjectPath> : public TStructOpsTypeTraitsBase2<FSoftObjectPath>
{
	enum
	{
		WithIdenticalViaEquality = true,
		WithExportTextItem = true,
		WithImportTextItem = true,
	};
};

template <>
struct TStructOpsTypeTraits<FSoftClassPath> : public TStructOpsTypeTraitsBase2<FSoftClassPath>
{
	enum
	{
		WithIdenticalViaEquality = true,
		WithExportTextItem = true,
		WithImportTextItem = true,
	};
};

using FSoftObjectPtrPath = FSoftObjectPath;
