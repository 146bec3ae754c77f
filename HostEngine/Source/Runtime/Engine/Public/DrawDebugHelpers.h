#pragma once

#include "CoreMinimal.h"

class UWorld;

/** Debug shapes in a world. Nothing is drawn here: each call is recorded (see HostEngineDebugDraw.h). */
ENGINE_API void DrawDebugLine(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd, FColor const& Color, bool bPersistentLines = false,
	float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
ENGINE_API void DrawDebugPoint(
	const UWorld* InWorld, FVector const& Position, float Size, FColor const& PointColor, bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0);
ENGINE_API void DrawDebugSphere(const UWorld* InWorld, FVector const& Center, float Radius, int32 Segments, FColor const& Color, bool bPersistentLines = false,
	float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
ENGINE_API void DrawDebugBox(const UWorld* InWorld, FVector const& Center, FVector const& Extent, const FQuat& Rotation, FColor const& Color,
	bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
ENGINE_API void DrawDebugBox(const UWorld* InWorld, FVector const& Center, FVector const& Extent, FColor const& Color, bool bPersistentLines = false,
	float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
/** A cone from Origin along Direction, Length long, AngleWidth and AngleHeight (radians) wide on either side. */
ENGINE_API void DrawDebugCone(const UWorld* InWorld, FVector const& Origin, FVector const& Direction, float Length, float AngleWidth, float AngleHeight,
	int32 NumSides, FColor const& Color, bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
/** Takes away the world's persistent debug shapes (recorded as a "Flush"). */
ENGINE_API void FlushPersistentDebugLines(const UWorld* InWorld);
