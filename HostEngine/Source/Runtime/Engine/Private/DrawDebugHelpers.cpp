/*
 * Turns debug draw calls into records in one process-wide list, which other code reads or clears
 * through the HostEngine functions. The shapes share the Start, End and Size fields, whose meaning
 * depends on Shape, so a reader has to look at Shape first. A flush is itself an entry in the list
 * and removes nothing. The list has no lock, so drawing and reading belong on one thread.
 */
#include "DrawDebugHelpers.h"

#include "Engine/World.h"
#include "HostEngineDebugDraw.h"

namespace
{
	constexpr int32 MaxRecords = 4096;

	TArray<HostEngine::FDebugDrawRecord>& Records()
	{
		// Being local to the function, the list is constructed on first use, so a draw call made
		// during static initialisation also finds it ready.
		static TArray<HostEngine::FDebugDrawRecord> List;
		return List;
	}

	void Record(HostEngine::FDebugDrawRecord&& Entry, const UWorld* InWorld)
	{
		if (InWorld == nullptr)
		{
			return;
		}
		// The name is stored instead of a pointer, so a record can outlive its world.
		Entry.WorldName = InWorld->GetName();
		TArray<HostEngine::FDebugDrawRecord>& List = Records();
		if (List.Num() >= MaxRecords)
		{
			// Drops the oldest half at once: the add that finds 4096 records removes 2048 and
			// leaves 2049. Shifting the array is thus paid for once in 2048 adds, not on each one.
			List.RemoveAt(0, MaxRecords / 2);
		}
		List.Add(MoveTemp(Entry));
	}

	/** The fields every shape records alike; each draw call adds its own geometry. */
	HostEngine::FDebugDrawRecord MakeEntry(const TCHAR* Shape, const FColor& Color, bool bPersistent, float LifeTime, uint8 DepthPriority = 0,
		float Thickness = 0.f)
	{
		HostEngine::FDebugDrawRecord Entry;
		Entry.Shape = Shape;
		Entry.Color = Color;
		Entry.bPersistent = bPersistent;
		Entry.LifeTime = LifeTime;
		Entry.DepthPriority = DepthPriority;
		Entry.Thickness = Thickness;
		return Entry;
	}
}

const TArray<HostEngine::FDebugDrawRecord>& HostEngine::GetDebugDrawRecords()
{
	// This is the live list, not a copy. A later draw call may reallocate or trim it, so
	// references to its elements should not be kept across one.
	return Records();
}

void HostEngine::ClearDebugDrawRecords()
{
	Records().Reset();
}

void DrawDebugLine(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd, FColor const& Color, bool bPersistentLines, float LifeTime,
	uint8 DepthPriority, float Thickness)
{
	HostEngine::FDebugDrawRecord Entry = MakeEntry(TEXT("Line"), Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	Entry.Start = LineStart;
	Entry.End = LineEnd;
	Record(MoveTemp(Entry), InWorld);
}

void DrawDebugPoint(const UWorld* InWorld, FVector const& Position, float Size, FColor const& PointColor, bool bPersistentLines, float LifeTime, uint8 DepthPriority)
{
	HostEngine::FDebugDrawRecord Entry = MakeEntry(TEXT("Point"), PointColor, bPersistentLines, LifeTime);
	Entry.Start = Position;
	Entry.Size = Size;
	Record(MoveTemp(Entry), InWorld);
}

void DrawDebugSphere(const UWorld* InWorld, FVector const& Center, float Radius, int32 Segments, FColor const& Color, bool bPersistentLines, float LifeTime,
	uint8 DepthPriority, float Thickness)
{
	HostEngine::FDebugDrawRecord Entry = MakeEntry(TEXT("Sphere"), Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	Entry.Start = Center;
	Entry.Size = Radius;
	Entry.Segments = Segments;
	Record(MoveTemp(Entry), InWorld);
}

void DrawDebugBox(const UWorld* InWorld, FVector const& Center, FVector const& Extent, const FQuat& Rotation, FColor const& Color, bool bPersistentLines,
	float LifeTime, uint8 DepthPriority, float Thickness)
{
	HostEngine::FDebugDrawRecord Entry = MakeEntry(TEXT("Box"), Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	Entry.Start = Center;
	// End holds the extent along each axis here, not a second corner.
	Entry.End = Extent;
	Entry.Rotation = Rotation.Rotator();
	Record(MoveTemp(Entry), InWorld);
}

void DrawDebugBox(const UWorld* InWorld, FVector const& Center, FVector const& Extent, FColor const& Color, bool bPersistentLines, float LifeTime,
	uint8 DepthPriority, float Thickness)
{
	DrawDebugBox(InWorld, Center, Extent, FQuat::Identity, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
}

void DrawDebugCone(const UWorld* InWorld, FVector const& Origin, FVector const& Direction, float Length, float AngleWidth, float AngleHeight,
	int32 NumSides, FColor const& Color, bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
	HostEngine::FDebugDrawRecord Entry = MakeEntry(TEXT("Cone"), Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	Entry.Start = Origin;
	// End is a unit direction, or zero when Direction is too short to normalise. The far end of
	// the axis is Start + End * Size.
	Entry.End = Direction.GetSafeNormal();
	Entry.Size = Length;
	// Angles arrive in radians and are recorded in degrees: a quarter of pi becomes 45.
	Entry.AngleWidth = FMath::RadiansToDegrees(AngleWidth);
	Entry.AngleHeight = FMath::RadiansToDegrees(AngleHeight);
	Entry.Segments = NumSides;
	Record(MoveTemp(Entry), InWorld);
}

void FlushPersistentDebugLines(const UWorld* InWorld)
{
	HostEngine::FDebugDrawRecord Entry;
	// Only the shape and the world name are filled in; the other fields keep their defaults.
	Entry.Shape = TEXT("Flush");
	Record(MoveTemp(Entry), InWorld);
}
