#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"
#include "PluginDescriptor.h"

/** Where a plug-in was found. */
enum class EPluginLoadedFrom
{
	Engine,
	Project
};

enum class EPluginType
{
	Engine,
	Enterprise,
	Project,
	External,
	Mod
};

/** A discovered plug-in: its descriptor and the folders it lives in. */
class IPlugin
{
public:
	virtual ~IPlugin() = default;

	virtual const FString& GetName() const = 0;
	virtual const FString& GetFriendlyName() const = 0;
	virtual const FString& GetDescriptorFileName() const = 0;
	virtual FString GetBaseDir() const = 0;
	virtual FString GetContentDir() const = 0;
	/** The virtual root of the plug-in's assets: "/<Name>/". */
	virtual FString GetMountedAssetPath() const = 0;
	virtual const FPluginDescriptor& GetDescriptor() const = 0;
	virtual bool IsEnabled() const = 0;
	virtual bool IsEnabledByDefault(bool bAllowEnginePluginsEnabledByDefault) const = 0;
	virtual bool IsMounted() const = 0;
	virtual bool CanContainContent() const = 0;
	virtual EPluginType GetType() const = 0;
	virtual EPluginLoadedFrom GetLoadedFrom() const = 0;
};

/** Finds the plug-ins of the project and loads their modules by phase. */
class IPluginManager
{
public:
	virtual ~IPluginManager() = default;

	static PROJECTS_API IPluginManager& Get();

	/**
	 * Re-scans every added search path, then the project's Plugins folder, then the engine's; the first plug-in of a
	 * name wins. Enables the plug-ins enabled by default and those an enabled plug-in depends on, and mounts the
	 * content of each enabled plug-in that has some.
	 */
	virtual void RefreshPluginsList() = 0;
	/** Adds a folder searched (recursively) for descriptors; false if it was already there. */
	virtual bool AddPluginSearchPath(const FString& ExtraDiscoveryPath, bool bRefresh = true) = 0;
	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) = 0;
	virtual TSharedPtr<IPlugin> FindPlugin(const TCHAR* Name) = 0;
	/** The plug-in whose descriptor lists the module; null if none does. */
	virtual TSharedPtr<IPlugin> FindPluginFromModule(const FName ModuleName) = 0;
	/** In load order: dependencies before dependants, then by name. */
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPluginsWithContent() const = 0;
	virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() = 0;
	/** Loads every module of the enabled plug-ins that belongs to the phase and the running program; false if one failed. */
	virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) = 0;
	virtual ELoadingPhase::Type GetLastCompletedLoadingPhase() const = 0;
};
