#pragma once

#include "CoreMinimal.h"

class UWorld;

namespace HostEngine
{
	/** One debug shape a world was asked to draw. */
	struct FDebugDrawRecord
	{
		/** "Line", "Point", "Sphere", "Box", "Cone", or "Flush" when the world's persistent lines were flushed. */
		FString Shape;
		FString WorldName;
		/** A line's start, a point's place, a sphere's or a box's centre, a cone's apex. */
		FVector Start = FVector::ZeroVector;
		/** A line's end, a box's half extent, a cone's direction. */
		FVector End = FVector::ZeroVector;
		/** A point's size, a sphere's radius, a cone's length. */
		float Size = 0.f;
		/** A box's rotation. */
		FRotator Rotation = FRotator::ZeroRotator;
		/** A cone's half angles in degrees: across its width and its height. */
		float AngleWidth = 0.f;
		float AngleHeight = 0.f;
		/** A sphere's segments or a cone's sides. */
		int32 Segments = 0;
		FColor Color;
		bool bPersistent = false;
		float LifeTime = -1.f;
		uint8 DepthPriority = 0;
		float Thickness = 0.f;
	};

	/** The debug shapes drawn since the last clear, oldest first; only the latest few thousand are kept. */
	ENGINE_API const TArray<FDebugDrawRecord>& GetDebugDrawRecords();
	ENGINE_API void ClearDebugDrawRecords();
}
