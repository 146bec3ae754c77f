/*
 * Loads modules by name, owns them and tells listeners when they come and go. A library registers
 * its module factories from static initialisation, so loading a name means opening the library if
 * no factory is known yet, then calling the factory, recording the module and starting it.
 * Factories and library handles outlast unloading, so a module can be loaded again without opening
 * its library. Unloading shuts the module down while it can still be found, and destroys it after
 * its entry is gone.
 */
#include "Modules/ModuleManager.h"

#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "ProjectsLog.h"
#include "UObject/UObjectGlobals.h"

#include <dlfcn.h>

DEFINE_LOG_CATEGORY(LogModuleManager);

struct FModuleManager::FImpl
{
	struct FLoadedModule
	{
		FName Name;
		std::unique_ptr<IModuleInterface> Module;
	};

	TMap<FName, FModuleFactory> Factories;
	/** In load order. */
	TArray<FLoadedModule> Loaded;
	TArray<void*> Libraries;
	TArray<TPair<int32, FModulesChangedListener>> Listeners;
	int32 NextListenerId = 1;

	// An index goes stale when a module loads or unloads, so look it up again after calling module
	// code.
	int32 IndexOf(const FName Name) const
	{
		for (int32 Index = 0; Index < Loaded.Num(); ++Index)
		{
			if (Loaded[Index].Name == Name)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	void Notify(const FName Name, EModuleChangeReason Reason)
	{
		// A snapshot, so a listener may add or remove listeners.
		const TArray<TPair<int32, FModulesChangedListener>> Snapshot = Listeners;
		// A listener removed during this loop is still called in this round, and one added waits
		// for the next.
		for (const TPair<int32, FModulesChangedListener>& Listener : Snapshot)
		{
			Listener.Value(Name, Reason);
		}
	}
};

namespace
{
	/** The folder of the engine's module libraries: this library's own. */
	FString GetEngineBinariesDir()
	{
		// dladdr names the file that holds this function's own address; an empty path is returned
		// when it cannot tell.
		Dl_info Info{};
		if (dladdr(reinterpret_cast<void*>(&GetEngineBinariesDir), &Info) == 0 || Info.dli_fname == nullptr)
		{
			return FString();
		}
		return FPaths::GetPath(FString(Info.dli_fname));
	}
}

FModuleManager& FModuleManager::Get()
{
	// Never destroyed: libraries register factories during static initialisation and may outlive any order of teardown.
	static FModuleManager* Instance = new FModuleManager();
	return *Instance;
}

FModuleManager::FModuleManager() : Impl(std::make_unique<FImpl>()) {}

FModuleManager::~FModuleManager() = default;

void FModuleManager::RegisterModuleFactory(const FName InModuleName, FModuleFactory&& Factory)
{
	Impl->Factories.Add(InModuleName, MoveTemp(Factory));
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName, ELoadModuleFlags InLoadModuleFlags)
{
	// Also ends recursion: a module asked for again from its own StartupModule is already in the
	// list.
	if (IModuleInterface* Existing = GetModule(InModuleName))
	{
		return Existing;
	}
	const bool bLogFailures = InLoadModuleFlags == ELoadModuleFlags::LogFailures;

	if (!Impl->Factories.Contains(InModuleName))
	{
		FString LibraryPath;
		if (const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPluginFromModule(InModuleName))
		{
			LibraryPath = Plugin->GetBaseDir() / TEXT("Binaries/Linux") / (TEXT("lib") + InModuleName.ToString() + TEXT(".so"));
		}
		else
		{
			// An engine module that nothing linked: its library sits beside the engine's own.
			LibraryPath = GetEngineBinariesDir() / (TEXT("libHostEngine-") + InModuleName.ToString() + TEXT(".so"));
			// Tested first so a name that nobody provides gets its own message instead of a dlopen
			// error.
			if (!FPaths::FileExists(LibraryPath))
			{
				if (bLogFailures)
				{
					UE_LOG(LogModuleManager, Warning, TEXT("ModuleManager: Unable to load module '%s' because no plugin lists it and no library registered it."), *InModuleName.ToString());
				}
				return nullptr;
			}
		}
		// Loaded code is never unmapped: its classes, names and static objects stay referenced by the
		// process-wide registries, and loading the same library again returns the same image.
		void* Handle = dlopen(*LibraryPath, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
		if (Handle == nullptr)
		{
			if (bLogFailures)
			{
				const char* Error = dlerror();
				UE_LOG(LogModuleManager, Warning, TEXT("ModuleManager: Unable to load module '%s' because the file '%s' could not be loaded: %s"), *InModuleName.ToString(), *LibraryPath, Error ? Error : "");
			}
			return nullptr;
		}
		// Kept even if the factory check below fails, so each successful dlopen is matched by one
		// dlclose in ReleaseLibraries.
		Impl->Libraries.Add(Handle);
		// The library's static initialisers have run inside dlopen, so its factory has to be
		// registered by now.
		if (!Impl->Factories.Contains(InModuleName))
		{
			if (bLogFailures)
			{
				UE_LOG(LogModuleManager, Warning, TEXT("ModuleManager: Unable to load module '%s' because '%s' does not implement it (IMPLEMENT_MODULE missing)."), *InModuleName.ToString(), *LibraryPath);
			}
			return nullptr;
		}
	}

	// Classes of the new library get their class objects and default objects before the module starts.
	ProcessNewlyLoadedUObjects();

	IModuleInterface* Module = Impl->Factories.FindChecked(InModuleName)();
	if (Module == nullptr)
	{
		UE_LOG(LogModuleManager, Warning, TEXT("ModuleManager: Unable to load module '%s' because its factory returned no module."), *InModuleName.ToString());
		return nullptr;
	}
	// Registered before start-up so that code run by StartupModule finds the module loaded.
	Impl->Loaded.Add({InModuleName, std::unique_ptr<IModuleInterface>(Module)});
	Module->StartupModule();
	// Sent after StartupModule, so listeners meet a started module; modules loaded from within it
	// are announced earlier.
	Impl->Notify(InModuleName, EModuleChangeReason::ModuleLoaded);
	return Module;
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	checkf(Module, "Module %s could not be loaded", *InModuleName.ToString());
	return *Module;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
	const int32 Index = Impl->IndexOf(InModuleName);
	return Index != INDEX_NONE ? Impl->Loaded[Index].Module.get() : nullptr;
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	return Impl->IndexOf(InModuleName) != INDEX_NONE;
}

bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
	const FName Name(ModuleName);
	return Impl->Factories.Contains(Name) || IPluginManager::Get().FindPluginFromModule(Name).IsValid();
}

bool FModuleManager::UnloadModule(const FName InModuleName, bool bIsShutdown)
{
	const int32 Index = Impl->IndexOf(InModuleName);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	IModuleInterface* Module = Impl->Loaded[Index].Module.get();
	// Both calls run with the module still registered, so its shutdown code can look itself up.
	Module->PreUnloadCallback();
	Module->ShutdownModule();
	// ShutdownModule may have unloaded other modules: look the entry up again.
	const int32 IndexAfter = Impl->IndexOf(InModuleName);
	if (IndexAfter != INDEX_NONE)
	{
		// Ownership is moved out and the entry erased first, so code run by the destructor no
		// longer finds the module.
		std::unique_ptr<IModuleInterface> Owned = std::move(Impl->Loaded[IndexAfter].Module);
		Impl->Loaded.RemoveAt(IndexAfter);
		Owned.reset();
	}
	Impl->Notify(InModuleName, EModuleChangeReason::ModuleUnloaded);
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	// Works from the back because a module that loads another during start-up is listed before it:
	// if A loads B, the list is A, B and B goes first. Reading Last() afresh each time allows for
	// shutdowns that unload further modules.
	while (Impl->Loaded.Num() > 0)
	{
		UnloadModule(Impl->Loaded.Last().Name, true);
	}
}

int32 FModuleManager::GetModuleCount() const
{
	return Impl->Loaded.Num();
}

TArray<FName> FModuleManager::GetLoadedModuleNames() const
{
	TArray<FName> Names;
	for (const FImpl::FLoadedModule& Entry : Impl->Loaded)
	{
		Names.Add(Entry.Name);
	}
	return Names;
}

int32 FModuleManager::AddModulesChangedListener(FModulesChangedListener&& Listener)
{
	// Ids count up from 1 and are not reused, so a stale id does not remove another listener.
	const int32 Id = Impl->NextListenerId++;
	Impl->Listeners.Add(TPair<int32, FModulesChangedListener>(Id, MoveTemp(Listener)));
	return Id;
}

void FModuleManager::RemoveModulesChangedListener(int32 ListenerId)
{
	Impl->Listeners.RemoveAll([ListenerId](const TPair<int32, FModulesChangedListener>& Entry) { return Entry.Key == ListenerId; });
}

// The handles were opened with RTLD_NODELETE, so closing them leaves the code mapped and
// registered factories callable.
void FModuleManager::ReleaseLibraries()
{
	for (void* Handle : Impl->Libraries)
	{
		dlclose(Handle);
	}
	Impl->Libraries.Reset();
}
