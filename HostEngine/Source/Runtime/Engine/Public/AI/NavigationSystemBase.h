#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NavigationSystemBase.generated.h"

class UWorld;

/** The base of a world's navigation system, which the navigation module provides. */
UCLASS(Abstract, Transient)
class ENGINE_API UNavigationSystemBase : public UObject
{
	GENERATED_BODY()

public:
	/** The world is about to initialise its actors for play. */
	virtual void InitializeForWorld(UWorld& World) {}
	/** The world is going away. */
	virtual void CleanUp() {}
};

namespace FNavigationSystem
{
	enum ECreateIfMissing
	{
		Invalid = -1,
		DontCreate = 0,
		Create = 1,
	};

	ENGINE_API UNavigationSystemBase* GetCurrentBase(const UWorld* World);

	/** The world's navigation system as T, or null. */
	template <typename T>
	T* GetCurrent(const UWorld* World)
	{
		return Cast<T>(GetCurrentBase(World));
	}

	/**
	 * Gives a game world that has none the navigation module's system ("/Script/NavigationSystem.NavigationSystemV1");
	 * nothing when that module is not loaded.
	 */
	ENGINE_API void AddNavigationSystemToWorld(UWorld& WorldOwner);
}
