#pragma once

#include "CoreMinimal.h"

class UPrimitiveComponent;
class UWorld;

namespace HostEngine::Private
{
	/**
	 * What each world's captures draw: its registered primitive components, in level order (the levels, their actors,
	 * each actor's components in its own order), so that surfaces at equal depth keep the order they always had. A
	 * capture reads the list kept from the last one; it is gathered again only after something changed what it holds.
	 */
	namespace ScenePrimitives
	{
		/** How a primitive's surface colour is found, fixed by its class. */
		enum class ESurface : uint8
		{
			Mesh,
			Shape,
			Plain,
		};

		struct FEntry
		{
			const UPrimitiveComponent* Primitive = nullptr;
			ESurface Surface = ESurface::Plain;
		};

		/**
		 * A primitive registered, unregistered or went away, an actor's components changed, or an actor joined or left a
		 * level: every world's list is gathered again before its next capture.
		 */
		void MarkChanged();

		/** The world's list; each entry is registered as of the last change, its visibility still to be checked. */
		const TArray<FEntry>& Get(const UWorld& World);

		/** Forgets the world's list (the world is going away). */
		void ForgetWorld(const UWorld& World);
	}
}
