#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"

/** One entry of a descriptor's "Plugins" list: a plug-in this one depends on. */
struct PROJECTS_API FPluginReferenceDescriptor
{
	FString Name;
	bool bEnabled = true;
	bool bOptional = false;
};

/** The contents of a .uplugin file. */
struct PROJECTS_API FPluginDescriptor
{
	int32 FileVersion = 3;
	int32 Version = 0;
	FString VersionName;
	FString FriendlyName;
	FString Description;
	FString Category;
	FString CreatedBy;
	FString CreatedByURL;
	FString DocsURL;
	FString MarketplaceURL;
	FString SupportURL;
	FString EngineVersion;
	bool bCanContainContent = false;
	bool bIsBetaVersion = false;
	bool bIsExperimentalVersion = false;
	bool bInstalled = false;
	/** Absent from the file means enabled, as for project plug-ins. */
	bool bEnabledByDefault = true;
	TArray<FModuleDescriptor> Modules;
	TArray<FPluginReferenceDescriptor> Plugins;

	/** Reads a descriptor file; false with a reason for a missing file or malformed JSON. */
	bool Load(const FString& FileName, FText& OutFailReason);
	bool Read(const FString& Text, FText& OutFailReason);
};
