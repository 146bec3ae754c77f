#pragma once

#include "CoreMinimal.h"

class UWorld;

namespace HostEngine
{
	/** One debug shape a world was asked to draw. */
	struct FDebugDrawRecord
	{
		/** "Line", "Point" or "Sphere". */
		FString Shape;
		FString WorldName;
		FVector Start = FVector::ZeroVector;
		/** A line's end; unused for points and spheres. */
		FVector End = FVector::ZeroVector;
		/** A point's size or a sphere's radius. */
		float Size = 0.f;
		FColor Color;
		bool bPersistent = false;
		float LifeTime = -1.f;
	};

	/** The debug shapes drawn since the last clear, oldest first; only the latest few thousand are kept. */
	ENGINE_API const TArray<FDebugDrawRecord>& GetDebugDrawRecords();
	ENGINE_API void ClearDebugDrawRecords();
}
