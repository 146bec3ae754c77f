/*
 * Looks up a world's navigation system and creates it when the world has none yet.
 */
#include "AI/NavigationSystemBase.h"

#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

UNavigationSystemBase* FNavigationSystem::GetCurrentBase(const UWorld* World)
{
	return World ? World->GetNavigationSystem() : nullptr;
}

void FNavigationSystem::AddNavigationSystemToWorld(UWorld& WorldOwner)
{
	if (WorldOwner.GetNavigationSystem())
	{
		return;
	}
	// By name: the navigation module sits above the engine and registers its class when it is loaded.
	UClass* NavigationSystemClass = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), nullptr, TEXT("/Script/NavigationSystem.NavigationSystemV1"), nullptr, LOAD_Quiet));
	// When the class cannot be loaded the world simply stays without navigation.
	if (NavigationSystemClass == nullptr || !NavigationSystemClass->IsChildOf(UNavigationSystemBase::StaticClass()))
	{
		return;
	}
	UNavigationSystemBase* NavigationSystem = NewObject<UNavigationSystemBase>(&WorldOwner, NavigationSystemClass);
	// Set on the world before InitializeForWorld runs, so that code called from there can already
	// look the system up.
	WorldOwner.SetNavigationSystem(NavigationSystem);
	NavigationSystem->InitializeForWorld(WorldOwner);
}
