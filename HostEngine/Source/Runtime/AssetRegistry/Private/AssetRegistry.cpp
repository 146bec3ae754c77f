/*
 * Answers asset queries from the package files on disk, read as JSON without loading the assets.
 * Each lookup runs Scan, which walks the mounted folders, reads new or changed files through
 * ReadPackage and merges in loaded assets announced through AssetCreated that the files do not
 * list yet. The lookup then filters that list by path, class, package or object path. The module
 * accessors and the interface's Get share one instance, so its cache and created assets are common
 * to all callers.
 */
#include "AssetRegistry/AssetRegistryModule.h"

#include "Dom/JsonObject.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

DEFINE_LOG_CATEGORY_STATIC(LogAssetRegistry, Log, All);

namespace
{
	/** What one package file declares, kept while the file is unchanged. */
	struct FScannedPackage
	{
		// Compared together with Size to decide whether the file must be read again.
		std::filesystem::file_time_type WriteTime;
		uintmax_t Size = 0;
		TArray<FAssetData> Assets;
	};

	/** The class path a package's "Class" names: a path as written, a native short name as its path. */
	FTopLevelAssetPath ClassPathOf(const FString& ClassName)
	{
		if (ClassName.StartsWith(TEXT("/")))
		{
			return FTopLevelAssetPath(ClassName);
		}
		FString Name = ClassName;
		UClass* Class = FindFirstObject<UClass>(*Name, EFindFirstObjectOptions::NativeFirst);
		// A C++ style name is tried again without its prefix, so "UDataTable" is looked up as
		// "DataTable". When neither is found the class path stays empty, but the asset is still
		// listed.
		if (!Class && Name.Len() > 1 && (Name[0] == 'U' || Name[0] == 'A'))
		{
			Class = FindFirstObject<UClass>(*Name.RightChop(1), EFindFirstObjectOptions::NativeFirst);
		}
		return Class ? Class->GetClassPathName() : FTopLevelAssetPath();
	}

