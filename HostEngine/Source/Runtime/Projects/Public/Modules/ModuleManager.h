#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

#include <memory>

enum class EModuleChangeReason
{
	ModuleLoaded,
	ModuleUnloaded,
	PluginDirectoryChanged
};

enum class ELoadModuleFlags
{
	None = 0,
	LogFailures = 1 << 0
};

using FModuleFactory = TFunction<IModuleInterface*()>;

/**
 * Loads modules by name: a module whose library is already in the process (linked, or loaded earlier) is
 * created from the factory its IMPLEMENT_MODULE registered; otherwise the library is loaded from the
 * plug-in that lists the module. Modules shut down in reverse load order.
 */
class PROJECTS_API FModuleManager
{
public:
	using FModulesChangedListener = TFunction<void(FName, EModuleChangeReason)>;

	static FModuleManager& Get();

	/** The loaded module, loading it first if needed; null (and a log line) when it cannot be found or loaded. */
	IModuleInterface* LoadModule(const FName InModuleName, ELoadModuleFlags InLoadModuleFlags = ELoadModuleFlags::LogFailures);
	IModuleInterface& LoadModuleChecked(const FName InModuleName);
	IModuleInterface* GetModule(const FName InModuleName) const;
	bool IsModuleLoaded(const FName InModuleName) const;
	/** Whether a factory is registered or a plug-in lists the module. */
	bool ModuleExists(const TCHAR* ModuleName) const;
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false);
	/** Shuts every loaded module down, newest first. */
	void UnloadModulesAtShutdown();
	int32 GetModuleCount() const;
	/** Loaded modules, oldest first. */
	TArray<FName> GetLoadedModuleNames() const;

	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName ModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(ModuleName));
	}
	template <typename TModuleInterface>
	static TModuleInterface* LoadModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(ModuleName));
	}
	template <typename TModuleInterface>
	static TModuleInterface* GetModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(ModuleName));
	}
	template <typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(const FName ModuleName)
	{
		TModuleInterface* Module = GetModulePtr<TModuleInterface>(ModuleName);
		checkf(Module, "Module %s is not loaded", *ModuleName.ToString());
		return *Module;
	}

	/** Called from IMPLEMENT_MODULE while a module's library initialises. */
	void RegisterModuleFactory(const FName InModuleName, FModuleFactory&& Factory);

	/** Listeners run after a module started up and after one shut down. */
	int32 AddModulesChangedListener(FModulesChangedListener&& Listener);
	void RemoveModulesChangedListener(int32 ListenerId);

	/** Closes the library handles opened for plug-in modules. Loaded code stays mapped (see ModuleManager.cpp). */
	void ReleaseLibraries();

	FModuleManager(const FModuleManager&) = delete;
	FModuleManager& operator=(const FModuleManager&) = delete;
	~FModuleManager();

private:
	FModuleManager();

	struct FImpl;
	std::unique_ptr<FImpl> Impl;
};

namespace HostEngine::Private
{
	struct FModuleFactoryRegistrant
	{
		FModuleFactoryRegistrant(const TCHAR* ModuleName, FModuleFactory&& Factory)
		{
			FModuleManager::Get().RegisterModuleFactory(FName(ModuleName), MoveTemp(Factory));
		}
	};
}

/** A module with nothing to do on start-up or shut-down. */
class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override { return true; }
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static ::HostEngine::Private::FModuleFactoryRegistrant HE_ModuleRegistrant_##ModuleName( \
		TEXT(#ModuleName), []() -> IModuleInterface* { return new ModuleImplClass(); });

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
