#pragma once

#include "CoreMinimal.h"

class UPrimitiveComponent;
class UWorld;

namespace HostEngine::Private
{
	/**
	 * The registered primitive components of each world by where their collision shapes lie: a grid of cells, each
	 * listing the components whose shape's bounds reach into it. A component looks for its overlaps among those
	 * sharing its cells instead of among every component of the world, as the physics scene's broad phase does.
	 * Components enter it when they register and move in it when their transform or shape changes.
	 */
	namespace OverlapIndex
	{
		/** Puts the component where its shape now lies, or takes it out when it is not registered in a world or has no volume. */
		void Update(UPrimitiveComponent& Component);
		void Remove(const UPrimitiveComponent& Component);
		/** The other indexed components of the component's world whose shapes' bounds touch its own, each once. */
		void FindNeighbours(const UPrimitiveComponent& Component, TArray<UPrimitiveComponent*>& OutNeighbours);
		/** Forgets the world's components (the world is going away). */
		void ForgetWorld(const UWorld& World);
	}
}