	// The "Class", "Blueprint" and "World" entries are tested independently, so one package can
	// list several assets, or none.
	TArray<FAssetData> ReadPackage(const std::filesystem::path& File, const FString& PackageName)
	{
		TArray<FAssetData> Assets;
		std::ifstream Stream(File, std::ios::binary);
		std::ostringstream Contents;
		Contents << Stream.rdbuf();
		TSharedPtr<FJsonObject> Root;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Contents.str())), Root) || !Root.IsValid())
		{
			// The loader reports damaged packages when someone loads them; the registry just does not list them.
			UE_LOG(LogAssetRegistry, Verbose, TEXT("Skipping '%s': not a package"), *FString(File.string()));
			return Assets;
		}
		const FName Package(*PackageName);
		const FName Path(*FPackageName::GetLongPackagePath(PackageName));
		const FString ShortName = FPackageName::GetShortName(PackageName);
		FString ClassName;
		if (Root->TryGetStringField(TEXT("Class"), ClassName))
		{
			// The short package name stands unless the file gives its own "Name".
			FString Name = ShortName;
			Root->TryGetStringField(TEXT("Name"), Name);
			FAssetData Asset(Package, Path, FName(*Name), ClassPathOf(ClassName));
			// A data table tells its row structure, as the engine's tables do, so pickers can filter tables by it.
			const TSharedPtr<FJsonObject>* Properties = nullptr;
			FString RowStruct;
			if (Asset.AssetClassPath == FTopLevelAssetPath(TEXT("/Script/Engine.DataTable")) && Root->TryGetObjectField(TEXT("Properties"), Properties) &&
				(*Properties)->TryGetStringField(TEXT("RowStruct"), RowStruct))
			{
				Asset.TagsAndValues.Add(FName(TEXT("RowStructure")), RowStruct);
			}
			Assets.Add(MoveTemp(Asset));
		}
		if (Root->HasTypedField<EJson::Object>(TEXT("Blueprint")))
		{
			// Lists the generated class, not the Blueprint: package "/Game/BP_Door" yields
			// "BP_Door_C".
			Assets.Add(FAssetData(Package, Path, FName(*(ShortName + TEXT("_C"))), FTopLevelAssetPath(TEXT("/Script/Engine.BlueprintGeneratedClass"))));
		}
		if (Root->HasTypedField<EJson::Object>(TEXT("World")))
		{
			Assets.Add(FAssetData(Package, Path, FName(*ShortName), FTopLevelAssetPath(TEXT("/Script/Engine.World"))));
		}
		return Assets;
	}

	class FAssetRegistryImpl final : public IAssetRegistry
	{
	public:
		bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive, bool) const override
		{
			FString Path = PackagePath.ToString();
			// "/Game/Data/" becomes "/Game/Data", the form PackagePath has; a lone "/" is kept.
			while (Path.Len() > 1 && Path.EndsWith(TEXT("/")))
			{
				Path.LeftChopInline(1);
			}
			for (const FAssetData& Asset : Scan())
			{
				const FString AssetPath = Asset.PackagePath.ToString();
				// The added slash keeps "/Game/DataOld" out of a recursive search of "/Game/Data".
				if (AssetPath == Path || (bRecursive && AssetPath.StartsWith(Path + TEXT("/"))))
				{
					OutAssetData.Add(Asset);
				}
			}
			// True even when nothing matched; callers must look at the array, which is appended to
			// and not emptied first.
			return true;
		}

		bool GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const override
		{
			// Null when the base class is not in memory, which leaves only exact class matches.
			const UClass* Base = bSearchSubClasses ? FindObject<UClass>(nullptr, *ClassPathName.ToString()) : nullptr;
			for (const FAssetData& Asset : Scan())
			{
				if (Asset.AssetClassPath == ClassPathName)
				{
					OutAssetData.Add(Asset);
				}
				else if (Base)
				{
					// An asset whose class is not in memory cannot be tested for descent and is
					// left out.
					const UClass* Class = FindObject<UClass>(nullptr, *Asset.AssetClassPath.ToString());
					if (Class && Class->IsChildOf(Base))
					{
						OutAssetData.Add(Asset);
					}
				}
			}
			return true;
		}

		bool GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool) const override
		{
			for (const FAssetData& Asset : Scan())
			{
				if (Asset.PackageName == PackageName)
				{
					OutAssetData.Add(Asset);
				}
			}
			return true;
		}

		FAssetData GetAssetByObjectPath(const FSoftObjectPath& ObjectPath, bool) const override
		{
			const FString Wanted = ObjectPath.GetAssetPathString();
			for (const FAssetData& Asset : Scan())
			{
				if (Asset.GetObjectPathString() == Wanted)
				{
					return Asset;
				}
			}
			// An invalid record, to be checked with IsValid, means no match.
			return FAssetData();
		}

		bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool) const override
		{
			OutAssetData.Append(Scan());
			return true;
		}

		void ScanPathsSynchronous(const TArray<FString>&, bool bForceRescan) override
		{
			if (bForceRescan)
			{
				// Without the cached entries, the scan below reads every file again, even those
				// with the same time and size.
				Cache.clear();
			}
			Scan();
		}

		void SearchAllAssets(bool) override { Scan(); }
		// Scans finish within the call that asks for them, so no loading is ever pending.
		bool IsLoadingAssets() const override { return false; }

		void AssetCreated(UObject* NewAsset) override
		{
			// Objects of the transient package are temporary and stay unlisted.
			if (NewAsset && NewAsset->GetPackage() && NewAsset->GetPackage() != GetTransientPackage())
			{
				CreatedAssets.AddUnique(NewAsset);
			}
		}

	private:
		/** Every asset of every mounted folder, in package name order; unchanged files are not read again. */
		TArray<FAssetData> Scan() const
		{
			namespace fs = std::filesystem;
			// Built from nothing on each scan, so files deleted since the last one drop out. The
			// map's key order is what puts the result in package name order.
			std::map<std::string, FScannedPackage> Fresh;
			const FString Extension = FPackageName::GetAssetPackageExtension();
			for (const TPair<FString, FString>& Mount : FPackageName::GetMountPoints())
			{
				std::error_code Error;
				const fs::path Root(Mount.Value.ToStdString());
				// A folder that cannot be opened sets Error and skips its loop, and the next mount
				// is still scanned.
				for (fs::recursive_directory_iterator It(Root, fs::directory_options::follow_directory_symlink, Error), End; !Error && It != End;
					It.increment(Error))
				{
					if (!It->is_regular_file(Error) || It->path().extension().string() != Extension.ToStdString())
					{
						continue;
					}
					fs::path Relative = It->path().lexically_relative(Root);
					// Joined without a separator: the mount "/Game/" and the file
					// "Data/DA_Settings" less its extension give "/Game/Data/DA_Settings".
					FString PackageName = Mount.Key + FString(Relative.replace_extension().generic_string());
					if (!FPackageName::IsValidLongPackageName(PackageName))
					{
						continue;
					}
					const std::string Key = PackageName.ToStdString();
					const fs::file_time_type WriteTime = It->last_write_time(Error);
					const uintmax_t Size = It->file_size(Error);
					auto Cached = Cache.find(Key);
					// Both time and size must match, so a changed size alone forces a new read.
					if (Cached != Cache.end() && Cached->second.WriteTime == WriteTime && Cached->second.Size == Size)
					{
						Fresh.emplace(Key, Cached->second);
						continue;
					}
					FScannedPackage Scanned;
					Scanned.WriteTime = WriteTime;
					Scanned.Size = Size;
					Scanned.Assets = ReadPackage(It->path(), PackageName);
					// An existing key is kept by emplace, so when two mounts yield the same
					// package name the file met first wins.
					Fresh.emplace(Key, MoveTemp(Scanned));
				}
			}
			Cache = MoveTemp(Fresh);
			TArray<FAssetData> Result;
			for (const auto& Entry : Cache)
			{
				Result.Append(Entry.second.Assets);
			}
			AddCreatedAssets(Result);
			return Result;
		}

		/** The created assets not on disk yet join the list in package-name order; the ones gone are forgotten. */
		void AddCreatedAssets(TArray<FAssetData>& InOutAssets) const
		{
			// Done before the loop, since a dead pointer would give an empty record there.
			CreatedAssets.RemoveAll([](const TWeakObjectPtr<UObject>& Asset) { return !Asset.IsValid(); });
			bool bAdded = false;
			for (const TWeakObjectPtr<UObject>& Asset : CreatedAssets)
			{
				const FAssetData Data(Asset.Get());
				// Equality is package name plus asset name, so once a created asset is saved its
				// file entry takes over and it is not listed twice.
				if (!InOutAssets.Contains(Data))
				{
					InOutAssets.Add(Data);
					bAdded = true;
				}
			}
			if (bAdded)
			{
				// Stable, so assets of one package keep their order. Without an addition the list
				// is already sorted.
				InOutAssets.StableSort([](const FAssetData& A, const FAssetData& B) { return A.PackageName.ToString() < B.PackageName.ToString(); });
			}
		}

		// Mutable because the const lookups refresh it through Scan.
		mutable std::map<std::string, FScannedPackage> Cache;
		// Weak, so being listed does not keep an asset alive.
		mutable TArray<TWeakObjectPtr<UObject>> CreatedAssets;
	};

	FAssetRegistryImpl& Registry()
	{
		static FAssetRegistryImpl Instance;
		return Instance;
	}
}

IAssetRegistry& FAssetRegistryModule::Get() const
{
	return Registry();
}

IAssetRegistry& FAssetRegistryModule::GetRegistry()
{
	return Registry();
}

void FAssetRegistryModule::AssetCreated(UObject* NewAsset)
{
	Registry().AssetCreated(NewAsset);
}

IAssetRegistry* IAssetRegistry::Get()
{
	// Ensures the module is loaded before its registry is handed out.
	FModuleManager::Get().LoadModule(TEXT("AssetRegistry"));
	return &Registry();
}

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry);
