#include "DrawDebugHelpers.h"

#include "Engine/World.h"
#include "HostEngineDebugDraw.h"

namespace
{
	constexpr int32 MaxRecords = 4096;

	TArray<HostEngine::FDebugDrawRecord>& Records()
	{
		static TArray<HostEngine::FDebugDrawRecord> List;
		return List;
	}

	void Record(HostEngine::FDebugDrawRecord&& Entry, const UWorld* InWorld)
	{
		if (InWorld == nullptr)
		{
			return;
		}
		Entry.WorldName = InWorld->GetName();
		TArray<HostEngine::FDebugDrawRecord>& List = Records();
		if (List.Num() >= MaxRecords)
		{
			List.RemoveAt(0, MaxRecords / 2);
		}
		List.Add(MoveTemp(Entry));
	}
}

const TArray<HostEngine::FDebugDrawRecord>& HostEngine::GetDebugDrawRecords()
{
	return Records();
}

void HostEngine::ClearDebugDrawRecords()
{
	Records().Reset();
}

void DrawDebugLine(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd, FColor const& Color, bool bPersistentLines, float LifeTime,
	uint8 DepthPriority, float Thickness)
{
	HostEngine::FDebugDrawRecord Entry;
	Entry.Shape = TEXT("Line");
	Entry.Start = LineStart;
	Entry.End = LineEnd;
	Entry.Color = Color;
	Entry.bPersistent = bPersistentLines;
	Entry.LifeTime = LifeTime;
	Record(MoveTemp(Entry), InWorld);
}

void DrawDebugPoint(const UWorld* InWorld, FVector const& Position, float Size, FColor const& PointColor, bool bPersistentLines, float LifeTime, uint8 DepthPriority)
{
	HostEngine::FDebugDrawRecord Entry;
	Entry.Shape = TEXT("Point");
	Entry.Start = Position;
	Entry.Size = Size;
	Entry.Color = PointColor;
	Entry.bPersistent = bPersistentLines;
	Entry.LifeTime = LifeTime;
	Record(MoveTemp(Entry), InWorld);
}

void DrawDebugSphere(const UWorld* InWorld, FVector const& Center, float Radius, int32 Segments, FColor const& Color, bool bPersistentLines, float LifeTime,
	uint8 DepthPriority, float Thickness)
{
	HostEngine::FDebugDrawRecord Entry;
	Entry.Shape = TEXT("Sphere");
	Entry.Start = Center;
	Entry.Size = Radius;
	Entry.Color = Color;
	Entry.bPersistent = bPersistentLines;
	Entry.LifeTime = LifeTime;
	Record(MoveTemp(Entry), InWorld);
}
