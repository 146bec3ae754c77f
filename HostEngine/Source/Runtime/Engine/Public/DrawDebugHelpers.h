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
