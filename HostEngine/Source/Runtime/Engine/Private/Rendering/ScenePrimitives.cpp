/*
 * Keeps, per world, a flat list of registered primitives tagged with how their surface colour is
 * found, and rebuilds it only on demand. One counter stands for the state of every world:
 * MarkChanged raises it, and Get gathers a world's list again when the number stored with the list
 * differs. A burst of changes between two reads thus costs one gather.
 */
#include "Rendering/ScenePrimitives.h"

#include "Components/PrimitiveComponent.h"
#include "Components/ShapeComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace HostEngine::Private::ScenePrimitives
{
	namespace
	{
		struct FWorldList
		{
			uint64 Generation = 0;
			TArray<FEntry> Entries;
		};

		/** Starts at 1, so that a list never gathered is out of date. */
		uint64 GGeneration = 1;

		TMap<const UWorld*, FWorldList>& Lists()
		{
			static TMap<const UWorld*, FWorldList> ByWorld;
			return ByWorld;
		}

		void Gather(const UWorld& World, TArray<FEntry>& Out)
		{
			Out.Reset();
			for (const ULevel* Level : World.GetLevels())
			{
				if (!Level)
				{
					continue;
				}
				for (const AActor* Actor : Level->Actors)
				{
					if (!Actor)
					{
						continue;
					}
					for (const UActorComponent* Component : Actor->GetComponents())
					{
						const UPrimitiveComponent* Primitive = Cast<const UPrimitiveComponent>(Component);
						if (!Primitive || !Primitive->IsRegistered())
						{
							continue;
						}
						// The first match decides; a primitive that is neither a static mesh nor a
						// shape falls through to Plain.
						const ESurface Surface = Primitive->IsA<UStaticMeshComponent>() ? ESurface::Mesh
							: Primitive->IsA<UShapeComponent>()                          ? ESurface::Shape
																						  : ESurface::Plain;
						Out.Add(FEntry{Primitive, Surface});
					}
				}
			}
		}
	}

	void MarkChanged()
	{
		++GGeneration;
	}

	// The reference points into the map, so it must not be held across a later Get or ForgetWorld,
	// which can move, refill or remove the list.
	const TArray<FEntry>& Get(const UWorld& World)
	{
		TMap<const UWorld*, FWorldList>& ByWorld = Lists();
		FWorldList* List = ByWorld.Find(&World);
		if (List && List->Generation == GGeneration)
		{
			return List->Entries;
		}
		// Every other world's list is out of date as well; none is kept that would only be gathered again.
		TArray<const UWorld*> OutOfDate;
		for (const TPair<const UWorld*, FWorldList>& Each : ByWorld)
		{
			if (Each.Key != &World && Each.Value.Generation != GGeneration)
			{
				OutOfDate.Add(Each.Key);
			}
		}
		// A second pass, because the map must not lose entries while it is being iterated.
		for (const UWorld* Other : OutOfDate)
		{
			ByWorld.Remove(Other);
		}
		List = &ByWorld.FindOrAdd(&World);
		Gather(World, List->Entries);
		// A list gathered at 1 and followed by two MarkChanged calls meets a counter of 3: it is
		// gathered once and stamped 3.
		List->Generation = GGeneration;
		return List->Entries;
	}

	void ForgetWorld(const UWorld& World)
	{
		Lists().Remove(&World);
	}
}
