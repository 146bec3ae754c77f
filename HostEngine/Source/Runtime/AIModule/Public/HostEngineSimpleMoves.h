#pragma once

#include "CoreMinimal.h"

namespace HostEngine
{
	/** One UAIBlueprintHelperLibrary::SimpleMoveToLocation call that started a move. */
	struct FSimpleMoveRecord
	{
		FString ControllerName;
		FString PawnName;
		FVector Goal = FVector::ZeroVector;
	};

	/** The moves asked for since the last clear, oldest first. */
	AIMODULE_API const TArray<FSimpleMoveRecord>& GetSimpleMoveRecords();
	AIMODULE_API void ClearSimpleMoveRecords();
}
