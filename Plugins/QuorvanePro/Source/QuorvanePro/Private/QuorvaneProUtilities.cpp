/*
 * Collects the components of a given class from the actors in a world. The output is emptied
 * first, so an invalid world or class yields an empty array.
 */
#include "QuorvaneProUtilities.h"

#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"

void UQuorvaneProUtilities::GetAllComponentOfClass(UObject* WorldContext, TSubclassOf<UActorComponent> ComponentClass, TArray<UActorComponent*>& OutComponents)
{
	OutComponents.Empty();
	UWorld* World = GEngine ? GEngine->GetWorldFromContextObject(WorldContext, EGetWorldErrorMode::ReturnNull) : nullptr;
	if (World == nullptr || ComponentClass == nullptr)
	{
		return;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		// GetComponents resets the array it fills, so each actor gets its own before the results
		// are appended.
		TArray<UActorComponent*> Components;
		It->GetComponents(ComponentClass, Components);
		OutComponents.Append(Components);
	}
}
