#pragma once

#include "CoreMinimal.h"

class AActor;
class UPrimitiveComponent;

/** What a trace leaves out, and how it traces. */
struct ENGINE_API FCollisionQueryParams
{
	FCollisionQueryParams() = default;
	FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr)
		: TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
	{
		AddIgnoredActor(InIgnoreActor);
	}

	FName TraceTag;
	/** Against the meshes' triangles rather than their simple shapes; only simple shapes exist here, so both are the same. */
	bool bTraceComplex = false;

	void AddIgnoredActor(const AActor* InIgnoreActor)
	{
		if (InIgnoreActor)
		{
			IgnoredActors.AddUnique(InIgnoreActor);
		}
	}
	void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
	{
		for (const AActor* Actor : InIgnoreActors)
		{
			AddIgnoredActor(Actor);
		}
	}
	void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
	{
		if (InIgnoreComponent)
		{
			IgnoredComponents.AddUnique(InIgnoreComponent);
		}
	}
	const TArray<const AActor*>& GetIgnoredActors() const { return IgnoredActors; }
	const TArray<const UPrimitiveComponent*>& GetIgnoredComponents() const { return IgnoredComponents; }

	static const FCollisionQueryParams DefaultQueryParam;

private:
	TArray<const AActor*> IgnoredActors;
	TArray<const UPrimitiveComponent*> IgnoredComponents;
};
