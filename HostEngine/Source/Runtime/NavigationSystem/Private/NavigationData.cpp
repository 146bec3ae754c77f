/*
 * Gives navigation data actors a scene component as their root.
 */
#include "NavigationData.h"

ANavigationData::ANavigationData(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
}
