#pragma once

#include "CoreMinimal.h"

/** When a plug-in's module is loaded during start-up, in the engine's order. */
namespace ELoadingPhase
{
	enum Type
	{
		EarliestPossible,
		PostConfigInit,
		PostSplashScreen,
		PreEarlyLoadingScreen,
		PreLoadingScreen,
		PreDefault,
		Default,
		PostDefault,
		PostEngineInit,
		None,
		Max
	};

	/** Max for an unknown name. */
	PROJECTS_API Type FromString(const TCHAR* Text);
	PROJECTS_API const TCHAR* ToString(const Type Value);
}

/** Which kind of program a module is built for. */
namespace EHostType
{
	enum Type
	{
		Runtime,
		RuntimeNoCommandlet,
		RuntimeAndProgram,
		CookedOnly,
		UncookedOnly,
		Developer,
		DeveloperTool,
		Editor,
		EditorNoCommandlet,
		EditorAndProgram,
		Program,
		ServerOnly,
		ClientOnly,
		ClientOnlyNoCommandlet,
		Max
	};

	/** Max for an unknown name. */
	PROJECTS_API Type FromString(const TCHAR* Text);
	PROJECTS_API const TCHAR* ToString(const Type Value);
}

/** One entry of a descriptor's "Modules" list. */
struct PROJECTS_API FModuleDescriptor
{
	FName Name;
	EHostType::Type Type = EHostType::Runtime;
	ELoadingPhase::Type LoadingPhase = ELoadingPhase::Default;

	FModuleDescriptor() = default;
	explicit FModuleDescriptor(const FName InName, EHostType::Type InType = EHostType::Runtime, ELoadingPhase::Type InLoadingPhase = ELoadingPhase::Default)
		: Name(InName), Type(InType), LoadingPhase(InLoadingPhase)
	{
	}

	/** Whether a module of this type belongs in the running program (editor or game). */
	bool IsLoadedInCurrentConfiguration() const;
};
