/*
 * Translates loading phases and host types between descriptor text and enum values, and decides
 * from the host type whether a module belongs in the running process. The name tables are indexed
 * by enum value, and Max doubles as the answer for unknown text, which callers have to check
 * before using the result.
 */
#include "ModuleDescriptor.h"

#include "CoreGlobals.h"

namespace
{
	const TCHAR* const LoadingPhaseNames[] = {
		TEXT("EarliestPossible"), TEXT("PostConfigInit"), TEXT("PostSplashScreen"), TEXT("PreEarlyLoadingScreen"),
		TEXT("PreLoadingScreen"), TEXT("PreDefault"), TEXT("Default"), TEXT("PostDefault"), TEXT("PostEngineInit"), TEXT("None"),
	};
	// Checks the count only; the names also have to stand in the enum's order, because FindName
	// casts the index to the enum.
	static_assert(UE_ARRAY_COUNT(LoadingPhaseNames) == ELoadingPhase::Max);

	const TCHAR* const HostTypeNames[] = {
		TEXT("Runtime"), TEXT("RuntimeNoCommandlet"), TEXT("RuntimeAndProgram"), TEXT("CookedOnly"), TEXT("UncookedOnly"),
		TEXT("Developer"), TEXT("DeveloperTool"), TEXT("Editor"), TEXT("EditorNoCommandlet"), TEXT("EditorAndProgram"),
		TEXT("Program"), TEXT("ServerOnly"), TEXT("ClientOnly"), TEXT("ClientOnlyNoCommandlet"),
	};
	static_assert(UE_ARRAY_COUNT(HostTypeNames) == EHostType::Max);

	// Ignores case, so "editor" finds Editor; null text matches nothing and gives Unknown.
	template <typename EnumType, SIZE_T N>
	EnumType FindName(const TCHAR* const (&Names)[N], const TCHAR* Text, EnumType Unknown)
	{
		for (SIZE_T Index = 0; Index < N; ++Index)
		{
			if (Text && FCString::Stricmp(Names[Index], Text) == 0)
			{
				return static_cast<EnumType>(Index);
			}
		}
		return Unknown;
	}
}

ELoadingPhase::Type ELoadingPhase::FromString(const TCHAR* Text)
{
	return FindName(LoadingPhaseNames, Text, ELoadingPhase::Max);
}

const TCHAR* ELoadingPhase::ToString(const Type Value)
{
	// The range test keeps Max from indexing past the table.
	return Value >= 0 && Value < Max ? LoadingPhaseNames[Value] : TEXT("Unknown");
}

EHostType::Type EHostType::FromString(const TCHAR* Text)
{
	return FindName(HostTypeNames, Text, EHostType::Max);
}

const TCHAR* EHostType::ToString(const Type Value)
{
	return Value >= 0 && Value < Max ? HostTypeNames[Value] : TEXT("Unknown");
}

bool FModuleDescriptor::IsLoadedInCurrentConfiguration() const
{
	switch (Type)
	{
	case EHostType::Runtime:
	case EHostType::RuntimeNoCommandlet:
	case EHostType::RuntimeAndProgram:
	case EHostType::ClientOnly:
	case EHostType::ClientOnlyNoCommandlet:
		return true;
	case EHostType::CookedOnly:
		return !GIsEditor;
	case EHostType::UncookedOnly:
	case EHostType::Developer:
	case EHostType::DeveloperTool:
	case EHostType::Editor:
	case EHostType::EditorNoCommandlet:
	case EHostType::EditorAndProgram:
		return GIsEditor;
	// Program and ServerOnly end up here, as does Max.
	default:
		return false;
	}
}
