/*
 * Finds plug-in descriptors on disk, decides which plug-ins are enabled and in what order, mounts
 * their content and loads their modules phase by phase. A scan fills AllPlugins, derives LoadOrder
 * from it and mounts from LoadOrder, so these steps have to run in that sequence. A lookup can
 * start the first scan on demand; after that the results stay until a refresh or a reset. Modules
 * themselves are loaded by the module manager, which in turn asks here which plug-in a module
 * belongs to.
 */
#include "HostEnginePluginManager.h"

#include "Misc/HostEnginePaths.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "ProjectsLog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

DEFINE_LOG_CATEGORY(LogPluginManager);

namespace
{
	class FPlugin final : public IPlugin
	{
	public:
		FPlugin(const FString& InName, const FString& InFileName, const FPluginDescriptor& InDescriptor, EPluginLoadedFrom InLoadedFrom)
			: Name(InName), FileName(InFileName), Descriptor(InDescriptor), LoadedFrom(InLoadedFrom)
		{
			FriendlyName = Descriptor.FriendlyName.IsEmpty() ? Name : Descriptor.FriendlyName;
		}

		virtual const FString& GetName() const override { return Name; }
		virtual const FString& GetFriendlyName() const override { return FriendlyName; }
		virtual const FString& GetDescriptorFileName() const override { return FileName; }
		virtual FString GetBaseDir() const override { return FPaths::GetPath(FileName); }
		virtual FString GetContentDir() const override { return GetBaseDir() / TEXT("Content"); }
		virtual FString GetMountedAssetPath() const override { return TEXT("/") + Name + TEXT("/"); }
		virtual const FPluginDescriptor& GetDescriptor() const override { return Descriptor; }
		virtual bool IsEnabled() const override { return bEnabled; }
		virtual bool IsEnabledByDefault(bool) const override { return Descriptor.bEnabledByDefault; }
		virtual bool IsMounted() const override { return bEnabled && Descriptor.bCanContainContent; }
		virtual bool CanContainContent() const override { return Descriptor.bCanContainContent; }
		virtual EPluginType GetType() const override
		{
			return LoadedFrom == EPluginLoadedFrom::Engine ? EPluginType::Engine : (LoadedFrom == EPluginLoadedFrom::Project ? EPluginType::Project : EPluginType::External);
		}
		virtual EPluginLoadedFrom GetLoadedFrom() const override { return LoadedFrom; }

		bool bEnabled = false;

	private:
		FString Name;
		FString FriendlyName;
		FString FileName;
		FPluginDescriptor Descriptor;
		EPluginLoadedFrom LoadedFrom;
	};

	class FPluginManager final : public IPluginManager
	{
	public:
		virtual void RefreshPluginsList() override
		{
			// Old plug-in objects are released, not reused: a shared pointer a caller still holds
			// stays alive but shows the earlier scan.
			AllPlugins.Reset();
			// Folders added on purpose (the build's staged plug-ins) win over same-named plug-ins of the project.
			for (const FString& Path : SearchPaths)
			{
				DiscoverIn(Path, EPluginLoadedFrom::Project);
			}
			if (!FPaths::ProjectDir().IsEmpty())
			{
				DiscoverIn(FPaths::ProjectPluginsDir(), EPluginLoadedFrom::Project);
			}
			const FString EngineInstall = HostEngine::GetEngineInstallDir();
			if (!EngineInstall.IsEmpty())
			{
				// Joined with a plain +, so the install folder has to end in a separator. Scanned
				// last, so an engine plug-in gives way to a same-named one found earlier.
				DiscoverIn(EngineInstall + TEXT("Plugins"), EPluginLoadedFrom::Engine);
			}
			ResolveEnabledPlugins();
			MountContent();
			bDiscovered = true;
		}

		virtual bool AddPluginSearchPath(const FString& ExtraDiscoveryPath, bool bRefresh) override
		{
			// Made absolute so that a relative and a full spelling of one folder compare equal.
			const FString Normalized = FPaths::ConvertRelativePathToFull(ExtraDiscoveryPath);
			if (SearchPaths.Contains(Normalized))
			{
				return false;
			}
			SearchPaths.Add(Normalized);
			// Without a refresh the path waits for the next scan; if discovery has already run,
			// lookups do not see its plug-ins until then.
			if (bRefresh)
			{
				RefreshPluginsList();
			}
			return true;
		}

		virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) override
		{
			EnsureDiscovered();
			for (const TSharedRef<FPlugin>& Plugin : AllPlugins)
			{
				if (Plugin->GetName() == Name)
				{
					return Plugin;
				}
			}
			return nullptr;
		}

		virtual TSharedPtr<IPlugin> FindPlugin(const TCHAR* Name) override
		{
			return FindPlugin(FString(Name));
		}

		virtual TSharedPtr<IPlugin> FindPluginFromModule(const FName ModuleName) override
		{
			EnsureDiscovered();
			// If several plug-ins list the same module, the one discovered first is returned,
			// enabled or not.
			for (const TSharedRef<FPlugin>& Plugin : AllPlugins)
			{
				for (const FModuleDescriptor& Module : Plugin->GetDescriptor().Modules)
				{
					if (Module.Name == ModuleName)
					{
						return Plugin;
					}
				}
			}
			return nullptr;
		}

		virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() override
		{
			EnsureDiscovered();
			TArray<TSharedRef<IPlugin>> Result;
			for (const TSharedRef<FPlugin>& Plugin : LoadOrder)
			{
				Result.Add(Plugin);
			}
			return Result;
		}

		virtual TArray<TSharedRef<IPlugin>> GetEnabledPluginsWithContent() const override
		{
			// Does not start a scan, since the method is const; before the first one the list is
			// empty.
			TArray<TSharedRef<IPlugin>> Result;
			for (const TSharedRef<FPlugin>& Plugin : LoadOrder)
			{
				if (Plugin->CanContainContent())
				{
					Result.Add(Plugin);
				}
			}
			return Result;
		}

		virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() override
		{
			EnsureDiscovered();
			TArray<TSharedRef<IPlugin>> Result;
			for (const TSharedRef<FPlugin>& Plugin : AllPlugins)
			{
				Result.Add(Plugin);
			}
			return Result;
		}

		virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) override
		{
			EnsureDiscovered();
			bool bSuccess = true;
			for (const TSharedRef<FPlugin>& Plugin : LoadOrder)
			{
				for (const FModuleDescriptor& Module : Plugin->GetDescriptor().Modules)
				{
					if (Module.LoadingPhase != LoadingPhase || !Module.IsLoadedInCurrentConfiguration())
					{
						continue;
					}
					// A failure is recorded and the loop goes on, so one broken module does not
					// hold back the rest. A module already loaded counts as success, so a phase
					// can be repeated.
					if (FModuleManager::Get().LoadModule(Module.Name) == nullptr)
					{
						UE_LOG(LogPluginManager, Error, TEXT("Plugin '%s' failed to load because module '%s' could not be loaded."), *Plugin->GetName(), *Module.Name.ToString());
						bSuccess = false;
					}
				}
			}
			// Set even when a module failed: completed means attempted.
			LastCompletedPhase = LoadingPhase;
			return bSuccess;
		}

		virtual ELoadingPhase::Type GetLastCompletedLoadingPhase() const override
		{
			return LastCompletedPhase;
		}

		// Forgets the search paths too, so they have to be added again before the next scan.
		// Loaded modules are not touched.
		void Reset()
		{
			UnmountContent();
			AllPlugins.Reset();
			LoadOrder.Reset();
			SearchPaths.Reset();
			LastCompletedPhase = ELoadingPhase::None;
			bDiscovered = false;
		}

	private:
		void EnsureDiscovered()
		{
			// The flag is set at the end of a scan whatever it found, so an empty result is not
			// searched for again.
			if (!bDiscovered)
			{
				RefreshPluginsList();
			}
		}

		void DiscoverIn(const FString& Directory, EPluginLoadedFrom LoadedFrom)
		{
			TArray<FString> Files;
			FindDescriptors(std::filesystem::path(Directory.ToStdString()), Files);
			// Directory iteration has no fixed order; sorting makes it repeatable which of two
			// same-named plug-ins in one tree wins.
			Files.Sort();
			for (const FString& File : Files)
			{
				FPluginDescriptor Descriptor;
				FText FailReason;
				if (!Descriptor.Load(File, FailReason))
				{
					UE_LOG(LogPluginManager, Error, TEXT("Plugin descriptor '%s' could not be read: %s"), *File, *FailReason.ToString());
					continue;
				}
				// The name comes from the file, not from the JSON: Foo/Foo.uplugin gives Foo,
				// which is what references and mount paths use.
				const FString Name = FPaths::GetBaseFilename(File);
				if (FindExisting(Name))
				{
					UE_LOG(LogPluginManager, Log, TEXT("Plugin '%s' found again in '%s'; keeping the one found first."), *Name, *File);
					continue;
				}
				AllPlugins.Add(MakeShared<FPlugin>(Name, File, Descriptor, LoadedFrom));
			}
		}

		/** A folder that holds a descriptor is a plug-in: its subfolders are not searched. */
		static void FindDescriptors(const std::filesystem::path& Directory, TArray<FString>& OutFiles)
		{
			std::error_code Error;
			// Held back until the whole folder has been read, because the descriptor may be listed
			// after a subfolder.
			std::vector<std::filesystem::path> SubDirectories;
			bool bFoundHere = false;
			// With error codes, a missing or unreadable folder ends the walk without an exception,
			// so search folders need not exist.
			for (std::filesystem::directory_iterator It(Directory, Error), End; !Error && It != End; It.increment(Error))
			{
				if (It->is_directory(Error))
				{
					SubDirectories.push_back(It->path());
				}
				else if (It->path().extension() == ".uplugin")
				{
					OutFiles.Add(FString(It->path().string()));
					bFoundHere = true;
				}
			}
			if (!bFoundHere)
			{
				for (const std::filesystem::path& SubDirectory : SubDirectories)
				{
					FindDescriptors(SubDirectory, OutFiles);
				}
			}
		}

		FPlugin* FindExisting(const FString& Name) const
		{
			for (const TSharedRef<FPlugin>& Plugin : AllPlugins)
			{
				if (Plugin->GetName() == Name)
				{
					return &Plugin.Get();
				}
			}
			return nullptr;
		}

		/** Each enabled plug-in with content serves its Content folder as "/<Name>/". */
		void MountContent()
		{
			// Removes the previous scan's mounts first, so a refresh neither leaves stale roots
			// nor registers one twice.
			UnmountContent();
			for (const TSharedRef<FPlugin>& Plugin : LoadOrder)
			{
				if (Plugin->CanContainContent())
				{
					FPackageName::RegisterMountPoint(Plugin->GetMountedAssetPath(), Plugin->GetContentDir());
					// Remembered as registered, because by the next unmount LoadOrder may already
					// describe a newer scan.
					MountedRoots.Add(TPair<FString, FString>(Plugin->GetMountedAssetPath(), Plugin->GetContentDir()));
				}
			}
		}

		void UnmountContent()
		{
			for (const TPair<FString, FString>& Mount : MountedRoots)
			{
				FPackageName::UnRegisterMountPoint(Mount.Key, Mount.Value);
			}
			MountedRoots.Reset();
		}

		/**
		 * Enables every plug-in enabled by default and every plug-in an enabled one depends on, then disables those
		 * whose required dependencies are missing, and orders the rest for loading.
		 */
		void ResolveEnabledPlugins()
		{
			for (const TSharedRef<FPlugin>& Plugin : AllPlugins)
			{
				Plugin->bEnabled = Plugin->GetDescriptor().bEnabledByDefault;
			}
			// Follows references to any depth: if A is on by default and refers to B, and B to C,
			// B and then C are switched on. Flags only go from off to on, so the loop ends.
			for (bool bChanged = true; bChanged;)
			{
				bChanged = false;
				for (const TSharedRef<FPlugin>& Plugin : AllPlugins)
				{
					if (!Plugin->bEnabled)
					{
						continue;
					}
					for (const FPluginReferenceDescriptor& Reference : Plugin->GetDescriptor().Plugins)
					{
						FPlugin* Dependency = FindExisting(Reference.Name);
						if (Reference.bEnabled && Dependency && !Dependency->bEnabled)
						{
							Dependency->bEnabled = true;
							bChanged = true;
						}
					}
				}
			}
			// Disabling one plug-in may strand another that depends on it: repeat until nothing changes.
			for (bool bChanged = true; bChanged;)
			{
				bChanged = false;
				for (const TSharedRef<FPlugin>& Plugin : AllPlugins)
				{
					if (!Plugin->bEnabled)
					{
						continue;
					}
					for (const FPluginReferenceDescriptor& Reference : Plugin->GetDescriptor().Plugins)
					{
						const FPlugin* Dependency = FindExisting(Reference.Name);
						// A reference with Enabled set to false asks for nothing, and an optional
						// one may be missing.
						if (Reference.bEnabled && !Reference.bOptional && (Dependency == nullptr || !Dependency->bEnabled))
						{
							UE_LOG(LogPluginManager, Error, TEXT("Unable to enable plugin '%s': it depends on plugin '%s', which was not found or is disabled."), *Plugin->GetName(), *Reference.Name);
							// If A needs B and B lacks C, A may pass before B is switched off
							// here; the next pass then catches A.
							Plugin->bEnabled = false;
							bChanged = true;
							break;
						}
					}
				}
			}

			// Dependencies first; among plug-ins that are ready at the same time, by name.
			LoadOrder.Reset();
			TArray<TSharedRef<FPlugin>> Remaining;
			for (const TSharedRef<FPlugin>& Plugin : AllPlugins)
			{
				if (Plugin->bEnabled)
				{
					Remaining.Add(Plugin);
				}
			}
			Remaining.Sort([](const TSharedRef<FPlugin>& A, const TSharedRef<FPlugin>& B) { return A->GetName() < B->GetName(); });
			// Say A refers to C, and B to nothing. A has to wait, so B is placed, then C, then A;
			// after each placement the search starts again at the first name.
			while (Remaining.Num() > 0)
			{
				int32 Ready = INDEX_NONE;
				for (int32 Index = 0; Index < Remaining.Num() && Ready == INDEX_NONE; ++Index)
				{
					if (AreDependenciesOrdered(*Remaining[Index], Remaining))
					{
						Ready = Index;
					}
				}
				if (Ready == INDEX_NONE)
				{
					UE_LOG(LogPluginManager, Warning, TEXT("Plugin '%s' is part of a dependency cycle; loading it by name order."), *Remaining[0]->GetName());
					// Taking one anyway shortens Remaining, so the loop ends and the rest of the
					// cycle can come free.
					Ready = 0;
				}
				LoadOrder.Add(Remaining[Ready]);
				Remaining.RemoveAt(Ready);
			}
		}

		static bool AreDependenciesOrdered(const FPlugin& Plugin, const TArray<TSharedRef<FPlugin>>& Remaining)
		{
			// Only plug-ins still waiting block: a missing, disabled or already placed one does
			// not, and a reference to itself is ignored. Optional references count for the order
			// as well.
			for (const FPluginReferenceDescriptor& Reference : Plugin.GetDescriptor().Plugins)
			{
				for (const TSharedRef<FPlugin>& Other : Remaining)
				{
					if (&Other.Get() != &Plugin && Other->GetName() == Reference.Name)
					{
						return false;
					}
				}
			}
			return true;
		}

		TArray<TSharedRef<FPlugin>> AllPlugins;
		TArray<TSharedRef<FPlugin>> LoadOrder;
		TArray<FString> SearchPaths;
		TArray<TPair<FString, FString>> MountedRoots;
		ELoadingPhase::Type LastCompletedPhase = ELoadingPhase::None;
		bool bDiscovered = false;
	};

	FPluginManager& GetPluginManager()
	{
		// Built on first use, so code that runs during static initialisation can already ask for
		// it.
		static FPluginManager Instance;
		return Instance;
	}
}

IPluginManager& IPluginManager::Get()
{
	return GetPluginManager();
}

void HostEngine::ResetPluginManager()
{
	GetPluginManager().Reset();
}
